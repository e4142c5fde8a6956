// Renders the roster's editors and the change notices for review: the single-person editor over a
// filled staff member, the dedicated-engineer editor with its hints shown, both code pickers, the
// change notification (top and its change table) and its attached table, beside the navigator in a
// 1280 × 800 frame. Usage: ostrel_roster_editor_shots <folder>.
#include "../application/SinseiSample.h"
#include "../../shell/ScratchFolders.h"

#include "data/RecordSet.h"
#include "entry/roster/frmBetu.h"
#include "entry/roster/frmHenkou.h"
#include "entry/roster/frmMeiboMasterSingle.h"
#include "entry/roster/frmMeiboSennin.h"
#include "entry/roster/frmMeibomaster.h"
#include "entry/roster/frmSelCode.h"
#include "entry/roster/frmSikakuSel.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/FrameCommands.h"
#include "shell/MDIMain.h"
#include "shell/mdlControlform.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

QString gOut;

bool save(QWidget &w, const QString &name)
{
    QCoreApplication::processEvents();
    const QString path = gOut + QLatin1Char('/') + name;
    const bool ok = w.grab().toImage().save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

void fillNotice()
{
    HenkouData &h = gHenkouData;
    h.TodokeDate = {QString(), 8, 4, 1};
    h.Bukyoku = QStringLiteral("関東地方整備局");
    h.Kosyu = QStringLiteral("一般土木");
    h.NinteiDate = {QStringLiteral("令和"), 7, 4, 1};
    h.GyosyaCode = QStringLiteral("123456789");
    h.Zip = {QStringLiteral("100"), QStringLiteral("0013")};
    h.Address = {QStringLiteral("東京都千代田区霞が関一丁目２番３号"), QStringLiteral("オストレルビル５階")};
    h.CorpName = QStringLiteral("株式会社オストレル建設");
    h.ApfTitle = QStringLiteral("代表取締役");
    h.ApfName = QStringLiteral("山田 太郎");
    h.Item[0] = -1;
    h.Item[3] = -1;
    h.Row[0] = {QStringLiteral("商号"), QStringLiteral("オストレル建設株式会社"), QStringLiteral("株式会社オストレル建設"),
                QStringLiteral("R08/03/01"), {}};
    h.Row[1] = {QStringLiteral("代表者"), QStringLiteral("山田 一郎"), QStringLiteral("山田 太郎"),
                QStringLiteral("R08/03/15"), {QStringLiteral("就任"), QString()}};
    h.Tenpu = QStringLiteral("履歴事項全部証明書、印鑑証明書");
    BetuData &b = gBetuData;
    b.Bukyoku[0] = QStringLiteral("関東地方整備局");
    b.Kosyu[0] = QStringLiteral("一般土木工事");
    b.NinteiDate[0] = QStringLiteral("R07/04/01");
    b.GyosyaCode[0] = QStringLiteral("12345678901");
    b.Bukyoku[1] = QStringLiteral("東京都");
    b.Kosyu[1] = QStringLiteral("土木一式工事");
    b.NinteiDate[1] = QStringLiteral("R07/06/01");
    b.GyosyaCode[1] = QStringLiteral("0098765");
}

void fillStaff()
{
    gMeiboList = QList<MeiboRecord>(12);
    gMeiboOrder.clear();
    for (int i = 0; i < 12; ++i) {
        gMeiboList[i].SyokuinNo = QString::number(i + 1);
        gMeiboList[i].Name = {QStringLiteral("佐藤"), QStringLiteral("一郎%1").arg(i), QStringLiteral("サトウ"),
                              QStringLiteral("イチロウ")};
        gMeiboOrder.append(i);
    }
    gMeiboCount = 12;
    MeiboRecord &m = gMeiboList[2];
    m.SyokuinNo = QStringLiteral("3");
    m.Name = {QStringLiteral("山田"), QStringLiteral("太郎"), QStringLiteral("ヤマダ"), QStringLiteral("タロウ")};
    m.Address = QStringLiteral("東京都千代田区丸の内１－２－３");
    m.BirthDate = QStringLiteral("S47/08/23");
    m.SaiyoDate = QStringLiteral("H08/04/01");
    m.School = QStringLiteral("東京工業大学");
    m.Gakka = QStringLiteral("工学部土木工学科");
    m.Title = QStringLiteral("工事部長");
    m.Syokusyu = QStringLiteral("土木技術者");
    m.Eigyosyo = QStringLiteral("本店");
    m.Keireki = QStringLiteral("現場代理人 20年");
    m.SikakuNo = QStringLiteral("第12345号");
    m.Biko = QStringLiteral("監理技術者資格者証あり");
    m.Sex = QStringLiteral("男");
    m.Jokin = 1;
    m.Bunrui[0] = m.Bunrui[1] = QStringLiteral("○");
    m.SikakuCode = {113, 120, 137, 0, 0, 0, 0, 0, 0, 0};
    m.GyosyuCode = {1, 13};
    m.MenkyoName[0] = QStringLiteral("大型自動車免許");
    m.MenkyoDate[0] = QStringLiteral("H05/06/01");
    m.Other[0] = QStringLiteral("加入");
    m.Other[9] = QStringLiteral("28年");
    m.SenninClass2[0] = 7;
    m.SenninClass2[12] = 7;
    m.SenninCode[0] = 13;
}

}  // namespace

int main(int argc, char **argv)
{
    screenshots::useOffscreenDesktop();
    QApplication app(argc, argv);
    gOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(gOut);

    // A started program in scratch folders (its instance lock there too), the navigator beside the
    // documents, no comparison with the company profile in the way.
    QTemporaryDir scratch;
    useScratchFolders(scratch);
    platform::ScriptedModals modals;
    platform::ScopedModalRunner runner(&modals);
    platform::ScriptedPrompts prompts;
    platform::setPromptService(&prompts);
    platform::clock::ScopedFixedClock clock(QDateTime(QDate(2026, 4, 1), QTime(10, 0)));
    MdlMain::InstanceGuard guard(MdlMain::InstanceLockPath());
    frameCommands::installSubsystems();
    if (!MdlMain::StartUp({QStringLiteral("ostrel")}, guard))
        return 1;
    mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSide"), QStringLiteral("1"));
    mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Options"), QStringLiteral("CompareKihon"), QStringLiteral("0"));
    auto frameOwner = std::make_unique<MDIMain>();
    MDIMain *frame = frameOwner.get();
    frame->MDIForm_Load();
    frame->setWindowState(Qt::WindowNoState);
    frame->resize(1280, 800);
    QCoreApplication::processEvents();
    sinseisample::fillRecords();
    fillNotice();
    frameCommands::navigator().Show();
    QCoreApplication::processEvents();

    if (!mdlControlform::ShowDocumentForm(8))
        return 1;
    QCoreApplication::processEvents();
    auto *henkou = static_cast<frmHenkou *>(mdlControlform::gDocumentForms[8].form.data());
    save(*frame, QStringLiteral("frmHenkou.png"));
    henkou->ssHenkou->setFocus();
    save(*frame, QStringLiteral("frmHenkou-table.png"));

    if (!mdlControlform::ShowDocumentForm(9))
        return 1;
    QCoreApplication::processEvents();
    save(*frame, QStringLiteral("frmBetu.png"));

    // The dialogs are shown by scripts that take their picture and close them.
    fillStaff();
    auto shoot = [](QDialog &d, const QString &name) {
        d.show();
        save(d, name);
    };
    modals.script([&](QDialog &d) {
        auto &single = static_cast<frmMeiboMasterSingle &>(d);
        single.txtRecNo->setText(QStringLiteral("3"));
        single.txtRecNo_Validate();
        shoot(single, QStringLiteral("frmMeiboMasterSingle.png"));
        single.txtMeibo[4]->setFocus();
        modals.script([&](QDialog &p) {
            auto &picker = static_cast<frmSikakuSel &>(p);
            picker.txtFind->setText(QStringLiteral("電気"));
            picker.SelSikakuHiLight(QStringLiteral("電気"));
            shoot(picker, QStringLiteral("frmSikakuSel.png"));
            return int(QDialog::Rejected);
        });
        single.cmdSelShikaku_Click();
        modals.script([&](QDialog &p) {
            shoot(p, QStringLiteral("frmSelCode.png"));
            return int(QDialog::Rejected);
        });
        single.cmdSelGyosyu_Click();
        modals.script([&](QDialog &p) {
            auto &sennin = static_cast<frmMeiboSennin &>(p);
            sennin.show();
            sennin.sprSin->setFocus();
            shoot(sennin, QStringLiteral("frmMeiboSennin.png"));
            return int(QDialog::Rejected);
        });
        single.cmdSelSennin_Click();
        single.cmdCancel_Click();
        return int(QDialog::Rejected);
    });
    if (!mdlControlform::ShowDocumentForm(10))
        return 1;
    QCoreApplication::processEvents();
    auto *roster = dynamic_cast<frmMeibomaster *>(mdlControlform::gDocumentForms[10].form.data());
    if (!roster)
        return 1;
    if (modals.shown().isEmpty()) {
        // The editor opens at the roster's first activation; a frame that never activated it opens
        // it here, on the third person.
        roster->ssMeibo->setActiveCell(1, 4);
        roster->ShowSingleMeibo();
    }
    gDataChanged = gDesignChanged = false;
    return 0;
}
