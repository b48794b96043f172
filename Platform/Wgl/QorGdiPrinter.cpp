// Printer DCs: pages drawn in memory at the printer's resolution; EndDoc
// writes them as a PDF file (under a temporary name, then renamed) or
// hands such a file to the spooler (lp) and removes it afterwards.
#include "QorGdiPrinter.h"

#include "QorGdiPostScript.h"

#include "QorCLocale.h"
#include "QorGdiState.h"
#include "QorGdiSurface.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// One per printer DC. The drawing code reads and writes the page raster through this surface
// interface, and the page-control functions below switch the raster on and off.
class CQorPrinter : public IQorGdiSurface {
public:
    SQorPrinterPage m_Page;
    std::string m_sDevice;
    std::string m_sOutput;     // a file of the DC's own, when it was made with one
    std::string m_sDocOutput;  // StartDoc's file
    bool m_bInDoc = false;
    bool m_bInPage = false;
    // One 0x00RRGGBB value per pixel, rows top first. It holds pixels only between StartPage and
    // EndPage.
    std::vector<uint32_t> m_Current;
    std::vector<std::vector<uint8_t>> m_Pages; // RGB rows top first, compressed
    ABORTPROC m_pAbort = nullptr;

    // The raster is exposed only while a page is open. Outside a page the call returns false, so
    // drawing has no target. The stride is width times 4 bytes for the 32-bit pixels.
    bool GetPixels(SQorBitmapBits& out) override
    {
        if (!m_bInPage || m_Current.empty())
            return false;
        out = SQorBitmapBits();
        out.m_nWidth = m_Page.m_nWidth;
        out.m_nHeight = m_Page.m_nHeight;
        out.m_bTopDown = true;
        out.m_nBitCount = 32;
        out.m_uStride = static_cast<size_t>(m_Page.m_nWidth) * 4;
        out.m_pBits = reinterpret_cast<uint8_t*>(m_Current.data());
        return true;
    }

    // There is no window to refresh; the raster is read only at EndPage.
    void PixelsChanged(const RECT&) override {}

    // The printable area is the whole page, so both offsets are 0 and the physical size equals the
    // resolution. Sizes in millimetres are pixels * 25.4 / dpi; for example, MulDiv(2550, 254,
    // 3000) rounds 215.9 to 216. Unknown indices return -1.
    int DeviceCaps(int index) override
    {
        switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY:
            return m_Page.m_nDpi;
        case HORZRES:
        case PHYSICALWIDTH:
            return m_Page.m_nWidth;
        case VERTRES:
        case PHYSICALHEIGHT:
            return m_Page.m_nHeight;
        case PHYSICALOFFSETX:
        case PHYSICALOFFSETY:
            return 0;
        case HORZSIZE:
            return MulDiv(m_Page.m_nWidth, 254, m_Page.m_nDpi * 10);
        case VERTSIZE:
            return MulDiv(m_Page.m_nHeight, 254, m_Page.m_nDpi * 10);
        case TECHNOLOGY:
            return DT_RASPRINTER;
        case BITSPIXEL:
            return 24;
        case PLANES:
            return 1;
        case NUMCOLORS:
            return -1;
        case RASTERCAPS:
            return RC_BITBLT | RC_STRETCHBLT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHDIB;
        default:
            return -1;
        }
    }
};

// This mutex guards only the map of printers, not the state inside each printer.
std::mutex g_Mutex;

// The map owns every printer through unique_ptr. The map itself is created with new and never
// freed.
std::map<HDC, std::unique_ptr<CQorPrinter>>& Printers()
{
    static auto* printers = new std::map<HDC, std::unique_ptr<CQorPrinter>>();
    return *printers;
}

// The pointer is used after the lock is released. It stays valid until QorForgetPrinter removes
// the entry.
CQorPrinter* Find(HDC dc)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    auto found = Printers().find(dc);
    return found == Printers().end() ? nullptr : found->second.get();
}

// The finished page as compressed RGB rows.
bool CompressPage(const CQorPrinter& printer, std::vector<uint8_t>& out)
{
    const size_t width = static_cast<size_t>(printer.m_Page.m_nWidth);
    const size_t height = static_cast<size_t>(printer.m_Page.m_nHeight);
    std::vector<uint8_t> rgb(width * height * 3);
    for (size_t i = 0; i < width * height; ++i) {
        uint32_t pixel = printer.m_Current[i];
        rgb[3 * i] = static_cast<uint8_t>((pixel >> 16) & 0xFFu);
        rgb[3 * i + 1] = static_cast<uint8_t>((pixel >> 8) & 0xFFu);
        rgb[3 * i + 2] = static_cast<uint8_t>(pixel & 0xFFu);
    }
    uLongf size = compressBound(static_cast<uLong>(rgb.size()));
    out.resize(size);
    if (compress2(out.data(), &size, rgb.data(), static_cast<uLong>(rgb.size()), 6) != Z_OK)
        return false;
    out.resize(size);
    return true;
}

bool WritePdf(const CQorPrinter& printer, const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    // Readers of the file want a decimal point whatever the host's locale.
    CQorCLocaleScope cLocale;
    std::vector<long> offsets;
    // Objects are numbered in the order they are written, and each one's file offset is recorded
    // for the cross-reference table.
    auto object = [&](const std::string& body) {
        offsets.push_back(std::ftell(file));
        std::fprintf(file, "%zu 0 obj\n%s\nendobj\n", offsets.size(), body.c_str());
    };
    std::fputs("%PDF-1.4\n", file);
    const size_t pages = printer.m_Pages.size();
    // Objects: 1 catalog, 2 page tree, then per page: page, contents, image.
    object("<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    // For page i, the page object is 3 + 3i, its contents 4 + 3i and its image 5 + 3i. For
    // example, two pages give the kids "3 0 R 6 0 R ", and the second page's image is object 8.
    for (size_t i = 0; i < pages; ++i)
        kids += std::to_string(3 + 3 * i) + " 0 R ";
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
    const double points = 72.0 / printer.m_Page.m_nDpi;
    char size[96];
    std::snprintf(size, sizeof(size), "%.3f %.3f", printer.m_Page.m_nWidth * points, printer.m_Page.m_nHeight * points);
    for (size_t i = 0; i < pages; ++i) {
        size_t first = 3 + 3 * i;
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::string(size) + "] /Resources << /XObject << /Im0 " +
               std::to_string(first + 2) + " 0 R >> >> /Contents " + std::to_string(first + 1) + " 0 R >>");
        // The space between width and height is replaced with " 0 0 ", which gives the matrix that
        // stretches the unit image over the page. For example, "612.000 792.000" becomes "q
        // 612.000 0 0 792.000 0 0 cm /Im0 Do Q".
        std::string drawing = "q " + std::string(size).replace(std::string(size).find(' '), 1, " 0 0 ") + " 0 0 cm /Im0 Do Q";
        object("<< /Length " + std::to_string(drawing.size()) + " >>\nstream\n" + drawing + "\nendstream");
        const std::vector<uint8_t>& data = printer.m_Pages[i];
        // The image object is written by hand, not through the lambda, because its compressed
        // bytes can contain zeros that a C string would cut short.
        offsets.push_back(std::ftell(file));
        std::fprintf(file,
                     "%zu 0 obj\n<< /Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceRGB "
                     "/BitsPerComponent 8 /Filter /FlateDecode /Length %zu >>\nstream\n",
                     offsets.size(), printer.m_Page.m_nWidth, printer.m_Page.m_nHeight, data.size());
        std::fwrite(data.data(), 1, data.size(), file);
        std::fputs("\nendstream\nendobj\n", file);
    }
    long xref = std::ftell(file);
    // Each cross-reference entry is exactly 20 bytes, as the format requires. Entry 0 is the
    // free-list head.
    std::fprintf(file, "xref\n0 %zu\n0000000000 65535 f \n", offsets.size() + 1);
    for (long offset : offsets)
        std::fprintf(file, "%010ld 00000 n \n", offset);
    std::fprintf(file, "trailer\n<< /Size %zu /Root 1 0 R >>\nstartxref\n%ld\n%%%%EOF\n", offsets.size() + 1, xref);
    bool written = std::ferror(file) == 0;
    return std::fclose(file) == 0 && written;
}

// The spooler gets the file as its one argument; no shell reads the name.
bool Spool(const std::string& device, const std::string& path)
{
    std::vector<std::string> words{"lp"};
    // An empty device or "PDF" sends the job to the default printer, with no -d option.
    if (!device.empty() && device != "PDF") {
        words.push_back("-d");
        words.push_back(device);
    }
    // "--" ends the options, so a path starting with '-' is read as a file.
    words.push_back("--");
    words.push_back(path);
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(&word[0]);
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, "lp", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    // waitpid is retried when a signal interrupts it. Success requires a normal exit with status
    // 0.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

// The driver and init data are ignored. The printer is registered only after its surface DC
// exists; if that fails, the unique_ptr frees it.
HDC CreateDCA(const char*, const char* device, const char* output, const void*)
{
    auto printer = std::make_unique<CQorPrinter>();
    printer->m_sDevice = device ? device : "";
    printer->m_sOutput = output ? output : "";
    HDC dc = QorCreateSurfaceDC(printer.get(), nullptr);
    if (!dc)
        return nullptr;
    std::lock_guard<std::mutex> lock(g_Mutex);
    Printers()[dc] = std::move(printer);
    return dc;
}

bool QorIsPrinterDC(HDC dc)
{
    return Find(dc) != nullptr;
}

bool QorSetPrinterPage(HDC dc, const SQorPrinterPage& page)
{
    CQorPrinter* printer = Find(dc);
    // Each side must be 1 to 32768 pixels and the area at most 2^28 pixels. For example, 20000 by
    // 20000 is refused even though each side is in range. The page cannot change while one is
    // open.
    if (!printer || printer->m_bInPage || page.m_nWidth < 1 || page.m_nHeight < 1 || page.m_nDpi < 1 ||
        page.m_nWidth > 32768 || page.m_nHeight > 32768 ||
        static_cast<size_t>(page.m_nWidth) * static_cast<size_t>(page.m_nHeight) > (size_t(1) << 28))
        return false;
    printer->m_Page = page;
    return true;
}

int StartDocA(HDC dc, const DOCINFOA* info)
{
    CQorPrinter* printer = Find(dc);
    if (!printer || printer->m_bInDoc)
        return SP_ERROR;
    printer->m_bInDoc = true;
    printer->m_Pages.clear();
    // DOCINFO's output file takes precedence over the one given at CreateDCA.
    printer->m_sDocOutput = info && info->lpszOutput ? info->lpszOutput : printer->m_sOutput;
    return 1;
}

int StartPage(HDC dc)
{
    CQorPrinter* printer = Find(dc);
    if (!printer || !printer->m_bInDoc || printer->m_bInPage)
        return SP_ERROR;
    try {
        // The raster starts white. If allocation fails, no page is opened.
        printer->m_Current.assign(static_cast<size_t>(printer->m_Page.m_nWidth) * static_cast<size_t>(printer->m_Page.m_nHeight),
                                  0xFFFFFFu);
    } catch (const std::bad_alloc&) {
        return SP_ERROR;
    }
    printer->m_bInPage = true;
    return 1;
}

int EndPage(HDC dc)
{
    CQorPrinter* printer = Find(dc);
    if (!printer || !printer->m_bInPage)
        return SP_ERROR;
    // The GDI lock keeps drawing calls from changing the raster while it is compressed.
    std::lock_guard<std::recursive_mutex> drawing(QorGdiMutex());
    std::vector<uint8_t> page;
    bool done = CompressPage(*printer, page);
    // The page is closed and its raster released even when compression fails, but a failed page is
    // not added to the document.
    printer->m_bInPage = false;
    printer->m_Current.clear();
    printer->m_Current.shrink_to_fit();
    if (!done)
        return SP_ERROR;
    printer->m_Pages.push_back(std::move(page));
    return 1;
}

int EndDoc(HDC dc)
{
    CQorPrinter* printer = Find(dc);
    if (!printer || !printer->m_bInDoc)
        return SP_ERROR;
    // An open page is finished first; the result of that EndPage is ignored.
    if (printer->m_bInPage)
        EndPage(dc);
    printer->m_bInDoc = false;
    // A document with no pages succeeds without writing anything.
    if (printer->m_Pages.empty())
        return 1;
    bool toFile = !printer->m_sDocOutput.empty();
    std::string target = toFile ? printer->m_sDocOutput : std::string();
    std::string temporary;
    if (toFile) {
        // Writing to target + ".part" and renaming afterwards means the target name appears only
        // once the file is complete.
        temporary = target + ".part";
    } else {
        // mkstemp creates the file; only its name is kept, and the writer reopens it.
        char name[] = "/tmp/qorprintXXXXXX";
        int fd = mkstemp(name);
        if (fd < 0)
            return SP_ERROR;
        close(fd);
        temporary = name;
    }
    // A file named ".ps" gets PostScript, anything else PDF.
    bool written = toFile && QorIsPostScriptName(target)
                       ? QorWritePostScript(temporary, printer->m_Page.m_nWidth, printer->m_Page.m_nHeight,
                                            printer->m_Page.m_nDpi, printer->m_Pages)
                       : WritePdf(*printer, temporary);
    // The pages are dropped whether or not the write succeeded.
    printer->m_Pages.clear();
    if (!written) {
        std::remove(temporary.c_str());
        return SP_ERROR;
    }
    if (toFile) {
        if (std::rename(temporary.c_str(), target.c_str()) != 0) {
            std::remove(temporary.c_str());
            return SP_ERROR;
        }
        return 1;
    }
    bool spooled = Spool(printer->m_sDevice, temporary);
    // The temporary file is removed after lp returns, whether or not spooling succeeded.
    std::remove(temporary.c_str());
    return spooled ? 1 : SP_ERROR;
}

int AbortDoc(HDC dc)
{
    CQorPrinter* printer = Find(dc);
    if (!printer)
        return SP_ERROR;
    // Nothing is written. The raster's contents are cleared, but its capacity is not released.
    printer->m_bInDoc = printer->m_bInPage = false;
    printer->m_Pages.clear();
    printer->m_Current.clear();
    return 1;
}

int SetAbortProc(HDC dc, ABORTPROC procedure)
{
    CQorPrinter* printer = Find(dc);
    if (!printer)
        return SP_ERROR;
    printer->m_pAbort = procedure;
    return 1;
}

// Ownership is moved out and the entry erased under the lock. QorSurfaceGone then runs with
// g_Mutex released, and the printer is destroyed when this function returns.
void QorForgetPrinter(HDC dc)
{
    std::unique_ptr<CQorPrinter> gone;
    {
        std::lock_guard<std::mutex> lock(g_Mutex);
        auto found = Printers().find(dc);
        if (found == Printers().end())
            return;
        gone = std::move(found->second);
        Printers().erase(found);
    }
    QorSurfaceGone(gone.get());
}
