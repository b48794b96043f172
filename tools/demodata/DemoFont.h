// Text painted into generated pictures with FreeType.
#ifndef QOR_DEMO_FONT_H
#define QOR_DEMO_FONT_H

#include <string>

#include "DemoImage.h"

class CDemoFont {
public:
    // Throws std::runtime_error with the path when the font cannot be opened.
    explicit CDemoFont(const std::string& path);
    ~CDemoFont();
    CDemoFont(const CDemoFont&) = delete;
    CDemoFont& operator=(const CDemoFont&) = delete;

    // Width in pixels of text at a pixel height.
    double Measure(const std::string& text, int pixelHeight);
    // Paints text with its baseline at y (pixels, counted upward); align 0
    // left, 1 centre, 2 right of x.
    void Draw(CDemoImage& image, const std::string& text, double x, double y, int pixelHeight,
              const SDemoColour& colour, int align = 0);

private:
    struct SState;
    SState* m_pState;
};

#endif
