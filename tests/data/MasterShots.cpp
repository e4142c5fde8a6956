// Renders the job-title master, agent details, profile comparison, export form and sort dialogs for
// review. Usage: ostrel_master_shots <output folder>.
#include "data/basKihonReferring.h"
#include "data/frmCompareKihon.h"
#include "data/frmDocuMaker.h"
#include "data/frmSaveTypeMst.h"
#include "data/frmSort.h"
#include "data/frmYakushoku.h"
#include "data/mdlMaster.h"
#include "data/RecordSet.h"
#include "platform/ProgramFolder.h"
#include "platform/mdlRegControl.h"
#include "resources/StringTable.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

bool save(QWidget &w, const QString &folder, const QString &name)
{
    w.show();
    QCoreApplication::processEvents();
    return w.grab().save(QDir(folder).filePath(name));
}

}  // namespace

int main(int argc, char **argv)
{
    screenshots::useOffscreenDesktop();
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    QTemporaryDir scratch;
    platform::settings::setStorageFolder(scratch.filePath(QStringLiteral("settings")));
    platform::programFolder::setOverride(scratch.filePath(QStringLiteral("program")));

    bool ok = true;

    mdlMaster::InitSyokuMaster();
    frmYakushoku yakushoku;
    yakushoku.lvwList->setCurrentRow(2);
    ok &= save(yakushoku, out, QStringLiteral("frmYakushoku.png"));

    const QString title = QStringLiteral("Talvor"), section = QStringLiteral("DocuMaker");
    const std::pair<const char *, const char *> agent[] = {
        {"YubinTNo", "100"}, {"YubinDNo", "0013"}, {"Address", "東京都千代田区霞が関1-2-3 霞が関ビル4階"},
        {"KaisyaName", "鈴木行政書士事務所"}, {"SyokuName", "代表"}, {"Namae", "鈴木一郎"},
        {"TelFNo", "03"}, {"TelMNo", "1234"}, {"TelLNo", "5678"}, {"FaxFNo", "03"}, {"FaxMNo", "1234"},
        {"FaxLNo", "5679"}, {"Mail", "suzuki@example.jp"}, {"Other0", "https://example.jp"},
        {"Other2", "12345678"},
    };
    for (const auto &[name, value] : agent)
        mdlRegControl::SaveSetting(title, section, QString::fromLatin1(name), QString::fromUtf8(value));
    frmDocuMaker docuMaker;
    ok &= save(docuMaker, out, QStringLiteral("frmDocuMaker.png"));

    gKihonData.CorpName[0] = QStringLiteral("株式会社山田工務店");
    gKihonData.Zip = {QStringLiteral("100"), QStringLiteral("0001")};
    gKihonData.Address = {QStringLiteral("東京都"), QStringLiteral("千代田区千代田1-1"), QString()};
    gKihonData.Tel = {QStringLiteral("03"), QStringLiteral("1234"), QStringLiteral("5678")};
    gSinseiData.CorpName[1] = QStringLiteral("山田工務店");
    gSinseiData.Zip = {QStringLiteral("100"), QStringLiteral("0002")};
    gSinseiData.Address[1] = QStringLiteral("東京都千代田区千代田2-2");
    QString items, kihon, paper;
    basKihonReferring::CompareKihon(basKihonReferring::DocumentSinsei, items, kihon, paper);
    frmCompareKihon compare;
    compare.setPaperName(CompareKihonPaperName(basKihonReferring::DocumentSinsei));
    compare.setLists(basKihonReferring::WithoutFinalTab(items), basKihonReferring::WithoutFinalTab(kihon),
                     basKihonReferring::WithoutFinalTab(paper));
    ok &= save(compare, out, QStringLiteral("frmCompareKihon.png"));

    frmSaveTypeMst saveType;
    ok &= save(saveType, out, QStringLiteral("frmSaveTypeMst.png"));

    QStringList captions;
    for (int id = 17000; id <= 17057; ++id)
        captions.append(LoadResString(id));
    frmSort sort;
    sort.setKeyItems(captions);
    sort.cboKey[0]->setCurrentIndex(36);
    sort.cboKey[1]->setCurrentIndex(1);
    sort.optDesc[1]->setChecked(true);
    ok &= save(sort, out, QStringLiteral("frmSort.png"));

    return ok ? 0 : 2;
}
