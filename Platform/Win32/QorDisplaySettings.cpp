// Display modes and gamma on RandR; see QorDisplaySettings.h.
#include "QorDisplaySettings.h"

#include "QorXDisplay.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// An offered mode in the form Win32 callers see: pixel size and a refresh rate in whole hertz,
// with the RandR id kept for setting it.
struct SOfferedMode {
    RRMode m_Id;
    int m_nWidth;
    int m_nHeight;
    int m_nRefresh;
};

// The mode shown before this process's first change, put back by a null change.
struct SSavedMode {
    bool m_bSaved = false;
    RRMode m_Id = 0;
    int m_nScreenWidth = 0;
    int m_nScreenHeight = 0;
    int m_nScreenWidthMM = 0;
    int m_nScreenHeightMM = 0;
};
// Process-wide and written only once, by SaveBeforeFirstChange; Restore and ENUM_REGISTRY_SETTINGS
// read it.
SSavedMode g_Saved;

SOfferedMode Describe(const XRRModeInfo& info)
{
    SOfferedMode mode;
    mode.m_Id = info.id;
    mode.m_nWidth = static_cast<int>(info.width);
    mode.m_nHeight = static_cast<int>(info.height);
    double dots = static_cast<double>(info.hTotal) * static_cast<double>(info.vTotal);
    // Refresh is the dot clock over the total pixels per frame, rounded: 148500000 / (2200 * 1125)
    // = 60. Zero totals give 0 instead of a division.
    mode.m_nRefresh = dots > 0.0 ? static_cast<int>(std::lround(static_cast<double>(info.dotClock) / dots)) : 0;
    return mode;
}

// What RandR tells of the primary output: its CRTC and the modes it offers.
class CPrimaryOutput {
public:
    // Everything is read once here, and each public function below builds its own object, so each
    // call sees the server's present state. Any failure leaves Valid() false.
    explicit CPrimaryOutput(::Display* display) : m_pDisplay(display)
    {
        int eventBase, errorBase;
        if (display == nullptr || !XRRQueryExtension(display, &eventBase, &errorBase))
            return;
        Window root = DefaultRootWindow(display);
        // The current resources are read without asking the server to probe the outputs again.
        m_pResources = XRRGetScreenResourcesCurrent(display, root);
        if (m_pResources == nullptr)
            return;
        RROutput chosen = XRRGetOutputPrimary(display, root);
        // No primary set (as on a virtual server): the first connected output with a CRTC.
        for (int pass = 0; pass < 2 && m_pOutput == nullptr; ++pass) {
            // Pass 0 looks only at the primary output and pass 1 at every output. An output counts
            // when it has a CRTC and is not reported disconnected.
            for (int i = 0; i < m_pResources->noutput && m_pOutput == nullptr; ++i) {
                RROutput id = m_pResources->outputs[i];
                if (pass == 0 && id != chosen)
                    continue;
                XRROutputInfo* info = XRRGetOutputInfo(display, m_pResources, id);
                if (info != nullptr && info->crtc != 0 && info->connection != RR_Disconnected) {
                    m_pOutput = info;
                    m_OutputId = id;
                } else if (info != nullptr) {
                    // Rejected infos are freed at once, and the one kept is freed in the
                    // destructor.
                    XRRFreeOutputInfo(info);
                }
            }
        }
        if (m_pOutput == nullptr)
            return;
        // If the CRTC's info can't be read, m_pCrtc stays null and Valid() is false.
        m_pCrtc = XRRGetCrtcInfo(display, m_pResources, m_pOutput->crtc);
        // The output's modes are looked up by id in the screen's mode table, in the output's
        // order; an index into this list is EnumDisplaySettingsA's mode number.
        for (int i = 0; i < m_pOutput->nmode; ++i)
            for (int k = 0; k < m_pResources->nmode; ++k)
                if (m_pResources->modes[k].id == m_pOutput->modes[i])
                    m_vModes.push_back(Describe(m_pResources->modes[k]));
    }

    ~CPrimaryOutput()
    {
        if (m_pCrtc != nullptr)
            XRRFreeCrtcInfo(m_pCrtc);
        if (m_pOutput != nullptr)
            XRRFreeOutputInfo(m_pOutput);
        if (m_pResources != nullptr)
            XRRFreeScreenResources(m_pResources);
    }
    // The object can't be copied because it owns up to three Xlib allocations that the destructor
    // frees.
    CPrimaryOutput(const CPrimaryOutput&) = delete;
    CPrimaryOutput& operator=(const CPrimaryOutput&) = delete;

    bool Valid() const { return m_pCrtc != nullptr; }
    const std::vector<SOfferedMode>& Modes() const { return m_vModes; }
    // Crtc() reads m_pOutput, so call it only on a Valid() output.
    RRCrtc Crtc() const { return m_pOutput->crtc; }
    XRRCrtcInfo* CrtcInfo() const { return m_pCrtc; }
    XRRScreenResources* Resources() const { return m_pResources; }

    // The mode shown now, as a record of the offered list's shape.
    bool Current(SOfferedMode& mode) const
    {
        if (!Valid())
            return false;
        // False when the CRTC's mode id is not in the screen's table.
        for (int k = 0; k < m_pResources->nmode; ++k)
            if (m_pResources->modes[k].id == m_pCrtc->mode) {
                mode = Describe(m_pResources->modes[k]);
                return true;
            }
        return false;
    }

private:
    ::Display* m_pDisplay;
    XRRScreenResources* m_pResources = nullptr;
    XRROutputInfo* m_pOutput = nullptr;
    RROutput m_OutputId = 0;
    XRRCrtcInfo* m_pCrtc = nullptr;
    std::vector<SOfferedMode> m_vModes;
};

int BitsPerPixel(::Display* display)
{
    int depth = DefaultDepth(display, DefaultScreen(display));
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    int bits = 0;
    // Gives the storage bits of the pixmap format for the screen's default depth, which can exceed
    // the depth. The result is 0 when no format matches and the last match when several do.
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == depth)
            bits = formats[i].bits_per_pixel;
    if (formats != nullptr)
        XFree(formats);
    return bits;
}

void FillMode(DEVMODEA* out, const SOfferedMode& mode, int bits)
{
    // The caller's dmSize is kept and everything else zeroed; an unset size gets the full
    // structure's size.
    WORD size = out->dmSize;
    std::memset(out, 0, sizeof(*out));
    out->dmSize = size != 0 ? size : static_cast<WORD>(sizeof(DEVMODEA));
    std::strncpy(out->dmDeviceName, "DISPLAY", CCHDEVICENAME - 1);
    out->dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFLAGS | DM_DISPLAYFREQUENCY;
    out->dmBitsPerPel = static_cast<DWORD>(bits);
    out->dmPelsWidth = static_cast<DWORD>(mode.m_nWidth);
    out->dmPelsHeight = static_cast<DWORD>(mode.m_nHeight);
    out->dmDisplayFrequency = static_cast<DWORD>(mode.m_nRefresh);
}

void RootSize(::Display* display, int& width, int& height)
{
    Window root;
    int x, y;
    unsigned int w = 0, h = 0, border, depth;
    // The root window's geometry is the screen size; if the call fails, both stay 0.
    XGetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &w, &h, &border, &depth);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
}

// Shows mode on the output's CRTC and makes the screen that size (growing
// the screen first when the mode is larger, so the CRTC always fits).
bool ShowMode(CQorXSession& session, CPrimaryOutput& output, RRMode mode, int width, int height, int widthMM,
              int heightMM)
{
    ::Display* display = session.Display();
    Window root = DefaultRootWindow(display);
    int minW, minH, maxW, maxH;
    // A size outside the server's screen range is refused before anything changes.
    if (!XRRGetScreenSizeRange(display, root, &minW, &minH, &maxW, &maxH) || width > maxW || height > maxH ||
        width < minW || height < minH)
        return false;
    int screenW, screenH;
    RootSize(display, screenW, screenH);
    XRRCrtcInfo* crtc = output.CrtcInfo();
    // The CRTC has to lie inside the screen, so the screen first grows to cover both the old and
    // the new size.
    if (width > screenW || height > screenH)
        XRRSetScreenSize(display, root, std::max(width, screenW), std::max(height, screenH), widthMM, heightMM);
    // Position, rotation and outputs are kept from the CRTC's present configuration, and only the
    // mode changes.
    Status status = XRRSetCrtcConfig(display, output.Resources(), output.Crtc(), CurrentTime, crtc->x, crtc->y, mode,
                                     crtc->rotation, crtc->outputs, crtc->noutput);
    if (status != RRSetConfigSuccess) {
        session.SyncOk();
        return false;
    }
    // The screen is then set to exactly the mode's size, shrinking it when the mode is smaller;
    // SyncOk's answer is the result.
    XRRSetScreenSize(display, root, width, height, widthMM, heightMM);
    return session.SyncOk();
}

// The size in millimetres that keeps the screen's present pixel density.
void KeepDensity(::Display* display, int width, int height, int& widthMM, int& heightMM)
{
    int screen = DefaultScreen(display);
    int pxW = DisplayWidth(display, screen), pxH = DisplayHeight(display, screen);
    // New mm = new pixels * present mm / present pixels: 1920 px over 508 mm with a new width of
    // 1280 gives lround(338.67) = 339. A zero pixel size uses the pixel count as millimetres.
    widthMM = pxW > 0 ? static_cast<int>(std::lround(static_cast<double>(width) * DisplayWidthMM(display, screen) / pxW)) : width;
    heightMM = pxH > 0 ? static_cast<int>(std::lround(static_cast<double>(height) * DisplayHeightMM(display, screen) / pxH)) : height;
    widthMM = std::max(widthMM, 1);
    heightMM = std::max(heightMM, 1);
}

void SaveBeforeFirstChange(::Display* display, const CPrimaryOutput& output)
{
    // Only the first change of the process records; later changes keep that record, so Restore
    // returns to the mode shown before any of them.
    if (g_Saved.m_bSaved)
        return;
    g_Saved.m_bSaved = true;
    g_Saved.m_Id = output.CrtcInfo()->mode;
    RootSize(display, g_Saved.m_nScreenWidth, g_Saved.m_nScreenHeight);
    // The millimetres come from the present density, which at this point is still the original
    // screen's.
    KeepDensity(display, g_Saved.m_nScreenWidth, g_Saved.m_nScreenHeight, g_Saved.m_nScreenWidthMM,
                g_Saved.m_nScreenHeightMM);
}

LONG Restore(CQorXSession& session, CPrimaryOutput& output)
{
    // With nothing changed yet, there is nothing to put back.
    if (!g_Saved.m_bSaved)
        return DISP_CHANGE_SUCCESSFUL;
    // When the saved mode is already shown at the saved screen size, this succeeds without
    // touching the server.
    if (output.CrtcInfo()->mode == g_Saved.m_Id) {
        int w, h;
        RootSize(session.Display(), w, h);
        if (w == g_Saved.m_nScreenWidth && h == g_Saved.m_nScreenHeight)
            return DISP_CHANGE_SUCCESSFUL;
    }
    return ShowMode(session, output, g_Saved.m_Id, g_Saved.m_nScreenWidth, g_Saved.m_nScreenHeight,
                    g_Saved.m_nScreenWidthMM, g_Saved.m_nScreenHeightMM)
               ? DISP_CHANGE_SUCCESSFUL
               : DISP_CHANGE_FAILED;
}

// Reads the CRTC's ramp into (set: writes 256-entry rows onto) a ramp of
// any size, by linear interpolation between entries.
void Resample(const uint16_t* from, int fromSize, uint16_t* to, int toSize)
{
    for (int i = 0; i < toSize; ++i) {
        // Entry i sits at i * (fromSize - 1) / (toSize - 1), so first maps to first and last to
        // last. From 1024 to 256, i = 1 gives pos 4.0118, blending from[4] and from[5] with t
        // 0.0118. toSize 1 reads from[0].
        double pos = toSize > 1 ? static_cast<double>(i) * (fromSize - 1) / (toSize - 1) : 0.0;
        int k = static_cast<int>(pos);
        // The last entry is copied, which also keeps from[k + 1] inside the array.
        if (k >= fromSize - 1) {
            to[i] = from[fromSize - 1];
            continue;
        }
        double t = pos - k;
        to[i] = static_cast<uint16_t>(std::lround(from[k] * (1.0 - t) + from[k + 1] * t));
    }
}

// The caller's ramp is three rows of 256 16-bit values: red, then green, then blue.
const int kRampSize = 256;

} // namespace

int QorScreenBitsPerPixel()
{
    CQorXSession session;
    // Gives 0 when the session has no display.
    return session.Display() != nullptr ? BitsPerPixel(session.Display()) : 0;
}

// The device name is ignored, and the answer always describes the primary output found by
// CPrimaryOutput.
BOOL EnumDisplaySettingsA(const char* /*deviceName*/, DWORD modeNumber, DEVMODEA* mode)
{
    if (mode == nullptr)
        return FALSE;
    CQorXSession session;
    CPrimaryOutput output(session.Display());
    if (!output.Valid())
        return FALSE;
    int bits = BitsPerPixel(session.Display());
    SOfferedMode found;
    // The two special numbers are checked first, so they are never taken as list indices. Registry
    // settings mean the mode shown before this process's first change, or the current mode if no
    // change was made.
    if (modeNumber == ENUM_CURRENT_SETTINGS || modeNumber == ENUM_REGISTRY_SETTINGS) {
        if (!output.Current(found))
            return FALSE;
        if (modeNumber == ENUM_REGISTRY_SETTINGS && g_Saved.m_bSaved) {
            XRRScreenResources* res = output.Resources();
            for (int k = 0; k < res->nmode; ++k)
                if (res->modes[k].id == g_Saved.m_Id)
                    found = Describe(res->modes[k]);
        }
    } else {
        // Any other number indexes the offered list, and a number past its end gives FALSE.
        if (modeNumber >= output.Modes().size())
            return FALSE;
        found = output.Modes()[modeNumber];
    }
    FillMode(mode, found, bits);
    return TRUE;
}

LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags)
{
    CQorXSession session;
    CPrimaryOutput output(session.Display());
    if (!output.Valid())
        return DISP_CHANGE_FAILED;
    // A null mode puts back the saved mode, and testing that always succeeds.
    if (mode == nullptr)
        return (flags & CDS_TEST) != 0 ? DISP_CHANGE_SUCCESSFUL : Restore(session, output);

    SOfferedMode current;
    if (!output.Current(current))
        return DISP_CHANGE_FAILED;
    int bits = BitsPerPixel(session.Display());
    // Colour depth can't change, so a requested depth other than the current one is BADMODE.
    if ((mode->dmFields & DM_BITSPERPEL) != 0 && static_cast<int>(mode->dmBitsPerPel) != bits)
        return DISP_CHANGE_BADMODE;
    // Fields that are not flagged keep the current mode's values.
    int width = (mode->dmFields & DM_PELSWIDTH) != 0 ? static_cast<int>(mode->dmPelsWidth) : current.m_nWidth;
    int height = (mode->dmFields & DM_PELSHEIGHT) != 0 ? static_cast<int>(mode->dmPelsHeight) : current.m_nHeight;
    bool rateAsked = (mode->dmFields & DM_DISPLAYFREQUENCY) != 0;
    int rate = rateAsked ? static_cast<int>(mode->dmDisplayFrequency) : current.m_nRefresh;

    const SOfferedMode* chosen = nullptr;
    // An exact size and rate wins at once. Without a requested rate, the first size match is kept
    // as a fallback while the loop looks for one at the current rate: current 60 Hz with offers of
    // 75 then 60 gives 60, and only 75 gives 75. With a requested rate, nothing else is taken.
    for (const SOfferedMode& offered : output.Modes()) {
        if (offered.m_nWidth != width || offered.m_nHeight != height)
            continue;
        if (offered.m_nRefresh == rate) {
            chosen = &offered;
            break;
        }
        if (!rateAsked && chosen == nullptr)
            chosen = &offered;
    }
    if (chosen == nullptr)
        return DISP_CHANGE_BADMODE;
    // CDS_TEST stops here, after the mode was found but before any change; the other flags have no
    // effect.
    if ((flags & CDS_TEST) != 0)
        return DISP_CHANGE_SUCCESSFUL;
    // Asking for what is already shown succeeds without a server change and without saving a first
    // mode.
    if (chosen->m_Id == current.m_Id) {
        int w, h;
        RootSize(session.Display(), w, h);
        if (w == width && h == height)
            return DISP_CHANGE_SUCCESSFUL;
    }
    // Saved before the change, so the record holds the mode being left.
    SaveBeforeFirstChange(session.Display(), output);
    int widthMM, heightMM;
    KeepDensity(session.Display(), width, height, widthMM, heightMM);
    return ShowMode(session, output, chosen->m_Id, width, height, widthMM, heightMM) ? DISP_CHANGE_SUCCESSFUL
                                                                                    : DISP_CHANGE_FAILED;
}

BOOL GetDeviceGammaRamp(HDC /*dc*/, void* ramp)
{
    if (ramp == nullptr)
        return FALSE;
    CQorXSession session;
    CPrimaryOutput output(session.Display());
    if (!output.Valid())
        return FALSE;
    // The CRTC's ramp has its own size per channel, and each channel is resampled to 256 entries
    // in the caller's buffer.
    XRRCrtcGamma* gamma = XRRGetCrtcGamma(session.Display(), output.Crtc());
    if (gamma == nullptr || gamma->size < 2) {
        if (gamma != nullptr)
            XRRFreeGamma(gamma);
        return FALSE;
    }
    uint16_t* rows = static_cast<uint16_t*>(ramp);
    Resample(gamma->red, gamma->size, rows, kRampSize);
    Resample(gamma->green, gamma->size, rows + kRampSize, kRampSize);
    Resample(gamma->blue, gamma->size, rows + 2 * kRampSize, kRampSize);
    XRRFreeGamma(gamma);
    return session.SyncOk() ? TRUE : FALSE;
}

BOOL SetDeviceGammaRamp(HDC /*dc*/, void* ramp)
{
    if (ramp == nullptr)
        return FALSE;
    CQorXSession session;
    CPrimaryOutput output(session.Display());
    if (!output.Valid())
        return FALSE;
    // The ramp is rebuilt at the CRTC's own size from the caller's 256-entry rows.
    int size = XRRGetCrtcGammaSize(session.Display(), output.Crtc());
    if (size < 2)
        return FALSE;
    XRRCrtcGamma* gamma = XRRAllocGamma(size);
    if (gamma == nullptr)
        return FALSE;
    const uint16_t* rows = static_cast<const uint16_t*>(ramp);
    Resample(rows, kRampSize, gamma->red, size);
    Resample(rows + kRampSize, kRampSize, gamma->green, size);
    Resample(rows + 2 * kRampSize, kRampSize, gamma->blue, size);
    XRRSetCrtcGamma(session.Display(), output.Crtc(), gamma);
    XRRFreeGamma(gamma);
    return session.SyncOk() ? TRUE : FALSE;
}
