// Renders the windows of the data-file and layout-file commands for review, and the main frame with a
// data file open. Usage: ostrel_file_dialog_shots <output folder>.
#include "data/DataFileCommandSet.h"
#include "data/DataFileSamples.h"
#include "data/frmCopyOldDataFile.h"
#include "data/frmFileOpen.h"
#include "data/frmFileSave.h"
#include "data/frmInputName.h"
#include "data/frmSaveMessage.h"
#include "layout/LayoutFileCommandSet.h"
#include "layout/LayoutFixtures.h"
#include "layout/frmStyleOpen.h"
#include "layout/frmStyleSave.h"
#include "layout/frmTipsStyle.h"
#include "layout/mdlDesignFileIOBasic.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/mdlRegControl.h"
#include "shell/FrameCommands.h"
#include "shell/MDIMain.h"
#include "shell/MdlMainStartup.h"
#include "shell/MdlRegistory.h"
#include "shell/basGetSpecialFolder.h"
#include "shell/basMenuStatus.h"
#include "shell/mdlControlform.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

bool shoot(QWidget &w, const QString &file)
{
    w.show();
    QCoreApplication::processEvents();
    const bool ok = w.grab().save(file);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(file));
    w.hide();
    return ok;
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

}  // namespace

int main(int argc, char **argv)
{
    screenshots::useOffscreenDesktop();
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    QTemporaryDir scratch;
    const QString root = scratch.path() + u'/';
    platform::settings::setStorageFolder(root + u("settings"));
    platform::programFolder::setOverride(root + u("program"));
    basGetSpecialFolder::SetOverride(basGetSpecialFolder::CSIDL_PERSONAL, root + u("documents"));
    platform::ScriptedPrompts prompts;
    platform::setPromptService(&prompts);
    gAppTitle = MdlMain::productTitle();
    platform::setDefaultPromptTitle(gAppTitle);

    const QString data = root + u("documents/Talvorデータ/");
    const QString layouts = root + u("program/");
    QDir().mkpath(data);
    QDir().mkpath(layouts);
    gAppOptions.DataPath = data;
    gAppOptions.StylePath = layouts;
    gAppOptions.DefStyleFile = layouts + u("統一様式.stn");
    gAppOptions.SaveMessage = true;

    using samples::Edition;
    const struct {
        const char *file;
        Edition edition;
        samples::Company company;
    } files[] = {
        {"ベルク建設.qns", Edition::V92, {u("株式会社ベルク建設"), u("ﾍﾞﾙｸｹﾝｾﾂ"), u("42"), u("令和07年03月31日")}},
        {"山田工務店.qns", Edition::V92, {u("有限会社山田工務店"), u("ﾔﾏﾀﾞｺｳﾑﾃﾝ"), u("18"), u("令和06年12月31日")}},
        {"北斗土木2005.qns", Edition::V80, {u("北斗土木株式会社"), u("ﾎｸﾄﾄﾞﾎﾞｸ"), u("12"), u("平成17年06月30日")}},
        {"旧データ2002.qns", Edition::V50, {u("株式会社みなと設備"), u("ﾐﾅﾄｾﾂﾋﾞ"), u("9"), u("平成14年09月30日")}},
        {"旧データ2000.qns", Edition::V40, {u("大和電工株式会社"), u("ﾀﾞｲﾜﾃﾞﾝｺｳ"), u("7"), u("平成12年03月31日")}},
        {"旧データ98.qns", Edition::V98, {}},
    };
    for (const auto &f : files)
        write(data + u(f.file), samples::SampleFile(f.edition, f.company));
    write(layouts + u("統一様式.stn"), layoutfixtures::fixture(layoutfixtures::Ver::V81));
    write(layouts + u("自社様式.stn"), layoutfixtures::fixture(layoutfixtures::Ver::V80));
    write(layouts + u("旧書式2002.stn"), layoutfixtures::fixture(layoutfixtures::Ver::V50));
    write(layouts + u("旧書式2000.stn"), layoutfixtures::fixture(layoutfixtures::Ver::V40));

    bool ok = true;
    {
        frmFileOpen open;
        open.resize(820, 560);
        ok &= shoot(open, out + u("/frmFileOpen.png"));
    }
    gCurrentDataFile = data + u("ベルク建設.qns");
    {
        frmFileSave save;
        save.resize(820, 480);
        ok &= shoot(save, out + u("/frmFileSave.png"));
    }
    {
        frmInputName name;
        name.setFormCaption(u("ファイル名入力"));
        name.setLabelCaption(u("ファイル名を入力して下さい"));
        name.setFileName(u("ベルク建設.qns"));
        ok &= shoot(name, out + u("/frmInputName.png"));
    }
    {
        frmSaveMessage notice;
        notice.setLabelCaption(u("データファイルの保存が完了しました"));
        ok &= shoot(notice, out + u("/frmSaveMessage.png"));
    }
    {
        const QString older = root + u("Talvor2002/");
        QDir().mkpath(older);
        for (const char *name : {"ベルク建設.qns", "山田工務店.qns", "北斗土木.QNS"})
            write(older + u(name), samples::SampleFile(Edition::V50));
        MdlRegistory::SetOldVersionFolders({older});
        frmCopyOldDataFile copy;
        copy.setShowMode(0);
        ok &= shoot(copy, out + u("/frmCopyOldDataFile.png"));
    }
    gStyleFile = layouts + u("自社様式.stn");
    {
        frmStyleOpen open;
        ok &= shoot(open, out + u("/frmStyleOpen.png"));
        frmStyleSave save;
        ok &= shoot(save, out + u("/frmStyleSave.png"));
        frmTipsStyle tips;
        ok &= shoot(tips, out + u("/frmTipsStyle.png"));
    }

    // The main frame with a data file open.
    frameCommands::installSubsystems();
    MDIMain frame;
    frame.MDIForm_Load();
    gAppOptions.OpenDlg = false;
    frameCommands::dataFiles().mnuFileOpen_Click(data + u("ベルク建設.qns"), QString());
    frame.setWindowState(Qt::WindowNoState);
    frame.resize(1280, 800);
    basMenuStatus::SetMenuMode(MenuModeNavigatorData);
    // The offscreen platform draws no window frame: the caption is drawn as a title bar above it.
    frame.show();
    QCoreApplication::processEvents();
    const QImage body = frame.grab().toImage();
    QImage picture(body.width(), body.height() + 30, QImage::Format_ARGB32);
    picture.fill(QColor(60, 90, 140));
    {
        QPainter p(&picture);
        p.setPen(Qt::white);
        QFont font(QStringLiteral("IPAGothic"));
        font.setPixelSize(15);
        p.setFont(font);
        p.drawText(QRect(10, 0, body.width() - 20, 30), Qt::AlignVCenter | Qt::AlignLeft, frame.windowTitle());
        p.drawImage(0, 30, body);
    }
    const bool frameSaved = picture.save(out + u("/main-frame-file-open.png"));
    std::printf("%s %s/main-frame-file-open.png\n", frameSaved ? "wrote" : "could not write", qPrintable(out));
    ok &= frameSaved;
    mdlControlform::gMainForm = nullptr;
    return ok ? 0 : 2;
}
