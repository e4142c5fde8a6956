// Times the staff roster over 10,000 staff: opening the window (until it has drawn), scrolling one
// page, a sort by three keys, pasting 10,000 rows of 10 cells through every cell's store, and 次へ in
// the single-person editor on a changed page (the store, the roster's refresh and the next page).
// Usage: ostrel_roster_bench [repeats]
#include "data/RecordSet.h"
#include "data/mdlInitialize.h"
#include "entry/roster/RosterEditors.h"
#include "entry/roster/frmMeiboMasterSingle.h"
#include "entry/roster/frmMeibomaster.h"
#include "platform/Prompts.h"
#include "platform/widgets/grid/SpreadGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

void fillStaff()
{
    gMeiboList = QList<MeiboRecord>(10000);
    gMeiboOrder.clear();
    for (int i = 0; i < 10000; ++i) {
        MeiboRecord &m = gMeiboList[i];
        m.SyokuinNo = QString::number((i * 7919) % 10000);
        m.Name = {QStringLiteral("氏名%1").arg(i % 97), QStringLiteral("名%1").arg(i % 13), QStringLiteral("シメイ"),
                  QStringLiteral("メイ")};
        m.BirthDate = QStringLiteral("S%1/04/01").arg(30 + i % 30);
        m.Sex = i % 3 ? QStringLiteral("男") : QStringLiteral("女");
        m.Title = QStringLiteral("役職%1").arg(i % 5);
        m.SikakuCode[0] = 100 + i % 200;
        m.Bunrui[0] = i % 2 ? QStringLiteral("○") : QString();
        gMeiboOrder.append(i);
    }
    gMeiboCount = 10000;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double ms(const QElapsedTimer &t) { return t.nsecsElapsed() / 1.0e6; }

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    platform::ScriptedPrompts prompts;
    platform::setPromptService(&prompts);
    mdlInitialize::InitAllData();

    std::vector<double> open, scroll, sort, paste, undo, redo, next;
    for (int n = 0; n < repeats; ++n) {
        fillStaff();
        QElapsedTimer t;
        t.start();
        auto w = std::make_unique<frmMeibomaster>();
        w->resize(1280, 720);
        w->show();
        w->ssMeibo->setFocus();
        w->repaint();
        QCoreApplication::processEvents();
        open.push_back(ms(t));

        platform::SpreadGrid &grid = *w->ssMeibo;
        grid.setTopRow(5000);
        grid.viewport()->repaint();
        t.restart();
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->value() + grid.verticalScrollBar()->pageStep());
        grid.viewport()->repaint();
        scroll.push_back(ms(t));

        t.restart();
        w->fncSort(22, 23, 1, 2, 1, 1);
        grid.viewport()->repaint();
        sort.push_back(ms(t));

        // Ten columns from the staff number to the fourth qualification code: cut, name, reading,
        // date (both ways) and code rules.
        QString clip;
        clip.reserve(10000 * 60);
        for (int r = 0; r < 10000; ++r)
            clip += QStringLiteral("%1\t山田\t花子\tヤマダ\tハナコ\t470823\t080401\t%2\t12\tab\r").arg(r).arg(r % 300);
        QApplication::clipboard()->setText(clip);
        grid.setActiveCell(1, 2);
        t.restart();
        w->fncPaste();
        grid.viewport()->repaint();
        paste.push_back(ms(t));
        if (gMeiboList[gMeiboOrder[9999]].BirthDate != QStringLiteral("S47/08/23")) {
            std::printf("paste did not store\n");
            return 1;
        }

        // The paste taken back and done again by the keys on the grid at rest.
        const auto gridKey = [&grid](int k, const QString &text) {
            QKeyEvent press(QEvent::KeyPress, k, Qt::ControlModifier, text);
            QApplication::sendEvent(&grid, &press);
            grid.viewport()->repaint();
        };
        t.restart();
        gridKey(Qt::Key_Z, QString(QChar(0x1a)));
        undo.push_back(ms(t));
        if (gMeiboList[gMeiboOrder[9999]].BirthDate == QStringLiteral("S47/08/23")) {
            std::printf("undo did not take the paste back\n");
            return 1;
        }
        t.restart();
        gridKey(Qt::Key_Y, QString(QChar(0x19)));
        redo.push_back(ms(t));
        if (gMeiboList[gMeiboOrder[9999]].BirthDate != QStringLiteral("S47/08/23")) {
            std::printf("redo did not do the paste again\n");
            return 1;
        }

        // 次へ on a changed page, in the middle of the roster.
        {
            frmMeiboMasterSingle editor(*w, 10000, 5000);
            editor.show();
            QCoreApplication::processEvents();
            for (int step = 0; step < 20; ++step) {
                editor.txtMeibo[5]->setText(QStringLiteral("東京都千代田区%1").arg(step));
                t.restart();
                editor.cmdMoveNo_Click(2);
                // The roster draws its refreshed rows as it would behind the editor.
                grid.viewport()->repaint();
                editor.repaint();
                next.push_back(ms(t));
            }
            if (gMeiboList[gMeiboOrder[5000 - 1]].Address != QStringLiteral("東京都千代田区0")) {
                std::printf("next did not store\n");
                return 1;
            }
            editor.cmdCancel_Click();
        }
        w->close();
    }
    std::printf("10,000 staff, median of %d runs:\n", repeats);
    std::printf("  open the window          %8.1f ms  (target 300)\n", median(open));
    std::printf("  scroll one page          %8.2f ms  (target 16)\n", median(scroll));
    std::printf("  sort by three keys       %8.1f ms  (target 200)\n", median(sort));
    std::printf("  paste 10,000 x 10 cells  %8.1f ms  (target 1000)\n", median(paste));
    std::printf("  undo of that paste       %8.1f ms\n", median(undo));
    std::printf("  redo of that paste       %8.1f ms\n", median(redo));
    std::printf("  next on a changed page   %8.1f ms  (target 50)\n", median(next));
    return 0;
}
