// CGLControl's tiled rendering: the viewport during a render, the render
// of an image larger than the window tile by tile, and the capture with
// its dialog, profile and image file.
#include "GLControl.h"

#include "CaptureProfile.h"
#include "GLControlImpl.h"
#include "GLInterface.h"
#include "GLRenderDialog.h"
#include "QorImage.h"
#include "QorProgress.h"
#include "TiledRender.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

namespace {

// Larger images are refused rather than half allocated.
const size_t kMaxImageBytes = size_t(1) << 30;

} // namespace

// Outside a tiled render this is a plain glViewport. During one, with tile state, the requested
// rectangle is only recorded, and the scissor is cut to its overlap with the current tile, moved
// into the tile's own coordinates. Example: with 256 by 256 tiles, column 1, row 0, and a request
// of x 200, y 0, 200 by 100, the tile spans 256..512 by 0..256, the overlap is 256..400 by 0..100,
// so the call is glScissor(0, 0, 144, 100).
void CGLControl::SetViewport(int x, int y, int width, int height)
{
    if (!m_pImpl->m_bRenderingTiles) {
        glViewport(x, y, width, height);
        return;
    }
    STileState* state = QorTileState();
    // With tiling on but no tile state, the stored tile offsets shift the viewport instead.
    if (!state) {
        int offsetX = 0, offsetY = 0;
        QorGetTileOffsets(offsetX, offsetY);
        glViewport(x + offsetX, y + offsetY, width, height);
        return;
    }
    state->m_nViewportX = x;
    state->m_nViewportY = y;
    state->m_nViewportWidth = width;
    state->m_nViewportHeight = height;
    const int tileLeft = state->m_nColumn * state->m_nTileWidth;
    const int tileBottom = state->m_nRow * state->m_nTileHeight;
    const int left = std::max(x, tileLeft);
    const int bottom = std::max(y, tileBottom);
    const int right = std::min(x + width, tileLeft + state->m_nTileWidth);
    const int top = std::min(y + height, tileBottom + state->m_nTileHeight);
    // An empty request or no overlap gives a zero scissor, so this tile draws nothing for that
    // viewport.
    if (width > 0 && height > 0 && right > left && top > bottom)
        glScissor(left - tileLeft, bottom - tileBottom, right - left, top - bottom);
    else
        glScissor(0, 0, 0, 0);
}

// Undoes what SaveBuffer set up. The tile state ends and scissoring stops. The size that
// SaveBuffer overwrote with the image size is read back from the window's client rectangle, so the
// parent is told the window's real size again.
void CGLControl::EndTiles(bool)
{
    QorEndTileState();
    BeginOpenGLDrawing();
    glDisable(GL_SCISSOR_TEST);
    // Without a window the stored size is kept, since this rectangle starts from it.
    RECT client{0, 0, m_pImpl->m_nWidth, m_pImpl->m_nHeight};
    if (m_hWnd)
        ::GetClientRect(m_hWnd, &client);
    m_pImpl->m_nWidth = client.right - client.left;
    m_pImpl->m_nHeight = client.bottom - client.top;
    glViewport(0, 0, m_pImpl->m_nWidth, m_pImpl->m_nHeight);
    if (m_pImpl->m_pParent)
        m_pImpl->m_pParent->vWindowResized(m_pImpl->m_nWidth, m_pImpl->m_nHeight);
    m_pImpl->m_bRenderingTiles = false;
}

unsigned char* CGLControl::SaveBuffer(int width, int height, int depth, bool progress)
{
    const int windowWidth = m_pImpl->m_nWidth, windowHeight = m_pImpl->m_nHeight;
    // Only 1, 3 and 4 bytes a pixel have a read format: alpha, RGB or RGBA.
    if (depth != 1 && depth != 3 && depth != 4) {
        std::fprintf(stderr, "SaveBuffer: %d bytes a pixel cannot be read\n", depth);
        return nullptr;
    }
    STileLayout layout;
    if (!QorComputeTileLayout(width, height, windowWidth, windowHeight, layout)) {
        std::fprintf(stderr, "SaveBuffer: cannot render %d x %d in a window of %d x %d\n", width, height, windowWidth,
                     windowHeight);
        return nullptr;
    }
    // Multiplied in size_t so the product of large ints does not overflow. For example, 20000 by
    // 20000 by 4 is 1.6 billion bytes, which is over the 2^30 limit, so it is refused.
    const size_t imageBytes = static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(depth);
    if (imageBytes > kMaxImageBytes) {
        std::fprintf(stderr, "SaveBuffer: %d x %d x %d is over 1 GiB\n", width, height, depth);
        return nullptr;
    }
    // Only one tiled render runs at a time, and reading pixels needs this control's context.
    if (QorIsRendering() || !m_pImpl->m_hRC) {
        std::fputs("SaveBuffer: no context, or another render is running\n", stderr);
        return nullptr;
    }
    const int tiles = layout.m_nColumns * layout.m_nRows;
    CQorProgress window;
    if (progress) {
        window.Create(AfxGetMainWnd());
        window.SetTitle("Render Progress");
        window.SetText("Rendering image tiles.");
        window.SetMaxRefreshPerSecond(600);
    }
    BeginOpenGLDrawing();
    QorSetLastTileLayout(layout);
    const int tw = layout.m_nTileWidth, th = layout.m_nTileHeight;
    if (progress) {
        // The bar counts one step before the first tile and one step per tile, so it ends at tiles
        // + 1.
        window.SetRange(0, tiles + 1);
        window.SetPos(1);
    }
    // The stored size becomes the image size for the whole render, so the parent and
    // GetWidth/GetHeight see the full image. EndTiles puts the window size back on every exit
    // path.
    m_pImpl->m_nWidth = width;
    m_pImpl->m_nHeight = height;
    BeginOpenGLDrawing();
    if (m_pImpl->m_pParent)
        m_pImpl->m_pParent->vWindowResized(width, height);
    glViewport(0, 0, tw, th);

    // A nothrow allocation returns null instead of throwing. Both results are checked together,
    // and delete[] of a null pointer does nothing.
    auto* image = new (std::nothrow) unsigned char[imageBytes];
    auto* tile = new (std::nothrow) unsigned char[static_cast<size_t>(tw) * static_cast<size_t>(th) *
                                                  static_cast<size_t>(depth)];
    // Set before the failure check because EndTiles clears it again on that path too.
    m_pImpl->m_bRenderingTiles = true;
    if (!image || !tile) {
        std::fputs("SaveBuffer: out of memory\n", stderr);
        delete[] image;
        delete[] tile;
        EndTiles(false);
        return nullptr;
    }
    std::fprintf(stderr, "Tile size = %d x %d\nDepth = %d\nSize = %d x %d\n", tw, th, depth, width, height);

    STileState state;
    state.m_nTileWidth = tw;
    state.m_nTileHeight = th;
    state.m_nImageWidth = width;
    state.m_nImageHeight = height;
    state.m_nViewportWidth = width;
    state.m_nViewportHeight = height;
    QorBeginTileState(state);

    const GLenum format = depth == 4 ? GL_RGBA : depth == 1 ? GL_ALPHA : GL_RGB;
    int done = 0;
    for (int row = 0; row < layout.m_nRows; ++row) {
        for (int column = 0; column < layout.m_nColumns; ++column) {
            // SetViewport reads this row and column to scissor the parent's viewports to the
            // current tile.
            STileState* current = QorTileState();
            current->m_nRow = row;
            current->m_nColumn = column;
            BeginOpenGLDrawing();
            // The offset is the tile's lower-left corner in the image, negated: column 2 of
            // 256-wide tiles gives -512.
            QorSetTileOffsets(-column * tw, -row * th);
            glScissor(0, 0, tw, th);
            glViewport(0, 0, tw, th);
            glEnable(GL_SCISSOR_TEST);
            // Reset for each tile because the parent's SetViewport calls during the previous tile
            // overwrote these fields.
            current->m_nViewportX = 0;
            current->m_nViewportY = 0;
            current->m_nViewportWidth = tw;
            current->m_nViewportHeight = th;
            if (m_pImpl->m_pParent)
                m_pImpl->m_pParent->vWindowDraw();
            BeginOpenGLDrawing();
            glFinish();
            glReadBuffer(GL_BACK);
            // With alignment 1 each read row is exactly tw times depth bytes, which is the tileRow
            // stride used below.
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, tw, th, format, GL_UNSIGNED_BYTE, tile);
            glFinish();
            // The last column and row may reach past the image's edge.
            const size_t copyWidth = static_cast<size_t>(std::min(tw, width - column * tw));
            const size_t copyHeight = static_cast<size_t>(std::min(th, height - row * th));
            const size_t tileRow = static_cast<size_t>(tw) * static_cast<size_t>(depth);
            const size_t imageRow = static_cast<size_t>(width) * static_cast<size_t>(depth);
            for (size_t y = 0; y < copyHeight; ++y) {
                // Tile row y lands in image row row*th + y, starting column*tw pixels in, and both
                // keep OpenGL's bottom-up row order. Example: with width 600 and tiles 256 wide,
                // column 2 copies min(256, 600 - 512) = 88 pixels a row.
                const size_t target = (static_cast<size_t>(row) * static_cast<size_t>(th) + y) * imageRow +
                                      static_cast<size_t>(column) * tileRow;
                std::memcpy(image + target, tile + y * tileRow, copyWidth * static_cast<size_t>(depth));
            }
            glFinish();
            glFinish();
            // One of the application's messages, without waiting for one.
            MSG message;
            // A WM_QUIT is taken off the queue, the render is abandoned and the quit is posted
            // again, so the application's own loop still ends. Any other message is dispatched so
            // the windows keep responding between tiles.
            if (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
                if (message.message == WM_QUIT) {
                    PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
                    delete[] tile;
                    delete[] image;
                    EndTiles(false);
                    PostQuitMessage(static_cast<int>(message.wParam));
                    return nullptr;
                }
                QorMfcPumpMessage();
            }
            ++done;
            if (progress) {
                window.SetPos(done + 1);
                window.SetText("Rendering image tile %d of %d.", done + 1, tiles);
                // Cancelling frees both buffers and restores the window before returning null.
                if (window.IsCancelled()) {
                    delete[] tile;
                    delete[] image;
                    EndTiles(false);
                    return nullptr;
                }
            }
        }
    }
    // On success the caller gets the image: width*height*depth bytes from new[], bottom row first.
    delete[] tile;
    EndTiles(true);
    if (progress) {
        window.SetRange(0, layout.m_nTilesPerSide);
        window.SetPos(0);
        window.SetText("Piecing together image tiles");
        window.SetText("Cleaning Up");
        window.SetText("Writing File");
        window.Close();
    }
    return image;
}

void CGLControl::SaveTGA(std::string file, int width, int height, bool colour, bool alpha, bool progress)
{
    BeginOpenGLDrawing();
    CGLRenderDialog dialog;
    // An empty name falls back to output.tga beside the module, unless the profile remembers an
    // earlier screenshot path.
    if (file.empty()) {
        file = GetModuleDirectory() + "\\output.tga";
        std::string remembered;
        if (ReadRegistryProfileText("Paths", "Screenshot", remembered))
            file = remembered;
    }
    dialog.m_nWidth = CGLRenderDialog::RoundTo32(m_pImpl->m_nWidth);
    dialog.m_nHeight = CGLRenderDialog::RoundTo32(m_pImpl->m_nHeight);
    dialog.m_nAlphaPlane = alpha ? 1 : 0;
    dialog.m_sFileName = file.c_str();
    dialog.m_nWindowWidth = m_pImpl->m_nWidth;
    dialog.m_nWindowHeight = m_pImpl->m_nHeight;
    // A value of -1 for either dimension means ask the user. The dialog opens with the profile's
    // last size, and mouse capture is given up before the modal loop. Cancel saves nothing; on OK
    // the chosen file and size are written back to the profile for next time.
    if (width == -1 || height == -1) {
        ReadRegistryProfileString("Screenshot", "width", &dialog.m_nWidth);
        ReadRegistryProfileString("Screenshot", "height", &dialog.m_nHeight);
        ReleaseMouseCapture();
        if (dialog.DoModal() != IDOK)
            return;
        file = static_cast<const char*>(dialog.m_sFileName);
        width = dialog.m_nWidth;
        height = dialog.m_nHeight;
        char number[32];
        WriteCaptureProfileString("Paths", "Screenshot", file.c_str());
        std::snprintf(number, sizeof(number), "%d", width);
        WriteCaptureProfileString("Screenshot", "width", number);
        std::snprintf(number, sizeof(number), "%d", height);
        WriteCaptureProfileString("Screenshot", "height", number);
    }
    // Colour with alpha gives 4 bytes, colour alone 3 and alpha alone 1. Neither gives 0, and
    // nothing is rendered.
    const int bytes = colour && alpha ? 4 : colour ? 3 : alpha ? 1 : 0;
    if (bytes == 0) {
        std::fputs("SaveTGA: neither colour nor alpha asked for\n", stderr);
        return;
    }
    unsigned char* pixels = SaveBuffer(width, height, bytes, progress);
    // A null from SaveBuffer, after a refusal, failure, quit or cancel, ends the capture quietly.
    if (!pixels)
        return;
    // Errors while writing the file are printed here, so no exception leaves SaveTGA.
    try {
        CQorImage image(width, height, bytes, pixels);
        image.SaveFile(file);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "SaveTGA: %s\n", error.what());
    } catch (...) {
        std::fputs("SaveTGA: the image could not be saved\n", stderr);
    }
}
