// ostrel-metafile-draw: draws a Windows metafile in a process of its own.
//
//     ostrel-metafile-draw wmf|emf <metafile file> <output file>
//
// The drawing may cost what a metafile of its bytes may (EmfPlayer.h), and it runs under the memory
// and time limits the program sets on this process besides: whatever the file holds, the program
// stops waiting (and the process) when the user gives up. Exit status 0 with the picture written as
// the magic "OSTRLIMG", width, height and dots per metre (unsigned 32-bit, little-endian) and the
// rows of 32-bit premultiplied ARGB pixels; anything else is a picture that cannot be read.

#include "platform/picture/EmfPlayer.h"
#include "platform/picture/PictureLoader.h"

#include <QFile>
#include <QGuiApplication>
#include <QtEndian>
#include <QThreadPool>

#include <optional>

namespace {

enum Status { Drawn = 0, Usage = 2, Unreadable = 3, Refused = 4, Unwritable = platform::metafile::kUnwritableExit };

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// Metafiles larger than this are no picture a layout refers to (the loader reads no larger file).
constexpr qint64 kMostMetafileBytes = 256 * 1024 * 1024;

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 4)
        return Usage;
    const QByteArray kind(argv[1]);
    if (kind != "wmf" && kind != "emf")
        return Usage;
    const QString input = QString::fromLocal8Bit(argv[2]);
    const QString output = QString::fromLocal8Bit(argv[3]);

    // Drawn into memory: no screen is needed, and none is asked for. QImage and QPainter need no
    // application; text does, and a GUI application with its fonts costs more to start than most
    // pictures cost to draw, so it is made before a picture's first text, if it has any.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    std::optional<QGuiApplication> app;
    // Qt's raster engine hands the rows of a large fill to its global thread pool; with one thread
    // there the drawing waits on it, so one thread is at work at a time, as the limits assume.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    platform::metafile::setFontStart([&] { app.emplace(qtArgc, argv); });

    QFile file(input);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMostMetafileBytes)
        return Unreadable;
    const QByteArray bytes = file.readAll();
    const QImage image = platform::metafile::drawMetafile(reinterpret_cast<const unsigned char *>(bytes.constData()),
                                                          std::size_t(bytes.size()), kind == "wmf",
                                                          platform::pictures::kMaxMetafileSide);
    if (image.isNull())
        return Refused;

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
