// Fuzz target over opening and decoding an AVI file through the stream calls
// and drawing a frame with DrawDib. Inputs go through a file, as the calls
// read only files; pictures are bounded so one input stays fast.
#include "FuzzScratch.h"
#include "QorVfw.h"
#include "QorWgl.h"

#include <cstdint>
#include <string>

namespace {

const size_t g_uMaxInput = 1 << 20;
const int64_t g_nMaxPixels = 512 * 512;

void Play(const std::string& path)
{
    PAVISTREAM stream = nullptr;
    if (AVIStreamOpenFromFileA(&stream, path.c_str(), streamtypeVIDEO, 0, OF_READ, nullptr) != AVIERR_OK)
        return;
    AVISTREAMINFOA info{};
    const LONG length = AVIStreamLength(stream);
    if (AVIStreamInfoA(stream, &info, sizeof(info)) == AVIERR_OK && length > 0 &&
        int64_t(info.rcFrame.right) * info.rcFrame.bottom <= g_nMaxPixels) {
        if (PGETFRAME reader = AVIStreamGetFrameOpen(stream, nullptr)) {
            HDC dc = CreateCompatibleDC(nullptr);
            BITMAPINFO target{};
            target.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
            target.bmiHeader.biWidth = 64;
            target.bmiHeader.biHeight = 64;
            target.bmiHeader.biPlanes = 1;
            target.bmiHeader.biBitCount = 24;
            HBITMAP bitmap = CreateDIBSection(dc, &target, DIB_RGB_COLORS, nullptr, nullptr, 0);
            HGDIOBJ previous = SelectObject(dc, bitmap);
            HDRAWDIB drawing = DrawDibOpen();
            // Playing on, then jumps back and to the end.
            const LONG frames[] = {0, 1, 2, 3, length - 1, length / 2, 1, length};
            for (LONG frame : frames) {
                const void* dib = AVIStreamGetFrame(reader, frame);
                if (dib)
                    DrawDibDraw(drawing, dc, 0, 0, 64, 64, static_cast<const BITMAPINFOHEADER*>(dib), nullptr, 0, 0,
                                -1, -1, 0);
            }
            DrawDibClose(drawing);
            SelectObject(dc, previous);
            DeleteObject(bitmap);
            DeleteDC(dc);
            AVIStreamGetFrameClose(reader);
        }
    }
    AVIStreamRelease(stream);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > g_uMaxInput)
        return 0;
    const std::string path = QorFuzzWriteInput("input.avi", data, size);
    if (path.empty())
        return 0;
    AVIFileInit();
    Play(path);
    AVIFileExit();
    return 0;
}
