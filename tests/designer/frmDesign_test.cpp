// The design window in the main frame: opening and renaming, painting, label editing in place, the
// page commands, backgrounds and scans, and the format toolbar's boxes.
#include "designer/DesignWindowFixture.h"
#include "designer/DesignCursors.h"
#include "designer/frmEasySprDialog.h"
#include "designer/frmFukusha.h"
#include "designer/frmMoveBar.h"
#include "designer/frmPictureProperty.h"
#include "designer/frmProperty.h"
#include "designer/frmRotate.h"
#include "designer/mdlBackPicture.h"
#include "entry/application/WindowInput.h"
#include "layout/mdlDesign2005FileIO.h"
#include "platform/FileDialogs.h"
#include "platform/picture/PictureLoader.h"
#include "platform/widgets/TypingRules.h"
#include "platform/widgets/grid/FlexGrid.h"
#include "print/DrawTarget.h"
#include "shell/ssActTlb.h"
#include "support/MetafileFixtures.h"
#include "support/PictureFixtures.h"
#include "support/PictureStandIns.h"
#include "support/WindowActivation.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QMenu>
#include <functional>

using namespace designertest;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

std::shared_ptr<CLabelPrintStyle> addLabel(const std::shared_ptr<CDesignPage> &page, int l, int t, int r, int b,
                                           const QString &text = QString())
{
    auto o = page->Labels->Add(0);
    o->Left = l, o->Top = t, o->Right = r, o->Bottom = b;
    o->Text = text;
    return o;
}

QByteArray layoutBytes()
{
    QByteArray bytes;
    mdlDesign2005FileIO::writeDesignFile(gDesignSheets(), bytes);
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST_F(DesignWindowTest, OneWindowPerSheetAndARenameReachesTagCaptionAndWindowList)
{
    frmDesign *d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), u("デザイン - ") + sheetName);
    EXPECT_EQ(open(sheetName.toLower()), d) << "opening again brings the same window forward";
    EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(frameCommands::designer().IsDesignWindowOpen(sheetName));
    EXPECT_EQ(d->pageStatusText(), u("1ページ/1ページ"));

    frameCommands::designer().SheetRenamed(sheetName, u("新しい名前"));
    EXPECT_EQ(mdlControlform::FormTag(d), u("新しい名前"));
    EXPECT_EQ(d->windowTitle(), u("デザイン - 新しい名前"));
    EXPECT_TRUE(frame->ssActTlb()->exists(u("デザイン - 新しい名前")));
    EXPECT_FALSE(frame->ssActTlb()->exists(u("デザイン - ") + sheetName));
}

TEST_F(DesignWindowTest, PaintsAtEveryZoomWithoutAPageSizedImage)
{
    addLabel(page(), 1000, 1000, 3000, 1500, u("ラベル"));
    frmDesign *d = open();
    d->resize(800, 600);
    for (int zoom : {100, 200, 500}) {
        d->ViewZoom(zoom);
        EXPECT_EQ(d->surface()->width(), qRound(sheet->SIZE->cx * zoom / 100.0 / 15.0));
        const QImage shot = d->surface()->grab(QRect(0, 0, 300, 200)).toImage();
        EXPECT_FALSE(shot.isNull());
    }
}

TEST_F(DesignWindowTest, ALayoutWhoseBackgroundFileIsGoneSavesUnchanged)
{
    page()->PicFilePath = u("C:\\スキャン\\消えた背景.bmp");
    page()->PicFileZoom = 80;
    const QByteArray before = layoutBytes();
    frmDesign *d = open();
    d->resize(600, 400);
    d->Refresh();
    d->surface()->grab();
    EXPECT_EQ(page()->PicFilePath, u("C:\\スキャン\\消えた背景.bmp"));
    EXPECT_EQ(layoutBytes(), before);
}

TEST_F(DesignWindowTest, MetafileBackgroundsDraw)
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    struct Case {
        const char *name;
        QByteArray bytes;
        platform::pictures::Kind kind;
    };
    for (const Case &k : {Case{"back.wmf", testsupport::placeableWmf(2880, 2880, 1440), platform::pictures::Kind::Wmf},
                          Case{"back.emf", testsupport::simpleEmf(5080, 5080), platform::pictures::Kind::Emf}}) {
        if (!platform::pictures::metafilesSupported(k.kind))
            continue;
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(k.name);
        writeFile(path, k.bytes);
        frmDesign *d = open();
        d->setBackPicture(path);
        EXPECT_EQ(page()->PicFilePath, path) << k.name;
        d->resize(600, 500);
        // Two inches square from the corner: its middle is red.
        const QImage shot = d->surface()->grab(QRect(0, 0, 200, 200)).toImage();
        const QRgb middle = shot.pixel(96, 96);
        EXPECT_GT(qRed(middle), 150) << k.name;
        EXPECT_LT(qGreen(middle), 120) << k.name;
    }
}

TEST_F(DesignWindowTest, BackgroundChoiceKeepsItOnCancelAndRefusesOtherKinds)
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(folder + QStringLiteral("/a.bmp"), "BMP"));
    ASSERT_TRUE(image.save(folder + QStringLiteral("/a.gif"), "PNG"));
    platform::ScriptedFileDialogs files;
    platform::ScopedFileDialogService scope(&files);
    open();
    files.answer(folder + QStringLiteral("/a.bmp"));
    frameCommands::designer().SelectBackPicture();
    EXPECT_EQ(page()->PicFilePath, folder + QStringLiteral("/a.bmp"));
    EXPECT_TRUE(gDesignChanged);
    files.cancel();
    frameCommands::designer().SelectBackPicture();
    EXPECT_EQ(page()->PicFilePath, folder + QStringLiteral("/a.bmp")) << "cancel keeps the background";
    files.answer(folder + QStringLiteral("/a.gif"));
    prompts.answer(platform::vbOK);
    frameCommands::designer().SelectBackPicture();
    EXPECT_TRUE(page()->PicFilePath.isEmpty());
    ASSERT_FALSE(prompts.shown().isEmpty());
    EXPECT_EQ(prompts.shown().last().text, mdlBackPicture::NotAPictureFileMessage(folder + QStringLiteral("/a.gif")));
}

TEST_F(DesignWindowTest, LabelTextIsTypedInPlace)
{
    auto label = addLabel(page(), 1000, 1000, 3000, 1500, u("元"));
    frmDesign *d = open();
    d->setMbLabelEdit(true);
    QPlainTextEdit *box = d->txtLabelEdit();
    auto startEditing = [&] {
        click(d, 1500, 1200);
        click(d, 1500, 1200);
        ASSERT_TRUE(box->isVisible());
        box->selectAll();
    };

    startEditing();
    keyClicks(box, QStringLiteral("ab"));
    keyClick(box, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(label->Text, u("ab"));
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(gDesignChanged);

    // An input-method composition: its confirming Enter only confirms; the next one ends.
    startEditing();
    QInputMethodEvent preedit(u("にほん"), {});
    QApplication::sendEvent(box, &preedit);
    keyClick(box, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_TRUE(box->isVisible());
    QInputMethodEvent commit;
    commit.setCommitString(u("日本"));
    QApplication::sendEvent(box, &commit);
    keyClick(box, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(label->Text, u("日本"));

    startEditing();
    keyClicks(box, QStringLiteral("a"));
    keyClick(box, Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\r"));
    keyClicks(box, QStringLiteral("b"));
    EXPECT_EQ(label->Text, u("a\r\nb"));
}

// The keyboard is on the page of a design window that opens, and stays there: Tab and Shift+Tab have
// nowhere to take it, and Escape, Tab and Shift+Tab end the typing of a label's text (which keeps
// what was typed) with the keyboard back on the page, where the arrow keys nudge the label.
TEST_F(DesignWindowTest, TheKeyboardStaysOnThePageThroughTabAndEscape)
{
    auto label = addLabel(page(), 1000, 1000, 3000, 1500, u("元"));
    frame->show();
    QApplication::setActiveWindow(frame.get());
    frmDesign *d = open();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), d->surface()) << "the window opened";
    gDesigner().gLockControl = false;
    click(d, 1500, 1200);
    for (int k : {int(Qt::Key_Tab), int(Qt::Key_Backtab)}) {
        keyClick(d->surface(), k);
        ASSERT_EQ(QApplication::focusWidget(), d->surface()) << k;
    }

    d->setMbLabelEdit(true);
    QPlainTextEdit *box = d->txtLabelEdit();
    struct Case {
        int key;
        const char *typed;
    };
    const Case cases[] = {{Qt::Key_Escape, "c"}, {Qt::Key_Tab, "d"}, {Qt::Key_Backtab, "e"}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.key);
        click(d, 8000, 12000);
        click(d, label->Left + 500, 1200);
        click(d, label->Left + 500, 1200);
        ASSERT_TRUE(box->isVisible());
        box->setFocus();
        box->selectAll();
        keyClicks(box, QString::fromLatin1(k.typed));
        keyClick(box, k.key);
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(label->Text, QString::fromLatin1(k.typed));
        ASSERT_EQ(QApplication::focusWidget(), d->surface());
        const int left = label->Left;
        keyClick(d->surface(), Qt::Key_Right);
        EXPECT_GT(label->Left, left) << "the arrow key nudges the label";
    }
}

// A right press on another label while one is being typed ends the typing first: the label it makes
// the selection never takes the typed text.
TEST_F(DesignWindowTest, ARightPressOnAnotherLabelEndsTheTypingOfTheFirst)
{
    auto first = addLabel(page(), 1000, 1000, 3000, 1500, u("一"));
    auto second = addLabel(page(), 1000, 3000, 3000, 3500, u("二"));
    frmDesign *d = open();
    d->setMbLabelEdit(true);
    click(d, 1500, 1200);
    click(d, 1500, 1200);
    QPlainTextEdit *box = d->txtLabelEdit();
    ASSERT_TRUE(box->isVisible());
    mouse(d, QEvent::MouseButtonPress, 1500, 3200, Qt::RightButton);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(second->Selected);
    box->setPlainText(QStringLiteral("x"));
    mouse(d, QEvent::MouseButtonRelease, 1500, 3200, Qt::RightButton);
    if (QMenu *menu = frame->ssActTlb()->menu(QStringLiteral("IDM_MNUPOPUP1")))
        menu->close();
    EXPECT_EQ(first->Text, u("一"));
    EXPECT_EQ(second->Text, u("二"));
}

TEST_F(DesignWindowTest, PageCommandsAskBeforeDeletingAndShowThePageStatus)
{
    sheet->ShType = 1;
    sheet->MaxPage = 3;
    sheet->DPages->Add(0);
    sheet->DPages->Add(0);
    frmDesign *d = open();
    d->ChangePage(2);
    EXPECT_EQ(d->pageStatusText(), u("2ページ/3ページ"));
    EXPECT_TRUE(d->toolbarButtonEnabled(QStringLiteral("page0")));

    prompts.answer(platform::vbCancel);
    d->DeletePage();
    EXPECT_EQ(sheet->MaxPage, 3) << "Cancel keeps the page";
    prompts.answer(platform::vbOK);
    d->DeletePage();
    EXPECT_EQ(d->pageStatusText(), u("2ページ/2ページ"));
    EXPECT_FALSE(d->toolbarButtonEnabled(QStringLiteral("page2")));

    sheet->ShType = 0;
    prompts.answer(platform::vbOK);
    d->InsertPage();
    ASSERT_FALSE(prompts.shown().isEmpty());
    EXPECT_TRUE(prompts.shown().last().text.startsWith(u("ページﾞデザインが「1ページ」")));
}

TEST_F(DesignWindowTest, ToolbarBoxesFollowTheSelectionAndFillingThemResizesNothing)
{
    auto line = page()->Lines->Add(0);
    line->Pos1->X = 1134, line->Pos1->Y = 567, line->Pos2->X = 2268, line->Pos2->Y = 567;
    auto small = addLabel(page(), 1000, 3000, 3000, 3500, u("小"));
    auto large = addLabel(page(), 1000, 4000, 3000, 4500, u("大"));
    small->Font->SIZE = 10;
    large->Font->SIZE = 20;
    frmDesign *d = open();
    ssActTlb *tools = frame->ssActTlb();

    click(d, 1700, 567);
    EXPECT_EQ(tools->caption(QStringLiteral("IDM_MNUCTRLX")), QStringLiteral("X1(cm)"));
    EXPECT_EQ(tools->edit(QStringLiteral("IDM_MNUCTRLW"))->text(), QStringLiteral("4.000"));

    click(d, 2000, 4200);
    click(d, 2000, 3200, Qt::ShiftModifier);
    EXPECT_EQ(tools->caption(QStringLiteral("IDM_MNUCTRLX")), u("X(cm)"));
    EXPECT_EQ(tools->combo(QStringLiteral("IDM_FONTSIZE"))->currentText(), QStringLiteral("10"));
    EXPECT_FLOAT_EQ(large->Font->SIZE, 20) << "showing the reference's size applies it to nobody";
    EXPECT_FALSE(gDesignChanged);

    click(d, 8000, 12000);
    EXPECT_FALSE(tools->isEnabled(QStringLiteral("IDM_MNUCTRLX"))) << "nothing selected";
}

// The position boxes show where the selection is after every edit of the design window that moves
// it, not only after a click; a deletion leaves them disabled.
TEST_F(DesignWindowTest, ThePositionBoxesFollowTheSelectionWhereverItMoves)
{
    auto label = addLabel(page(), 1134, 1134, 3402, 1701, u("元"));
    auto other = addLabel(page(), 2268, 5670, 4536, 6237, u("他"));
    frmDesign *d = open();
    gDesigner().gLockControl = false;
    ssActTlb *tools = frame->ssActTlb();
    auto box = [&](const char *id) { return tools->edit(QString::fromLatin1(id))->text().toStdString(); };
    frmMoveBar bar(d);
    bar.txt()->setText(QStringLiteral("10"));

    struct Case {
        const char *name;
        std::function<void()> edit;
        const char *x, *y;
    };
    const Case cases[] = {
        {"arrow key", [&] { keyClick(d->surface(), Qt::Key_Right); }, "2.501", "2.000"},
        {"move bar down", [&] { bar.imgMove_Click(1); }, "2.501", "3.000"},
        {"move bar left", [&] { bar.imgMove_Click(2); }, "1.501", "3.000"},
        {"aligned to the right of another", [&] {
             click(d, 3000, 5800);
             click(d, 1500, 1800, Qt::ShiftModifier);
             ASSERT_EQ(box("IDM_MNUCTRLX"), "1.501");
             d->fncAlignRight();
         }, "4.000", "3.000"},
    };
    click(d, 2000, 1300);
    ASSERT_EQ(box("IDM_MNUCTRLX"), "2.000");
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        k.edit();
        EXPECT_EQ(box("IDM_MNUCTRLX"), k.x);
        EXPECT_EQ(box("IDM_MNUCTRLY"), k.y);
        EXPECT_TRUE(tools->isEnabled(QStringLiteral("IDM_MNUCTRLX")));
    }
    EXPECT_EQ(other->Left, 2268) << "the other label is the one aligned to";
    keyClick(d->surface(), Qt::Key_Delete);
    EXPECT_FALSE(tools->isEnabled(QStringLiteral("IDM_MNUCTRLX"))) << "nothing left selected";
}

// Return in a position box applies it and selects what the box then shows, so the next digits
// replace it; Escape gives the typing up, shows the value again and gives the keyboard to the page.
TEST_F(DesignWindowTest, APositionBoxSelectsItsValueAfterReturnAndEscapeGivesTheTypingUp)
{
    auto label = addLabel(page(), 1134, 1134, 3402, 1701, u("元"));
    frmDesign *d = open();
    frame->show();
    QApplication::setActiveWindow(frame.get());
    click(d, 2000, 1300);
    d->surface()->setFocus();
    QLineEdit *x = frame->ssActTlb()->edit(QStringLiteral("IDM_MNUCTRLX"));
    x->setFocus();
    QApplication::processEvents();
    x->selectAll();
    keyClicks(x, QStringLiteral("4"));
    keyClick(x, Qt::Key_Return);
    EXPECT_EQ(label->Left, 2268);
    EXPECT_EQ(x->text(), u("4.000"));
    EXPECT_EQ(x->selectedText(), u("4.000"));
    keyClicks(x, QStringLiteral("5"));
    EXPECT_EQ(x->text(), u("5")) << "the digit replaces the value";
    keyClick(x, Qt::Key_Return);
    EXPECT_EQ(label->Left, 2835);

    keyClicks(x, QStringLiteral("9"));
    keyClick(x, Qt::Key_Escape);
    EXPECT_EQ(x->text(), u("5.000"));
    EXPECT_EQ(QApplication::focusWidget(), d->surface());
    QApplication::processEvents();
    EXPECT_EQ(label->Left, 2835) << "the given-up typing is not applied when the box is left";
}

// A refused entry puts back what the box showed before it, also when the message box took the keyboard
// and gave it back to the box as it closed (as a real one does).
TEST_F(DesignWindowTest, ARefusedPositionEntryPutsTheBoxBackAfterItsMessage)
{
    auto label = addLabel(page(), 1134, 1134, 3402, 1701, u("元"));
    frmDesign *d = open();
    frame->show();
    ASSERT_TRUE(testsupport::activateWindow(frame.get()));
    click(d, 2000, 1300);
    struct BoxTakingTheKeyboard : platform::PromptService {
        QWidget *owner = nullptr;
        QStringList shown;
        int show(const platform::PromptRequest &request) override
        {
            shown << request.text;
            QDialog box;
            box.show();
            EXPECT_TRUE(testsupport::activateWindow(&box));
            box.close();
            EXPECT_TRUE(testsupport::activateWindow(owner));
            return platform::vbOK;
        }
    } messages;
    messages.owner = frame.get();
    platform::ScopedPromptService scope(&messages);
    ssActTlb *tools = frame->ssActTlb();
    const struct {
        const char *box, *typed, *message;
    } cases[] = {
        {"IDM_MNUCTRLX", "-5", "入力した値が不正です。適切な値を入力してください"},
        {"IDM_MNUCTRLY", "99", "入力した値が不正です。適切な値を入力してください"},
        {"IDM_MNUCTRLW", "0", "0以上の数値を入力してください。"},
        {"IDM_MNUCTRLH", "1.5.2", "数値を入力してください。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        QLineEdit *box = tools->edit(QString::fromLatin1(c.box));
        const QString before = box->text();
        box->setFocus();
        QApplication::processEvents();
        box->selectAll();
        keyClicks(box, QString::fromUtf8(c.typed));
        messages.shown.clear();
        keyClick(box, Qt::Key_Return);
        ASSERT_EQ(messages.shown, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->text(), before);
        // Left now, the box has nothing to commit: no second message.
        d->surface()->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(messages.shown.size(), 1);
    }
    EXPECT_EQ(label->Left, 1134);
    EXPECT_EQ(label->Top, 1134);
    EXPECT_EQ(label->Width(), 2268);
    EXPECT_EQ(label->Height(), 567);
}

// A zoom typed into the zoom box, with the keyboard where a click on the box puts it, is applied when
// it lies within 75 to 500 (with or without its "%"); any other entry is refused with its message and
// the box shows again the zoom in force, the one last applied from the list or by typing. A fraction
// gives a whole zoom, and the box shows the zoom in force.
TEST_F(DesignWindowTest, AZoomTypedIntoTheZoomBoxIsAppliedOrRefused)
{
    frmDesign *d = open();
    frame->show();
    ASSERT_TRUE(testsupport::activateWindow(frame.get()));
    QComboBox *zoom = frame->ssActTlb()->combo(QStringLiteral("IDM_MNUFMTZOOM"));
    ASSERT_NE(zoom, nullptr);
    const auto typeInto = [&](const QString &typed, int key) {
        zoom->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(QApplication::focusWidget() == zoom || zoom->isAncestorOf(QApplication::focusWidget()));
        zoom->lineEdit()->selectAll();
        keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        keyClicks(QApplication::focusWidget(), typed);
        if (key)
            keyClick(QApplication::focusWidget(), key);
        else
            d->surface()->setFocus(Qt::MouseFocusReason);  // typed and left
        QApplication::processEvents();
    };
    const struct {
        const char *typed;
        int key;              // Return, or 0: the box is left
        const char *shown;    // the box afterwards
        double zoomInForce;
        const char *message;  // nullptr: applied without one
    } cases[] = {
        {"150", Qt::Key_Return, "150%", 1.5, nullptr},
        {"50", Qt::Key_Return, "150%", 1.5, "75 ～ 500%の間で入力してください"},
        {"200%", Qt::Key_Return, "200%", 2.0, nullptr},
        {"74", Qt::Key_Return, "200%", 2.0, "75 ～ 500%の間で入力してください"},
        {"501", 0, "200%", 2.0, "75 ～ 500%の間で入力してください"},
        {"75", 0, "75%", 0.75, nullptr},
        {"500", Qt::Key_Return, "500%", 5.0, nullptr},
        {"1.5.2", Qt::Key_Return, "500%", 5.0, "数値を入力してください。"},
        {"%", Qt::Key_Return, "500%", 5.0, "数値を入力してください。"},
        {"", Qt::Key_Return, "500%", 5.0, "数値を入力してください。"},
        {"1a2b5", Qt::Key_Return, "125%", 1.25, nullptr},  // letters cannot be typed
        {"150.5", Qt::Key_Return, "150%", 1.5, nullptr},   // a whole zoom, and the box shows it
        {"151.5%", 0, "152%", 1.52, nullptr},
        {"74.6", Qt::Key_Return, "152%", 1.52, "75 ～ 500%の間で入力してください"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        prompts.clear();
        if (c.message)
            prompts.answer(platform::vbOK);
        typeInto(QString::fromUtf8(c.typed), c.key);
        EXPECT_EQ(zoom->currentText(), QString::fromUtf8(c.shown));
        EXPECT_DOUBLE_EQ(d->view().msngZoom, c.zoomInForce);
        ASSERT_EQ(prompts.shown().size(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(prompts.shown()[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(prompts.shown()[0].title, u("ズーム"));
        }
    }

    // A zoom picked from the list is the one a refused entry goes back to.
    zoom->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    zoom->setCurrentIndex(zoom->findText(QStringLiteral("200%")));
    emit zoom->textActivated(zoom->currentText());
    EXPECT_DOUBLE_EQ(d->view().msngZoom, 2.0);
    prompts.clear();
    prompts.answer(platform::vbOK);
    zoom->lineEdit()->selectAll();
    keyClicks(QApplication::focusWidget(), QStringLiteral("20"));
    keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(zoom->currentText(), u("200%"));
    EXPECT_DOUBLE_EQ(d->view().msngZoom, 2.0);
}

TEST_F(DesignWindowTest, DuplicateFiveMillimetresThreeTimesMakesAChain)
{
    auto label = addLabel(page(), 1000, 1000, 2000, 1500, u("元"));
    frmDesign *d = open();
    click(d, 1500, 1200);
    frmFukusha dialog(d);
    dialog.txt(0)->setText(QStringLiteral("5"));
    dialog.ApplyOffsetBox(0);
    EXPECT_EQ(dialog.txt(0)->text(), QStringLiteral("5.00"));
    for (int i = 0; i < 3; ++i)
        dialog.cmdAction_Click();
    ASSERT_EQ(page()->Labels->Count(), 4);
    for (int i = 1; i <= 3; ++i) {
        const auto copy = page()->Labels->Item(i + 1);
        // Each copy lands on whole twips.
        EXPECT_NEAR(copy->Left - label->Left, 283.5 * i, 2.0) << i * 5 << " mm";
        EXPECT_EQ(copy->Top, label->Top);
    }
    dialog.txt(1)->setText(QStringLiteral("150"));
    dialog.ApplyOffsetBox(1);
    EXPECT_EQ(dialog.txt(1)->text(), QStringLiteral("90.00"));
}

// The buttons of the tool windows that name no button for Return are pressed with Return once Tab
// has reached them; Return in the duplicate dialog's box applies it and selects what it shows, and
// in a box with no Enter rule of its own it is the dialog's OK, after the box's limits.
TEST_F(DesignWindowTest, ToolWindowButtonsReachedWithTabArePressedWithReturn)
{
    auto label = addLabel(page(), 1000, 1000, 2000, 1500, u("元"));
    frmDesign *d = open();
    click(d, 1500, 1200);

    frmFukusha duplicate(d);
    QLineEdit *x = duplicate.txt(0);
    x->setText(QStringLiteral("5"));
    keyClick(x, Qt::Key_Return);
    EXPECT_EQ(x->text(), QStringLiteral("5.00"));
    EXPECT_EQ(x->selectedText(), QStringLiteral("5.00")) << "the next digits replace the offset";
    keyClick(duplicate.findChild<QPushButton *>(QStringLiteral("cmdAction")), Qt::Key_Return);
    ASSERT_EQ(page()->Labels->Count(), 2) << "実行 pressed with Return";
    keyClick(duplicate.findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::Key_Return);
    EXPECT_EQ(duplicate.result(), QDialog::Rejected);

    frmEasySpr::Dialog table(d);
    keyClick(table.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::Key_Return);
    EXPECT_EQ(table.QDialog::result(), QDialog::Accepted);
    EXPECT_FALSE(table.result().pbCancel);

    // In the scan settings, Return in a box is the dialog's OK, with the box's limit applied first.
    d->heldImage = QImage(20, 10, QImage::Format_RGB32);
    frmRotate scan(d, d);
    scan.show();
    scan.txtMargin(0)->setText(QStringLiteral("150"));
    keyClick(scan.txtMargin(0), Qt::Key_Return);
    EXPECT_EQ(scan.result(), QDialog::Accepted);
    EXPECT_FALSE(scan.pbCancel());
    EXPECT_EQ(scan.txtMargin(0)->text(), QStringLiteral("99.9"));
    EXPECT_EQ(scan.plngMarginX(), 5664);

    // 図を削除 reached with Tab asks its own question; Return must not press the dialog's OK instead.
    frmPictureProperty background(d);
    background.show();
    prompts.answer(platform::vbCancel);
    keyClick(background.findChild<QPushButton *>(QStringLiteral("cmdDelete")), Qt::Key_Return);
    ASSERT_FALSE(prompts.shown().isEmpty());
    EXPECT_EQ(prompts.shown().last().text, u("現在の図を、背景から削除します。よろしいですか？"));
    EXPECT_NE(background.result(), QDialog::Accepted);

    frmMoveBar bar(d);
    const int top = page()->Labels->Item(2)->Top;
    keyClick(bar.imgMove(1), Qt::Key_Return);
    EXPECT_GT(page()->Labels->Item(2)->Top, top) << "the down arrow pressed with Return";
    EXPECT_EQ(label->Top, 1000) << "only the selection moves";
}

TEST_F(DesignWindowTest, BackgroundSettingsHoldTheirLimits)
{
    frmDesign *d = open();
    frmPictureProperty dialog(d);
    struct Case {
        QLineEdit *box;
        const char *typed;
        const char *shown;
    };
    for (const Case &k : {Case{dialog.txtMargin(0), "-150", "-99.9"}, Case{dialog.txtMargin(1), "150", "99.9"},
                          Case{dialog.txtZoom(), "0", "1.0"}, Case{dialog.txtZoom(), "300", "200.0"}}) {
        k.box->setText(QString::fromLatin1(k.typed));
        if (k.box == dialog.txtZoom())
            dialog.txtZoom_LostFocus();
        else
            dialog.txtMargin_LostFocus(k.box == dialog.txtMargin(0) ? 0 : 1);
        EXPECT_EQ(k.box->text(), QString::fromLatin1(k.shown)) << k.typed;
    }
    dialog.txtZoom()->setText(QStringLiteral("50"));
    dialog.txtMargin(0)->setText(QStringLiteral("-99.9"));
    dialog.cmdOK_Click();
    EXPECT_FLOAT_EQ(page()->PicFileZoom, 50);
    EXPECT_EQ(page()->PicFileOffX, -5664);

    frmPictureProperty again(d);
    prompts.answer(platform::vbOK);
    again.cmdDelete_Click();
    EXPECT_FLOAT_EQ(page()->PicFileZoom, 100);
    EXPECT_EQ(page()->PicFileOffX, 0);
}

// Boxes without a key filter of their own still take a paste as one value: the scan's zoom and
// margins a number, the easy table's first reference a cell's; wide digits and letters are read
// narrow. A label's text keeps, typed or pasted, only what the layout file holds, characters and
// length: its start up to a character the file cannot hold (an invisible one too), a wave dash and
// near twins of what the file holds as the file's own.
TEST_F(DesignWindowTest, APasteIsOneNumberOrReferenceAndALabelKeepsWhatItsFileHolds)
{
    auto label = addLabel(page(), 1000, 1000, 3000, 1500, u("元"));
    frmDesign *d = open();
    d->setMbLabelEdit(true);
    QPlainTextEdit *box = d->txtLabelEdit();
    click(d, 1500, 1200);
    click(d, 1500, 1200);
    ASSERT_TRUE(box->isVisible());
    // A run of letters longer than a String of the file holds is cut where it ends (32,767 characters
    // of any kind fit in its 65,535 bytes), before the box lays it out.
    box->selectAll();
    platform::pasteText(box, QString(40000, u'a'));
    EXPECT_EQ(label->Text, QString(32767, u'a'));
    box->selectAll();
    platform::pasteText(box, u("元"));
    box->selectAll();
    platform::pasteText(box, u("𠮷野家"));
    EXPECT_EQ(box->toPlainText(), u("元"));
    platform::pasteText(box, u("野家本店\u301C𠮷店"));
    EXPECT_EQ(box->toPlainText(), u("野家本店\uFF5E"));
    box->selectAll();
    platform::pasteText(box, u("野家\u200B本店"));
    EXPECT_EQ(box->toPlainText(), u("野家"));
    box->selectAll();
    platform::pasteText(box, u("野家本店\u301C𠮷店"));
    keyClick(box, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(label->Text, u("野家本店\uFF5E"));
    // Near twins of characters the file holds, pasted or typed (an en dash and a no-break space of a
    // web page, the yen key, an overline), go in as those: the file's hyphen, blank, 5C and 7E.
    click(d, 1500, 1200);
    click(d, 1500, 1200);
    ASSERT_TRUE(box->isVisible());
    box->selectAll();
    platform::pasteText(box, u("営業9:00\u201317:00\u00A0休"));
    for (const QChar c : u("\u00A5\u203E\u2011"))
        keyClick(box, Qt::Key_unknown, Qt::NoModifier, QString(c));
    keyClick(box, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(label->Text, u("営業9:00-17:00 休\\~-"));

    d->heldImage = QImage(20, 10, QImage::Format_RGB32);
    frmRotate scan(d, d);
    frmEasySpr::Dialog table(d);
    struct Case {
        QLineEdit *box;
        const char *pasted;
        const char *shown;  // nullptr: as it was
    } const cases[] = {
        {scan.txtZoom(), "150%", nullptr},        {scan.txtZoom(), "１５０", "150"},
        {scan.txtMargin(0), "5mm", nullptr},      {scan.txtMargin(0), "－５.５", "-5.5"},
        {table.txtSansho(), "A1 (左上)", nullptr}, {table.txtSansho(), "Ｂ２Ｐ３", "B2P3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pasted);
        const QString before = c.box->text();
        c.box->selectAll();
        platform::pasteText(c.box, QString::fromUtf8(c.pasted));
        EXPECT_EQ(c.box->text(), c.shown ? QString::fromUtf8(c.shown) : before);
    }
}

// The paste of a box's own menu goes over what the box has selected, as the paste key's does: the
// menu lent the keyboard does not leave the box, so its rule of leaving neither runs early (moving the
// object to what was typed before and dropping the selection, the paste then added to its end) nor
// keeps what the paste brought from being applied when the box is left. In the label being typed
// in place the menu's paste goes into the label, which stays open.
TEST_F(DesignWindowTest, ABoxsOwnMenuPastesOverItsSelectionAndLeavesTheBoxWhereItIs)
{
    auto label = addLabel(page(), 1134, 1134, 3402, 1701, u("元"));
    frmDesign *d = open();
    click(d, 2000, 1300);
    ASSERT_TRUE(testsupport::activateWindow(frame.get()));
    QLineEdit *x = frame->ssActTlb()->edit(QStringLiteral("IDM_MNUCTRLX"));
    ASSERT_NE(x, nullptr);
    x->setFocus(Qt::TabFocusReason);
    keyClick(x, Qt::Key_5, Qt::NoModifier, u("5"));
    x->selectAll();
    QGuiApplication::clipboard()->setText(u("3"));
    windowinput::pasteFromMenu(x);
    EXPECT_EQ(x->text(), u("3"));
    EXPECT_EQ(label->Left, 1134) << "the typed 5 was not applied by opening the menu";
    d->surface()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(label->Left, 1701) << "the pasted 3 cm is applied when the box is left";

    frmFukusha duplicate(d);
    d->heldImage = QImage(20, 10, QImage::Format_RGB32);
    frmRotate scan(d, d);
    frmPictureProperty background(d);
    for (QWidget *dialog : std::initializer_list<QWidget *>{&duplicate, &scan, &background}) {
        dialog->show();
        ASSERT_TRUE(testsupport::activateWindow(dialog));
        for (QLineEdit *box : dialog->findChildren<QLineEdit *>()) {
            if (!box->isEnabled())
                continue;
            SCOPED_TRACE(box->objectName().toStdString());
            box->setFocus(Qt::TabFocusReason);
            box->selectAll();
            QGuiApplication::clipboard()->setText(u("7"));
            windowinput::pasteFromMenu(box);
            EXPECT_EQ(box->text(), u("7"));
        }
        dialog->hide();
    }

    d->setMbLabelEdit(true);
    QPlainTextEdit *text = d->txtLabelEdit();
    click(d, 2000, 1300);
    click(d, 2000, 1300);
    ASSERT_TRUE(text->isVisible());
    text->selectAll();
    QGuiApplication::clipboard()->setText(u("貼付"));
    windowinput::pasteFromMenu(text->viewport());
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(label->Text, u("貼付"));
}

TEST_F(DesignWindowTest, AScanIsSavedUnderTheNextFreeNumberAndFittedToThePaper)
{
    for (int n : {1, 2})
        writeFile(platform::programFolder::file(u("スキャン画像%1.bmp").arg(n)), "old");
    platform::ScriptedScanner scanner;
    platform::ScopedScanner scope(&scanner);
    QImage scan(200, 100, QImage::Format_RGB32);
    scan.fill(Qt::white);
    scanner.result(scan);
    frmDesign *d = open();
    d->ViewZoom(200);
    modals.script([](QDialog &dialog) {
        auto &rotate = static_cast<frmRotate &>(dialog);
        rotate.rotate(90);
        rotate.rotate(180);
        EXPECT_EQ(rotate.totalRotation(), 270);
        rotate.cmdOK_Click();
        return int(QDialog::Accepted);
    });
    d->mnuFileAquire_Click();
    const QString third = platform::programFolder::file(u("スキャン画像3.bmp"));
    ASSERT_TRUE(QFile::exists(third));
    EXPECT_EQ(page()->PicFilePath, third);
    EXPECT_EQ(QImage(third).size(), QSize(100, 200)) << "turned by 270 degrees";
    // Fitted by the picture's own size to the paper, whatever the view's zoom.
    const QSizeF natural = DrawTarget::naturalTwips(QImage(third));
    EXPECT_NEAR(page()->PicFileZoom,
                100.0 * std::min(sheet->SIZE->cx / natural.width(), sheet->SIZE->cy / natural.height()), 0.01);
}

TEST_F(DesignWindowTest, FailedScansChangeNothing)
{
    platform::ScriptedScanner scanner;
    platform::ScopedScanner scope(&scanner);
    scanner.failure();
    page()->PicFilePath = u("背景.bmp");
    frmDesign *d = open();
    prompts.answer(platform::vbOK);
    d->mnuFileAquire_Click();
    ASSERT_FALSE(prompts.shown().isEmpty());
    EXPECT_EQ(prompts.shown().last().text, u("スキャナーが見つかりません"));
    EXPECT_EQ(page()->PicFilePath, u("背景.bmp"));
    EXPECT_FALSE(QFile::exists(platform::programFolder::file(u("スキャン画像1.bmp"))));
    EXPECT_FALSE(gDesignChanged);
}

TEST_F(DesignWindowTest, TheColourToolDropsDownItsToolbar)
{
    open();
    QToolBar *colours = frame->findChild<QToolBar *>(u("色設定ツールバー"));
    ASSERT_NE(colours, nullptr);
    EXPECT_FALSE(colours->isVisibleTo(frame.get()));
    QToolBar *fonts = frame->ssActTlb()->toolbar(u("フォント"));
    auto *button = qobject_cast<QToolButton *>(fonts->widgetForAction(frame->ssActTlb()->action(QStringLiteral("IDM_COLOR"))));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->menu(), nullptr);
    emit button->menu()->aboutToShow();
    EXPECT_TRUE(colours->isVisibleTo(frame.get()));
}

TEST_F(DesignWindowTest, AnEasyTableIsDrawnFromTheDraggedBand)
{
    frmDesign *d = open();
    gDesigner().gEasyTableMode = true;
    modals.script([](QDialog &dialog) {
        auto &easy = static_cast<frmEasySpr::Dialog &>(dialog);
        easy.txt(0)->setText(QStringLiteral("2"));
        easy.txt(1)->setText(QStringLiteral("3"));
        easy.cmdOK_Click();
        return int(QDialog::Accepted);
    });
    mouse(d, QEvent::MouseButtonPress, 1000, 1000);
    mouse(d, QEvent::MouseMove, 7000, 3000);
    mouse(d, QEvent::MouseButtonRelease, 7000, 3000);
    EXPECT_EQ(page()->Lines->Count(), 4 + 1 + 2);
    EXPECT_EQ(page()->Datas->Count(), 6);
    EXPECT_FALSE(gDesigner().gEasyTableMode);
    EXPECT_EQ(gDesigner().gInsertTool, 0);
}

TEST_F(DesignWindowTest, TheDesignCursorsAreWrittenToTheProgramFolderAndRead)
{
    ASSERT_TRUE(designCursors::ensureFiles());
    for (const QString &path : {designCursors::moveLockPath(), designCursors::moveCopyPath()}) {
        EXPECT_TRUE(path.contains(QStringLiteral("Graphics/Cursors/")));
        const QImage image(path);
        EXPECT_EQ(image.size(), QSize(32, 32)) << path.toStdString();
    }
}

TEST_F(DesignWindowTest, UndoAcrossAnAddedPageLeavesTheLastPageLive)
{
    sheet->ShType = 1;
    sheet->MaxPage = 3;
    sheet->DPages->Add(0);
    auto last = sheet->DPages->Add(0);
    auto label = addLabel(last, 2000, 2000, 4000, 2500, u("三"));
    frmDesign *d = open();
    d->ChangePage(3);
    ASSERT_EQ(d->pageStatusText(), u("3ページ/3ページ"));

    // Nudge the label (a snapshot of three pages), add a page, go to it, undo.
    click(d, 3000, 2200);
    keyClick(d->surface(), Qt::Key_Right);
    ASSERT_GT(label->Left, 2000);
    d->AddPage();
    d->ChangePage(3);
    ASSERT_EQ(d->pageStatusText(), u("4ページ/4ページ"));
    d->fncUndo();
    EXPECT_EQ(d->pageStatusText(), u("3ページ/3ページ"));

    // The page shown answers the mouse and the select-all command at once.
    const auto restored = sheet->DPages->Item(3)->Labels->Item(1);
    ASSERT_EQ(restored->Left, 2000);
    click(d, 3000, 2200);
    EXPECT_EQ(d->view().selectedCount(), 1);
    EXPECT_TRUE(restored->Selected);
    click(d, 8000, 12000);
    EXPECT_EQ(d->view().selectedCount(), 0);
    d->SelectAll();
    EXPECT_EQ(d->view().selectedCount(), 1);
    EXPECT_TRUE(restored->Selected);
}

// After an undo the position boxes and the property window show the restored object, selected
// again as it was when the snapshot was taken; an undone paste leaves no values of the copy behind.
TEST_F(DesignWindowTest, AfterUndoTheToolbarShowsTheRestoredObject)
{
    auto label = addLabel(page(), 1134, 1134, 3402, 1701, u("元"));
    frmDesign *d = open();
    ssActTlb *tools = frame->ssActTlb();
    gDesigner().gLockControl = false;
    mdlControlform::ShowPropertyWindow();
    auto *property = qobject_cast<frmProperty *>(mdlControlform::gPropertyForm.data());
    ASSERT_NE(property, nullptr);
    auto box = [&](const char *id) { return tools->edit(QString::fromLatin1(id))->text(); };
    auto row = [&](const char *key) {
        const int r = property->rowOf(QString::fromLatin1(key));
        return r < 0 ? QString() : property->faProperty()->textMatrix(r, 2);
    };

    // Whether the edit starts from the selected label, and whether the boxes show what it did.
    struct Edit {
        const char *name;
        bool selectFirst;
        bool showsEdit;
        std::function<void()> run;
    };
    const Edit edits[] = {
        {"arrow key", true, true, [&] { keyClick(d->surface(), Qt::Key_Right); }},
        {"drag", true, true,
         [&] {
             mouse(d, QEvent::MouseButtonPress, 2000, 1300);
             mouse(d, QEvent::MouseMove, 4000, 2300, Qt::LeftButton);
             mouse(d, QEvent::MouseButtonRelease, 4000, 2300);
         }},
        {"paste", false, false,
         [&] {
             click(d, 2000, 1300);
             d->fncCopy();
             click(d, 6000, 6000);
             d->fncPaste();
         }},
    };
    for (const Edit &edit : edits) {
        click(d, 8000, 12000);
        if (edit.selectFirst)
            click(d, 2000, 1300);
        edit.run();
        ASSERT_TRUE(tools->isEnabled(QStringLiteral("IDM_MNUEDITUNDO"))) << edit.name;
        if (edit.showsEdit) {
            ASSERT_NE(box("IDM_MNUCTRLX"), u("2.000")) << edit.name << ": the boxes show the move";
        }

        d->fncUndo();
        ASSERT_EQ(page()->Labels->Count(), 1) << edit.name;
        const auto restored = page()->Labels->Item(1);
        EXPECT_EQ(restored->Left, 1134) << edit.name;
        if (edit.selectFirst) {
            EXPECT_TRUE(restored->Selected) << edit.name;
            EXPECT_TRUE(designObject::same(gDesigner().gSelSource, restored)) << edit.name;
            EXPECT_TRUE(tools->isEnabled(QStringLiteral("IDM_MNUCTRLX"))) << edit.name;
            EXPECT_EQ(box("IDM_MNUCTRLX"), u("2.000")) << edit.name;
            EXPECT_EQ(box("IDM_MNUCTRLY"), u("2.000")) << edit.name;
            EXPECT_EQ(box("IDM_MNUCTRLW"), u("4.000")) << edit.name;
            EXPECT_EQ(row("ID0103"), u("2.000")) << edit.name;
        } else {
            EXPECT_FALSE(restored->Selected) << edit.name;
            EXPECT_FALSE(tools->isEnabled(QStringLiteral("IDM_MNUCTRLX"))) << edit.name;
            EXPECT_TRUE(box("IDM_MNUCTRLX").isEmpty()) << edit.name;
            EXPECT_EQ(property->windowTitle(), u("シートのプロパティ")) << edit.name;
        }
    }
}

TEST_F(DesignWindowTest, ThePopupEndsWithTheEasyTable)
{
    ssActTlb *tools = frame->ssActTlb();
    const QList<QAction *> popup = tools->menu(QStringLiteral("IDM_MNUPOPUP1"))->actions();
    ASSERT_GE(popup.size(), 2);
    EXPECT_EQ(popup.at(popup.size() - 2)->objectName(), QStringLiteral("IDM_MNUVIEWPRO"));
    EXPECT_EQ(popup.last()->objectName(), QStringLiteral("IDM_MNUFMTEASYSPR"));
    EXPECT_EQ(popup.last()->text(), u("表簡易作成(&S)..."));
}

TEST_F(DesignWindowTest, TheArmedInsertToolIsShownPressed)
{
    addLabel(page(), 1000, 1000, 3000, 1500, u("元"));
    gDesignSheets().Add(nullptr, 0, u("二枚目"), u("二枚目"));
    gAppOptions.EasySprflg = false;
    ssActTlb *tools = frame->ssActTlb();
    const QToolBar *bar = tools->toolbar(u("コントロール"));
    ASSERT_NE(bar, nullptr);
    // The pressed tools, as the menu and the toolbar show them.
    auto pressed = [&] {
        QStringList ids;
        for (int n = 0; n <= 8; ++n) {
            const QString id = QStringLiteral("IDM_MNUINSCTRL%1").arg(n);
            const auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(tools->action(id)));
            if (tools->action(id)->isChecked() || (button && button->isChecked()))
                ids << id + (button && button->isChecked() == tools->action(id)->isChecked() ? "" : " (out of step)");
        }
        return ids.join(u' ');
    };
    auto arm = [&](int n) { tools->action(QStringLiteral("IDM_MNUINSCTRL%1").arg(n))->trigger(); };

    frmDesign *d = open();
    EXPECT_EQ(pressed(), u("IDM_MNUINSCTRL0"));
    arm(3);
    EXPECT_EQ(pressed(), u("IDM_MNUINSCTRL3"));
    EXPECT_EQ(gDesigner().gInsertTool, 3);
    arm(3);
    EXPECT_EQ(pressed(), u("IDM_MNUINSCTRL3")) << "a second click keeps the tool armed";

    // A press on an object puts the pointer back.
    click(d, 2000, 1200);
    EXPECT_EQ(gDesigner().gInsertTool, 0);
    EXPECT_EQ(pressed(), u("IDM_MNUINSCTRL0"));

    // So does a newly opened window, and the easy table.
    arm(5);
    open(u("二枚目"));
    EXPECT_EQ(pressed(), u("IDM_MNUINSCTRL0"));
    arm(4);
    tools->action(QStringLiteral("IDM_MNUFMTEASYSPR"))->trigger();
    EXPECT_EQ(pressed(), u("IDM_MNUINSCTRL0"));
    gDesigner().gEasyTableMode = false;
}

// The font box names the selected object's face, also one the screen lacks (a Windows face the
// layout keeps). A click fills the toggles too; a band and select all leave them as they are.
TEST_F(DesignWindowTest, TheFontToolsShowTheReferenceFontAndOnlyAClickSetsTheToggles)
{
    ssActTlb *tools = frame->ssActTlb();
    QComboBox *names = tools->combo(QStringLiteral("IDM_FONT"));
    QComboBox *sizes = tools->combo(QStringLiteral("IDM_FONTSIZE"));
    ASSERT_GE(names->count(), 3);
    const QString listed = names->itemText(names->currentIndex() == 0 ? 1 : 0);
    const QString missing = u("ＭＳ ゴシック");
    ASSERT_LT(names->findText(missing), 0) << "the screen offers no such face here";
    auto first = addLabel(page(), 1000, 1000, 3000, 1500, u("一"));
    auto second = addLabel(page(), 1000, 4000, 3000, 4500, u("二"));
    frmDesign *d = open();
    const char *toggles[] = {"IDM_BOLD", "IDM_ITALIC", "IDM_UNDERLINE"};

    struct Way {
        const char *name;
        std::function<void()> select;
        bool setsToggles;
    };
    const Way ways[] = {
        {"band",
         [&] {
             mouse(d, QEvent::MouseButtonPress, 500, 500);
             mouse(d, QEvent::MouseMove, 3500, 2000);
             mouse(d, QEvent::MouseButtonRelease, 3500, 2000);
         },
         false},
        {"select all", [&] { d->SelectAll(); }, false},
        {"click", [&] { click(d, 2000, 1200); }, true},
    };
    for (const QString &face : {listed, missing}) {
        for (const auto &label : {first, second}) {
            label->Font->Name = face;
            label->Font->SIZE = 9;
            label->Font->Bold = label->Font->Italic = label->Font->Underline = false;
        }
        for (const Way &way : ways) {
            const std::string what = std::string(way.name) + " " + face.toStdString();
            click(d, 8000, 12000);
            // The boxes show another font, every toggle pressed.
            sizes->setEditText(QStringLiteral("14"));
            names->setCurrentIndex(names->findText(listed) == 2 ? 1 : 2);
            ASSERT_NE(names->currentText(), face);
            for (const char *t : toggles)
                tools->setState(QString::fromLatin1(t), 1);
            gDesignChanged = false;

            way.select();
            ASSERT_TRUE(first->Selected) << what;
            EXPECT_EQ(sizes->currentText(), QStringLiteral("9")) << what;
            EXPECT_EQ(names->currentText(), face) << what;
            for (const char *t : toggles)
                EXPECT_EQ(tools->state(QString::fromLatin1(t)), way.setsToggles ? 0 : 1) << what << " " << t;
            EXPECT_FALSE(gDesignChanged) << what << ": showing the font changes no object";
            EXPECT_EQ(first->Font->Name, face) << what;
            EXPECT_FALSE(first->Font->Bold) << what;
        }
    }
}

TEST_F(DesignWindowTest, ClosingTheLastDesignWindowClearsThePositionBoxes)
{
    auto line = page()->Lines->Add(0);
    line->Pos1->X = 1134, line->Pos1->Y = 567, line->Pos2->X = 2268, line->Pos2->Y = 567;
    gDesignSheets().Add(nullptr, 0, u("二枚目"), u("二枚目"));
    ssActTlb *tools = frame->ssActTlb();
    frmDesign *other = open(u("二枚目"));
    frmDesign *d = open();
    click(d, 1700, 567);
    ASSERT_EQ(tools->caption(QStringLiteral("IDM_MNUCTRLX")), QStringLiteral("X1(cm)"));
    ASSERT_FALSE(tools->edit(QStringLiteral("IDM_MNUCTRLW"))->text().isEmpty());

    d->parentWidget()->close();
    QApplication::processEvents();
    EXPECT_EQ(tools->caption(QStringLiteral("IDM_MNUCTRLX")), QStringLiteral("X1(cm)"))
        << "another design window is still open";

    other->parentWidget()->close();
    QApplication::processEvents();
    const char *boxes[][2] = {{"IDM_MNUCTRLX", "Ｘ(cm)"}, {"IDM_MNUCTRLY", "Ｙ(cm)"}, {"IDM_MNUCTRLW", "幅(cm)"},
                              {"IDM_MNUCTRLH", "高さ(cm)"}};
    for (const auto &[id, caption] : boxes) {
        EXPECT_EQ(tools->caption(QString::fromLatin1(id)), u(caption)) << id;
        EXPECT_TRUE(tools->edit(QString::fromLatin1(id))->text().isEmpty()) << id;
    }
    EXPECT_TRUE(designObject::isNone(gDesigner().gSelSource));
}

TEST_F(DesignWindowTest, EditingKeysReachTheDesignWindowButNotATextBoxBeingEdited)
{
    ssActTlb *tools = frame->ssActTlb();
    // The keys stand beside their commands in the Edit menu.
    const QList<QAction *> editMenu = tools->menu(QStringLiteral("IDM_MNUEDIT"))->actions();
    const std::pair<const char *, QKeySequence> keys[] = {
        {"IDM_MNUEDITUNDO", QKeySequence(Qt::CTRL | Qt::Key_Z)}, {"IDM_MNUEDITCUT", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"IDM_MNUEDITCOPY", QKeySequence(Qt::CTRL | Qt::Key_C)}, {"IDM_MNUEDITPASTE", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"IDM_MNUEDITALL", QKeySequence(Qt::CTRL | Qt::Key_A)},  {"IDM_MNUEDITDEL", QKeySequence(Qt::Key_Delete)},
    };
    for (const auto &[id, key] : keys) {
        QAction *command = tools->action(QString::fromLatin1(id));
        EXPECT_TRUE(editMenu.contains(command)) << id;
        EXPECT_EQ(command->shortcut(), key) << id;
    }

    addLabel(page(), 1000, 1000, 3000, 1500, u("元"));
    frmDesign *d = open();
    frame->show();
    QApplication::setActiveWindow(frame.get());
    d->surface()->setFocus();
    QApplication::processEvents();
    auto deferred = [&] {
        ASSERT_TRUE(frame->TimerEdit()->isActive());
        frame->TimerEdit()->stop();
        frame->TimerEdit_Timer();
    };
    auto labels = [&] { return page()->Labels->Count(); };
    auto left = [&] { return page()->Labels->Item(1)->Left; };

    click(d, 2000, 1200);
    keyClick(d->surface(), Qt::Key_Right);
    ASSERT_NE(left(), 1000);
    keyClick(d->surface(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(left(), 1000);
    EXPECT_FALSE(tools->isEnabled(QStringLiteral("IDM_MNUEDITUNDO")));

    // Ctrl+A, Ctrl+C, Ctrl+V and Delete.
    click(d, 8000, 12000);
    keyClick(d->surface(), Qt::Key_A, Qt::ControlModifier);
    deferred();
    EXPECT_EQ(d->view().selectedCount(), 1);
    keyClick(d->surface(), Qt::Key_C, Qt::ControlModifier);
    deferred();
    click(d, 5000, 5000);
    keyClick(d->surface(), Qt::Key_V, Qt::ControlModifier);
    deferred();
    EXPECT_EQ(labels(), 2);
    keyClick(d->surface(), Qt::Key_Delete);
    EXPECT_EQ(labels(), 1) << "the pasted copy goes, once";
    keyClick(d->surface(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(frame->TimerEdit()->isActive()) << "nothing selected: cut is disabled";

    // Ctrl+Z in the X box undoes the typing there, not the move.
    click(d, 2000, 1200);
    keyClick(d->surface(), Qt::Key_Right);
    const int moved = left();
    ASSERT_NE(moved, 1000);
    QLineEdit *x = tools->edit(QStringLiteral("IDM_MNUCTRLX"));
    const QString shown = x->text();
    x->setFocus();
    x->end(false);
    keyClicks(x, QStringLiteral("9"));
    ASSERT_EQ(x->text(), shown + QStringLiteral("9"));
    keyClick(x, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(x->text(), shown);
    EXPECT_EQ(left(), moved);
    EXPECT_TRUE(tools->isEnabled(QStringLiteral("IDM_MNUEDITUNDO")));
}

// A background file that shows no picture is refused with the message; the page keeps the
// background it had and the layout is unchanged.
TEST_F(DesignWindowTest, ABackgroundThatShowsNoPictureIsRefusedAndTheOldOneKept)
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(folder + QStringLiteral("/a.bmp"), "BMP"));
    frmDesign *d = open();
    d->setBackPicture(folder + QStringLiteral("/a.bmp"));
    gDesignChanged = false;
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // An SVG drawing named as a bitmap is no picture, and the file it draws is not read.
    const QByteArray svg = testsupport::svgOfFile(folder + QStringLiteral("/a.bmp"));
    for (const Case &k : {Case{"huge.wmf", testsupport::wmfWithHugeRecord()}, Case{"text.bmp", "no picture at all"},
                          Case{"frame.emf", testsupport::simpleEmf().left(88)}, Case{"drawing.bmp", svg},
                          Case{"drawing.jpg", testsupport::gzipped(svg)}}) {
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(k.name);
        writeFile(path, k.bytes);
        prompts.answer(platform::vbOK);
        d->setBackPicture(path);
        ASSERT_FALSE(prompts.shown().isEmpty()) << k.name;
        EXPECT_EQ(prompts.shown().last().text, platform::pictures::unreadableMessage(path));
        EXPECT_EQ(page()->PicFilePath, folder + QStringLiteral("/a.bmp")) << k.name;
        EXPECT_FALSE(gDesignChanged) << k.name;
    }
}

namespace {

// Runs the event loop until a background picture has come out.
void waitForPicture()
{
    QEventLoop loop;
    QObject::connect(&platform::pictures::pictureNotifier(), &platform::pictures::PictureNotifier::arrived, &loop,
                     &QEventLoop::quit);
    loop.exec();
}

}  // namespace

// A layout's metafile background converts beside the design window: opening and painting the page
// do not wait for it, and it is drawn once it has come.
TEST_F(DesignWindowTest, AMetafileBackgroundComesWithoutHoldingUpTheWindow)
{
    if (!platform::pictures::metafilesSupported(platform::pictures::Kind::Wmf))
        GTEST_SKIP() << "this build has no WMF library";
    testsupport::StandInConverters standIn;
    const QString path = standIn.write(QStringLiteral("back.wmf"), testsupport::placeableWmf(2880, 2880, 1440));
    // The drawing waits until the test lets it go.
    const QString feed = standIn.useHeldDrawing();
    page()->PicFilePath = path;
    frmDesign *d = open();
    d->resize(600, 500);
    QImage shot = d->surface()->grab(QRect(0, 0, 200, 200)).toImage();
    EXPECT_GT(qGreen(shot.pixel(96, 96)), 150) << "drawn without the picture meanwhile";
    {
        QFile in(feed);
        ASSERT_TRUE(in.open(QIODevice::WriteOnly));
        in.write("go");
    }
    waitForPicture();
    shot = d->surface()->grab(QRect(0, 0, 200, 200)).toImage();
    EXPECT_GT(qRed(shot.pixel(96, 96)), 150);
    EXPECT_LT(qGreen(shot.pixel(96, 96)), 120);
}

// A layout's background that cannot be read is converted once and reported once, however often the
// page is drawn; the layout keeps it.
TEST_F(DesignWindowTest, AnUnreadableStoredBackgroundIsReportedOnce)
{
    if (!platform::pictures::metafilesSupported(platform::pictures::Kind::Wmf))
        GTEST_SKIP() << "this build has no WMF library";
    testsupport::StandInConverters standIn;
    standIn.useFailingConverter();
    const QString path = standIn.write(QStringLiteral("back.wmf"), testsupport::placeableWmf(2880, 2880, 1440));
    page()->PicFilePath = path;
    const QByteArray before = layoutBytes();
    frmDesign *d = open();
    d->resize(600, 500);
    d->surface()->grab();
    waitForPicture();
    prompts.answer(platform::vbOK);
    for (int i = 0; i < 3; ++i) {
        d->Refresh();
        d->surface()->grab();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown().first().text, platform::pictures::unreadableMessage(path));
    EXPECT_EQ(standIn.runs(), 1);
    EXPECT_EQ(layoutBytes(), before);
}

// A scan whose file cannot be written says so, and the page keeps its background.
TEST_F(DesignWindowTest, AScanThatCannotBeSavedSaysSo)
{
    platform::ScriptedScanner scanner;
    platform::ScopedScanner scope(&scanner);
    QImage scan(200, 100, QImage::Format_RGB32);
    scan.fill(Qt::white);
    scanner.result(scan);
    page()->PicFilePath = u("背景.bmp");
    frmDesign *d = open();
    // The program folder lies under a plain file: nothing can be written there.
    const QString blocker = testsupport::TestEnvironment::freshFolder() + QStringLiteral("/plain");
    writeFile(blocker, "a file, not a folder");
    platform::programFolder::setOverride(blocker + QStringLiteral("/program"));
    modals.script([](QDialog &dialog) {
        static_cast<frmRotate &>(dialog).cmdOK_Click();
        return int(QDialog::Accepted);
    });
    prompts.answer(platform::vbOK);
    d->mnuFileAquire_Click();
    platform::programFolder::setOverride(testsupport::TestEnvironment::programFolder());
    ASSERT_FALSE(prompts.shown().isEmpty());
    EXPECT_TRUE(prompts.shown().last().text.startsWith(mdlBackPicture::ScanNotSavedMessage())) << prompts.shown().last().text.toStdString();
    EXPECT_EQ(page()->PicFilePath, u("背景.bmp"));
    EXPECT_FALSE(gDesignChanged);
}
