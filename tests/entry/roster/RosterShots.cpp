// Renders the staff roster for review, maximized in the main frame at 1280 × 800, over 50 staff with
// renamed captions: the free and classification columns, the 専任 filter, and the code-select button
// beside an active cell of column 20. Usage: ostrel_roster_shots <output folder>.
#include "data/RecordSet.h"
#include "data/mdlInitialize.h"
#include "entry/roster/RosterWindows.h"
#include "entry/roster/frmMeibomaster.h"
#include "platform/Prompts.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/MDIMain.h"
#include "shell/MdlMainStartup.h"
#include "shell/ScratchFolders.h"
#include "shell/mdlControlform.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <cstdio>

namespace {

void fillStaff()
{
    const char *family[] = {"山田", "佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "中村", "小林", "加藤"};
    const char *familyKana[] = {"ヤマダ", "サトウ", "スズキ", "タカハシ", "タナカ", "イトウ", "ワタナベ", "ナカムラ", "コバヤシ", "カトウ"};
    const char *given[] = {"太郎", "花子", "一郎", "健二", "美咲"};
    const char *givenKana[] = {"タロウ", "ハナコ", "イチロウ", "ケンジ", "ミサキ"};
    const char *titles[] = {"代表取締役", "取締役", "工事部長", "主任", "", "事務員"};
    const int codes[] = {111, 113, 127, 228, 0, 131};
    for (int i = 0; i < gMeiboCount; ++i) {
        MeiboRecord &m = gMeiboList[i];
        m.SyokuinNo = QString::number(i + 1);
        m.Name = {QString::fromUtf8(family[i % 10]), QString::fromUtf8(given[i % 5]),
                  QString::fromUtf8(familyKana[i % 10]), QString::fromUtf8(givenKana[i % 5])};
        m.BirthDate = QStringLiteral("S%1/%2/%3").arg(40 + i % 20).arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        m.SaiyoDate = QStringLiteral("H%1/04/01").arg(5 + i % 25, 2, 10, QLatin1Char('0'));
        m.SikakuCode[0] = codes[i % 6];
        if (i % 3 == 0)
            m.SikakuCode[1] = 228;
        m.GyosyuCode[0] = i % 4 == 1 ? 1 + i % 28 : 0;
        m.Sex = i % 5 == 1 || i % 5 == 4 ? QStringLiteral("女") : QStringLiteral("男");
        m.Title = QString::fromUtf8(titles[i % 6]);
        m.Bunrui[0] = i % 6 != 5 ? QStringLiteral("○") : QString();
        m.Bunrui[1] = i % 7 == 2 ? QStringLiteral("○") : QString();
        m.Bunrui[2] = i < 2 ? QStringLiteral("○") : QString();
        m.Bunrui[7] = i % 6 == 5 ? QStringLiteral("○") : QString();
        m.Bunrui[4] = i % 4 == 0 ? QStringLiteral("○") : QString();
        m.Jokin = i % 9 == 8 ? 2 : 1;
        m.Eigyosyo = i % 3 == 0 ? QStringLiteral("本店") : QStringLiteral("東京支店");
        m.Address = QStringLiteral("東京都千代田区丸の内%1-%2").arg(1 + i % 3).arg(1 + i);
        m.Other[9] = QStringLiteral("%1年").arg(3 + i % 30);
        m.Other[0] = i % 2 ? QStringLiteral("加入") : QStringLiteral("未加入");
        if (i % 7 == 2)
            m.SenninClass2[0] = 1;
    }
}

}  // namespace

int main(int argc, char **argv)
{
    screenshots::useOffscreenDesktop();
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    QTemporaryDir scratch;
    useScratchFolders(scratch);
    platform::ScriptedPrompts prompts;
    platform::setPromptService(&prompts);
    // Opening the roster opens the single-person editor once: it is cancelled unseen.
    platform::ScriptedModals modals;
    platform::ScopedModalRunner runner(&modals);
    MdlMain::InstanceGuard guard(MdlMain::InstanceLockPath());
    if (!MdlMain::StartUp({QStringLiteral("ostrel")}, guard))
        return 1;
    RosterWindows::install();
    MDIMain frame;
    frame.MDIForm_Load();
    frame.setWindowState(Qt::WindowNoState);
    frame.resize(1280, 800);
    frame.show();

    mdlInitialize::InitAllData();
    gMeiboOtherNames = {QStringLiteral("健康保険"), QStringLiteral("厚生年金"), QStringLiteral("雇用保険"),
                        QStringLiteral("技術者証"), QStringLiteral("講習修了"), QStringLiteral("緊急連絡先"),
                        QStringLiteral("血液型"), QStringLiteral("資格手当"), QStringLiteral("備考２"),
                        QStringLiteral("勤続年数"), QString()};
    gMeiboBunruiNames = {QStringLiteral("代理人"), QStringLiteral("主任"), QStringLiteral("監理"),
                         QStringLiteral("事務員"), QString(), QString()};
    fillStaff();
    if (!mdlControlform::ShowDocumentForm(10))
        return 1;
    auto *roster = dynamic_cast<frmMeibomaster *>(mdlControlform::gDocumentForms[10].form.data());
    if (!roster)
        return 1;
    auto save = [&](const char *name) {
        QCoreApplication::processEvents();
        const QString file = out + QLatin1Char('/') + QLatin1String(name);
        if (!frame.grab().save(file))
            return false;
        std::printf("wrote %s\n", qPrintable(file));
        return true;
    };

    roster->ssMeibo->setActiveCell(44, 4);
    roster->ssMeibo->setLeftCol(45);
    // Placing the cell by hand tells the window nothing: the keyboard coming back to the grid shows the
    // row's hint in the status bar, as it does for a user.
    roster->ssMeibo->clearFocus();
    roster->ssMeibo->setFocus();
    if (!save("roster-captions.png"))
        return 2;

    roster->cboBunrui->setCurrentIndex(2);  // 専任
    roster->ssMeibo->setLeftCol(4);
    if (!save("roster-filtered.png"))
        return 2;

    roster->cboBunrui->setCurrentIndex(0);
    roster->ssMeibo->setFocus();
    roster->ssMeibo->setLeftCol(12);
    roster->ssMeibo->setActiveCell(19, 5);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(roster->ssMeibo, &right);
    roster->timButtonShow_Timer();
    if (!save("roster-select-button.png"))
        return 2;
    return 0;
}
