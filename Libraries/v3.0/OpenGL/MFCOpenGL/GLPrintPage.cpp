// CGLPrint's printing: the page set-up and print dialogs, the snapshot
// fitted between the margins, drawn on the calling thread (StretchBlt of a
// bitmap of the snapshot) or on a print thread (scaled, then
// SetDIBitsToDevice) that owns the job and the printer DC; the printer DC
// is deleted when its document has ended.
#include "GLPrint.h"

#include "GLPrintImpl.h"
#include "QorPrintDialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <thread>
#include <vector>

namespace {

// The print thread owns this job: it frees the snapshot pixels, ends the document and deletes the
// printer DC, which arrives with its document and page already started.
struct SPrintJob {
    unsigned char* m_pPixels = nullptr;
    int32_t m_nSourceWidth = 0;
    int32_t m_nSourceHeight = 0;
    int32_t m_nFittedWidth = 0;
    int32_t m_nFittedHeight = 0;
    HDC m_hPrinter = nullptr;
    int32_t m_nX = 0;
    int32_t m_nY = 0;
    int32_t m_nPrintableWidth = 0;
    int32_t m_nFittedHeightUnlimited = 0;
    BITMAPINFOHEADER m_Header{};
    int32_t m_nFittedBytes = 0;
};

} // namespace

// The snapshot's size on paper: the printable width, or the printable
// height when the width would make it too tall.
void QorFitToPage(int sourceWidth, int sourceHeight, int printableWidth, int printableHeight, int& width, int& height)
{
    // Example: an 800x600 snapshot in a 4800x6000 printable area gives 4800x3600. With a 4800x3000
    // area the height would be 3600, so it is clamped to 3000 and the width becomes 3000*800/600 =
    // 4000. Both source sides must be non-zero.
    width = printableWidth;
    // The product is formed in 64 bits, so large printer resolutions times snapshot sides do not
    // overflow before the division.
    height = static_cast<int>(static_cast<int64_t>(sourceHeight) * printableWidth / sourceWidth);
    if (height > printableHeight) {
        height = printableHeight;
        width = static_cast<int>(static_cast<int64_t>(printableHeight) * sourceWidth / sourceHeight);
    }
}

// The DIB is packed: a 40-byte header with the rows right after it and no colour table, so the
// bits begin at sizeof(BITMAPINFOHEADER). The bitmap is made compatible with dc.
HBITMAP CGLPrint::DIBToDDB(void* dib, HDC dc)
{
    auto* header = static_cast<BITMAPINFOHEADER*>(dib);
    return CreateDIBitmap(dc, header, CBM_INIT, reinterpret_cast<unsigned char*>(dib) + sizeof(BITMAPINFOHEADER),
                          reinterpret_cast<BITMAPINFO*>(dib), DIB_RGB_COLORS);
}

void CGLPrint::PrintThread(void* data)
{
    auto* job = static_cast<SPrintJob*>(data);
    std::vector<unsigned char> fitted(static_cast<size_t>(job->m_nFittedWidth) *
                                      static_cast<size_t>(job->m_nFittedHeight) * 4u);
    // Scale takes shorts, so fitted sides above 32767 skip scaling and go down the error branch;
    // the source sides are narrowed to short as well.
    bool scaled = job->m_nFittedWidth <= 32767 && job->m_nFittedHeight <= 32767 &&
                  Scale(job->m_pPixels, fitted.data(), static_cast<short>(job->m_nSourceWidth),
                        static_cast<short>(job->m_nSourceHeight), static_cast<short>(job->m_nFittedWidth),
                        static_cast<short>(job->m_nFittedHeight));
    // The snapshot is no longer needed once it is scaled; the job is its only owner now.
    delete[] job->m_pPixels;
    job->m_pPixels = nullptr;
    BITMAPINFO info{};
    // The header has a positive height and 32 bits, matching the bottom-first BGRA rows that Scale
    // produced.
    info.bmiHeader = GetBMPInfoHdr(job->m_nFittedWidth, job->m_nFittedHeight, 32);
    if (!scaled || !SetDIBitsToDevice(job->m_hPrinter, job->m_nX, job->m_nY, static_cast<DWORD>(job->m_nFittedWidth),
                                      static_cast<DWORD>(job->m_nFittedHeight), 0, 0, 0,
                                      static_cast<UINT>(job->m_nFittedHeight), fitted.data(), &info,
                                      DIB_RGB_COLORS)) {
        std::printf("SetDIBitsToDevice error = %d\n", static_cast<int>(GetLastError()));
        std::fflush(stdout);
    }
    // The page and document are ended even when drawing failed, so the spooler job is closed
    // before the DC is deleted.
    EndPage(job->m_hPrinter);
    EndDoc(job->m_hPrinter);
    // The print dialog's DC is the job's: nothing else deletes it.
    DeleteDC(job->m_hPrinter);
    delete job;
}

// Needs a snapshot from RecordImageToPrint. If either dialog is cancelled, the snapshot is kept
// and false is returned. Once a printer DC exists, the snapshot is used up on both paths.
bool CGLPrint::PrintImageFromRecord(bool threaded, HWND owner)
{
    if (!m_pImpl->m_pSnapshot)
        return false;
    std::puts("A..");
    std::puts("B..");
    PAGESETUPDLGA setup{};
    setup.lStructSize = sizeof(setup);
    setup.hwndOwner = owner;
    // Margins come back in thousandths of an inch; they are converted to printer pixels further
    // down.
    setup.Flags = PSD_INTHOUSANDTHSOFINCHES | PSD_DISABLEPAGEPAINTING;
    BOOL chosen = PageSetupDlgA(&setup);
    std::puts("C..");
    if (!chosen) {
        std::puts("PageSetup failed");
        std::fflush(stdout);
        return false;
    }
    std::puts("D..");
    // A fresh zeroed block receives the page set-up's device mode, copying no more than the
    // smaller of the two sizes. The print dialog then opens on the same printer settings, and the
    // set-up's own handles can be freed.
    HGLOBAL devMode = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, QOR_DEVMODE_BYTES);
    if (setup.hDevMode) {
        void* from = GlobalLock(setup.hDevMode);
        void* to = GlobalLock(devMode);
        if (from && to)
            std::memcpy(to, from, std::min<size_t>(QOR_DEVMODE_BYTES, GlobalSize(setup.hDevMode)));
        GlobalUnlock(setup.hDevMode);
        GlobalUnlock(devMode);
        GlobalFree(setup.hDevMode);
    }
    if (setup.hDevNames)
        GlobalFree(setup.hDevNames);
    const RECT margins = setup.rtMargin;

    PRINTDLGA print{};
    print.lStructSize = sizeof(print);
    print.hwndOwner = owner;
    print.hDevMode = devMode;
    // PD_RETURNDC makes the dialog return a printer DC in print.hDC; the page fields are not used
    // because PD_NOPAGENUMS is set.
    print.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION;
    print.nCopies = 1;
    print.nFromPage = print.nToPage = print.nMaxPage = 0xFFFF;
    print.nMinPage = 1;
    if (!PrintDlgA(&print)) {
        std::puts("Print Dialog failed");
        std::fflush(stdout);
        GlobalFree(devMode);
        return false;
    }
    // A device-mode block that the dialog put in place of ours is freed here; devMode itself is
    // freed on every return path below.
    if (print.hDevMode && print.hDevMode != devMode)
        GlobalFree(print.hDevMode);
    if (print.hDevNames)
        GlobalFree(print.hDevNames);
    if (!print.hDC) {
        std::puts("Printer DC failed");
        std::fflush(stdout);
        GlobalFree(devMode);
        return false;
    }
    HDC printer = print.hDC;
    DOCINFOA document{};
    document.cbSize = sizeof(document);
    document.lpszDocName = "Trelvox Printing";
    // The document and page begin here, and both drawing paths end them.
    StartDocA(printer, &document);
    StartPage(printer);

    const int pageWidth = GetDeviceCaps(printer, HORZRES), pageHeight = GetDeviceCaps(printer, VERTRES);
    // Thousandths of an inch times dots per inch, divided by 1000. Example: a 1000 margin on a 600
    // dpi printer gives 600 pixels.
    const int left = margins.left * GetDeviceCaps(printer, LOGPIXELSX) / 1000;
    const int right = margins.right * GetDeviceCaps(printer, LOGPIXELSX) / 1000;
    const int top = margins.top * GetDeviceCaps(printer, LOGPIXELSY) / 1000;
    const int bottom = margins.bottom * GetDeviceCaps(printer, LOGPIXELSY) / 1000;
    // The printable area is the device's page in pixels minus the four margins.
    const int printableWidth = pageWidth - left - right, printableHeight = pageHeight - top - bottom;

    // The snapshot's own size, kept before the record takes the fitted one:
    // the pixels stay w0 x h0.
    const int w0 = m_pImpl->m_SnapshotInfo.m_nWidth, h0 = m_pImpl->m_SnapshotInfo.m_nHeight;
    int fittedWidth = 0, fittedHeight = 0;
    QorFitToPage(w0, h0, printableWidth, printableHeight, fittedWidth, fittedHeight);
    // The record now reports the fitted size with 4 bytes per pixel, while the snapshot pixels
    // keep their w0 x h0 layout.
    m_pImpl->m_SnapshotInfo.m_nWidth = fittedWidth;
    m_pImpl->m_SnapshotInfo.m_nHeight = fittedHeight;
    m_pImpl->m_SnapshotInfo.m_nBytes = fittedWidth * fittedHeight * 4;

    // The job takes the pixels and the printer DC, and m_pSnapshot is cleared so this object never
    // frees them. The thread is detached, so true means the job was handed off, not that the page
    // printed.
    if (threaded) {
        auto* job = new SPrintJob();
        job->m_pPixels = m_pImpl->m_pSnapshot;
        job->m_nSourceWidth = w0;
        job->m_nSourceHeight = h0;
        job->m_nFittedWidth = fittedWidth;
        job->m_nFittedHeight = fittedHeight;
        job->m_hPrinter = printer;
        job->m_nX = left;
        job->m_nY = top;
        job->m_nPrintableWidth = printableWidth;
        job->m_nFittedHeightUnlimited = static_cast<int32_t>(static_cast<int64_t>(h0) * printableWidth / w0);
        job->m_Header = GetBMPInfoHdr(fittedWidth, fittedHeight, 32);
        job->m_nFittedBytes = fittedWidth * fittedHeight * 4;
        m_pImpl->m_pSnapshot = nullptr;
        GlobalFree(devMode);
        std::thread(&CGLPrint::PrintThread, job).detach();
        return true;
    }
    bool printed = false;
    try {
        std::puts("Trying new print!");
        // The calling-thread path builds a packed 32-bit DIB of the snapshot, turns it into a
        // bitmap for a memory DC compatible with the printer, and stretches the w0 x h0 pixels to
        // the fitted size at the margins.
        HGLOBAL dibBlock = QorPackedDib(m_pImpl->m_pSnapshot, w0, h0, 32);
        void* dib = dibBlock ? GlobalLock(dibBlock) : nullptr;
        std::printf("size = %d\n", static_cast<int>(GlobalSize(dibBlock)));
        std::printf("handle = %p\n", dibBlock);
        HDC memory = CreateCompatibleDC(printer);
        std::printf("hDC = %p\n", static_cast<void*>(memory));
        HBITMAP bitmap = dib ? DIBToDDB(dib, memory) : nullptr;
        std::printf("HBITMAP = %p\n", static_cast<void*>(bitmap));
        // The earlier object is put back before the bitmap is deleted, since GDI does not delete a
        // bitmap that is still selected into a DC.
        HGDIOBJ previous = bitmap ? SelectObject(memory, bitmap) : nullptr;
        std::puts("Trying StretchBLT!");
        // A failed StretchBlt is only logged; the page and document are still ended and printed
        // still becomes true.
        if (!StretchBlt(printer, left, top, fittedWidth, fittedHeight, memory, 0, 0, w0, h0, SRCCOPY)) {
            std::puts("StretchBlt failed!");
            std::printf("Error:\t%d\n", static_cast<int>(GetLastError()));
        }
        std::puts("Done Trying StretchBLT!");
        if (previous)
            SelectObject(memory, previous);
        if (bitmap)
            DeleteObject(bitmap);
        DeleteDC(memory);
        if (dibBlock) {
            GlobalUnlock(dibBlock);
            GlobalFree(dibBlock);
        }
        EndPage(printer);
        EndDoc(printer);
        std::puts("Done with new print!");
        printed = true;
    } catch (const std::exception&) {
        std::puts("Error:\tcaught exception!");
    }
    std::fflush(stdout);
    DeleteDC(printer);
    delete[] m_pImpl->m_pSnapshot;
    m_pImpl->m_pSnapshot = nullptr;
    GlobalFree(devMode);
    return printed;
}
