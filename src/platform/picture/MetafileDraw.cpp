// ostrel-metafile-draw: draws the SVG of the metafile converter in a process of its own.
//
//     ostrel-metafile-draw <SVG file> <output file> <width in inches> <height in inches> [<metafile bytes>]
//
// Given the bytes of the metafile the SVG was made of, the drawing may cost what a metafile of its
// bytes may, and no more than the SVG's own bytes allow.
//
// Drawing an SVG cannot be interrupted once Qt SVG has begun, and an SVG can ask for any amount of
// drawing; here it runs under the memory and time limits the program sets on this process, and the
// program stops waiting (and the process) when the user gives up. The SVG is rebuilt from what a
// picture may draw first (MetafileSvg.h), with the Windows fonts it names drawn in the fonts here.
// Exit status 0 with the picture written as the magic "OSTRLIMG", width, height and dots per metre
// (unsigned 32-bit, little-endian) and the rows of 32-bit premultiplied ARGB pixels; anything else
// is a picture that cannot be read.

#include "platform/picture/MetafileSvg.h"
#include "platform/picture/PictureLoader.h"
#include "print/wrappers/FontMapping.h"

#include <QFile>
#include <QGuiApplication>
#include <QtEndian>

namespace {

enum Status { Drawn = 0, Usage = 2, Unreadable = 3, Refused = 4, Failed = 5, Unwritable = platform::metafile::kUnwritableExit };

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 5 && argc != 6)
        return Usage;
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    bool okWidth = false, okHeight = false;
    const double widthInches = QByteArray(argv[3]).toDouble(&okWidth);
    const double heightInches = QByteArray(argv[4]).toDouble(&okHeight);
    if (!okWidth || !okHeight)
        return Usage;
    bool okBytes = true;
    const qint64 metafileBytes = argc == 6 ? QByteArray(argv[5]).toLongLong(&okBytes) : -1;
    if (!okBytes || (argc == 6 && metafileBytes < 0))
        return Usage;

    // Drawn into memory: no screen is needed, and none is asked for.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    const platform::pictures::SvgLimits limits;
    QFile file(input);
    if (!file.open(QIODevice::ReadOnly) || file.size() > limits.bytes)
        return Unreadable;
    const QByteArray svg = platform::pictures::drawableSvg(file.readAll(), limits, FontMapping::familyFor);
    if (svg.isEmpty())
        return Refused;
    const QImage image = platform::pictures::renderSvg(svg, widthInches, heightInches, platform::pictures::kMaxMetafileSide, metafileBytes)
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return Failed;

    QFile out(output);
    if (!out.open(QIODevice::WriteOnly))
        return Unwritable;
    bool written = out.write("OSTRLIMG") == 8 && out.write(le32(quint32(image.width()))) == 4
                   && out.write(le32(quint32(image.height()))) == 4 && out.write(le32(quint32(image.dotsPerMeterX()))) == 4;
    for (int y = 0; written && y < image.height(); ++y) {
        const qint64 row = qint64(image.width()) * 4;
        written = out.write(reinterpret_cast<const char *>(image.constScanLine(y)), row) == row;
    }
    out.close();
    return written && out.error() == QFileDevice::NoError ? Drawn : Unwritable;
}
