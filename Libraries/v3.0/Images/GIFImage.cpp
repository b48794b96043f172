// GIF codec (see the header).
#include "GIFImage.h"

#include <gif_lib.h>

#include <cstring>
#include <vector>

namespace {

// The span giflib reads from; pos counts the bytes already handed out and never passes size.
struct SMemorySource {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

// Copies at most what is left and returns the count copied, so a read past the end comes back
// short and giflib treats it as an error. A negative length copies nothing. With size 10 and pos
// 8, a request for 5 copies 2.
int ReadMemory(GifFileType* gif, GifByteType* buffer, int length)
{
    SMemorySource* source = static_cast<SMemorySource*>(gif->UserData);
    size_t n = length > 0 ? size_t(length) : 0;
    if (n > source->size - source->pos)
        n = source->size - source->pos;
    std::memcpy(buffer, source->data + source->pos, n);
    source->pos += n;
    return int(n);
}

// Closes the giflib handle when DecodeGIF returns, on failure paths as well as on success; a null
// handle from a failed open is skipped.
struct SGifCloser {
    GifFileType* gif;
    ~SGifCloser()
    {
        int error = 0;
        if (gif)
            DGifCloseFile(gif, &error);
    }
};

// Walks records until the first image descriptor, reading each extension through to its last
// sub-block so the stream stays in step. Reaching the terminator or any other record first is a
// failure.
bool DecodeFirstImage(GifFileType* gif, SQorDecodedImage& out)
{
    size_t screenW = gif->SWidth, screenH = gif->SHeight;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    while (true) {
        if (DGifGetRecordType(gif, &record) == GIF_ERROR)
            return false;
        if (record == TERMINATE_RECORD_TYPE)
            return false;  // no picture in the file
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* extension = nullptr;
            if (DGifGetExtension(gif, &code, &extension) == GIF_ERROR)
                return false;
            while (extension)
                if (DGifGetExtensionNext(gif, &extension) == GIF_ERROR)
                    return false;
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE)
            return false;
        break;
    }
    if (DGifGetImageDesc(gif) == GIF_ERROR)
        return false;
    const GifImageDesc& desc = gif->Image;
    size_t left = size_t(desc.Left), top = size_t(desc.Top);
    size_t frameW = size_t(desc.Width), frameH = size_t(desc.Height);
    // A picture larger than its screen widens the screen, as viewers do.
    if (left + frameW > screenW)
        screenW = left + frameW;
    if (top + frameH > screenH)
        screenH = top + frameH;
    // The output width is the screen width rounded up to a multiple of 4, so 10 becomes 12. The
    // buffer is zeroed and only the screen area is painted, which leaves the extra columns black.
    size_t outW = (screenW + 3) & ~size_t(3), outBytes = 0, frameBytes = 0;
    if (frameW == 0 || frameH == 0 || !QorImageByteCount(outW, screenH, 3, outBytes) ||
        !QorImageByteCount(frameW, frameH, 1, frameBytes))
        return false;
    // A picture's own colour map is preferred over the screen's global one.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map)
        return false;
    // An LZW code of w bits stands for at most 2^w pixels, so no data byte
    // yields more than 4096 of them: a picture its data cannot fill is
    // refused before its index buffer is made.
    const SMemorySource* source = static_cast<const SMemorySource*>(gif->UserData);
    // For a 640 x 480 frame, 307200 / 4096 = 75, so at least 75 unread bytes must remain.
    if (frameBytes / 4096 > source->size - source->pos)
        return false;

    std::vector<GifPixelType> indices(frameBytes);
    if (desc.Interlace) {
        // Interlaced rows arrive in four passes: every 8th row from 0, every 8th from 4, every 4th
        // from 2, then every 2nd from 1. Each line is written to its real row.
        static const size_t start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (size_t y = start[pass]; y < frameH; y += step[pass])
                if (DGifGetLine(gif, &indices[y * frameW], int(frameW)) == GIF_ERROR)
                    return false;
    } else {
        for (size_t y = 0; y < frameH; ++y)
            if (DGifGetLine(gif, &indices[y * frameW], int(frameW)) == GIF_ERROR)
                return false;
    }

    out.width = uint32_t(outW);
    out.height = uint32_t(screenH);
    out.depth = 3;
    out.pixels.assign(outBytes, 0);
    // The screen outside the picture takes the background colour.
    if (gif->SColorMap && gif->SBackGroundColor < gif->SColorMap->ColorCount) {
        const GifColorType& bg = gif->SColorMap->Colors[gif->SBackGroundColor];
        for (size_t y = 0; y < screenH; ++y)
            for (size_t x = 0; x < screenW; ++x) {
                uint8_t* p = &out.pixels[(y * outW + x) * 3];
                p[0] = bg.Red;
                p[1] = bg.Green;
                p[2] = bg.Blue;
            }
    }
    for (size_t y = 0; y < frameH; ++y) {
        // Rows are flipped so the bottom comes first: with a screen 100 high and the picture at
        // top 10, its first line lands in output row 89.
        size_t row = screenH - 1 - (top + y);
        for (size_t x = 0; x < frameW; ++x) {
            GifPixelType index = indices[y * frameW + x];
            uint8_t* p = &out.pixels[(row * outW + left + x) * 3];
            // An index past the end of the colour map paints black instead of reading outside the
            // map.
            if (index < map->ColorCount) {
                p[0] = map->Colors[index].Red;
                p[1] = map->Colors[index].Green;
                p[2] = map->Colors[index].Blue;
            } else {
                p[0] = p[1] = p[2] = 0;
            }
        }
    }
    return true;
}

}  // namespace

// The output is cleared on entry and again on failure, so a caller never sees a partly filled
// image.
bool DecodeGIF(const uint8_t* data, size_t size, SQorDecodedImage& out)
{
    out = SQorDecodedImage();
    SMemorySource source{data, size, 0};
    int error = 0;
    SGifCloser closer{DGifOpen(&source, ReadMemory, &error)};
    if (!closer.gif)
        return false;
    if (!DecodeFirstImage(closer.gif, out)) {
        out = SQorDecodedImage();
        return false;
    }
    return true;
}

// The name is stored before reading. A failed read or decode returns false without setting error
// text, and TakeDecoded is reached only on success.
bool CGIFImage::Read(std::string file)
{
    FreeData();
    m_sFilename = file;
    QorFileBytes bytes;
    SQorDecodedImage image;
    if (!QorReadFileBytes(file, bytes) || !DecodeGIF(bytes.data(), bytes.size(), image))
        return false;
    TakeDecoded(image);
    return true;
}

bool CGIFImage::Save(std::string)
{
    return false;
}
