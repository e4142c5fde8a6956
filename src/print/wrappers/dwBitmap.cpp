/*
 * Keeps one gdi::Bitmap, whose QImage holds the pixels. Each Create method first lets the old
 * bitmap go, checks its arguments, builds a black image and adopts it through CreateFromImage. The
 * accessors raise kUninitialized while there is no bitmap, except image(), which gives a null
 * image instead.
 */
#include "print/wrappers/dwBitmap.h"

#include "print/wrappers/dwDeviceContext.h"
#include "print/wrappers/dwErrors.h"

#include <QPainter>
#include <cstring>

namespace {
const QString kSource = QStringLiteral("dwBitmap");
// 64 × 1024 × 1024 is 67,108,864 pixels. The product is taken in qsizetype so that it cannot
// overflow int first: 8192 × 8192 passes, while 8193 × 8192 raises.
constexpr qsizetype kMaxPixels = 64 * 1024 * 1024;

// Assumes the handle holds a gdi::Bitmap.
gdi::Bitmap &bitmapOf(const gdi::Handle &h) { return static_cast<gdi::Bitmap &>(*h); }
}  // namespace

dwBitmap::~dwBitmap() { ClearBitmap(); }

void dwBitmap::ClearBitmap()
{
    // A stock bitmap is kept.
    if (m_bitmap && !m_stock)
        m_bitmap.reset();
}

void dwBitmap::CreateBitmap(int width, int height, int planes, int bitsPerPixel, const QByteArray &bits)
{
    ClearBitmap();
    if (width <= 0 || height <= 0 || planes != 1 || qsizetype(width) * height > kMaxPixels
        || (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32))
        dwErrors::RaiseWrapperError(dwErrors::kApiResultError, kSource);
    // 24-bit and 32-bit input both become RGB32.
    QImage image(width, height, bitsPerPixel == 1 ? QImage::Format_Mono : QImage::Format_RGB32);
    if (image.isNull())
        dwErrors::RaiseWrapperError(dwErrors::kApiResultError, kSource);
    // Pixels that bits does not cover stay black, which is index 0 of the mono table.
    image.fill(0);
    if (bitsPerPixel == 1)
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // The bytes per row are rounded up to an even count. Width 5 at 24 bits is 15 bytes, padded to
    // 16; width 10 at 1 bit is 2 bytes.
    const qsizetype stride = ((qsizetype(width) * bitsPerPixel + 15) / 16) * 2;
    // Only rows wholly present in bits are read; short input leaves the remaining rows black
    // without an error.
    for (int y = 0; y < height && (y + 1) * stride <= bits.size(); ++y) {
        const uchar *row = reinterpret_cast<const uchar *>(bits.constData()) + y * stride;
        for (int x = 0; x < width; ++x) {
            if (bitsPerPixel == 1) {
                // The most significant bit comes first: pixel 9 is bit 6 of byte 1.
                image.setPixel(x, y, (row[x / 8] >> (7 - x % 8)) & 1);
            } else {
                // Bytes are stored blue, green, red; the fourth byte of a 32-bit pixel is not
                // read.
                const uchar *p = row + x * (bitsPerPixel / 8);
                image.setPixel(x, y, qRgb(p[2], p[1], p[0]));
            }
        }
    }
    CreateFromImage(image);
}

void dwBitmap::CreateCompatibleBitmap(dwDeviceContext &dc, int width, int height)
{
    ClearBitmap();
    // Only the context's hdc is checked. The bitmap is always RGB32 and filled black, whatever the
    // context.
    if (!dc.hdc() || width <= 0 || height <= 0 || qsizetype(width) * height > kMaxPixels)
        dwErrors::RaiseWrapperError(dwErrors::kApiResultError, kSource);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(0);
    CreateFromImage(image);
}

void dwBitmap::CreateFromImage(const QImage &image)
{
    ClearBitmap();
    auto bitmap = std::make_shared<gdi::Bitmap>();
    bitmap->image = image;
    m_bitmap = bitmap;
    m_stock = false;
}

int dwBitmap::Width() const
{
    if (!m_bitmap)
        dwErrors::RaiseWrapperError(dwErrors::kUninitialized, kSource);
    return bitmapOf(m_bitmap).image.width();
}

int dwBitmap::Height() const
{
    if (!m_bitmap)
        dwErrors::RaiseWrapperError(dwErrors::kUninitialized, kSource);
    return bitmapOf(m_bitmap).image.height();
}

bool dwBitmap::IsStockBitmap() const
{
    if (!m_bitmap)
        dwErrors::RaiseWrapperError(dwErrors::kUninitialized, kSource);
    return m_stock;
}

QByteArray dwBitmap::GetBitmapBits() const
{
    if (!m_bitmap)
        dwErrors::RaiseWrapperError(dwErrors::kUninitialized, kSource);
    // A mono bitmap is converted first. Rows go top to bottom, each exactly width × 4 bytes.
    const QImage image = bitmapOf(m_bitmap).image.convertToFormat(QImage::Format_RGB32);
    QByteArray out;
    for (int y = 0; y < image.height(); ++y)
        out.append(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4);
    return out;
}

void dwBitmap::SetBitmapBits(const QByteArray &bits)
{
    if (!m_bitmap)
        dwErrors::RaiseWrapperError(dwErrors::kUninitialized, kSource);
    QImage &image = bitmapOf(m_bitmap).image;
    // The image stays RGB32 from here on, so a mono bitmap is 32-bit after this call.
    image = image.convertToFormat(QImage::Format_RGB32);
    const qsizetype row = qsizetype(image.width()) * 4;
    if (row == 0 || bits.size() < row)
        dwErrors::RaiseWrapperError(dwErrors::kApiResultError, kSource);
    // Only whole rows are copied. A bitmap 4 pixels wide and 3 high takes 16 bytes a row, so 40
    // bytes fill rows 0 and 1 and leave row 2 unchanged.
    for (int y = 0; y < image.height() && (y + 1) * row <= bits.size(); ++y)
        std::memcpy(image.scanLine(y), bits.constData() + y * row, size_t(row));
}

void dwBitmap::CopyFrom(const dwBitmap &other)
{
    if (!m_bitmap || !other.m_bitmap)
        dwErrors::RaiseWrapperError(dwErrors::kUninitialized, kSource);
    QImage &image = bitmapOf(m_bitmap).image;
    // The other image is drawn at 0,0 at its own size. This bitmap keeps its size, and anything
    // beyond it is cut off.
    QPainter painter(&image);
    painter.drawImage(0, 0, bitmapOf(other.m_bitmap).image);
}

QImage dwBitmap::image() const { return m_bitmap ? bitmapOf(m_bitmap).image : QImage(); }
