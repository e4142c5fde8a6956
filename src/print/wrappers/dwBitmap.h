#pragma once

#include "print/wrappers/GdiObjects.h"

#include <QByteArray>

class dwDeviceContext;

// Holds one bitmap. A bitmap it made is deleted when it lets it go; a stock bitmap never is.
class dwBitmap {
public:
    dwBitmap() = default;
    ~dwBitmap();
    dwBitmap(const dwBitmap &) = delete;
    dwBitmap &operator=(const dwBitmap &) = delete;

    const gdi::Handle &hBitmap() const { return m_bitmap; }
    void ClearBitmap();
    // bits: rows of width × bitsPerPixel bits, each row padded to 16 bits as Windows' bitmaps are;
    // 1, 24 and 32 bits per pixel. Raises 30000 when the bitmap cannot be made.
    void CreateBitmap(int width, int height, int planes, int bitsPerPixel, const QByteArray &bits);
    void CreateCompatibleBitmap(dwDeviceContext &dc, int width, int height);
    // Adopts an image as a bitmap of this wrapper's own.
    void CreateFromImage(const QImage &image);
    int Width() const;
    int Height() const;
    bool IsStockBitmap() const;
    // The pixels as 32-bit BGRA rows; raise 30001 without a bitmap.
    QByteArray GetBitmapBits() const;
    void SetBitmapBits(const QByteArray &bits);
    // Copies the other bitmap's pixels into this one at 0, 0.
    void CopyFrom(const dwBitmap &other);
    QImage image() const;

private:
    gdi::Handle m_bitmap;
    bool m_stock = false;
};
