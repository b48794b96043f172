// The tile state, the tile layout and the tile-aware projection calls.
#include "TiledRender.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

namespace {

// The render in progress. It is null outside a render, which makes the Qor projection calls behave
// as plain glOrtho, glFrustum and gluPerspective.
std::unique_ptr<STileState> g_pState;
// The offsets and the last layout are only stored and returned in this file; nothing here reads
// them.
int g_nOffsetX = 0;
int g_nOffsetY = 0;
STileLayout g_LastLayout;

int CeilDiv(int a, int b)
{
    // Ceiling of a / b for positive values. The sum is done in 64 bits so a + b - 1 cannot
    // overflow int: CeilDiv(1000, 300) = 1299 / 300 = 4.
    return static_cast<int>((static_cast<int64_t>(a) + b - 1) / b);
}

// The tile's part of the frustum or box; a render without a viewport area
// draws nothing there, so its range stays whole.
bool TileBox(double& left, double& right, double& bottom, double& top)
{
    STileState* state = g_pState.get();
    // Without a render, or with an empty viewport that would divide by zero in QorTileRange, this
    // returns false and leaves the range as given.
    if (!state || state->m_nViewportWidth <= 0 || state->m_nViewportHeight <= 0)
        return false;
    double l, r, b, t;
    QorTileRange(left, right, state->m_nColumn, state->m_nTileWidth, state->m_nViewportX, state->m_nViewportWidth, l,
                 r);
    QorTileRange(bottom, top, state->m_nRow, state->m_nTileHeight, state->m_nViewportY, state->m_nViewportHeight, b,
                 t);
    left = l;
    right = r;
    bottom = b;
    top = t;
    return true;
}

} // namespace

void QorTileRange(double low, double high, int tile, int tileSize, int viewportStart, int viewportSize,
                  double& outLow, double& outHigh)
{
    const double span = high - low;
    // Maps the tile's pixel span, measured from the viewport start, linearly onto [low, high].
    // With low -1, high 1, tile 1, tileSize 200, viewportStart 0 and viewportSize 400: outLow = -1
    // + 2 x 200/400 = 0, and outHigh = -1 + 2 x 400/400 = 1.
    outLow = low + span * (static_cast<double>(tile) * tileSize - viewportStart) / viewportSize;
    outHigh = low + span * (static_cast<double>(tile + 1) * tileSize - viewportStart) / viewportSize;
}

void QorOrtho(double left, double right, double bottom, double top, double zNear, double zFar)
{
    // The result of TileBox is ignored: when no tile applies, the box passes through unchanged.
    TileBox(left, right, bottom, top);
    glOrtho(left, right, bottom, top, zNear, zFar);
}

void QorFrustum(double left, double right, double bottom, double top, double zNear, double zFar)
{
    TileBox(left, right, bottom, top);
    glFrustum(left, right, bottom, top, zNear, zFar);
}

void QorPerspective(double fovy, double aspect, double zNear, double zFar)
{
    // Outside a render gluPerspective is used. Inside one, the same frustum is built by hand so
    // that TileBox can cut it.
    if (!g_pState) {
        gluPerspective(fovy, aspect, zNear, zFar);
        return;
    }
    // Half the near-plane height comes from half the vertical angle in degrees. Fovy 90 and zNear
    // 1 give ymax = tan 45° = 1, so with aspect 2 the frustum spans x -2..2 and y -1..1.
    const double ymax = std::tan(fovy * 3.14159265358979323846 / 360.0) * zNear;
    double left = -ymax * aspect, right = ymax * aspect, bottom = -ymax, top = ymax;
    TileBox(left, right, bottom, top);
    glFrustum(left, right, bottom, top, zNear, zFar);
}

bool QorIsRendering()
{
    return g_pState != nullptr;
}

void QorGetRenderSize(int& width, int& height)
{
    if (!g_pState)
        return;
    width = g_pState->m_nImageWidth;
    height = g_pState->m_nImageHeight;
}

void QorGetViewport(int& x, int& y, int& width, int& height)
{
    if (g_pState) {
        x = g_pState->m_nViewportX;
        y = g_pState->m_nViewportY;
        width = g_pState->m_nViewportWidth;
        height = g_pState->m_nViewportHeight;
        return;
    }
    // Outside a render, the result is the current GL viewport.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    x = viewport[0];
    y = viewport[1];
    width = viewport[2];
    height = viewport[3];
}

bool QorComputeTileLayout(int width, int height, int windowWidth, int windowHeight, STileLayout& layout)
{
    if (width < 1 || height < 1 || windowWidth < 1 || windowHeight < 1)
        return false;
    // Only divisors of the greatest common divisor split both sides exactly into d x d tiles, and
    // the smallest one that fits wins. For 1200 x 800 in a 500 x 500 window the gcd is 400: d 1
    // gives tiles 1200 wide, d 2 gives 600, and d 4 gives 300 x 200, which fits.
    const int common = std::gcd(width, height);
    for (int d = 1; d <= common; ++d) {
        if (common % d != 0)
            continue;
        if (width / d <= windowWidth && height / d <= windowHeight) {
            layout.m_nTilesPerSide = d;
            layout.m_nTileWidth = width / d;
            layout.m_nTileHeight = height / d;
            layout.m_nColumns = d;
            layout.m_nRows = d;
            return true;
        }
    }
    // No divisor fits: equal tiles that fit, the last column and row cut.
    const int d = std::max(CeilDiv(width, windowWidth), CeilDiv(height, windowHeight));
    layout.m_nTilesPerSide = d;
    layout.m_nTileWidth = CeilDiv(width, d);
    layout.m_nTileHeight = CeilDiv(height, d);
    layout.m_nColumns = CeilDiv(width, layout.m_nTileWidth);
    layout.m_nRows = CeilDiv(height, layout.m_nTileHeight);
    return true;
}

STileState* QorTileState()
{
    return g_pState.get();
}

void QorBeginTileState(const STileState& state)
{
    // The state is copied in; a second begin replaces the first without an end.
    g_pState = std::make_unique<STileState>(state);
}

void QorEndTileState()
{
    // After this, QorIsRendering is false and projections are no longer tiled.
    g_pState.reset();
}

void QorSetTileOffsets(int x, int y)
{
    g_nOffsetX = x;
    g_nOffsetY = y;
}

void QorGetTileOffsets(int& x, int& y)
{
    x = g_nOffsetX;
    y = g_nOffsetY;
}

const STileLayout& QorLastTileLayout()
{
    // The reference stays valid but sees the change made by the next QorSetLastTileLayout.
    return g_LastLayout;
}

void QorSetLastTileLayout(const STileLayout& layout)
{
    g_LastLayout = layout;
}
