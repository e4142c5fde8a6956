// The property window: its edit cycle over the grid, the read-only rows, its place on the screen and
// the picture row's file and scan.
#include "designer/DesignWindowFixture.h"
#include "designer/frmProperty.h"
#include "designer/frmRotate.h"
#include "entry/application/WindowInput.h"
#include "layout/StdPicture.h"
#include "platform/picture/PictureLoader.h"
#include "platform/widgets/grid/FlexGrid.h"
#include "support/MetafileFixtures.h"
#include "support/TestEnvironment.h"
#include "support/AltChords.h"
#include "support/WindowActivation.h"
#include "shell/ssActTlb.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <functional>

using namespace designertest;

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

// Clicks the value cell of a row as the user does.
void clickValue(frmProperty *w, int row)
{
    platform::FlexGrid *grid = w->faProperty();
    const QRect cell = grid->cellRect(row, 2);
    DesignWindowTest::mouseClick(grid->viewport(), cell.center());
}

}  // namespace

TEST_F(DesignWindowTest, PropertyRowsEditOnASecondClickAndReadOnlyRowsSaySo)
{
    open();
    frmProperty *w = propertyWindow();
    ASSERT_NE(w, nullptr);
    w->resize(300, 500);
    EXPECT_EQ(w->windowTitle(), u("シートのプロパティ"));
    const int name = w->rowOf(QStringLiteral("ID0001"));
    ASSERT_GE(name, 0);
    clickValue(w, name);
    EXPECT_TRUE(prompts.shown().isEmpty()) << "a first click only selects";
    prompts.answer(platform::vbOK);
    clickValue(w, name);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown().first().text, u("このプロパティは参照専用です。"));
    EXPECT_FALSE(w->faProperty()->isEditing());

    // A margin out of range is refused and its editor stays open; a good one is written.
    const int margin = w->rowOf(QStringLiteral("ID0008"));
    clickValue(w, margin);
    clickValue(w, margin);
    ASSERT_TRUE(w->faProperty()->isEditing());
    w->faProperty()->setEditText(QStringLiteral("9.01"));
    prompts.answer(platform::vbOK);
    EXPECT_FALSE(w->faProperty()->commitEdit());
    EXPECT_EQ(prompts.shown().last().text, u("-9～9cmの間で入力してください"));
    EXPECT_TRUE(w->faProperty()->isEditing());
    w->faProperty()->setEditText(QStringLiteral("1"));
    EXPECT_TRUE(w->faProperty()->commitEdit());
    EXPECT_FLOAT_EQ(sheet->Margin->X, 567);
    EXPECT_TRUE(gDesignChanged);
}

namespace {

// The main frame's workspace (below its menu bar and toolbars) on the screen.
QRect workspaceOf(const MDIMain &frame)
{
    const QWidget *area = frame.mdiArea();
    return QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
}

}  // namespace

// The first opening: a window with a frame of its own, beside the design window, inside the screen
// and below the menu bar and toolbars.
TEST_F(DesignWindowTest, PropertyWindowFirstOpensFramedBesideTheDesignWindowBelowTheMenus)
{
    frmDesign *d = open();
    frmProperty *w = propertyWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isWindow());
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowTitleHint));
    const QRect outer = w->frameGeometry();
    EXPECT_NE(outer, w->geometry()) << "the window has a frame";
    EXPECT_TRUE(w->screen()->availableGeometry().contains(outer));
    const QRect workspace = workspaceOf(*frame);
    EXPECT_GE(outer.top(), workspace.top()) << "off the menu bar and the toolbars";
    EXPECT_TRUE(workspace.contains(outer));
    const QRect design(d->mapToGlobal(QPoint(0, 0)), d->size());
    EXPECT_TRUE(design.contains(outer.topRight())) << "at the design window's right edge";

    // The rule itself: right of the design window where there is room, over its right edge where
    // there is none, and always inside the workspace and the screen.
    const QRect screen(0, 0, 1366, 768), space(0, 80, 1366, 660);
    struct Case {
        const char *name;
        QRect design, workspace, screen;
        QRect expected;
        QList<QRect> taken = {};  // tool windows already open
    };
    const Case cases[] = {
        {"design window filling the workspace", space, space, screen, QRect(1016, 80, 350, 480)},
        {"room at its right", QRect(0, 80, 900, 660), space, screen, QRect(900, 80, 350, 480)},
        {"room at its left only", QRect(500, 100, 866, 500), space, screen, QRect(150, 100, 350, 480)},
        {"a screen lower than the window", space, space, QRect(0, 0, 1366, 400), QRect(1016, 80, 350, 320)},
        {"the move bar open at the same place", space, space, screen, QRect(1016, 200, 350, 480),
         {QRect(1166, 80, 200, 120)}},
        {"the move bar open and no room below it", space, space, QRect(0, 0, 1366, 600), QRect(816, 80, 350, 480),
         {QRect(1166, 80, 200, 120)}},
    };
    for (const Case &k : cases)
        EXPECT_EQ(frmProperty::FirstPlace(QSize(350, 480), k.design, k.workspace, k.screen, k.taken), k.expected)
            << k.name;
}

// A stored place comes back held to the screen's available area and off the menu bar and toolbars.
TEST_F(DesignWindowTest, PropertyWindowStoredPlaceIsHeldToTheScreenAndOffTheMenus)
{
    const QRect screen(0, 0, 1366, 768), band(0, 0, 1366, 80);
    struct Case {
        const char *name;
        QRect stored, expected;
        QList<QRect> taken = {};  // tool windows already open
    };
    const Case cases[] = {
        {"where it was left", QRect(900, 200, 350, 480), QRect(900, 200, 350, 480)},
        {"saved on a larger screen", QRect(2400, 1300, 350, 480), QRect(1016, 288, 350, 480)},
        {"larger than this screen", QRect(100, 100, 2000, 1200), QRect(0, 80, 1366, 688)},
        {"left of the screen", QRect(-333, 300, 350, 480), QRect(0, 288, 350, 480)},
        {"over the menus", QRect(10, 0, 350, 480), QRect(10, 80, 350, 480)},
        {"over the move bar", QRect(900, 200, 350, 480), QRect(700, 200, 350, 480), {QRect(1050, 200, 200, 120)}},
        {"over the menus and the move bar", QRect(10, 0, 350, 480), QRect(10, 200, 350, 480), {QRect(0, 80, 200, 120)}},
    };
    for (const Case &k : cases)
        EXPECT_EQ(frmProperty::RestoredPlace(k.stored, band, screen, k.taken), k.expected) << k.name;

    // Stored at the top-left corner, as the window used to open, and far out on a larger screen.
    for (const QPoint twips : {QPoint(0, 0), QPoint(40000, 30000)}) {
        mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Property"), QStringLiteral("left"), QString::number(twips.x()));
        mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Property"), QStringLiteral("top"), QString::number(twips.y()));
        mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Property"), QStringLiteral("width"), QStringLiteral("5000"));
        mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Property"), QStringLiteral("height"), QStringLiteral("60000"));
        open();
        frmProperty *w = propertyWindow();
        const QRect outer = w->frameGeometry();
        EXPECT_TRUE(w->screen()->availableGeometry().contains(outer)) << twips.x();
        EXPECT_GE(outer.top(), workspaceOf(*frame).top()) << twips.x();
        frameCommands::designer().UnloadPropertyWindow();
    }

    // A moved window comes back where it was left.
    mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Property"), QStringLiteral("height"), QStringLiteral("4500"));
    open();
    frmProperty *w = propertyWindow();
    w->move(w->pos() + QPoint(-40, 30));
    w->resize(w->size() - QSize(20, 10));
    ASSERT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry()));
    const QRect left = w->frameGeometry();
    frameCommands::designer().UnloadPropertyWindow();
    EXPECT_EQ(propertyWindow()->frameGeometry(), left);
}

// Every value of the rows shown fits its column; at the first opening the whole column is in view.
TEST_F(DesignWindowTest, PropertyWindowValueColumnHoldsItsValues)
{
    auto label = page()->Labels->Add(0);
    label->Left = 1000, label->Top = 1000, label->Right = 3000, label->Bottom = 1500;
    label->Text = u("商号又は名称（法人にあっては代表者の職・氏名）");
    frmDesign *d = open();
    frmProperty *w = propertyWindow();
    platform::FlexGrid *grid = w->faProperty();
    const QFontMetrics fm(grid->font());
    auto checkRows = [&](const char *what, bool inView) {
        ASSERT_GT(grid->rows(), 0) << what;
        for (int r = 0; r < grid->rows(); ++r) {
            const QString value = grid->textMatrix(r, 2);
            EXPECT_GE(grid->cellRect(r, 2).width() - 6, fm.horizontalAdvance(value)) << what << " " << value.toStdString();
            if (inView) {
                EXPECT_LE(grid->cellRect(r, 2).right(), grid->viewport()->width()) << what << " " << value.toStdString();
            }
        }
    };
    checkRows("the sheet", true);
    ASSERT_GE(w->rowOf(QStringLiteral("ID0004")), 0);
    EXPECT_EQ(grid->textMatrix(w->rowOf(QStringLiteral("ID0004")), 2), u("8 - A4、210 x 297 mm "));

    // A narrowed window scrolls its values into view rather than cutting them.
    w->resize(150, w->height());
    click(d, 2000, 1200);
    w->ShowProperty();
    checkRows("a long label in a narrow window", false);
}

// Escape closes the window (an open editor takes its own Escape first). A value confirmed with Return
// leaves the keyboard on its row, so that Down goes on to the next row and never reaches the page.
TEST_F(DesignWindowTest, PropertyWindowKeepsTheKeyboardAfterReturnAndGivesItBackOnEscape)
{
    auto label = page()->Labels->Add(0);
    label->Left = 1134, label->Top = 1134, label->Right = 3402, label->Bottom = 1701;
    frmDesign *d = open();
    gDesigner().gLockControl = false;
    click(d, 2000, 1300);
    frmProperty *w = propertyWindow();
    QApplication::setActiveWindow(w);
    w->faProperty()->setFocus();
    QApplication::processEvents();
    platform::FlexGrid *grid = w->faProperty();

    const int x = w->rowOf(QStringLiteral("ID0103"));
    clickValue(w, x);
    clickValue(w, x);
    ASSERT_TRUE(grid->isEditing());
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    DesignWindowTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_TRUE(w->isVisible()) << "the first Escape only leaves the editor";
    EXPECT_EQ(QApplication::focusWidget(), grid);

    clickValue(w, x);
    ASSERT_TRUE(grid->isEditing());
    grid->setEditText(QStringLiteral("3"));
    DesignWindowTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(grid->isEditing());
    QApplication::processEvents();
    EXPECT_EQ(label->Left, 1701);
    EXPECT_EQ(QApplication::focusWidget(), grid) << "the keyboard stays on the row";
    EXPECT_TRUE(w->isActiveWindow());
    DesignWindowTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(grid->row(), x + 1);
    EXPECT_EQ(label->Top, 1134) << "Down moved the label";

    DesignWindowTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(mdlControlform::gPropertyShow);
    EXPECT_EQ(mdlControlform::gPropertyForm, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), d->surface());
    EXPECT_EQ(label->Left, 1701);
    EXPECT_EQ(label->Top, 1134);
}

// A window just opened has a row to work on, whatever it shows (a sheet, an object): the first Down
// goes on to the second row, and a character typed at once is the first row's value.
TEST_F(DesignWindowTest, PropertyWindowOpensOnItsFirstRowForTheKeys)
{
    auto label = page()->Labels->Add(0);
    label->Left = 1134, label->Top = 1134, label->Right = 3402, label->Bottom = 1701;
    frmDesign *d = open();
    gDesigner().gLockControl = false;
    struct Case {
        const char *shown;
        QPoint click;  // on the page, in twips: the object chosen, or none
        const char *title;
        Qt::Key key;  // pressed first on the window just opened
    };
    const Case cases[] = {
        {"a label, Down", {2000, 1300}, "ラベルのプロパティ", Qt::Key_Down},
        {"the sheet, Down", {8000, 15000}, "シートのプロパティ", Qt::Key_Down},
        {"a label, a digit", {2000, 1300}, "ラベルのプロパティ", Qt::Key_2},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.shown);
        click(d, k.click.x(), k.click.y());
        frmProperty *w = propertyWindow();
        ASSERT_NE(w, nullptr);
        platform::FlexGrid *grid = w->faProperty();
        QApplication::setActiveWindow(w);
        grid->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(w->windowTitle(), u(k.title));
        ASSERT_GT(grid->rows(), 2);
        EXPECT_EQ(grid->row(), 0);
        EXPECT_EQ(grid->col(), 2);
        if (k.key == Qt::Key_Down) {
            DesignWindowTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            EXPECT_EQ(grid->row(), 1) << "the first Down goes on to the second row";
        } else {
            // The label's first row is 印刷, which a digit picks.
            ASSERT_EQ(grid->textMatrix(0, 0), QStringLiteral("ID0101"));
            DesignWindowTest::keyClick(QApplication::focusWidget(), k.key, Qt::NoModifier, QStringLiteral("2"));
            ASSERT_TRUE(grid->isEditing());
            DesignWindowTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_EQ(label->prt, 2);
        }
        DesignWindowTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_EQ(mdlControlform::gPropertyForm, nullptr);
    }
}

// Every character typed on a row reached with the arrow keys reaches the value: in a box, in a list
// that also takes typing, and in a list that does not (the character picks the entry it begins); an
// input method's text too. F4 opens a row's list.
TEST_F(DesignWindowTest, PropertyRowsReachedWithTheArrowsTakeEveryTypedCharacter)
{
    auto label = page()->Labels->Add(0);
    label->Left = 1134, label->Top = 1134, label->Right = 3402, label->Bottom = 1701;
    label->Text = u("元");
    frmDesign *d = open();
    click(d, 2000, 1300);
    frmProperty *w = propertyWindow();
    platform::FlexGrid *grid = w->faProperty();
    QApplication::setActiveWindow(w);
    grid->setFocus();
    QApplication::processEvents();

    struct Case {
        const char *key;
        const char *typed;
        std::function<QString()> stored;
        const char *expected;
    };
    const Case cases[] = {
        {"ID0103", "2.5", [&] { return QString::number(label->Left); }, "1418"},
        {"ID0102", "様式１", [&] { return label->Text; }, "様式１"},
        {"ID0101", "2", [&] { return QString::number(label->prt); }, "2"},
        {"ID0113", "12", [&] { return QString::number(double(label->Font->SIZE)); }, "12"},
    };
    clickValue(w, w->rowOf(QStringLiteral("ID0106")));
    for (const Case &k : cases) {
        SCOPED_TRACE(k.key);
        const int row = w->rowOf(QString::fromLatin1(k.key));
        ASSERT_GE(row, 0);
        // From the row of the case before (or the one first clicked), with the arrow keys.
        ASSERT_NE(grid->row(), row);
        for (int n = 0; n < grid->rows() && grid->row() != row; ++n)
            DesignWindowTest::keyClick(QApplication::focusWidget(), grid->row() < row ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(grid->row(), row);
        ASSERT_FALSE(grid->isEditing());
        for (QChar c : QString::fromUtf8(k.typed))
            DesignWindowTest::keyClick(QApplication::focusWidget(), c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_unknown,
                                       Qt::NoModifier, QString(c));
        ASSERT_TRUE(grid->isEditing());
        DesignWindowTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(grid->isEditing());
        EXPECT_EQ(k.stored(), QString::fromUtf8(k.expected));
        EXPECT_EQ(QApplication::focusWidget(), grid);
    }

    // A conversion the input method commits on a text row.
    const int text = w->rowOf(QStringLiteral("ID0102"));
    DesignWindowTest::keyClick(grid, Qt::Key_Down);
    for (int n = 0; n < grid->rows() && grid->row() != text; ++n)
        DesignWindowTest::keyClick(grid, Qt::Key_Up);
    ASSERT_EQ(grid->row(), text);
    QInputMethodEvent commit;
    commit.setCommitString(u("申請書"));
    QApplication::sendEvent(grid, &commit);
    ASSERT_TRUE(grid->isEditing());
    DesignWindowTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(label->Text, u("申請書"));

    // F4 on a list row drops its list down.
    const int align = w->rowOf(QStringLiteral("ID0108"));
    clickValue(w, align);
    DesignWindowTest::keyClick(grid, Qt::Key_F4);
    ASSERT_TRUE(grid->isEditing());
    auto *list = qobject_cast<QComboBox *>(grid->editor());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->view()->isVisible());
    list->hidePopup();
    DesignWindowTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(grid->isEditing());
}

// Ctrl+V on a row that is only selected: the pasted text is the value, as if typed there, and what
// the row refuses when typed it refuses when pasted.
TEST_F(DesignWindowTest, PropertyRowsTakeAPasteAsTypedText)
{
    auto label = page()->Labels->Add(0);
    label->Left = 1134, label->Top = 1134, label->Right = 3402, label->Bottom = 1701;
    label->Text = u("元");
    frmDesign *d = open();
    frmProperty *w = propertyWindow();
    platform::FlexGrid *grid = w->faProperty();
    QApplication::setActiveWindow(w);
    grid->setFocus();
    QApplication::processEvents();
    const auto paste = [](const char *clip) {
        QGuiApplication::clipboard()->setText(u(clip));
        DesignWindowTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    };

    // The sheet's name takes no value: it says so, for a paste as for a typed character.
    const int name = w->rowOf(QStringLiteral("ID0001"));
    ASSERT_GE(name, 0);
    clickValue(w, name);
    prompts.answer(platform::vbOK);
    paste("x");
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown().last().text, u("このプロパティは参照専用です。"));
    EXPECT_FALSE(grid->isEditing());

    click(d, 2000, 1300);
    QApplication::setActiveWindow(w);
    grid->setFocus();
    QApplication::processEvents();
    struct Case {
        const char *key;
        const char *clip;
        const char *message;  // what the row says, if it refuses the value
        std::function<QString()> stored;
        const char *expected;
    };
    const Case cases[] = {
        {"ID0102", "様式２", nullptr, [&] { return label->Text; }, "様式２"},
        {"ID0103", "2.5", nullptr, [&] { return QString::number(label->Left); }, "1418"},
        {"ID0103", "99", "シートをはみ出す", [&] { return QString::number(label->Left); }, "1418"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.key) + " " + k.clip);
        const int row = w->rowOf(QString::fromLatin1(k.key));
        ASSERT_GE(row, 0);
        if (grid->row() != row)
            clickValue(w, row);
        ASSERT_FALSE(grid->isEditing());
        const qsizetype asked = prompts.shown().size();
        if (k.message)
            prompts.answer(platform::vbOK);
        paste(k.clip);
        ASSERT_TRUE(grid->isEditing()) << "the paste opened no editor";
        EXPECT_EQ(grid->editText(), u(k.clip));
        DesignWindowTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(k.stored(), QString::fromUtf8(k.expected));
        if (k.message) {
            ASSERT_EQ(prompts.shown().size(), asked + 1);
            EXPECT_TRUE(prompts.shown().last().text.contains(u(k.message)));
            EXPECT_TRUE(grid->isEditing()) << "a refused value stays to be mended";
            DesignWindowTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            EXPECT_EQ(prompts.shown().size(), asked);
        }
        EXPECT_FALSE(grid->isEditing());
        EXPECT_EQ(QApplication::focusWidget(), grid);
    }
}

// An Alt chord that no menu took types nothing on a row, nor in its open editor: with every label of
// the page selected, their texts stay as they are, and Return and Down after it change none. (Return
// in an open editor applies its text to every selected label, so the editor is left with Escape.)
TEST_F(DesignWindowTest, AnAltChordOnAPropertyRowChangesNoSelectedObject)
{
    std::vector<std::shared_ptr<CLabelPrintStyle>> labels;
    for (int n = 0; n < 3; ++n) {
        auto label = page()->Labels->Add(0);
        label->Left = 1134, label->Top = 1134 + n * 1134, label->Right = 3402, label->Bottom = 1701 + n * 1134;
        label->Text = QStringLiteral("ラベル%1").arg(n);
        labels.push_back(label);
    }
    frmDesign *d = open();
    d->SelectAll();
    frmProperty *w = propertyWindow();
    platform::FlexGrid *grid = w->faProperty();
    ASSERT_TRUE(testsupport::activateWindow(w));
    grid->setFocus();
    const int text = w->rowOf(QStringLiteral("ID0102"));
    ASSERT_GE(text, 0);
    clickValue(w, text);
    ASSERT_EQ(grid->row(), text);
    gDesignChanged = false;
    for (bool editing : {false, true}) {
        for (const testsupport::KeyChord &c : testsupport::AltChords) {
            SCOPED_TRACE((editing ? "editing, " : "") + c.name());
            const QString shown = grid->textMatrix(text, 2);
            if (editing) {
                DesignWindowTest::keyClick(grid, Qt::Key_F4);
                ASSERT_TRUE(grid->isEditing());
            }
            windowinput::systemKey(c.key, c.typed(), c.mods);
            EXPECT_EQ(grid->isEditing(), editing);
            if (editing) {
                EXPECT_EQ(grid->editText(), shown);
                windowinput::key(Qt::Key_Escape);
            }
            for (int key : {Qt::Key_Return, Qt::Key_Down}) {
                windowinput::key(key);
                QApplication::processEvents();
            }
            EXPECT_FALSE(grid->isEditing());
            windowinput::key(Qt::Key_Up);
            ASSERT_EQ(grid->row(), text);
            for (int n = 0; n < 3; ++n)
                EXPECT_EQ(labels[size_t(n)]->Text, QStringLiteral("ラベル%1").arg(n));
        }
    }
    EXPECT_FALSE(gDesignChanged);
}

TEST_F(DesignWindowTest, PictureRowScanThatFailsPlacesNothing)
{
    auto pic = page()->Pics->Add(0);
    pic->Left = 1000, pic->Top = 1000, pic->Right = 3000, pic->Bottom = 3000;
    frmDesign *d = open();
    click(d, 2000, 2000);
    frmProperty *w = propertyWindow();
    ASSERT_GE(w->rowOf(QStringLiteral("ID0701")), 0);
    EXPECT_TRUE(w->cmdLoad()->isVisibleTo(w));

    platform::ScriptedScanner scanner;
    platform::ScopedScanner scope(&scanner);
    scanner.failure();
    modals.script([](QDialog &dialog) {
        auto &way = static_cast<frmSelLoadWay &>(dialog);
        way.optScanner()->setChecked(true);
        way.cmdOK_Click();
        return int(QDialog::Accepted);
    });
    prompts.answer(platform::vbOK);
    w->cmdLoad_Click();
    EXPECT_EQ(prompts.shown().last().text, u("スキャナーが見つかりません"));
    EXPECT_FALSE(pic->pic && pic->pic->hasImage());

    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    scanner.result(image);
    modals.script([](QDialog &dialog) {
        static_cast<frmSelLoadWay &>(dialog).optScanner()->setChecked(true);
        static_cast<frmSelLoadWay &>(dialog).cmdOK_Click();
        return int(QDialog::Accepted);
    });
    modals.script([](QDialog &dialog) {
        auto &settings = static_cast<frmRotate2 &>(dialog);
        settings.cboZoom()->setCurrentIndex(2);
        settings.cmdOK_Click();
        return int(QDialog::Accepted);
    });
    w->cmdLoad_Click();
    ASSERT_TRUE(pic->pic && pic->pic->hasImage());
    EXPECT_EQ(pic->pic->toImage().size(), QSize(30, 20));
    EXPECT_EQ(pic->PicZoom, 2);
}

namespace {

void chooseScanner(platform::ScriptedModals &modals)
{
    modals.script([](QDialog &dialog) {
        static_cast<frmSelLoadWay &>(dialog).optScanner()->setChecked(true);
        static_cast<frmSelLoadWay &>(dialog).cmdOK_Click();
        return int(QDialog::Accepted);
    });
}

}  // namespace

// Cancelling the scan's settings leaves every selected picture object as it was, and the layout
// unchanged.
TEST_F(DesignWindowTest, PictureRowScanCancelledKeepsThePictures)
{
    QImage red(12, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    const auto picture = StdPicture::fromImage(red);
    std::vector<std::shared_ptr<CPicPrintStyle>> pics;
    for (int left : {1000, 4000}) {
        auto pic = page()->Pics->Add(0);
        pic->Left = left, pic->Top = 1000, pic->Right = left + 2000, pic->Bottom = 3000;
        pic->pic = picture;
        pic->PicZoom = 1;
        pics.push_back(pic);
    }
    frmDesign *d = open();
    click(d, 2000, 2000);
    pics[1]->Selected = true;
    frmProperty *w = propertyWindow();
    ASSERT_GE(w->rowOf(QStringLiteral("ID0701")), 0);
    gDesignChanged = false;

    platform::ScriptedScanner scanner;
    platform::ScopedScanner scope(&scanner);
    QImage scan(30, 20, QImage::Format_RGB32);
    scan.fill(Qt::blue);
    scanner.result(scan);
    chooseScanner(modals);
    modals.script([](QDialog &) { return int(QDialog::Rejected); });
    w->cmdLoad_Click();
    for (const auto &pic : pics) {
        EXPECT_EQ(pic->pic, picture);
        EXPECT_EQ(pic->PicZoom, 1);
    }
    EXPECT_FALSE(gDesignChanged);
}

// A file that shows no picture is refused with the message and changes no object.
TEST_F(DesignWindowTest, PictureRowRefusesAFileThatShowsNoPicture)
{
    auto pic = page()->Pics->Add(0);
    pic->Left = 1000, pic->Top = 1000, pic->Right = 3000, pic->Bottom = 3000;
    frmDesign *d = open();
    click(d, 2000, 2000);
    frmProperty *w = propertyWindow();
    gDesignChanged = false;

    const QString path = testsupport::TestEnvironment::freshFolder() + QStringLiteral("/huge.wmf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(testsupport::wmfWithHugeRecord());
    file.close();
    prompts.answer(platform::vbOK);
    loadPictureFile(*w, path);
    ASSERT_FALSE(prompts.shown().isEmpty());
    EXPECT_EQ(prompts.shown().last().text, platform::pictures::unreadableMessage(path));
    EXPECT_EQ(pic->pic, nullptr);
    EXPECT_FALSE(gDesignChanged);
}

namespace {

// The ways the user leaves a value in the property window's editor other than Return.
enum class Leaving { PageClick, MenuBarClick, MenuCommand, Tab, OtherWindow };

const char *nameOf(Leaving way)
{
    switch (way) {
    case Leaving::PageClick: return "a click on the page";
    case Leaving::MenuBarClick: return "a click on the menu bar";
    case Leaving::MenuCommand: return "a menu command";
    case Leaving::Tab: return "Tab";
    case Leaving::OtherWindow: return "the keyboard to another window";
    }
    return "";
}

// The property window with the keyboard, its editor open on the row keyed key (F4, as a list drops
// down; the list is closed again).
platform::FlexGrid *editRow(frmProperty *w, const char *key)
{
    platform::FlexGrid *grid = w->faProperty();
    EXPECT_TRUE(testsupport::activateWindow(w));
    grid->setFocus();
    const int row = w->rowOf(QString::fromLatin1(key));
    EXPECT_GE(row, 0) << key;
    grid->setCurrentCell(row, 2);
    DesignWindowTest::keyClick(grid, Qt::Key_F4);
    if (auto *list = qobject_cast<QComboBox *>(grid->editor()))
        list->hidePopup();
    EXPECT_TRUE(grid->isEditing()) << key;
    return grid;
}

// Types text over all that the open editor of a row (a box) shows.
void typeOver(platform::FlexGrid *grid, const QString &text)
{
    static_cast<QLineEdit *>(grid->editor())->selectAll();
    DesignWindowTest::keyClicks(grid->editor(), text);
}

}  // namespace

// A value chosen from a row's list, or typed, is applied and marks the layout changed however the
// editor is left, not only with Return; the window then follows the selection.
TEST_F(DesignWindowTest, AValueShownInThePropertyWindowIsAppliedHoweverItsEditorIsLeft)
{
    auto pic = page()->Pics->Add(0);
    pic->Left = 1134, pic->Top = 3402, pic->Right = 3402, pic->Bottom = 5670;
    auto label = page()->Labels->Add(0);
    label->Left = 1134, label->Top = 1134, label->Right = 3402, label->Bottom = 1701;
    frmDesign *d = open();
    frame->show();
    gDesigner().gLockControl = false;
    frmProperty *w = propertyWindow();

    struct Edit {
        const char *what;
        std::function<void()> select;  // the object the edit is for, selected on the page
        const char *key;
        std::function<void(platform::FlexGrid *)> enter;
        std::function<void()> reset;
        std::function<bool()> applied;
    };
    const auto choose = [](const char *entry) {
        return [entry](platform::FlexGrid *grid) {
            auto *list = qobject_cast<QComboBox *>(grid->editor());
            ASSERT_NE(list, nullptr);
            ASSERT_GE(list->findText(u(entry)), 0) << entry;
            list->setCurrentIndex(list->findText(u(entry)));
        };
    };
    const Edit edits[] = {
        {"縮尺設定 chosen", [&] { click(d, 2000, 4500); }, "ID0702", choose("1 - コントロールに合わせる"),
         [&] { pic->PicZoom = 0; }, [&] { return pic->PicZoom == 1; }},
        {"境界線 chosen", [&] { click(d, 2000, 1300); }, "ID0109", choose("1 - 実線"),
         [&] { label->BorderStyle = 0; }, [&] { return label->BorderStyle == 1; }},
        {"Ｘ座標 typed", [&] { click(d, 2000, 1300); }, "ID0103",
         [](platform::FlexGrid *grid) { typeOver(grid, QStringLiteral("3")); },
         [&] { label->Left = 1134, label->Right = 3402; }, [&] { return label->Left == 1701; }},
    };
    for (const Edit &e : edits) {
        for (Leaving way : {Leaving::PageClick, Leaving::MenuBarClick, Leaving::MenuCommand, Leaving::Tab,
                            Leaving::OtherWindow}) {
            SCOPED_TRACE(std::string(e.what) + ", left by " + nameOf(way));
            e.reset();
            ASSERT_TRUE(testsupport::activateWindow(frame.get()));
            e.select();
            w->ShowProperty();
            platform::FlexGrid *grid = editRow(w, e.key);
            ASSERT_TRUE(grid->isEditing());
            e.enter(grid);
            gDesignChanged = false;
            switch (way) {
            case Leaving::PageClick:
                click(d, 6000, 8000);  // nothing there: the selection goes
                break;
            case Leaving::MenuBarClick: {
                QMenuBar *bar = frame->menuBar();
                QAction *edit = frame->ssActTlb()->menu(QStringLiteral("IDM_MNUEDIT"))->menuAction();
                mouseClick(bar, bar->actionGeometry(edit).center());
                if (QWidget *popup = QApplication::activePopupWidget())
                    popup->close();
                break;
            }
            case Leaving::MenuCommand:
                frame->ToolClick(QStringLiteral("IDM_MNUEDITCOPY"));
                EXPECT_TRUE(gDesignChanged) << "stored before the command acts";
                break;
            case Leaving::Tab:
                keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                break;
            case Leaving::OtherWindow:
                ASSERT_TRUE(testsupport::activateWindow(frame.get()));
                break;
            }
            QApplication::processEvents();
            EXPECT_FALSE(grid->isEditing());
            EXPECT_TRUE(e.applied());
            EXPECT_TRUE(gDesignChanged);
            if (way == Leaving::PageClick) {
                // Nothing is selected now, and the window says so.
                EXPECT_EQ(w->windowTitle(), u("シートのプロパティ"));
                EXPECT_EQ(w->rowOf(QString::fromLatin1(e.key)), -1);
            } else {
                const int row = w->rowOf(QString::fromLatin1(e.key));
                ASSERT_GE(row, 0);
                EXPECT_EQ(w->faProperty()->textMatrix(row, 2), w->model().value(QString::fromLatin1(e.key)));
            }
        }
    }
}

// Typed with the keyboard alone: Tab applies the value and goes on to the next row, Shift+Tab to the
// one before, so that what is typed next goes into that row and the row left keeps its value.
TEST_F(DesignWindowTest, TabInThePropertyWindowAppliesTheValueAndGoesOnToTheNextRow)
{
    auto label = page()->Labels->Add(0);
    label->Left = 1134, label->Top = 1134, label->Right = 3402, label->Bottom = 1701;
    frmDesign *d = open();
    frame->show();
    gDesigner().gLockControl = false;
    ASSERT_TRUE(testsupport::activateWindow(frame.get()));
    click(d, 2000, 1300);
    frmProperty *w = propertyWindow();
    const int text = w->rowOf(QStringLiteral("ID0102")), left = w->rowOf(QStringLiteral("ID0103"));
    ASSERT_EQ(left, text + 1);

    platform::FlexGrid *grid = editRow(w, "ID0102");
    typeOver(grid, u("KB1"));
    keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->row(), left);
    for (QChar c : QStringLiteral("2.5"))
        keyClick(QApplication::focusWidget(), c.unicode(), Qt::NoModifier, QString(c));
    ASSERT_TRUE(grid->isEditing());
    keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(label->Text, u("KB1"));
    EXPECT_EQ(label->Left, 1418);
    EXPECT_EQ(grid->row(), left + 1);

    keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid->row(), text);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(label->Text, u("KB1"));
}

// Walked with the keyboard alone: Tab goes down the rows from the first, from the picture row's value
// to its "..." button and from the button on to the next row, and past the last row round to the first
// (the window has no other fields); Shift+Tab goes the same way back. Return on the button asks where
// the picture comes from.
TEST_F(DesignWindowTest, TabWalksThePropertyRowsAndThePictureRowsButtonAndShiftTabWalksBack)
{
    auto pic = page()->Pics->Add(0);
    pic->Left = 1000, pic->Top = 1000, pic->Right = 3000, pic->Bottom = 3000;
    frmDesign *d = open();
    frame->show();
    ASSERT_TRUE(testsupport::activateWindow(frame.get()));
    click(d, 2000, 2000);
    frmProperty *w = propertyWindow();
    ASSERT_TRUE(testsupport::activateWindow(w));
    platform::FlexGrid *grid = w->faProperty();
    QPushButton *button = w->cmdLoad();
    const int picture = w->rowOf(QStringLiteral("ID0701"));
    ASSERT_GE(picture, 1);
    ASSERT_GT(grid->rows(), picture + 1);
    ASSERT_TRUE(button->isVisibleTo(w));

    // The stops in Tab's order: each row's value, and the button after the picture row's.
    struct Stop {
        int row;
        bool onButton;
        bool operator==(const Stop &) const = default;
    };
    std::vector<Stop> stops;
    for (int r = 0; r < grid->rows(); ++r) {
        stops.push_back({r, false});
        if (r == picture)
            stops.push_back({r, true});
    }
    const auto where = [&] { return Stop{grid->row(), QApplication::focusWidget() == button}; };
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentCell(0, 2);
    const size_t n = stops.size();
    for (size_t i = 1; i <= n; ++i) {
        keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const Stop expected = stops[i % n];
        EXPECT_TRUE(where() == expected) << "Tab " << i << ": row " << grid->row() << ", expected " << expected.row
                                         << (expected.onButton ? " on the button" : "");
        EXPECT_EQ(QApplication::focusWidget(), expected.onButton ? static_cast<QWidget *>(button) : grid);
    }
    for (size_t i = 1; i <= n; ++i) {
        keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        const Stop expected = stops[(n - i) % n];
        EXPECT_TRUE(where() == expected) << "Shift+Tab " << i << ": row " << grid->row() << ", expected "
                                         << expected.row << (expected.onButton ? " on the button" : "");
        EXPECT_EQ(QApplication::focusWidget(), expected.onButton ? static_cast<QWidget *>(button) : grid);
    }
    EXPECT_FALSE(grid->isEditing());

    grid->setCurrentCell(picture, 2);
    keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), button);
    modals.script([](QDialog &) { return int(QDialog::Rejected); });
    keyClick(button, Qt::Key_Return);
    ASSERT_FALSE(modals.shown().isEmpty());
    EXPECT_EQ(modals.shown().last(), QStringLiteral("frmSelLoadWay"));
    EXPECT_EQ(pic->pic, nullptr);
}

// A value refused as the editor is left says so once, keeps the editor with the text for mending and
// swallows the click that left it (the page keeps its selection); left once more, the value is given
// up without another message, the click acts and the window follows the new selection.
TEST_F(DesignWindowTest, AValueRefusedAsTheEditorIsLeftIsToldOnceAndThenGivenUp)
{
    auto label = page()->Labels->Add(0);
    label->Left = 1134, label->Top = 1134, label->Right = 3402, label->Bottom = 1701;
    auto other = page()->Labels->Add(0);
    other->Left = 1134, other->Top = 3402, other->Right = 5670, other->Bottom = 3969;
    frmDesign *d = open();
    frame->show();
    gDesigner().gLockControl = false;
    ASSERT_TRUE(testsupport::activateWindow(frame.get()));
    click(d, 2000, 1300);
    frmProperty *w = propertyWindow();
    const QString zero = u("0以上の数値を入力してください。");

    for (const char *leaving : {"page", "command", "window"}) {
        SCOPED_TRACE(leaving);
        ASSERT_TRUE(label->Selected);
        platform::FlexGrid *grid = editRow(w, "ID0105");
        typeOver(grid, QStringLiteral("0"));
        gDesignChanged = false;
        prompts.clear();
        prompts.answer(platform::vbOK);
        const auto leave = [&] {
            if (leaving[0] == 'p')
                click(d, 2000, 3600);  // on the other label
            else if (leaving[0] == 'c')
                frame->ToolClick(QStringLiteral("IDM_MNUEDITCOPY"));
            else
                testsupport::activateWindow(frame.get());  // as a click on the frame makes it first
            QApplication::processEvents();
        };
        leave();
        ASSERT_EQ(prompts.shown().size(), 1);
        EXPECT_EQ(prompts.shown()[0].text, zero);
        ASSERT_TRUE(grid->isEditing());
        EXPECT_EQ(grid->editText(), u("0"));
        // The keyboard is back in the text to mend, not on the page whose keys act on the label.
        EXPECT_TRUE(testsupport::turnEventLoopUntil([w] { return QApplication::activeWindow() == w; }));
        EXPECT_EQ(QApplication::focusWidget(), grid->editor());
        EXPECT_TRUE(label->Selected) << "the click was swallowed";
        EXPECT_FALSE(other->Selected);
        EXPECT_FALSE(frame->TimerEdit()->isActive()) << "the command did not run";

        // The keyboard moving on asks nothing more.
        ASSERT_TRUE(testsupport::activateWindow(frame.get()));
        ASSERT_TRUE(testsupport::activateWindow(w));
        ASSERT_TRUE(testsupport::activateWindow(frame.get()));
        QApplication::processEvents();
        EXPECT_EQ(prompts.shown().size(), 1);
        EXPECT_FALSE(grid->isEditing()) << "given up as the keyboard left it again";

        EXPECT_EQ(label->Width(), 2268);
        EXPECT_FALSE(gDesignChanged);
        const int width = w->rowOf(QStringLiteral("ID0105"));
        ASSERT_GE(width, 0);
        EXPECT_EQ(grid->textMatrix(width, 2), u("4.000"));
    }

    // Refused, then left by two clicks on the page: the second one acts.
    platform::FlexGrid *grid = editRow(w, "ID0105");
    typeOver(grid, QStringLiteral("0"));
    prompts.clear();
    prompts.answer(platform::vbOK);
    click(d, 2000, 3600);
    EXPECT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(grid->isEditing());
    click(d, 2000, 3600);
    QApplication::processEvents();
    EXPECT_EQ(prompts.shown().size(), 1);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_TRUE(other->Selected);
    EXPECT_FALSE(label->Selected);
    EXPECT_EQ(label->Width(), 2268);
    const int width = w->rowOf(QStringLiteral("ID0105"));
    ASSERT_GE(width, 0);
    EXPECT_EQ(grid->textMatrix(width, 2), u("8.000")) << "the window shows the label now selected";

    // Refused, and then the page's keys move the selected label: the window shows where it is now.
    editRow(w, "ID0105");
    typeOver(grid, QStringLiteral("0"));
    prompts.answer(platform::vbOK);
    click(d, 2000, 1300);
    ASSERT_EQ(prompts.shown().size(), 2);
    ASSERT_TRUE(grid->isEditing());
    const int left = other->Left;
    keyClick(d->surface(), Qt::Key_Right);
    QApplication::processEvents();
    ASSERT_GT(other->Left, left);
    EXPECT_FALSE(grid->isEditing());
    const int x = w->rowOf(QStringLiteral("ID0103"));
    ASSERT_GE(x, 0);
    EXPECT_EQ(grid->textMatrix(x, 2), w->model().value(QStringLiteral("ID0103")));
    EXPECT_EQ(w->model().value(QStringLiteral("ID0103")), QString::number(other->Left / 567.0, 'f', 3));
    EXPECT_EQ(other->Width(), 4536);
}

// Closing the window with a value in its editor applies it; a refused one keeps the window open after
// its message, and closing it again gives the value up.
TEST_F(DesignWindowTest, ClosingThePropertyWindowAppliesTheValueInItsEditor)
{
    auto label = page()->Labels->Add(0);
    label->Left = 1134, label->Top = 1134, label->Right = 3402, label->Bottom = 1701;
    frmDesign *d = open();
    frame->show();
    gDesigner().gLockControl = false;
    click(d, 2000, 1300);
    frmProperty *w = propertyWindow();
    platform::FlexGrid *grid = editRow(w, "ID0106");
    typeOver(grid, QStringLiteral("2"));
    gDesignChanged = false;
    EXPECT_TRUE(w->close());
    EXPECT_EQ(label->Height(), 1134);
    EXPECT_TRUE(gDesignChanged);

    w = propertyWindow();
    grid = editRow(w, "ID0106");
    typeOver(grid, QStringLiteral("0"));
    prompts.answer(platform::vbOK);
    EXPECT_FALSE(w->close());
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, u("0以上の数値を入力してください。"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(grid->isEditing());
    EXPECT_TRUE(w->close());
    EXPECT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(label->Height(), 1134);
}

// Quitting with a value in the property window's editor applies it first, so that the question about
// the changed layout is asked.
TEST_F(DesignWindowTest, QuittingWithAValueInThePropertyEditorAsksToSaveIt)
{
    auto label = page()->Labels->Add(0);
    label->Left = 1134, label->Top = 1134, label->Right = 3402, label->Bottom = 1701;
    frmDesign *d = open();
    frame->show();
    click(d, 2000, 1300);
    frmProperty *w = propertyWindow();
    platform::FlexGrid *grid = editRow(w, "ID0109");
    auto *list = qobject_cast<QComboBox *>(grid->editor());
    ASSERT_NE(list, nullptr);
    list->setCurrentIndex(list->findText(u("1 - 実線")));
    gDesignChanged = false;
    gDataChanged = false;
    prompts.clear();
    prompts.answer(platform::vbCancel);
    EXPECT_FALSE(frame->close()) << "the question was cancelled";
    EXPECT_EQ(label->BorderStyle, 1);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(prompts.shown()[0].text.contains(u("変更されています"))) << prompts.shown()[0].text.toStdString();
}

// A circle's angle is shown in degrees rounded to three places: the row's own text copied and pasted
// back over it in its editor, which is then left, leaves the angle as it was stored.
TEST_F(DesignWindowTest, AnAnglesOwnTextPastedBackLeavesTheStoredAngle)
{
    auto cir = page()->Cirs->Add(0);
    cir->Left = 1134, cir->Top = 1134, cir->Right = 3402, cir->Bottom = 3402, cir->rd = 1134;
    cir->StAn = 0.7853981f;
    frmDesign *d = open();
    frame->show();
    frmProperty *w = propertyWindow();
    ASSERT_TRUE(testsupport::activateWindow(frame.get()));
    click(d, 2268, 2268);
    w->ShowProperty();
    platform::FlexGrid *grid = editRow(w, "ID0902");
    ASSERT_TRUE(grid->isEditing());
    const QString shown = grid->editText();
    ASSERT_EQ(shown, u("45.023"));
    auto *line = qobject_cast<QLineEdit *>(grid->editor());
    if (auto *list = qobject_cast<QComboBox *>(grid->editor()))
        line = list->lineEdit();
    ASSERT_TRUE(line);
    line->selectAll();
    keyClick(line, Qt::Key_C, Qt::ControlModifier);
    keyClick(line, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->editText(), shown);
    gDesignChanged = false;
    click(d, 8000, 9000);
    QApplication::processEvents();
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(cir->StAn, 0.7853981f);
    EXPECT_FALSE(gDesignChanged);
}
