// Tiled rendering: the projection calls that draw one tile's part of the
// whole image (glOrtho, glFrustum and gluPerspective outside a render), the
// render in progress, and the tile layout of an image larger than the
// window.
#ifndef QOR_TILED_RENDER_H
#define QOR_TILED_RENDER_H

#include <cstddef>
#include <cstdint>

void QorOrtho(double left, double right, double bottom, double top, double zNear, double zFar);
void QorFrustum(double left, double right, double bottom, double top, double zNear, double zFar);
void QorPerspective(double fovy, double aspect, double zNear, double zFar);
bool QorIsRendering();
void QorGetRenderSize(int& width, int& height);
void QorGetViewport(int& x, int& y, int& width, int& height);

// The state of the render in progress.
struct STileState {
    int32_t m_nTileWidth = 0;
    int32_t m_nTileHeight = 0;
    int32_t m_nRow = 0;
    int32_t m_nColumn = 0;
    int32_t m_nImageWidth = 0;
    int32_t m_nImageHeight = 0;
    int32_t m_nViewportX = 0;
    int32_t m_nViewportY = 0;
    int32_t m_nViewportWidth = 0;
    int32_t m_nViewportHeight = 0;
};

// How an image is cut: d tiles a side at most, each tile the same size; the
// last column and row may be cut by the image's edge.
struct STileLayout {
    int32_t m_nTilesPerSide = 0;
    int32_t m_nTileWidth = 0;
    int32_t m_nTileHeight = 0;
    int32_t m_nColumns = 0;
    int32_t m_nRows = 0;
};

// The smallest d dividing both sides whose tiles fit the window; when none
// does, d = max(ceil(width / W), ceil(height / H)) with tiles of
// ceil(width / d) x ceil(height / d). False for sizes below 1.
bool QorComputeTileLayout(int width, int height, int windowWidth, int windowHeight, STileLayout& layout);

// The render in progress (null when none) and its making and ending.
STileState* QorTileState();
void QorBeginTileState(const STileState& state);
void QorEndTileState();
// The current tile's offsets (minus column x tile width, minus row x tile height).
void QorSetTileOffsets(int x, int y);
void QorGetTileOffsets(int& x, int& y);
const STileLayout& QorLastTileLayout();
void QorSetLastTileLayout(const STileLayout& layout);

// The tile's sub-range of [low, high] along one axis.
void QorTileRange(double low, double high, int tile, int tileSize, int viewportStart, int viewportSize,
                  double& outLow, double& outHigh);

#endif
