// Renders the special-input sheet's windows for review: the sheet window with texts and colours in the
// main frame, the open and save dialogs, both pages of the import wizard, the conflict, name and options
// dialogs. Usage: ostrel_sheet_shots <output folder>.
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/grid/GridFile.h"
#include "platform/mdlRegControl.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "print/data/SpreadCellTable.h"
#include "sheets/SpreadCommands.h"
#include "sheets/basSpread.h"
#include "sheets/frmSpread.h"
#include "sheets/frmSpreadFileInput.h"
#include "sheets/frmSpreadImport.h"
#include "sheets/frmSpreadImportMsg.h"
#include "sheets/frmSpreadOpenDlg.h"
#include "sheets/frmSpreadOption.h"
#include "sheets/frmSpreadSaveDlg.h"
#include "shell/MDIMain.h"
#include "shell/MdlMainStartup.h"
#include "shell/MdlRegistory.h"
#include "shell/basDriveInfo.h"
#include "shell/basGetSpecialFolder.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>

namespace {

bool save(QWidget &w, const QString &folder, const QString &name)
{
    w.show();
    QCoreApplication::processEvents();
    return w.grab().save(QDir(folder).filePath(name));
}

void writeSheet(const QString &path, int filled)
{
    platform::grid::GridContent c;
    c.layout = basSpread::FreshSheetLayout(30, 500);
    c.cells.setShape(30, 500);
    for (int r = 1; r <= filled; ++r)
        c.cells.setText(1, r, QStringLiteral("項目%1").arg(r));
    platform::grid::saveGridFile(path, platform::grid::GridParts{c.layout, c.cells});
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
    const QString documents = scratch.filePath(QStringLiteral("documents"));
    QDir().mkpath(documents);
    basGetSpecialFolder::SetOverride(basGetSpecialFolder::CSIDL_PERSONAL, documents);
    mdlRegControl::SaveSetting(MdlMain::productTitle(), QStringLiteral("Update"), QStringLiteral("UpdateCheck"),
                               QStringLiteral("0"));
    platform::ScriptedPrompts prompts;
    platform::setPromptService(&prompts);

    MdlMain::InstanceGuard guard(MdlMain::InstanceLockPath());
    if (!MdlMain::StartUp({QStringLiteral("ostrel")}, guard))
        return 1;
    spreadCommands::install();
    MDIMain frame;
    frame.MDIForm_Load();
    frame.setWindowState(Qt::WindowNoState);
    frame.resize(1280, 800);

    const QString sheets = scratch.filePath(QStringLiteral("sheets")) + u'/';
    QDir().mkpath(sheets);
    writeSheet(sheets + QStringLiteral("様式③-5 業態調査(国交省).spr"), 40);
    writeSheet(sheets + QStringLiteral("大阪府 追加様式.spr"), 12);
    writeSheet(sheets + QStringLiteral("兵庫県.spr"), 5);
    gSpreadFolder = sheets;
    gSpreadFileName = sheets + QStringLiteral("様式③-5 業態調査(国交省).spr");
    gSpreadHasFile = true;

    bool ok = true;

    frameCommands::sheets().mnuViewSpread_Click();
    frmSpread *window = frmSpread::instance();
    window->Timer1_Timer();
    platform::SpreadGrid &grid = *window->ssGrid;
    const QStringList heads = {QStringLiteral("項目"), QStringLiteral("金額（千円）"), QStringLiteral("備考")};
    const QStringList names = {QStringLiteral("完成工事高"), QStringLiteral("元請完成工事高"), QStringLiteral("自己資本額"),
                               QStringLiteral("技術職員数"), QStringLiteral("営業年数")};
    const QStringList values = {QStringLiteral("1,250,000"), QStringLiteral("830,400"), QStringLiteral("310,000"),
                                QStringLiteral("24"), QStringLiteral("38")};
    for (int c = 0; c < heads.size(); ++c)
        grid.setText(c + 1, 1, heads[c]);
    for (int r = 0; r < names.size(); ++r) {
        grid.setText(1, r + 2, names[r]);
        grid.setText(2, r + 2, values[r]);
    }
    grid.setText(3, 3, QStringLiteral("うち公共工事を含む"));
    grid.setColWidth(1, 2200);
    grid.setColWidth(2, 1600);
    grid.setColWidth(3, 2600);
    grid.changeFormat({1, 1, 3, 1}, [](platform::grid::CellFormat &f) { f.backColor = 0xFFCCE5FF; });
    grid.changeFormat({2, 2, 2, 6}, [](platform::grid::CellFormat &f) { f.backColor = 0xFFFFF2CC; });
    grid.setActiveCell(2, 4);
    window->stsBar->showMessage(QStringLiteral("セルに入力した内容は、書式のデータ項目から印刷できます。"));
    QCoreApplication::processEvents();
    ok &= frame.grab().save(QDir(out).filePath(QStringLiteral("frmSpread.png")));

    {
        frmSpreadOpenDlg dialog(&frame);
        ok &= save(dialog, out, QStringLiteral("frmSpreadOpenDlg.png"));
    }
    {
        frmSpreadSaveDlg dialog(&frame);
        ok &= save(dialog, out, QStringLiteral("frmSpreadSaveDlg.png"));
    }

    // The wizard reads from a folder; its second page lists what it found there.
    const QString source = scratch.filePath(QStringLiteral("usb")) + u'/';
    QDir().mkpath(source);
    writeSheet(source + QStringLiteral("兵庫県.spr"), 3);
    writeSheet(source + QStringLiteral("京都府.spr"), 3);
    writeSheet(source + QStringLiteral("奈良県.spr"), 3);
    frmSpreadImport::Drives drives;
    drives.logicalDrives = [source] { return QStringList{QStringLiteral("/"), source}; };
    drives.root = [source](const QString &path) { return path.startsWith(source) ? source : QStringLiteral("/"); };
    drives.kind = [source](const QString &root) {
        return root == source ? int(basDriveInfo::DriveRemovable) : int(basDriveInfo::DriveFixed);
    };
    drives.ready = [](const QString &) { return true; };
    frmSpreadImport::setDrives(drives);
    {
        frmSpreadImport wizard(&frame);
        wizard.setSavePath(sheets);
        ok &= save(wizard, out, QStringLiteral("frmSpreadImport-1.png"));
        wizard.cmdNext->click();
        wizard.lstFiles->item(1)->setCheckState(Qt::Unchecked);
        ok &= save(wizard, out, QStringLiteral("frmSpreadImport-2.png"));
    }
    {
        frmSpreadImportMsg conflict(&frame);
        conflict.setSrcFileName(source + QStringLiteral("兵庫県.spr"));
        conflict.setSaveFilePath(sheets);
        ok &= save(conflict, out, QStringLiteral("frmSpreadImportMsg.png"));
    }
    {
        frmSpreadFileInput input(&frame);
        input.setFileName(QStringLiteral("兵庫県.spr"));
        input.setFilePath(sheets);
        ok &= save(input, out, QStringLiteral("frmSpreadFileInput.png"));
    }
    {
        frmSpreadOption options(&frame);
        ok &= save(options, out, QStringLiteral("frmSpreadOption.png"));
    }
    frmSpreadImport::setDrives({});

    std::printf("%s the sheet pictures to %s\n", ok ? "wrote" : "could not write all of", qPrintable(out));
    return ok ? 0 : 2;
}
