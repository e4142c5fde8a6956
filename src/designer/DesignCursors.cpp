#include "designer/DesignCursors.h"

#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSaveFile>
#include <QtEndian>

namespace designCursors {

namespace {

constexpr int kSize = 32;

void put16(QByteArray &b, int v)
{
    char d[2];
    qToLittleEndian<quint16>(quint16(v), d);
    b.append(d, 2);
}
void put32(QByteArray &b, qint64 v)
{
    char d[4];
    qToLittleEndian<quint32>(quint32(v), d);
    b.append(d, 4);
}

// The four-way move arrows with a badge in the lower right corner: a padlock or a plus.
QImage drawCursor(bool copy)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath arrows;
    const QPointF c(11, 11);
    auto head = [&](QPointF tip, QPointF a, QPointF b) {
        arrows.moveTo(tip);
        arrows.lineTo(a);
        arrows.lineTo(b);
        arrows.closeSubpath();
    };
    head({11, 0}, {7, 4}, {15, 4});
    head({11, 22}, {7, 18}, {15, 18});
    head({0, 11}, {4, 7}, {4, 15});
    head({22, 11}, {18, 7}, {18, 15});
    arrows.addRect(QRectF(10, 4, 2, 14));
    arrows.addRect(QRectF(4, 10, 14, 2));
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::black);
    p.drawPath(arrows);
    Q_UNUSED(c);
    p.setPen(QPen(Qt::black, 1));
    if (copy) {
        p.setBrush(Qt::white);
        p.drawRect(QRect(20, 20, 10, 10));
        p.drawLine(22, 25, 28, 25);
        p.drawLine(25, 22, 25, 28);
    } else {
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRect(21, 16, 8, 9), 0, 180 * 16);
        p.setBrush(QColor(200, 160, 0));
        p.drawRect(QRect(19, 21, 12, 9));
    }
    p.end();
    return image;
}

bool writeIfMissing(const QString &path, bool copy)
{
    if (QFileInfo::exists(path))
        return true;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(cursorFileBytes(drawCursor(copy), 11, 11));
    return file.commit();
}

QCursor load(const QString &path, bool copy, Qt::CursorShape fallback)
{
    ensureFiles();
    QPixmap pixmap(path);
    if (pixmap.isNull())
        pixmap = QPixmap::fromImage(drawCursor(copy));
    if (pixmap.isNull())
        return QCursor(fallback);
    return QCursor(pixmap, 11, 11);
}

}  // namespace

QString moveLockPath() { return platform::programFolder::file(QStringLiteral("Graphics/Cursors/MoveLock.cur")); }
QString moveCopyPath() { return platform::programFolder::file(QStringLiteral("Graphics/Cursors/MoveCopy.cur")); }

bool ensureFiles()
{
    const bool a = writeIfMissing(moveLockPath(), false);
    const bool b = writeIfMissing(moveCopyPath(), true);
    return a && b;
}

QCursor moveLock() { return load(moveLockPath(), false, Qt::ForbiddenCursor); }
QCursor moveCopy() { return load(moveCopyPath(), true, Qt::DragCopyCursor); }

QByteArray cursorFileBytes(const QImage &source, int hotX, int hotY)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32).scaled(kSize, kSize);
    const int maskStride = 4;  // 32 bits a row
    const qint64 bitmapBytes = 40 + qint64(kSize) * kSize * 4 + qint64(maskStride) * kSize;
    QByteArray b;
    // File header: reserved, type 2 (cursor), one image.
    put16(b, 0);
    put16(b, 2);
    put16(b, 1);
    // Directory entry: size, colours, reserved, hot spot, bytes, offset.
    b.append(char(kSize));
    b.append(char(kSize));
    b.append(char(0));
    b.append(char(0));
    put16(b, hotX);
    put16(b, hotY);
    put32(b, bitmapBytes);
    put32(b, 6 + 16);
    // The bitmap: its header (twice the height for the mask), the colours bottom up, then the mask.
    put32(b, 40);
    put32(b, kSize);
    put32(b, 2 * kSize);
    put16(b, 1);
    put16(b, 32);
    put32(b, 0);
    put32(b, qint64(kSize) * kSize * 4 + qint64(maskStride) * kSize);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    for (int y = kSize - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < kSize; ++x) {
            b.append(char(qBlue(row[x])));
            b.append(char(qGreen(row[x])));
            b.append(char(qRed(row[x])));
            b.append(char(qAlpha(row[x])));
        }
    }
    for (int y = kSize - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        quint32 bits = 0;
        for (int x = 0; x < kSize; ++x)
            if (qAlpha(row[x]) == 0)
                bits |= 1u << (31 - x);
        char d[4];
        qToBigEndian<quint32>(bits, d);
        b.append(d, 4);
    }
    return b;
}

}  // namespace designCursors
