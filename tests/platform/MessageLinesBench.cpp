// How long the message box takes to lay out a long paragraph (a list of files that could not be
// read, a long path repeated) in the box's font, at the box's comfortable width and at half of it.
// Target: the time grows in proportion to the text, so the time per thousand characters of the
// longest paragraph is within twice that of the shortest.
//
// Not a test: run build/tests/platform/ostrel_message_lines_bench by hand. It exits with 1 when a
// case is over its target.

#include "platform/widgets/MessageLines.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGuiApplication>

#include <cstdio>

namespace {

QString paragraphOf(int characters)
{
    const QString sentence = QStringLiteral("ファイル /home/tanaka/ドキュメント/提出用データ/書類%1.qns は読み込めませんでした"
                                            "（このファイルの形式 (*.qdt, *.qns) を確かめてください）。");
    QString text;
    for (int i = 0; text.size() < characters; ++i)
        text += sentence.arg(i);
    return text.left(characters);
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const auto width = platform::messageLines::measureIn(QFontMetrics(QGuiApplication::font()));
    bool over = false;
    std::printf("%-8s %10s %10s %8s %16s\n", "width", "characters", "seconds", "lines", "s per 1000 chars");
    for (int limit : {600, 300}) {
        double first = 0;
        for (int characters : {2000, 8000, 32000}) {
            const QString text = paragraphOf(characters);
            QElapsedTimer timer;
            timer.start();
            const QStringList lines = platform::messageLines::layOut(text, width, limit);
            const double seconds = double(timer.nsecsElapsed()) / 1e9;
            const double perThousand = seconds * 1000 / characters;
            if (first == 0)
                first = perThousand;
            const bool late = perThousand > 2 * first;
            over = over || late;
            std::printf("%-8d %10d %10.4f %8lld %16.5f%s\n", limit, characters, seconds, qlonglong(lines.size()),
                        perThousand, late ? "  OVER TARGET" : "");
        }
    }
    return over ? 1 : 0;
}
