// Message boxes, error texts, the monitor's gamma ramp and path parts; see
// QorUtilityFunctions.h.
#include "QorUtilityFunctions.h"

#include "QorDisplaySettings.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <thread>

namespace {

// The size of the buffer for formatted message-box text; vsnprintf cuts anything longer.
const size_t kMessageBytes = 512;

// The display's one ramp, shared by the process as the display shares it.
WORD g_Ramp[3][256];

// The va_list belongs to the caller, who starts and ends it around this call.
int ShowBox(const char* caption, unsigned type, const char* format, va_list args)
{
    char text[kMessageBytes];
    if (format == nullptr)
        format = "";
    std::vsnprintf(text, sizeof(text), format, args);
    return MessageBoxA(QorGetMainWindow(), text, caption, type);
}

// Builds one row and copies it to all three, so red, green and blue get the same curve.
bool SetRamp(float gamma, float brightness, float contrast)
{
    double e, b, c;
    QorUMonitorParameters(gamma, brightness, contrast, e, b, c);
    QorUBuildGammaRamp(e, b, c, g_Ramp[0]);
    std::copy(g_Ramp[0], g_Ramp[0] + 256, g_Ramp[1]);
    std::copy(g_Ramp[0], g_Ramp[0] + 256, g_Ramp[2]);
    // A null device context is passed to the gamma call, and its BOOL result becomes the
    // function's result.
    return SetDeviceGammaRamp(nullptr, g_Ramp) != FALSE;
}

} // namespace

int QorUMsgBox(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int result = ShowBox("Debug Box", MB_ICONWARNING, format, args);
    va_end(args);
    return result;
}

int QorUMsgBox(const char* caption, unsigned type, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int result = ShowBox(caption, type == 0 ? MB_ICONWARNING : type, format, args);
    va_end(args);
    return result;
}

std::string GetCurrentError()
{
    // The code is read first, before any other call can overwrite it.
    DWORD code = GetLastError();
    switch (code) {
    case 0: return "The operation completed successfully.\r\n";
    case 2: return "The system cannot find the file specified.\r\n";
    case 3: return "The system cannot find the path specified.\r\n";
    case 5: return "Access is denied.\r\n";
    case 6: return "The handle is invalid.\r\n";
    case 8: return "Not enough storage is available to process this command.\r\n";
    case 11: return "An attempt was made to load a program with an incorrect format.\r\n";
    case 87: return "The parameter is incorrect.\r\n";
    default: break;
    }
    // Codes outside the table are formatted here, without the trailing CRLF the table's texts
    // have.
    char text[64];
    std::snprintf(text, sizeof(text), "Error %i occurred (no further info)", static_cast<int>(code));
    return text;
}

void QorUMonitorParameters(float gamma, float brightness, float contrast, double& exponent, double& brightnessParam,
                           double& contrastParam)
{
    // Example: gamma 2.0 gives 127 - 20.513 = 106.487, and gamma 0.5 gives 127 + 40 = 167, the
    // largest exponent possible here.
    double g = std::min(4.9, std::max(0.5, static_cast<double>(gamma)));
    exponent = g < 1.0 ? 127.0 + (1.0 - g) * 80.0 : 127.0 - (g - 1.0) * 20.513;
    double b = std::min(1.0, std::max(0.0, static_cast<double>(brightness)));
    brightnessParam = (b - 0.5) * 128.0 + 127.0;
    double c = std::min(1.0, std::max(0.0, static_cast<double>(contrast)));
    // Contrast uses different slopes on each side of 0.5: 0 gives 74, 1 gives 214.
    contrastParam = c < 0.5 ? 127.0 - (0.5 - c) * 106.0 : 127.0 + (c - 0.5) * 174.0;
}

void QorUBuildGammaRamp(double exponent, double brightness, double contrast, WORD ramp[256])
{
    for (int i = 0; i < 256; ++i) {
        double x = i / 255.0;
        // At exponent 255 the power's denominator would be zero, so the curve term is dropped;
        // exponent 127 gives a power of 127/128, nearly linear.
        double g = exponent == 255.0 ? 0.0 : std::pow(x, exponent / (255.0 - exponent));
        double v = 65535.0 * ((2.0 * i / 255.0 - 1.0) * (2.0 * contrast / 255.0 + 1.0) * (contrast / 255.0 - 0.5) +
                              (2.0 * brightness / 255.0 - 1.0) + g);
        // Results are clamped to 0..65535 before truncation, so extreme settings saturate instead
        // of wrapping.
        ramp[i] = static_cast<WORD>(std::min(65535.0, std::max(0.0, v)));
    }
}

bool QorUSetMonitorColorSettings(float gamma, float brightness, float contrast, bool preview)
{
    bool accepted = SetRamp(gamma, brightness, contrast);
    if (preview) {
        // The calling thread blocks for the whole preview, so a GUI thread paints nothing during
        // it.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        QorURestoreMonitorSettings();
    }
    return accepted;
}

bool QorURestoreMonitorSettings()
{
    // The neutral values give the parameters 127, 127, 127.
    return SetRamp(1.0f, 0.5f, 0.5f);
}

std::string QorUGetFolderPart(const std::string& path)
{
    // Example: "C:\dir\file.txt" gives "C:\dir\", and "file.txt" gives "".
    size_t last = path.find_last_of("/\\");
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}
