#include "FuzzSupport.h"

#include "platform/ProgramFolder.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzzsupport {

namespace {
QString g_currentInput;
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
