// Pixel formats from GLX configurations and the closest-match choice.
#include "QorWglPixelFormats.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

namespace {

// Guards the per-display cache in Of.
std::mutex g_Mutex;

// The return code of glXGetFBConfigAttrib is ignored, so an attribute that cannot be read comes
// back as 0.
int Attribute(Display* display, GLXFBConfig config, int name)
{
    int value = 0;
    glXGetFBConfigAttrib(display, config, name, &value);
    return value;
}

// Clamps to a byte. Example: 300 gives 255, and -1 gives 0.
BYTE Byte(int value)
{
    return static_cast<BYTE>(std::max(0, std::min(value, 255)));
}

// The lowest set bit of a colour mask.
BYTE Shift(unsigned long mask)
{
    // Example: a mask of 0xF800 gives 11; a zero mask gives 0.
    BYTE shift = 0;
    for (; mask != 0 && (mask & 1ul) == 0; mask >>= 1)
        ++shift;
    return shift;
}

// A window shows a configuration whose visual has the screen's depth (5-6-5
// colour on a 16-bit screen); below 24 bits the server's 32-bit visuals of
// 8 bits a channel are offered too, after the screen's own.
std::vector<SQorPixelFormat> ReadFormats(Display* display)
{
    // formats collects the configurations that match the screen's depth; wider collects the 32-bit
    // ones offered to shallower screens.
    std::vector<SQorPixelFormat> formats, wider;
    int count = 0;
    int screen = DefaultScreen(display);
    GLXFBConfig* configs = glXGetFBConfigs(display, screen, &count);
    if (!configs)
        return formats;
    const int screenDepth = DefaultDepth(display, screen);
    for (int i = 0; i < count; ++i) {
        GLXFBConfig config = configs[i];
        // Only single-sampled RGBA configurations on the main layer, renderable into a window and
        // having a visual, are kept.
        if (!(Attribute(display, config, GLX_RENDER_TYPE) & GLX_RGBA_BIT) ||
            !(Attribute(display, config, GLX_DRAWABLE_TYPE) & GLX_WINDOW_BIT) ||
            !Attribute(display, config, GLX_X_RENDERABLE) || Attribute(display, config, GLX_VISUAL_ID) == 0 ||
            Attribute(display, config, GLX_SAMPLE_BUFFERS) != 0 || Attribute(display, config, GLX_LEVEL) != 0)
            continue;
        const int red = Attribute(display, config, GLX_RED_SIZE);
        const int green = Attribute(display, config, GLX_GREEN_SIZE);
        const int blue = Attribute(display, config, GLX_BLUE_SIZE);
        // The visual is freed as soon as its depth and masks are copied out.
        XVisualInfo* visual = glXGetVisualFromFBConfig(display, config);
        if (!visual)
            continue;
        const int depth = visual->depth;
        const unsigned long redMask = visual->red_mask, greenMask = visual->green_mask, blueMask = visual->blue_mask;
        XFree(visual);
        // Example: 5-6-5 on a 16-bit screen sums to 16 <= 16 and is kept; a configuration with a
        // zero channel is never the screen's own.
        const bool own = depth == screenDepth && red > 0 && green > 0 && blue > 0 && red + green + blue <= depth;
        const bool wide = screenDepth < 24 && depth == 32 && red == 8 && green == 8 && blue == 8;
        if (!own && !wide)
            continue;
        SQorPixelFormat format;
        format.m_Config = config;
        format.m_nConfigId = Attribute(display, config, GLX_FBCONFIG_ID);
        PIXELFORMATDESCRIPTOR& d = format.m_Description;
        d.nSize = sizeof(PIXELFORMATDESCRIPTOR);
        d.nVersion = 1;
        d.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
        if (Attribute(display, config, GLX_DOUBLEBUFFER))
            d.dwFlags |= PFD_DOUBLEBUFFER | PFD_SWAP_EXCHANGE;
        if (Attribute(display, config, GLX_STEREO))
            d.dwFlags |= PFD_STEREO;
        // Mesa marks its accumulation configurations slow: they are the generic ones.
        if (Attribute(display, config, GLX_CONFIG_CAVEAT) == GLX_SLOW_CONFIG)
            d.dwFlags |= PFD_GENERIC_FORMAT;
        d.iPixelType = PFD_TYPE_RGBA;
        d.cRedBits = Byte(red);
        d.cGreenBits = Byte(green);
        d.cBlueBits = Byte(blue);
        d.cRedShift = Shift(redMask);
        d.cGreenShift = Shift(greenMask);
        d.cBlueShift = Shift(blueMask);
        d.cColorBits = Byte(red + green + blue);
        d.cAlphaBits = Byte(Attribute(display, config, GLX_ALPHA_SIZE));
        // Alpha sits above the colour bits. Example: 8-8-8 colour with 8 alpha bits gives an alpha
        // shift of 24.
        d.cAlphaShift = d.cAlphaBits ? Byte(red + green + blue) : 0;
        d.cAccumRedBits = Byte(Attribute(display, config, GLX_ACCUM_RED_SIZE));
        d.cAccumGreenBits = Byte(Attribute(display, config, GLX_ACCUM_GREEN_SIZE));
        d.cAccumBlueBits = Byte(Attribute(display, config, GLX_ACCUM_BLUE_SIZE));
        d.cAccumAlphaBits = Byte(Attribute(display, config, GLX_ACCUM_ALPHA_SIZE));
        d.cAccumBits = Byte(d.cAccumRedBits + d.cAccumGreenBits + d.cAccumBlueBits + d.cAccumAlphaBits);
        d.cDepthBits = Byte(Attribute(display, config, GLX_DEPTH_SIZE));
        d.cStencilBits = Byte(Attribute(display, config, GLX_STENCIL_SIZE));
        d.cAuxBuffers = Byte(Attribute(display, config, GLX_AUX_BUFFERS));
        d.iLayerType = PFD_MAIN_PLANE;
        (own ? formats : wider).push_back(format);
    }
    XFree(configs);
    // The two groups are sorted separately and then joined, so the screen's own formats always
    // come first, and a format's index is its position plus one.
    auto byId = [](const SQorPixelFormat& a, const SQorPixelFormat& b) { return a.m_nConfigId < b.m_nConfigId; };
    std::stable_sort(formats.begin(), formats.end(), byId);
    std::stable_sort(wider.begin(), wider.end(), byId);
    formats.insert(formats.end(), wider.begin(), wider.end());
    return formats;
}

// At least as many as asked, the fewest above that; none asked prefers none.
int AtLeast(int have, int asked)
{
    if (asked <= 0)
        return have;
    return have >= asked ? have - asked : 1000 + (asked - have);
}

// The asked size, else the nearest above, else the largest below.
int NearestDepth(int have, int asked)
{
    if (have >= asked)
        return have - asked;
    return 1000 + (asked - have);
}

} // namespace

// The map is never destroyed, and map nodes do not move, so each returned reference stays valid. A
// display is read only the first time it is seen, and a null display is cached as an empty list.
const std::vector<SQorPixelFormat>& CQorPixelFormats::Of(Display* display)
{
    static auto* formats = new std::map<Display*, std::vector<SQorPixelFormat>>();
    std::lock_guard<std::mutex> lock(g_Mutex);
    auto found = formats->find(display);
    if (found == formats->end())
        found = formats->emplace(display, display ? ReadFormats(display) : std::vector<SQorPixelFormat>()).first;
    return found->second;
}

// Hard requirements filter formats out; the rest are compared by a score tuple, lexicographically,
// where lower is better.
int CQorPixelFormats::Choose(const std::vector<SQorPixelFormat>& formats, const PIXELFORMATDESCRIPTOR& request)
{
    const DWORD flags = request.dwFlags;
    // Only these four flags must all be present; double buffering and stereo are checked below.
    const DWORD required = flags & (PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL | PFD_SUPPORT_GDI);
    typedef std::tuple<int, int, int, int, int, int, int, int, int> Score;
    int best = 0;
    Score bestScore;
    for (size_t i = 0; i < formats.size(); ++i) {
        const PIXELFORMATDESCRIPTOR& d = formats[i].m_Description;
        // The pixel type must match exactly.
        if (d.iPixelType != request.iPixelType || (d.dwFlags & required) != required)
            continue;
        if (!(flags & PFD_DOUBLEBUFFER_DONTCARE) && (flags & PFD_DOUBLEBUFFER) && !(d.dwFlags & PFD_DOUBLEBUFFER))
            continue;
        if (!(flags & PFD_STEREO_DONTCARE) && (flags & PFD_STEREO) && !(d.dwFlags & PFD_STEREO))
            continue;
        // A generic/non-generic mismatch outweighs every other term of the score.
        bool generic = (d.dwFlags & PFD_GENERIC_FORMAT) != 0;
        bool askedGeneric = (flags & PFD_GENERIC_FORMAT) != 0;
        // An explicit single-buffer request still accepts double-buffered formats, ranked after
        // single-buffered ones.
        int bufferingMiss = !(flags & PFD_DOUBLEBUFFER_DONTCARE) && !(flags & PFD_DOUBLEBUFFER) && (d.dwFlags & PFD_DOUBLEBUFFER);
        // The terms are ranked in this order: generic, buffering, colour, alpha, stencil, depth,
        // accumulation, aux, then index, so ties go to the earlier format. Example for AtLeast
        // with 24 asked: 32 bits scores 8, 16 bits scores 1008; with 0 asked the score is the bit
        // count itself, so the smallest wins.
        Score score(generic != askedGeneric ? 1 : 0, bufferingMiss, AtLeast(d.cColorBits, request.cColorBits),
                    AtLeast(d.cAlphaBits, request.cAlphaBits), AtLeast(d.cStencilBits, request.cStencilBits),
                    (flags & PFD_DEPTH_DONTCARE) ? 0 : NearestDepth(d.cDepthBits, request.cDepthBits),
                    AtLeast(d.cAccumBits, request.cAccumBits), AtLeast(d.cAuxBuffers, request.cAuxBuffers),
                    static_cast<int>(i));
        // best being 0 means no candidate yet, so the default bestScore is never compared.
        if (best == 0 || score < bestScore) {
            best = static_cast<int>(i) + 1;
            bestScore = score;
        }
    }
    return best;
}

// A linear search returning the 1-based index, or 0 when the id is absent.
int CQorPixelFormats::IndexOfConfig(const std::vector<SQorPixelFormat>& formats, int configId)
{
    for (size_t i = 0; i < formats.size(); ++i)
        if (formats[i].m_nConfigId == configId)
            return static_cast<int>(i) + 1;
    return 0;
}
