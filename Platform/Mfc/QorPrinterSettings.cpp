// DEVMODE and DEVNAMES blocks of the print dialogs and the printer DCs made
// from them.
#include "QorPrinterSettings.h"

#include "QorDisplaySettings.h"

#include <cstdio>
#include <cstring>

namespace {

// Where the layer's fields lie in a DEVMODE block.
const size_t g_nModeOffset = 64;
// Marker written at the head of the layer's fields. QorPrinterModeOf returns the defaults for any
// block whose bytes here differ, so a zeroed block or one written by other code is never read as
// settings.
const char g_szMagic[4] = {'Q', 'P', 'M', '\0'};

// The layer's fields as copied byte for byte to g_nModeOffset. Fixed-width int32_t members keep
// the layout the same size on every build, and the two static_asserts check that it sits after the
// DEVMODEA header and inside QOR_DEVMODE_BYTES.
struct SStoredMode {
    char m_szMagic[4];
    int32_t m_nPaperWidth;
    int32_t m_nPaperHeight;
    int32_t m_nLandscape;
    int32_t m_nCopies;
    char m_szDevice[64];
};
static_assert(g_nModeOffset + sizeof(SStoredMode) <= QOR_DEVMODE_BYTES, "the layer's fields fit the block");
static_assert(sizeof(DEVMODEA) <= g_nModeOffset, "the display fields come first");

} // namespace

// Starts from SQorPrinterMode's defaults and overrides a field only when the stored value passes
// its check. Paper size is taken only when both sides are positive, so a stored 0 × 11000 keeps
// 8500 × 11000. Copies below 1 become 1, and an empty device name keeps "PDF".
SQorPrinterMode QorPrinterModeOf(HGLOBAL devMode)
{
    SQorPrinterMode mode;
    if (!devMode || GlobalSize(devMode) < QOR_DEVMODE_BYTES)
        return mode;
    auto* bytes = static_cast<const unsigned char*>(GlobalLock(devMode));
    if (!bytes)
        return mode;
    SStoredMode stored{};
    // The fields are copied out before unlocking, so no later return path leaves the block locked.
    std::memcpy(&stored, bytes + g_nModeOffset, sizeof(stored));
    GlobalUnlock(devMode);
    if (std::memcmp(stored.m_szMagic, g_szMagic, sizeof(g_szMagic)) != 0)
        return mode;
    if (stored.m_nPaperWidth > 0 && stored.m_nPaperHeight > 0) {
        mode.m_nPaperWidth = stored.m_nPaperWidth;
        mode.m_nPaperHeight = stored.m_nPaperHeight;
    }
    mode.m_bLandscape = stored.m_nLandscape != 0;
    mode.m_nCopies = stored.m_nCopies > 0 ? stored.m_nCopies : 1;
    // Forces termination in case the stored name fills all 64 bytes.
    stored.m_szDevice[sizeof(stored.m_szDevice) - 1] = '\0';
    if (stored.m_szDevice[0])
        mode.m_sDevice = stored.m_szDevice;
    return mode;
}

// Writes a fresh DEVMODEA header carrying only dmSize and the device name, then the layer's fields
// at g_nModeOffset. A null block, one shorter than QOR_DEVMODE_BYTES, or one that cannot be locked
// is left untouched.
void QorWriteDevMode(HGLOBAL devMode, const SQorPrinterMode& mode)
{
    if (!devMode || GlobalSize(devMode) < QOR_DEVMODE_BYTES)
        return;
    auto* bytes = static_cast<unsigned char*>(GlobalLock(devMode));
    if (!bytes)
        return;
    DEVMODEA display{};
    // snprintf cuts a device name longer than dmDeviceName and always terminates it; the same
    // holds for m_szDevice below.
    std::snprintf(display.dmDeviceName, sizeof(display.dmDeviceName), "%s", mode.m_sDevice.c_str());
    display.dmSize = static_cast<WORD>(sizeof(DEVMODEA));
    std::memcpy(bytes, &display, sizeof(display));
    SStoredMode stored{};
    std::memcpy(stored.m_szMagic, g_szMagic, sizeof(g_szMagic));
    stored.m_nPaperWidth = mode.m_nPaperWidth;
    stored.m_nPaperHeight = mode.m_nPaperHeight;
    stored.m_nLandscape = mode.m_bLandscape ? 1 : 0;
    stored.m_nCopies = mode.m_nCopies;
    std::snprintf(stored.m_szDevice, sizeof(stored.m_szDevice), "%s", mode.m_sDevice.c_str());
    std::memcpy(bytes + g_nModeOffset, &stored, sizeof(stored));
    GlobalUnlock(devMode);
}

HGLOBAL QorMakeDevMode(const SQorPrinterMode& mode)
{
    // GHND memory is zero-filled, so the bytes between the header and the layer's fields read as
    // zero.
    HGLOBAL block = GlobalAlloc(GHND, QOR_DEVMODE_BYTES);
    QorWriteDevMode(block, mode);
    return block;
}

// Lays out the DEVNAMES header, then the driver, device and output names back to back, each
// NUL-terminated; the +3 counts the three terminators. Example: device "PDF" and output "a.pdf"
// give 8 + 8 + 3 + 5 + 3 = 27 bytes, with offsets 8, 17 and 21.
HGLOBAL QorMakeDevNames(const std::string& device, const std::string& output)
{
    const std::string driver = "winspool";
    size_t size = sizeof(DEVNAMES) + driver.size() + device.size() + output.size() + 3;
    HGLOBAL block = GlobalAlloc(GHND, size);
    auto* bytes = static_cast<char*>(GlobalLock(block));
    if (!bytes)
        return block;
    DEVNAMES names{};
    names.wDriverOffset = static_cast<WORD>(sizeof(DEVNAMES));
    names.wDeviceOffset = static_cast<WORD>(names.wDriverOffset + driver.size() + 1);
    names.wOutputOffset = static_cast<WORD>(names.wDeviceOffset + device.size() + 1);
    // Only the "PDF" device is flagged as the default printer.
    names.wDefault = device == "PDF" ? DN_DEFAULTPRN : 0;
    std::memcpy(bytes, &names, sizeof(names));
    std::memcpy(bytes + names.wDriverOffset, driver.c_str(), driver.size() + 1);
    std::memcpy(bytes + names.wDeviceOffset, device.c_str(), device.size() + 1);
    std::memcpy(bytes + names.wOutputOffset, output.c_str(), output.size() + 1);
    GlobalUnlock(block);
    return block;
}

// Fails when the handle is null, when the block is too small for a header plus three terminators,
// when it cannot be locked, or when an offset points past its end. strnlen bounds each name by the
// bytes left in the block.
bool QorReadDevNames(HGLOBAL devNames, std::string& device, std::string& output)
{
    size_t size = devNames ? GlobalSize(devNames) : 0;
    if (size < sizeof(DEVNAMES) + 3)
        return false;
    auto* bytes = static_cast<const char*>(GlobalLock(devNames));
    if (!bytes)
        return false;
    DEVNAMES names{};
    std::memcpy(&names, bytes, sizeof(names));
    bool good = names.wDeviceOffset < size && names.wOutputOffset < size;
    if (good) {
        device.assign(bytes + names.wDeviceOffset, strnlen(bytes + names.wDeviceOffset, size - names.wDeviceOffset));
        output.assign(bytes + names.wOutputOffset, strnlen(bytes + names.wOutputOffset, size - names.wOutputOffset));
    }
    GlobalUnlock(devNames);
    return good;
}

HDC QorCreatePrinterDC(const SQorPrinterMode& mode, const std::string& output)
{
    // An empty output string is passed to CreateDCA as null.
    HDC dc = CreateDCA(nullptr, mode.m_sDevice.c_str(), output.empty() ? nullptr : output.c_str(), nullptr);
    if (!dc)
        return nullptr;
    SQorPrinterPage page;
    page.m_nDpi = 300;
    // Landscape swaps the sides before scaling. Example: 8500 × 11000 thousandths in landscape at
    // 300 dpi gives 11000·300/1000 = 3300 by 8500·300/1000 = 2550 dots.
    int width = mode.m_bLandscape ? mode.m_nPaperHeight : mode.m_nPaperWidth;
    int height = mode.m_bLandscape ? mode.m_nPaperWidth : mode.m_nPaperHeight;
    // The 64-bit product keeps a large paper size from overflowing int before the division.
    page.m_nWidth = static_cast<int>(static_cast<long long>(width) * page.m_nDpi / 1000);
    page.m_nHeight = static_cast<int>(static_cast<long long>(height) * page.m_nDpi / 1000);
    QorSetPrinterPage(dc, page);
    return dc;
}

std::vector<std::string> QorPrintQueues()
{
    std::vector<std::string> queues;
    // Each output line of lpstat -e is taken as one queue name. stderr is discarded, and a failed
    // popen yields an empty list.
    FILE* listing = popen("lpstat -e 2>/dev/null", "r");
    if (!listing)
        return queues;
    char line[256];
    while (std::fgets(line, sizeof(line), listing)) {
        std::string name = line;
        // Strips trailing newlines, carriage returns and spaces. Blank lines are skipped, and so
        // is a queue named "PDF", because that name stands for the built-in device.
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r' || name.back() == ' '))
            name.pop_back();
        if (!name.empty() && name != "PDF")
            queues.push_back(name);
    }
    pclose(listing);
    return queues;
}
