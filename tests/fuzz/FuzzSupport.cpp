#include "FuzzSupport.h"

#include "platform/ProgramFolder.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace fuzzsupport {

namespace {
QString g_currentInput;
bool g_replaying = false;
}

QString part(const QByteArray &input, int index, int parts)
{
    const QList<QByteArray> pieces = input.split('\n');
    if (index >= pieces.size())
        return QString();
    if (index < parts - 1)
        return QString::fromUtf8(pieces.at(index));
    // The last part keeps its line feeds.
    qsizetype from = 0;
    for (int i = 0; i < index; ++i)
        from += pieces.at(i).size() + 1;
    return QString::fromUtf8(input.mid(from));
}

void fail(const char *target, const char *what, const QString &detail)
{
    std::fprintf(stderr, "%s: check failed: %s\n", target, what);
    if (!detail.isEmpty())
        std::fprintf(stderr, "  %s\n", detail.toUtf8().constData());
    if (!g_currentInput.isEmpty())
        std::fprintf(stderr, "  input: %s\n", g_currentInput.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

void setCurrentInput(const QString &name) { g_currentInput = name; }

bool replaying() { return g_replaying; }

void setReplaying(bool replaying) { g_replaying = replaying; }

bool sameImage(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.format() != b.format() || a.colorTable() != b.colorTable())
        return false;
    const qsizetype bits = qsizetype(a.width()) * a.depth();
    const qsizetype whole = bits / 8;
    const int rest = int(bits % 8);
    // The bits of a row's last byte that are pixels: the high ones but for MonoLSB.
    const uchar mask = a.format() == QImage::Format_MonoLSB ? uchar((1 << rest) - 1) : uchar(0xFF << (8 - rest));
    for (int y = 0; y < a.height(); ++y) {
        const uchar *p = a.constScanLine(y), *q = b.constScanLine(y);
        if (std::memcmp(p, q, size_t(whole)) != 0 || (rest && ((p[whole] ^ q[whole]) & mask)))
            return false;
    }
    return true;
}

void dirtyFreedMemory(qsizetype bytes)
{
    for (int i = 0; i < 8; ++i) {
        QByteArray dirty(bytes + 64 * i, char(0xA5 + i));
        dirty.detach();
    }
}

}  // namespace fuzzsupport

// Qt's text and picture code expects an application object, and drawing text (a metafile's SVG)
// a GUI one; one lives for the whole run. The metafile converters are where the build wrote them.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static int appArgc = 1;
    static char name[] = "ostrel_fuzz";
    static char *appArgv[] = {name, nullptr};
    static const auto app = std::make_unique<QGuiApplication>(appArgc, appArgv);
#ifdef OSTREL_BUILT_HELPERS
    platform::programFolder::setCompanionFolderForTests(QStringLiteral(OSTREL_BUILT_HELPERS));
#endif
    (void)argc;
    (void)argv;
    return 0;
}
