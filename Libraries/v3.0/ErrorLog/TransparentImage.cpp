// The picture on a magenta-filled image, a one-bit mask of its magenta, and a
// masked copy that keeps the screen where the mask is set.
#include "TransparentImage.h"

#include "ErrorLogResources.h"

namespace {
// The destination ANDed with the source's inverse.
const DWORD kDSna = 0x00220326u;
}

BEGIN_MESSAGE_MAP(CTransparentImage, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CTransparentImage::~CTransparentImage() = default;

void CTransparentImage::OnPaint()
{
    HBITMAP picture = GetBitmap();
    if (picture == nullptr) {
        Default();
        return;
    }
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int width = client.Width(), height = client.Height();
    if (width <= 0 || height <= 0)
        return;

    CDC source;
    source.CreateCompatibleDC(&dc);
    HGDIOBJ oldSource = source.SelectObject(static_cast<HGDIOBJ>(picture));
    BITMAP info{};
    ::GetObjectA(picture, sizeof(info), &info);

    CDC image;
    image.CreateCompatibleDC(&dc);
    CBitmap imageBitmap;
    imageBitmap.CreateCompatibleBitmap(&dc, width, height);
    CBitmap* oldImage = image.SelectObject(&imageBitmap);
    image.FillSolidRect(0, 0, width, height, kQorErrorLogKey);
    image.BitBlt(0, 0, info.bmWidth, info.bmHeight, &source, 0, 0, SRCCOPY);

    // Magenta becomes 1 in the mask: a colour-to-mono copy sets the pixels
    // of the source's background colour.
    CDC maskDC;
    maskDC.CreateCompatibleDC(&dc);
    CBitmap mask;
    mask.CreateBitmap(width, height, 1, 1, nullptr);
    CBitmap* oldMask = maskDC.SelectObject(&mask);
    image.SetBkColor(kQorErrorLogKey);
    maskDC.BitBlt(0, 0, width, height, &image, 0, 0, SRCCOPY);

    if (!dc.MaskBlt(0, 0, width, height, &image, 0, 0, mask, 0, 0, MAKEROP4(QOR_ROP_DEST, SRCCOPY))) {
        // The same picture from ordinary blits: the screen where the mask is
        // set, the image where it is clear.
        CDC screen;
        screen.CreateCompatibleDC(&dc);
        CBitmap screenBitmap;
        screenBitmap.CreateCompatibleBitmap(&dc, width, height);
        CBitmap* oldScreen = screen.SelectObject(&screenBitmap);
        screen.BitBlt(0, 0, width, height, &dc, 0, 0, SRCCOPY);
        screen.SetBkColor(RGB(255, 255, 255));
        screen.SetTextColor(RGB(0, 0, 0));
        screen.BitBlt(0, 0, width, height, &maskDC, 0, 0, SRCAND);
        image.SetBkColor(RGB(255, 255, 255));
        image.SetTextColor(RGB(0, 0, 0));
        image.BitBlt(0, 0, width, height, &maskDC, 0, 0, kDSna);
        screen.BitBlt(0, 0, width, height, &image, 0, 0, SRCPAINT);
        dc.BitBlt(0, 0, width, height, &screen, 0, 0, SRCCOPY);
        screen.SelectObject(oldScreen);
    }
    maskDC.SelectObject(oldMask);
    image.SelectObject(oldImage);
    source.SelectObject(oldSource);
}
