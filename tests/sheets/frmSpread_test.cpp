#include "sheets/SheetFixture.h"

#include "print/data/PrintDataContext.h"
#include "print/data/mdlGetData.h"
#include "shell/mdlChangeSize.h"
#include "shell/basMenuStatus.h"
#include "shell/ssActTlb.h"
#include "support/AltChords.h"
#include "support/ByteBuilder.h"
#include "support/GridDescription.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <cmath>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>

using namespace sheettest;

namespace {

const char *const RowTools[] = {"IDM_MNUEDITDELROW", "IDM_MNUINSROW", "IDM_MNUINSADDROW", "IDM_MNUPOPROW"};
const char *const ColTools[] = {"IDM_MNUEDITDELCOL", "IDM_MNUINSCOL", "IDM_MNUINSADDCOL", "IDM_MNUPOPCOL"};

class frmSpreadTest : public SheetTest {
protected:
    int enabledOf(const char *const (&ids)[4])
    {
        int n = 0;
        for (const char *id : ids)
            n += frame->ssActTlb()->isEnabled(QString::fromLatin1(id)) ? 1 : 0;
        return n;
    }
};

TEST_F(frmSpreadTest, OpensAsTheSheetWindowOfANewSheet)
{
    frmSpread *w = openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(gSpreadWindowLoaded);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("都道府県特殊入力ウィンドウ - "));
    EXPECT_EQ(mdlControlform::FormTag(w), QStringLiteral("SPREAD"));
    EXPECT_EQ(grid().maxRows(), 500);
    EXPECT_EQ(grid().maxCols(), 30);
    EXPECT_EQ(grid().cellFormat(30, 500).maxLength, 200);
    EXPECT_EQ(grid().cellFormat(1, 1).backColor, 0xFFFFFFFFu);
    EXPECT_EQ(grid().enterAction(), platform::SpreadGrid::EnterAction::Right);
    EXPECT_TRUE(w->parentWidget()->isMaximized());
    EXPECT_EQ(basMenuStatus::CurrentMenuMode(), MenuModeSpread);
    EXPECT_EQ(w->tlbClose->toolTip(), QStringLiteral("閉じる"));

    // Opening it again brings the same window forward.
    commands.mnuViewSpread_Click();
    EXPECT_EQ(frmSpread::instance(), w);
    EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 1);

    // The close button unloads it; the mode goes back to "no document".
    w->tlbClose->trigger();
    flush();
    EXPECT_EQ(frmSpread::instance(), nullptr);
    EXPECT_FALSE(gSpreadWindowLoaded);
    EXPECT_EQ(basMenuStatus::CurrentMenuMode(), MenuModeNoDocument);
}

TEST_F(frmSpreadTest, HeaderClicksSetTheRowAndColumnTools)
{
    openWindow();
    struct Case {
        int col, row, rowTools, colTools;
    } cases[] = {{3, 0, 0, 4}, {2, 2, 4, 4}, {0, 4, 4, 0}, {0, 0, 0, 0}, {1, 1, 4, 4}};
    for (const Case &c : cases) {
        click(c.col, c.row);
        EXPECT_EQ(enabledOf(RowTools), c.rowTools) << c.col << "," << c.row;
        EXPECT_EQ(enabledOf(ColTools), c.colTools) << c.col << "," << c.row;
    }
}

TEST_F(frmSpreadTest, ActivationOffersPasteWhenTheClipboardHoldsTextAndRightClickMovesOutsideTheBlock)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("貼る"));
    frmSpread *w = openWindow();
    w->Form_Activate();
    EXPECT_TRUE(frame->ssActTlb()->isEnabled(QStringLiteral("IDM_MNUEDITPASTE")));
    EXPECT_TRUE(frame->ssActTlb()->isEnabled(QStringLiteral("IDM_MNUPOPPASTE")));
    QGuiApplication::clipboard()->setText(QString());
    w->Form_Activate();
    EXPECT_FALSE(frame->ssActTlb()->isEnabled(QStringLiteral("IDM_MNUEDITPASTE")));
    // Another program puts text on the clipboard and takes it away again: paste follows.
    QGuiApplication::clipboard()->setText(QStringLiteral("外から"));
    EXPECT_TRUE(frame->ssActTlb()->isEnabled(QStringLiteral("IDM_MNUEDITPASTE")));
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(frame->ssActTlb()->isEnabled(QStringLiteral("IDM_MNUEDITPASTE")));

    grid().setSelection({2, 2, 3, 3});
    click(3, 3, Qt::RightButton);
    EXPECT_TRUE(grid().isBlockSelected());
    click(5, 5, Qt::RightButton);
    EXPECT_FALSE(grid().isBlockSelected());
    EXPECT_EQ(grid().activeCol(), 5);
    EXPECT_EQ(grid().activeRow(), 5);
    w->SelectAll();
    click(4, 1, Qt::RightButton);
    EXPECT_TRUE(grid().isBlockSelected());
    if (QMenu *popup = frame->ssActTlb()->menu(QStringLiteral("IDM_MNUPOPUP2")))
        popup->hide();
}

TEST_F(frmSpreadTest, EditsReachTheTableAndMarkTheSheet)
{
    openWindow();
    typeInto(2, 3, QStringLiteral("東京都"));
    EXPECT_EQ(gSpreadCells.text(2, 3), QStringLiteral("東京都"));
    EXPECT_TRUE(gSpreadChanged);

    // Typing a letter into a cell begins editing it with that letter; Ctrl+C does not edit.
    gSpreadChanged = false;
    grid().setActiveCell(4, 4);
    key(Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
    EXPECT_FALSE(grid().editMode());
    key(Qt::Key_K, Qt::NoModifier, QStringLiteral("k"));
    ASSERT_TRUE(grid().editMode());
    EXPECT_EQ(qobject_cast<QLineEdit *>(grid().editor())->text(), QStringLiteral("k"));
    grid().setEditMode(false);
    EXPECT_EQ(gSpreadCells.text(4, 4), QStringLiteral("k"));

    // Home begins editing with the caret at the start.
    grid().setActiveCell(2, 3);
    key(Qt::Key_Home);
    ASSERT_TRUE(grid().editMode());
    EXPECT_EQ(qobject_cast<QLineEdit *>(grid().editor())->cursorPosition(), 0);
    key(Qt::Key_Escape);
    EXPECT_FALSE(grid().editMode());

    // A column made wider marks the sheet too.
    gSpreadChanged = false;
    emit grid().columnWidthChanged(2);
    EXPECT_TRUE(gSpreadChanged);
}

// An Alt chord that no menu took types nothing on a cell or in its editor and reaches none of the
// window's key handlers; the sheet keeps its text and is not marked changed.
TEST_F(frmSpreadTest, AnAltChordTypesNothingInTheSheet)
{
    openWindow();
    typeInto(2, 3, QStringLiteral("東京都"));
    gSpreadChanged = false;
    int heard = 0;
    QObject::connect(&grid(), &platform::SpreadGrid::keyDown, &grid(), [&](platform::GridKey *) { ++heard; });
    for (bool editing : {false, true}) {
        for (const testsupport::KeyChord &c : testsupport::AltChords) {
            SCOPED_TRACE((editing ? "editing, " : "") + c.name());
            grid().setActiveCell(2, 3);
            grid().setFocus();
            if (editing) {
                key(Qt::Key_F2);
                ASSERT_TRUE(grid().editMode());
            }
            heard = 0;
            key(c.key, c.mods, c.typed());
            EXPECT_EQ(heard, 0);
            EXPECT_EQ(grid().editMode(), editing);
            grid().setEditMode(false);
        }
    }
    EXPECT_EQ(gSpreadCells.text(2, 3), QStringLiteral("東京都"));
    EXPECT_FALSE(gSpreadChanged);

    // A paste into a cell's editor stops at the cell's length, as typing does.
    QGuiApplication::clipboard()->setText(QString(basSpread::InputLimit + 50, u'字'));
    grid().setActiveCell(2, 3);
    key(Qt::Key_F2);
    key(Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    grid().setEditMode(false);
    EXPECT_EQ(gSpreadCells.text(2, 3), QStringLiteral("東京都") + QString(basSpread::InputLimit - 3, u'字'));
}

// A character outside the Basic Multilingual Plane (two UTF-16 units) is typed into a cell whole where
// both units fit its length, and not at all where they do not: the sheet keeps what the cell showed.
TEST_F(frmSpreadTest, ACharacterOfTwoUnitsNeverPassesACellsLength)
{
    openWindow();
    const QString yoshi = QStringLiteral("𠮷");
    grid().setActiveCell(2, 3);
    key(Qt::Key_unknown, Qt::NoModifier, yoshi);
    ASSERT_TRUE(grid().editMode());
    grid().setEditMode(false);
    EXPECT_EQ(gSpreadCells.text(2, 3), yoshi);

    for (const int room : {0, 1, 2}) {
        SCOPED_TRACE(room);
        const QString stored(basSpread::InputLimit - room, u'字');
        gSpreadCells.setText(2, 4, stored);
        grid().setActiveCell(2, 4);
        key(Qt::Key_F2);
        ASSERT_TRUE(grid().editMode());
        key(Qt::Key_unknown, Qt::NoModifier, yoshi);
        const QString shown = qobject_cast<QLineEdit *>(grid().editor())->text();
        grid().setEditMode(false);
        EXPECT_EQ(shown, room == 2 ? stored + yoshi : stored);
        EXPECT_EQ(gSpreadCells.text(2, 4), shown);
    }
}

// The sheet's files hold UTF-8 and its cells print as they are: a character outside the data files'
// code page, pasted or committed, goes into a cell and stays there through the working copy. What the
// data files hold under another code, or as a near twin, is read as theirs, and an invisible
// character ends the text, as in every other window.
TEST_F(frmSpreadTest, ACellTakesCharactersNoDataFileHolds)
{
    openWindow();
    struct Case {
        const char *text;
        const char *stored;
    } const cases[] = {
        {"𠮷野家", "𠮷野家"},
        {"😀 ok", "😀 ok"},
        {"𠮷\u200B野", "𠮷"},
        {"9:00\u301C17:00 1\u22122", "9:00\uFF5E17:00 1\uFF0D2"},
        {"営業9:00\u201317:00\u00A0料金\u00A5100\u203E", "営業9:00-17:00 料金\\100~"},
    };
    int col = 1;
    for (const Case &c : cases) {
        for (int way = 0; way < 3; ++way) {
            SCOPED_TRACE(testing::Message() << c.text << " by way " << way);
            ++col;
            grid().setFocus();
            grid().clearSelection();
            grid().setActiveCell(col, 2);
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.text));
            if (way == 0) {
                key(Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
            } else {
                key(Qt::Key_F2);
                ASSERT_TRUE(grid().editMode());
                if (way == 1) {
                    key(Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
                } else {
                    QInputMethodEvent commit;
                    commit.setCommitString(QString::fromUtf8(c.text));
                    QApplication::sendEvent(QApplication::focusWidget(), &commit);
                }
                key(Qt::Key_Return);
            }
            EXPECT_FALSE(grid().editMode());
            EXPECT_EQ(gSpreadCells.text(col, 2), QString::fromUtf8(c.stored));
        }
    }
    closeWindow();
    openWindow();
    EXPECT_EQ(grid().text(2, 2), QStringLiteral("𠮷野家"));
    closeWindow();
    EXPECT_EQ(mdlGetData::GetSpreadCellText(currentPrintDataContext(), 1, QStringLiteral("B2")), QStringLiteral("𠮷野家"));
}

TEST_F(frmSpreadTest, EnterDowninTheLastRowGoesOnInTheNextColumn)
{
    MdlRegistory::Write(SettingValues::SprEntMove, QStringLiteral("1"));
    MdlRegistory::Write(SettingValues::SpreadRows, QStringLiteral("5"));
    MdlRegistory::Write(SettingValues::SpreadCols, QStringLiteral("3"));
    openWindow();
    EXPECT_EQ(grid().enterAction(), platform::SpreadGrid::EnterAction::Down);
    ASSERT_EQ(grid().maxRows(), 5);
    ASSERT_EQ(gSpreadSize.EnterMove, 1);
    grid().setActiveCell(1, 4);
    key(Qt::Key_Return);
    EXPECT_EQ(grid().activeRow(), 5);
    key(Qt::Key_Return);
    EXPECT_EQ(grid().activeCol(), 2);
    EXPECT_EQ(grid().activeRow(), 1);
    grid().setActiveCell(3, 5);
    key(Qt::Key_Return);
    EXPECT_EQ(grid().activeCol(), 3);
    EXPECT_EQ(grid().activeRow(), 5);
}

TEST_F(frmSpreadTest, ClipboardCommandsAndTheChangedMark)
{
    frmSpread *w = openWindow();
    typeInto(1, 1, QStringLiteral("一"));
    typeInto(2, 1, QStringLiteral("二"));
    gSpreadChanged = false;
    grid().setSelection({1, 1, 2, 1});
    w->fncCopy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("一\t二\r"));
    EXPECT_FALSE(gSpreadChanged);

    w->fncCut();
    EXPECT_TRUE(gSpreadChanged);
    EXPECT_EQ(gSpreadCells.text(1, 1), QString());

    gSpreadChanged = false;
    grid().setActiveCell(3, 3);
    w->fncPaste();
    EXPECT_TRUE(gSpreadChanged);
    EXPECT_EQ(gSpreadCells.text(3, 3), QStringLiteral("一"));
    EXPECT_EQ(gSpreadCells.text(4, 3), QStringLiteral("二"));

    // Delete empties the cells and leaves the clipboard's text.
    QGuiApplication::clipboard()->setText(QStringLiteral("残る"));
    gSpreadChanged = false;
    grid().setSelection({3, 3, 4, 3});
    key(Qt::Key_Delete);
    EXPECT_TRUE(gSpreadChanged);
    EXPECT_EQ(gSpreadCells.text(3, 3), QString());
    EXPECT_EQ(gSpreadCells.text(4, 3), QString());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("残る"));

    // Through the frame: the edit timer calls the window's members.
    typeInto(5, 5, QStringLiteral("枠"));
    grid().setActiveCell(5, 5);
    frame->ToolClick(QStringLiteral("IDM_MNUEDITCOPY"));
    frame->TimerEdit_Timer();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("枠\r"));
}

TEST_F(frmSpreadTest, RowAndColumnCommandsShiftTableAndGridAlike)
{
    frmSpread *w = openWindow();
    typeInto(1, 3, QStringLiteral("三行"));
    typeInto(3, 1, QStringLiteral("三列"));
    grid().changeFormat({1, 3, 1, 3}, [](platform::grid::CellFormat &f) { f.backColor = 0xFFFF0000; });

    grid().setSelection({-1, 2, -1, 3});
    frame->ToolClick(QStringLiteral("IDM_MNUINSROW"));
    EXPECT_EQ(gSpreadSize.Rows, 502);
    EXPECT_EQ(grid().maxRows(), 502);
    EXPECT_EQ(gSpreadCells.text(1, 5), QStringLiteral("三行"));
    EXPECT_EQ(grid().text(1, 5), QStringLiteral("三行"));
    EXPECT_EQ(grid().cellFormat(1, 5).backColor, 0xFFFF0000u);  // formats move with their rows
    EXPECT_EQ(grid().cellFormat(1, 3).backColor, 0xFFFFFFFFu);
    EXPECT_TRUE(gSpreadChanged);

    grid().setSelection({2, -1, 3, -1});
    w->InsertCol();
    EXPECT_EQ(gSpreadSize.Cols, 32);
    EXPECT_EQ(grid().text(5, 1), QStringLiteral("三列"));

    // Deleting asks first; Cancel leaves everything as it was.
    grid().setSelection({-1, 2, -1, 4});
    prompts.answer(platform::vbCancel);
    w->DeleteRow();
    EXPECT_EQ(prompts.shown().last().text, QStringLiteral("2行目から4行目を削除します。よろしいですか？"));
    EXPECT_EQ(gSpreadSize.Rows, 502);
    prompts.answer(platform::vbOK);
    w->DeleteRow();
    EXPECT_EQ(gSpreadSize.Rows, 499);
    EXPECT_EQ(grid().maxRows(), 499);
    EXPECT_EQ(gSpreadCells.text(1, 2), QStringLiteral("三行"));
    EXPECT_EQ(grid().cellFormat(1, 2).backColor, 0xFFFF0000u);

    grid().setActiveCell(7, 7);
    prompts.answer(platform::vbOK);
    w->DeleteCol();
    EXPECT_EQ(prompts.shown().last().text, QStringLiteral("7列目を削除します。よろしいですか？"));
    EXPECT_EQ(grid().maxCols(), 31);

    // Appending keeps the active cell; at the limit it refuses with its own title.
    grid().setActiveCell(2, 2);
    w->AddRow();
    EXPECT_EQ(gSpreadSize.Rows, 500);
    EXPECT_EQ(grid().activeRow(), 2);
    basSpread::AddLines(basSpread::Axis::Cols, 300);
    w->InitGrid();
    prompts.answer(platform::vbOK);
    w->AddCol();
    EXPECT_EQ(prompts.shown().last().title, QStringLiteral("これ以上追加できません"));
    EXPECT_EQ(grid().maxCols(), 256);
}

TEST_F(frmSpreadTest, ColourGoesOnTheSelectionAndNeverPrints)
{
    frmSpread *w = openWindow();
    typeInto(2, 2, QStringLiteral("色"));
    gSpreadChanged = false;
    grid().setSelection({2, 2, 3, 4});
    colors.answer(0xFF00FF00);
    commands.ChooseSpreadColor();
    EXPECT_EQ(grid().cellFormat(3, 4).backColor, 0xFF00FF00u);
    EXPECT_EQ(grid().cellFormat(4, 4).backColor, 0xFFFFFFFFu);
    EXPECT_TRUE(gSpreadChanged);
    EXPECT_EQ(gSpreadCells.text(2, 2), QStringLiteral("色"));

    // The whole sheet is coloured as one, not cell by cell.
    w->SelectAll();
    const int formatsBefore = grid().layoutModel().formatCount();
    w->ChangeColor(0xFF0000FF);
    EXPECT_EQ(grid().cellFormat(30, 500).backColor, 0xFF0000FFu);
    EXPECT_LE(grid().layoutModel().formatCount(), formatsBefore + 2);

    // A cancelled chooser changes nothing.
    colors.cancel();
    gSpreadChanged = false;
    commands.ChooseSpreadColor();
    EXPECT_FALSE(gSpreadChanged);
}

TEST_F(frmSpreadTest, ClosingAndReopeningShowsTheSameSheetAlsoEnlarged)
{
    openWindow();
    typeInto(2, 2, QStringLiteral("見える"));
    grid().setColWidth(2, 2000);
    grid().changeFormat({2, 2, 2, 2}, [](platform::grid::CellFormat &f) { f.backColor = 0xFFFFFF00; });
    closeWindow();
    EXPECT_TRUE(QFile::exists(gSpreadWorkFile));
    EXPECT_EQ(gSpreadCells.text(2, 2), QStringLiteral("見える"));

    openWindow();
    EXPECT_EQ(grid().text(2, 2), QStringLiteral("見える"));
    EXPECT_EQ(grid().colWidth(2), 2000);
    EXPECT_EQ(grid().cellFormat(2, 2).backColor, 0xFFFFFF00u);

    // Enlarged: the window shows larger sizes, stores the plain ones, and shows them enlarged again.
    frame->ToolClick(QStringLiteral("IDM_MNUVIEWFSIZE"));
    ASSERT_EQ(gTextZoomState, 1);
    EXPECT_EQ(grid().shownColWidth(2), 2600);
    EXPECT_EQ(grid().shownRowHeight(3), 293);
    grid().setActiveCell(1, 3);
    frmSpread::instance()->InsertRow();
    EXPECT_EQ(grid().shownRowHeight(3), grid().shownRowHeight(4));
    closeWindow();
    platform::grid::GridContent stored;
    ASSERT_TRUE(platform::grid::loadGridFile(gSpreadWorkFile, stored));
    EXPECT_EQ(stored.layout.colWidth(2), 2000);
    EXPECT_EQ(stored.layout.rowHeight(3), 225);
    openWindow();
    EXPECT_EQ(grid().shownColWidth(2), 2600);
    EXPECT_EQ(grid().text(2, 2), QStringLiteral("見える"));
    frame->ToolClick(QStringLiteral("IDM_MNUVIEWFSIZE"));
    EXPECT_EQ(grid().shownColWidth(2), 2000);
}

// The two small sheet files that once reopened different, built from the file's documented bytes: one
// whose column B header holds an empty text (70 bytes), one whose column A is as wide as a column goes
// (74 bytes). Opened with the text plain or enlarged, closed (the working copy is written) and opened
// again with the zoom switched, each holds what the file held: shape, sizes, hidden rows, formats,
// spans, texts and header texts.
TEST_F(frmSpreadTest, SheetFilesReopenTheSameAtAnyTextZoom)
{
    using testsupport::ByteBuilder;
    auto section = [](const char *tag, const ByteBuilder &body) {
        ByteBuilder b;
        b.raw(QByteArray(tag, 4)).i32(body.size()).raw(body.bytes());
        return b;
    };
    ByteBuilder shape;
    shape.i32(3).i32(4).i32(0).i32(0).i32(960).i32(225);
    ByteBuilder emptyHeader;
    emptyHeader.i32(1).i32(2).i32(0).i32(0);  // column B, row 0: an empty text
    ByteBuilder widest;
    widest.i32(1).i32(1).i32(platform::grid::GridLayout::kMaxSizeTwips).i32(0).i32(0);
    const struct {
        const char *name;
        const char *tag;
        ByteBuilder body;
        qsizetype size;
    } files[] = {{"empty header text", "TEXT", emptyHeader, 70}, {"widest column", "SIZE", widest, 74}};

    for (const auto &f : files) {
        for (bool enlarged : {false, true}) {
            SCOPED_TRACE(std::string(f.name) + (enlarged ? ", enlarged" : ", plain"));
            ByteBuilder bytes;
            bytes.raw("OSTRLGRD").i16(1).i32(2).raw(section("SHAP", shape)).raw(section(f.tag, f.body));
            ASSERT_EQ(bytes.size(), f.size);
            const QString path = folder + QStringLiteral("small.spr");
            writeFile(path, bytes);
            platform::grid::GridContent original;
            ASSERT_TRUE(platform::grid::decodeGrid(bytes, original));
            // Opening gives every cell the sheet's input limit.
            original.layout.changeFormat({-1, -1, -1, -1},
                                         [](platform::grid::CellFormat &c) { c.maxLength = basSpread::InputLimit; });
            const QString expected = testsupport::describeGrid(original);

            openWindow();
            if (enlarged)
                frame->ToolClick(QStringLiteral("IDM_MNUVIEWFSIZE"));
            ASSERT_EQ(gTextZoomState == 1, enlarged);
            ASSERT_TRUE(frmSpread::instance()->LoadSheetFile(path));
            EXPECT_EQ(grid().headerText(2, 0), original.colHeaderTexts.value(2, QStringLiteral("B")));
            EXPECT_EQ(grid().shownColWidth(1),
                      std::lround(original.layout.colWidth(1) * (enlarged ? mdlChangeSize::ZoomStep : 1.0)));
            for (int round = 0; round < 2; ++round) {
                closeWindow();
                platform::grid::GridContent stored;
                ASSERT_TRUE(platform::grid::loadGridFile(gSpreadWorkFile, stored));
                EXPECT_EQ(testsupport::describeGrid(stored), expected) << "round " << round;
                // Reopened with the zoom the other way round.
                openWindow();
                frame->ToolClick(QStringLiteral("IDM_MNUVIEWFSIZE"));
            }
            EXPECT_EQ(grid().colWidth(1), original.layout.colWidth(1));
            if (gTextZoomState == 1)
                frame->ToolClick(QStringLiteral("IDM_MNUVIEWFSIZE"));
            closeWindow();
        }
    }
}

TEST_F(frmSpreadTest, ACellPrintsOnItsPageWithTheWindowClosed)
{
    openWindow();
    typeInto(2, 5, QStringLiteral("二頁目"));
    typeInto(2, 2, QStringLiteral("一頁目"));
    closeWindow();
    const PrintDataContext context = currentPrintDataContext();
    EXPECT_EQ(mdlGetData::GetSpreadCellText(context, 2, QStringLiteral("B2P3")), QStringLiteral("二頁目"));
    EXPECT_EQ(mdlGetData::GetSpreadCellText(context, 1, QStringLiteral("B2P3")), QStringLiteral("一頁目"));
}

TEST_F(frmSpreadTest, AWorkingCopyThatIsGoneLeavesTheTextsOnScreen)
{
    openWindow();
    typeInto(1, 1, QStringLiteral("残す"));
    closeWindow();
    QFile::remove(gSpreadWorkFile);
    openWindow();
    EXPECT_EQ(grid().text(1, 1), QStringLiteral("残す"));
    EXPECT_EQ(grid().maxRows(), 500);
}

}  // namespace
