// Renders the designer's windows for review: the design window at 100 % and 200 % with a selection,
// with a background, while a label is typed and with its pop-up menu; the property window where it
// first opens and for a sheet, a data field and a line; the filled format toolbar; and every tool
// dialog.
// Usage: ostrel_designer_shots <output folder>.
#include "designer/DesignerCommands.h"
#include "designer/frmDesign.h"
#include "designer/frmEasySprDialog.h"
#include "designer/frmFukusha.h"
#include "designer/frmMoveBar.h"
#include "designer/frmPictureProperty.h"
#include "platform/widgets/PictureWait.h"
#include "designer/frmProperty.h"
#include "designer/frmRotate.h"
#include "designer/frmSelectSource.h"
#include "designer/frmTip.h"
#include "layout/CDesignSheets.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/Scanner.h"
#include "platform/mdlRegControl.h"
#include "shell/FrameCommands.h"
#include "shell/MDIMain.h"
#include "shell/MdlMainStartup.h"
#include "shell/basGetSpecialFolder.h"
#include "shell/mdlControlform.h"
#include "shell/ssActTlb.h"
#include "support/Screenshots.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }
QString gOut;
int gFailures = 0;

void save(const QImage &image, const char *name)
{
    const QString path = gOut + QLatin1Char('/') + QString::fromLatin1(name);
    if (!image.save(path))
        ++gFailures;
    else
        std::printf("wrote %s\n", qPrintable(path));
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void shootDialog(QWidget &dialog, const char *name)
{
    dialog.adjustSize();
    dialog.show();
    settle();
    save(dialog.grab().toImage(), name);
    dialog.hide();
}

void press(frmDesign *d, double x, double y, Qt::KeyboardModifiers mods = Qt::NoModifier,
           Qt::MouseButton button = Qt::LeftButton)
{
    const double z = d->view().msngZoom;
    const QPointF at(x * z / 15.0, y * z / 15.0);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, d->surface()->mapToGlobal(at), button,
                      type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton, mods);
        QApplication::sendEvent(d->surface(), &e);
    }
}

// A sample form: a title, a ruled box of fields, a check mark, a frame of boxes and a stamp circle.
void buildSheet()
{
    gDesignSheets().clear();
    auto sheet = gDesignSheets().Add(nullptr, 0, u("申請書サンプル"), u("申請書サンプル"));
    auto page = sheet->DPages->Item(1);
    auto label = [&](int l, int t, int r, int b, const char *text, double size = 10.5) {
        auto o = page->Labels->Add(0);
        o->Left = l, o->Top = t, o->Right = r, o->Bottom = b;
        o->Text = u(text);
        o->Font->Name = u("ＭＳ 明朝");
        o->Font->SIZE = float(size);
        o->Align = 4;
        return o;
    };
    // The title in a Windows face the screen does not offer: the font box still names it.
    auto title = label(3000, 900, 9000, 1500, "一般競争参加資格審査申請書", 16);
    title->Font->Name = u("ＭＳ ゴシック");
    title->Font->Bold = true;
    label(1200, 2200, 3200, 2700, "商号又は名称");
    label(1200, 2900, 3200, 3400, "代表者氏名");
    label(1200, 3600, 3200, 4100, "所在地");
    for (int i = 0; i < 3; ++i) {
        auto d = page->Datas->Add(0);
        d->Left = 3400, d->Top = 2200 + 700 * i, d->Right = 10400, d->Bottom = 2700 + 700 * i;
        d->Font->Name = u("ＭＳ 明朝");
        d->Font->SIZE = 10.5f;
        d->shNo = 21;
        d->DtNo = i;
    }
    auto line = [&](float x1, float y1, float x2, float y2) {
        auto o = page->Lines->Add(0);
        o->Pos1->X = x1, o->Pos1->Y = y1, o->Pos2->X = x2, o->Pos2->Y = y2;
        o->BorderWidth = 1;
        return o;
    };
    line(1000, 2050, 10600, 2050);
    line(1000, 4250, 10600, 4250);
    auto box = page->Squares->Add(0);
    box->Left = 1000, box->Top = 2000, box->Right = 10600, box->Bottom = 4300;
    box->BorderWidth = 1;
    auto waku = page->Wakus->Add(0);
    waku->Left = 3400, waku->Top = 4800, waku->Right = 6400, waku->Bottom = 5300;
    waku->WNum = 6, waku->WWidth = 500, waku->WPrint = true;
    waku->Font->Name = u("ＭＳ 明朝");
    waku->Font->SIZE = 10.5f;
    label(1200, 4800, 3200, 5300, "許可番号");
    auto chk = page->Checks->Add(0);
    chk->Left = 1200, chk->Top = 5600, chk->Right = 4200, chk->Bottom = 6100;
    chk->Text1 = u("■ 新規"), chk->Text2 = u("□ 新規");
    chk->Font->Name = u("ＭＳ 明朝");
    chk->Font->SIZE = 10.5f;
    auto cir = page->Cirs->Add(0);
    cir->Left = 9200, cir->Top = 4700, cir->Right = 10200, cir->Bottom = 5700, cir->rd = 500;
    cir->BorderWidth = 1;
}

// A scanned paper form as the background: light grey rules and a printed heading.
QString makeBackground(const QString &folder)
{
    QImage image(827, 1169, QImage::Format_RGB32);
    image.fill(QColor(250, 248, 240));
    QPainter p(&image);
    p.setPen(QColor(170, 170, 190));
    for (int y = 140; y < 1100; y += 46)
        p.drawLine(60, y, 767, y);
    p.drawRect(60, 140, 707, 920);
    QFont f(QStringLiteral("IPAMincho"));
    f.setPixelSize(26);
    p.setFont(f);
    p.setPen(QColor(120, 120, 140));
    p.drawText(QRect(0, 1090, 827, 50), Qt::AlignCenter, u("様式第一号（第二条関係）"));
    p.end();
    image.setDotsPerMeterX(3937);
    image.setDotsPerMeterY(3937);
    const QString path = folder + QStringLiteral("/form-scan.bmp");
    image.save(path, "BMP");
    return path;
}

}  // namespace

int main(int argc, char **argv)
{
    screenshots::useOffscreenDesktop();
    QApplication app(argc, argv);
    gOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(gOut);

    QTemporaryDir scratch;
    platform::settings::setStorageFolder(scratch.filePath(QStringLiteral("settings")));
    platform::programFolder::setOverride(scratch.filePath(QStringLiteral("program")));
    basGetSpecialFolder::SetOverride(basGetSpecialFolder::CSIDL_PERSONAL, scratch.filePath(QStringLiteral("documents")));
    mdlRegControl::SaveSetting(MdlMain::productTitle(), QStringLiteral("Update"), QStringLiteral("UpdateCheck"),
                               QStringLiteral("0"));
    platform::ScriptedPrompts prompts;
    platform::setPromptService(&prompts);
    platform::ScriptedScanner scanner;
    scanner.setDevices({{QStringLiteral("test:0"), QStringLiteral("Noname"), QStringLiteral("frontend-tester"),
                         QStringLiteral("virtual device")},
                        {QStringLiteral("plustek:libusb:001:004"), QStringLiteral("Canon"),
                         QStringLiteral("CanoScan LiDE 30"), QStringLiteral("flatbed scanner")}});
    platform::setScanner(&scanner);

    MdlMain::InstanceGuard guard(MdlMain::InstanceLockPath());
    if (!MdlMain::StartUp({QStringLiteral("ostrel")}, guard))
        return 1;
    MDIMain frame;
    frame.MDIForm_Load();
    frame.setWindowState(Qt::WindowNoState);
    frame.resize(1280, 900);
    frame.show();
    designerCommands::install();
    buildSheet();
    mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSideSheet"),
                               QStringLiteral("0"));
    frameCommands::designer().ShowDesignForm(u("申請書サンプル"));
    auto *design = qobject_cast<frmDesign *>(gActiveDesignForm.data());
    if (!design)
        return 3;
    settle();

    // A selection at 100 % and at 200 %.
    gDesigner().gLockControl = false;
    frame.ssActTlb()->setState(QStringLiteral("IDM_MNUFMTROCK"), 0);
    press(design, 5000, 2450);
    press(design, 5000, 3150, Qt::ShiftModifier);
    settle();
    save(frame.grab().toImage(), "design-100.png");
    if (QComboBox *zoom = frame.ssActTlb()->combo(QStringLiteral("IDM_MNUFMTZOOM")))
        zoom->setEditText(QStringLiteral("200%"));
    design->ViewZoom(200);
    settle();
    save(frame.grab().toImage(), "design-200.png");
    if (QComboBox *zoom = frame.ssActTlb()->combo(QStringLiteral("IDM_MNUFMTZOOM")))
        zoom->setEditText(QStringLiteral("100%"));
    design->ViewZoom(100);

    // The pop-up menu over the page.
    {
        QImage shot = frame.grab().toImage();
        QMenu *popup = frame.ssActTlb()->menu(QStringLiteral("IDM_MNUPOPUP1"));
        if (popup) {
            const QPoint at = design->surface()->mapTo(&frame, QPoint(330, 190));
            popup->popup(frame.mapToGlobal(at));
            settle();
            QPainter p(&shot);
            p.drawPixmap(at, popup->grab());
            p.end();
            popup->hide();
        }
        save(shot, "design-popup.png");
    }

    // The filled format toolbar: a label of 16 points selected, then the label tool armed.
    press(design, 6000, 1200);
    frame.ssActTlb()->action(QStringLiteral("IDM_MNUINSCTRL1"))->trigger();
    settle();
    save(frame.grab(QRect(0, 0, 1280, 140)).toImage(), "format-toolbar.png");
    frame.ssActTlb()->action(QStringLiteral("IDM_MNUINSCTRL0"))->trigger();

    // Typing a label in place.
    design->setMbLabelEdit(true);
    press(design, 1800, 2450);
    press(design, 1800, 2450);
    press(design, 1800, 2450);
    if (design->txtLabelEdit()->isVisible())
        design->txtLabelEdit()->setPlainText(u("商号又は名称（法人名）"));
    settle();
    save(frame.grab().toImage(), "design-label-edit.png");
    design->EndLabelEdit();
    design->setMbLabelEdit(false);

    // A background under the objects.
    design->setBackPicture(makeBackground(scratch.path()));
    press(design, 11500, 16000);
    settle();
    save(frame.grab().toImage(), "design-background.png");

    // The property window where it first opens, at the size it takes: over the frame (the offscreen
    // platform draws no window frame; a plain border stands for it), then the sheet, a data field
    // and a line.
    press(design, 11500, 16000);
    mdlControlform::ShowPropertyWindow();
    auto *property = qobject_cast<frmProperty *>(mdlControlform::gPropertyForm.data());
    if (property) {
        settle();
        {
            QImage shot = frame.grab().toImage();
            QPainter p(&shot);
            const QRect outer(frame.mapFromGlobal(property->frameGeometry().topLeft()),
                              property->frameGeometry().size());
            p.fillRect(outer, QColor(90, 90, 100));
            p.drawPixmap(frame.mapFromGlobal(property->mapToGlobal(QPoint(0, 0))), property->grab());
            p.end();
            save(shot, "design-property.png");
        }
        save(property->grab().toImage(), "property-sheet.png");
        press(design, 5000, 2450);
        property->ShowProperty();
        settle();
        save(property->grab().toImage(), "property-data.png");
        press(design, 6000, 2050);
        property->ShowProperty();
        settle();
        save(property->grab().toImage(), "property-line.png");
        property->close();
    }

    // The tool dialogs.
    press(design, 5000, 2450);
    {
        frmFukusha dialog(design);
        dialog.txt(0)->setText(QStringLiteral("20"));
        dialog.ApplyOffsetBox(0);
        dialog.txt(1)->setText(QStringLiteral("10"));
        dialog.ApplyOffsetBox(1);
        shootDialog(dialog, "frmFukusha.png");
    }
    {
        frmMoveBar bar(design);
        shootDialog(bar, "frmMoveBar.png");
    }
    {
        frmTip tip;
        shootDialog(tip, "frmTip.png");
    }
    {
        frmEasySpr::Dialog dialog;
        dialog.txt(0)->setText(QStringLiteral("3"));
        dialog.txt(1)->setText(QStringLiteral("2"));
        dialog.chk(0)->setChecked(true);
        dialog.txtSansho()->setText(QStringLiteral("B3P20"));
        shootDialog(dialog, "frmEasySpr.png");
    }
    {
        frmPictureProperty dialog(design);
        shootDialog(dialog, "frmPictureProperty.png");
    }
    {
        design->heldImage = QImage(makeBackground(scratch.path()));
        frmRotate dialog(design);
        dialog.rotate(90);
        shootDialog(dialog, "frmRotate.png");
        frmRotate2 second(design);
        shootDialog(second, "frmRotate2.png");
    }
    {
        frmSelLoadWay dialog;
        shootDialog(dialog, "frmSelLoadWay.png");
    }
    {
        frmSelectSource dialog;
        shootDialog(dialog, "frmSelectSource.png");
    }
    {
        platform::frmPictureWait dialog;
        shootDialog(dialog, "frmPictureWait.png");
    }
    platform::setScanner(nullptr);
    platform::setPromptService(nullptr);
    return gFailures == 0 ? 0 : 2;
}
