/*
 * Tests the office list document (frmEigyo) inside a loaded MDI frame. It has two SpreadGrid
 * sheets: sheet 0 holds one row per office, and sheet 1 holds a trade row and an area row per
 * office below three heading rows. EigyoTest saves the global records, installs the shell windows
 * and company commands, and registers fake documents 5 and 7. It then loads the frame and resets
 * the data to five numbered offices with gDataChanged cleared. The tests drive the grids through
 * pastes, key events, mouse events and direct slot calls. They check gEigyoList, both grids and
 * the shown prompts, and any dialog a test did not script fails it.
 */
#include "shell/FrameFixture.h"

#include "data/RecordSet.h"
#include "data/SavedRecords.h"
#include "data/legacy/mdlData2002FileIO.h"
#include "data/legacy/mdlDataFileIO.h"
#include "data/mdlData2007FileIO.h"
#include "data/mdlInitialize.h"
#include "entry/application/WindowInput.h"
#include "entry/company/AddressFixture.h"
#include "entry/company/CompanyCommands.h"
#include "entry/company/frmAreaCode.h"
#include "entry/company/frmEigyo.h"
#include "entry/company/frmSelectAddress.h"
#include "entry/company/NumberedOffices.h"
#include "entry/common/EntryGrid.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/ShellWindows.h"
#include "shell/ssActTlb.h"
#include "support/WindowActivation.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>

using namespace shelltest;
using namespace EigyoSheets;
using namespace companytest;
using platform::SpreadGrid;

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

class EigyoTest : public FrameTest {
protected:
    void SetUp() override
    {
        // The global records are copied before anything changes them; TearDown writes them back so
        // later tests start from the same data.
        m_records = gRecordSet;
        FrameTest::SetUp();
        ShellWindows::install();
        companyCommands::install();
        // Stands in for documents 5 and 7. Return on the last cell of sheet 1 must open document
        // 7.
        for (int i : {5, 7})
            mdlControlform::registerDocumentWindow(i, [i] { return new FakeDocument(QStringLiteral("doc%1").arg(i)); });
        // Saves the setting before the frame loads.
        mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSide"),
                                   QStringLiteral("0"));
        frame = loadFrame();
        QCoreApplication::processEvents();
        // InitAllData comes first; numberedOffices then replaces its office list with five known
        // offices.
        mdlInitialize::InitAllData();
        numberedOffices(5);
        // Cleared after the setup writes, so a test can tell whether the form itself changed data.
        gDataChanged = false;
        prompts.clear();
        // Any dialog without a script becomes a test failure instead of waiting for input.
        modals.onUnscripted = [](QDialog &d) { ADD_FAILURE() << "unscripted dialog: " << d.metaObject()->className(); };
        addressfixture::writeCityDatabase(mdlCityCode::CityCodeFilePath(),
                                          {{"13101", "東京都千代田区", QVariant()}, {"27100", "大阪府大阪市", QVariant()}});
    }
    void TearDown() override
    {
        addressfixture::removeDatabases();
        // Widgets queued for deletion are flushed while the frame still exists; only then is the
        // frame destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frame.reset();
        FrameTest::TearDown();
        gRecordSet = m_records;
    }


    // Returns null when the shown form is not a frmEigyo; otherwise it gives sheet 0 the focus, as
    // a user would have it.
    frmEigyo *open()
    {
        EXPECT_TRUE(mdlControlform::ShowDocumentForm(frmEigyo::DocumentIndex));
        QCoreApplication::processEvents();
        auto *w = qobject_cast<frmEigyo *>(mdlControlform::gDocumentForms[frmEigyo::DocumentIndex].form.data());
        if (w)
            w->ssItiran[0]->setFocus();
        return w;
    }

    static void key(SpreadGrid *g, int k, const QString &text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // While a cell is being edited the editor holds the focus, so keys go to it; otherwise
        // they go to the grid. The grid is also the fallback when no widget has focus.
        QWidget *target = g->editMode() && g->editor() ? QApplication::focusWidget() : g;
        QKeyEvent press(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(target ? target : g, &press);
    }
    // Clearing the selection makes the paste start from this one cell rather than from an earlier
    // block.
    static void paste(SpreadGrid *g, int col, int row, const QString &text)
    {
        g->setFocus();
        g->clearSelection();
        g->setActiveCell(col, row);
        QGuiApplication::clipboard()->setText(text);
        g->paste();
    }
    // Every office as both sheets show it: sheet 0's name and sheet 1's position, number, name and
    // first area code.
    static QStringList shown(frmEigyo *w)
    {
        // One line per office. It joins sheet 0 column 2 at row k+1 with sheet 1 columns 1 and 3
        // on the office's trade row and the first work column on its area row. Heading rows 1 to 3
        // come first, so office 0 uses rows 4 and 5 and office 1 uses rows 6 and 7.
        QStringList lines;
        for (int k = 0; k < int(gEigyoList.size()); ++k)
            lines << w->ssItiran[0]->text(2, k + 1) + u("|") + w->ssItiran[1]->text(1, TradeRow(k)) + u("|")
                         + w->ssItiran[1]->text(3, TradeRow(k)) + u("|") + w->ssItiran[1]->text(FirstWorkCol, AreaRow(k));
        return lines;
    }

    std::unique_ptr<MDIMain> frame;
    platform::ScriptedModals modals;
    platform::ScopedModalRunner modalScope{&modals};

private:
    RecordSet m_records;
};

}  // namespace

TEST_F(EigyoTest, OpensWithBothSheetsOverTheRecords)
{
    // Set before opening, so headers 10 to 12 on sheet 0 take these names.
    gEigyoHeaderData.OtherName = {u("資本金"), u("その他2"), u("備考")};
    frmEigyo *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("データ入力 - 様式４　　営業所一覧表"));
    EXPECT_EQ(mdlControlform::FormTag(w), u("EIGYOU"));
    EXPECT_EQ(w->currentSheet(), 0);
    SpreadGrid *s0 = w->ssItiran[0];
    SpreadGrid *s1 = w->ssItiran[1];
    EXPECT_TRUE(s0->isVisible());
    EXPECT_FALSE(s1->isVisible());
    // Sheet 1 has three heading rows plus two rows per office: 3 + 2×5 = 13 here, and 3 + 2×4 = 11
    // after a delete.
    EXPECT_EQ(s0->maxRows(), 5);
    EXPECT_EQ(s0->maxCols(), 12);
    EXPECT_EQ(s1->maxRows(), 13);
    EXPECT_EQ(s1->maxCols(), 31);
    EXPECT_EQ(s0->text(3, 0), u("都道府県\r市町村\rコード"));
    EXPECT_EQ(s0->text(10, 0), u("資本金"));
    EXPECT_EQ(s0->text(12, 0), u("備考"));
    EXPECT_EQ(s0->colWidth(6), 5600);
    EXPECT_EQ(s1->colWidth(3), 2600);
    EXPECT_EQ(s1->rowHeight(3), 750);
    EXPECT_EQ(s1->text(FirstWorkCol + 12, 3), u("ほ"));
    EXPECT_EQ(s1->cellFormat(FirstWorkCol, TradeRow(4)).kind, platform::grid::CellKind::ComboEdit);
    EXPECT_EQ(s1->cellFormat(FirstWorkCol, TradeRow(4)).items, (QStringList{u(" "), u("○")}));
    EXPECT_EQ(s1->cellFormat(FirstWorkCol, AreaRow(4)).maxLength, 2);
    EXPECT_EQ(s1->cellFormat(2, AreaRow(4)).kind, platform::grid::CellKind::Static);
    EXPECT_EQ(s1->cellFormat(10, AreaRow(1)).borders[platform::grid::BorderBottom].color, 0xFF404040u);
    // numberedOffices gives office k the area code k+1 padded to two digits, so the first office
    // shows "01".
    EXPECT_EQ(shown(w), (QStringList{u("営業所1|1|営業所1|01"), u("営業所2|2|営業所2|02"), u("営業所3|3|営業所3|03"),
                                     u("営業所4|4|営業所4|04"), u("営業所5|5|営業所5|05")}));

    // The toolbar switches the sheets; the options' renaming reaches the headers.
    EXPECT_FALSE(w->bubble->isVisible());
    // Switches to sheet 1 and disables its own button while that sheet is shown.
    w->tlb_ButtonClick(u("kyoka"));
    EXPECT_EQ(w->currentSheet(), 1);
    EXPECT_TRUE(s1->isVisible());
    EXPECT_TRUE(w->bubble->isVisible());  // the tip about the sales-area picker
    EXPECT_FALSE(w->Button(u("kyoka"))->isEnabled());
    gEigyoHeaderData.OtherName[1] = u("工事実績");
    // Re-reads the header names into sheet 0 without marking the data changed.
    w->Change_OtherName();
    EXPECT_EQ(s0->text(11, 0), u("工事実績"));
    EXPECT_FALSE(gDataChanged);
}

TEST_F(EigyoTest, CellsStoreByTheirColumnRulesAndTheNameIsMirrored)
{
    frmEigyo *w = open();
    SpreadGrid *s0 = w->ssItiran[0];
    // A number is taken whole or not at all, never cut to another number; full-width digits read as
    // digits.
    paste(s0, 1, 2, u("12345"));
    // Five digits is too long for this column, so the number is refused whole. Both the record and
    // the cell keep "2".
    EXPECT_EQ(gEigyoList[1].No, u("2"));
    EXPECT_EQ(s0->text(1, 2), u("2"));
    paste(s0, 1, 2, u("１２３"));
    EXPECT_EQ(gEigyoList[1].No, u("123"));
    // Letters pasted into 番号 are refused: the office keeps its number.
    paste(s0, 1, 3, u("abc"));
    EXPECT_EQ(gEigyoList[2].No, u("3"));
    EXPECT_EQ(s0->text(1, 3), u("3"));
    const QString name31 = QString(31, QChar(u'名'));
    paste(s0, 2, 2, name31);
    // A name of 31 characters is cut to 30. Sheet 1 mirrors it, and its column 2 shows the number
    // set just before.
    EXPECT_EQ(gEigyoList[1].Name, QString(30, QChar(u'名')));
    EXPECT_EQ(w->ssItiran[1]->text(3, TradeRow(1)), QString(30, QChar(u'名')));
    EXPECT_EQ(w->ssItiran[1]->text(2, TradeRow(1)), u("123"));
    paste(s0, 3, 2, u("123456"));
    // A six-digit code is refused; office 1 had no code, so it stays empty.
    EXPECT_EQ(gEigyoList[1].CityCode, QString());
    paste(s0, 3, 2, u("27100"));
    EXPECT_EQ(gEigyoList[1].CityCode, u("27100"));
    EXPECT_TRUE(gDataChanged);
    // An old postal code of five digits, written with its hyphen, fills both parts; five bare digits
    // (the municipality code beside them) are no code in either part and change nothing.
    paste(s0, 4, 2, u("100-01"));
    EXPECT_EQ((QStringList{gEigyoList[1].Zip.Ue, gEigyoList[1].Zip.Sita}), (QStringList{u("100"), u("01")}));
    EXPECT_EQ((QStringList{s0->text(4, 2), s0->text(5, 2)}), (QStringList{u("100"), u("01")}));
    // Five digits are refused in either postal column, so both parts keep "100" and "01".
    for (const int col : {4, 5}) {
        paste(s0, col, 2, u("27100"));
        EXPECT_EQ((QStringList{gEigyoList[1].Zip.Ue, gEigyoList[1].Zip.Sita}), (QStringList{u("100"), u("01")})) << col;
        EXPECT_EQ((QStringList{s0->text(4, 2), s0->text(5, 2)}), (QStringList{u("100"), u("01")})) << col;
    }

    // A sales-area code of sheet 1 is a code too.
    w->ShowSheet(1);
    SpreadGrid *s1 = w->ssItiran[1];
    // Three digits exceed the area cell's maximum length of 2, so nothing is stored. Full-width
    // "１３" is then read as "13".
    paste(s1, FirstWorkCol + 2, AreaRow(1), u("123"));
    EXPECT_EQ(gEigyoList[1].GyosyuKuiki(2, 1), QString());
    paste(s1, FirstWorkCol + 2, AreaRow(1), u("１３"));
    EXPECT_EQ(gEigyoList[1].GyosyuKuiki(2, 1), u("13"));
    EXPECT_EQ(s1->text(FirstWorkCol + 2, AreaRow(1)), u("13"));
    // And the permit mark is one value: a copied cell of two marks is none.
    paste(s1, FirstWorkCol + 2, TradeRow(1), u("\"○\n○\""));
    EXPECT_EQ(gEigyoList[1].GyosyuKuiki(2, 0), QString());
    // Spaces around the mark are trimmed before it is stored.
    paste(s1, FirstWorkCol + 2, TradeRow(1), u(" ○ "));
    EXPECT_EQ(gEigyoList[1].GyosyuKuiki(2, 0), u("○"));
    w->ShowSheet(0);

    // Typing: the digit columns refuse letters.
    s0->setActiveCell(1, 4);
    // A letter in the number column does not even start an edit; a digit does.
    key(s0, Qt::Key_A, u("a"));
    EXPECT_FALSE(s0->editMode());
    key(s0, Qt::Key_7, u("7"));
    ASSERT_TRUE(s0->editMode());
    key(s0, Qt::Key_Return);
    EXPECT_EQ(gEigyoList[3].No, u("7"));
}

// A paste into the editor of an office list cell brings one value: a number or code whole, a phone
// number or postal code its leading one, free text its start up to the column's length. One the
// column does not take changes nothing; the office keeps its value.
TEST_F(EigyoTest, APasteIntoACellsEditorBringsOneValue)
{
    frmEigyo *w = open();
    SpreadGrid *s0 = w->ssItiran[0];
    // Used for the upper postal part below; it is checked again afterwards for the lower part.
    const QString mixed = u("〒1a2b3-45c67 東京都千代田区") + QString(50, u'x');
    struct Case {
        const char *what;
        int col, row;
        QString clip;
        std::function<QString()> field;
        const char *kept;
    } const cases[] = {
        {"番号 after a label", 1, 1, u("No.12345"), [] { return gEigyoList[0].No; }, "1"},
        {"番号, nothing taken", 1, 2, u("abc"), [] { return gEigyoList[1].No; }, "2"},
        {"番号 with blanks around", 1, 2, u(" 42 "), [] { return gEigyoList[1].No; }, "42"},
        {"営業所名称", 2, 1, QString(40, u'名'), [] { return gEigyoList[0].Name; }, "名名名名名名名名名名名名名名名名名名名名名名名名名名名名名名"},
        {"都道府県市町村コード with letters", 3, 1, u("市町村13101x9"), [] { return gEigyoList[0].CityCode; }, ""},
        {"都道府県市町村コード", 3, 1, u("13101"), [] { return gEigyoList[0].CityCode; }, "13101"},
        {"都道府県市町村コード one digit too long", 3, 1, u("271270"), [] { return gEigyoList[0].CityCode; }, "13101"},
        {"郵便番号下桁, no code", 5, 1, u("〒9876-54"), [] { return gEigyoList[0].Zip.Sita; }, ""},
        {"郵便番号下桁 and an address", 5, 1, u("〒0001 東京都"), [] { return gEigyoList[0].Zip.Sita; }, "0001"},
        {"郵便番号上桁, digits running into letters are no code", 4, 1, mixed, [] { return gEigyoList[0].Zip.Ue; }, ""},
        {"郵便番号上桁, its leading code before a blank", 4, 1, u("476 東京都"), [] { return gEigyoList[0].Zip.Ue; },
         "476"},
        {"郵便番号上桁, a code of five digits", 4, 2, u("100-01"), [] { return gEigyoList[1].Zip.Ue; }, "100"},
        {"郵便番号, five bare digits are no code", 4, 2, u("54234"),
         [] { return gEigyoList[1].Zip.Ue + u'|' + gEigyoList[1].Zip.Sita; }, "100|01"},
        {"郵便番号下桁, five bare digits are no code", 5, 2, u("54234"),
         [] { return gEigyoList[1].Zip.Ue + u'|' + gEigyoList[1].Zip.Sita; }, "100|01"},
        {"郵便番号上桁, a date is no code", 4, 2, u("2020/02/30"), [] { return gEigyoList[1].Zip.Ue; }, "100"},
        {"郵便番号上桁, four digits are no code", 4, 2, u("1000"), [] { return gEigyoList[1].Zip.Ue; }, "100"},
        {"電話番号 after a label", 7, 1, u("TEL:(03)1234-5678 内線9"), [] { return gEigyoList[0].TelFax[0]; }, ""},
        {"電話番号 with an extension", 7, 1, u("(03)1234-5678 内線9"), [] { return gEigyoList[0].TelFax[0]; },
         "(03)1234-5678"},
    };
    // The cases run in order on shared cells, so a kept value can come from an earlier case.
    // "271270" keeps the "13101" just stored, and the row 2 postal cases keep "100|01" from the
    // five-digit code case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        s0->setFocus();
        s0->setActiveCell(c.col, c.row);
        // F2 opens the editor, and selecting all its text makes the paste replace what the cell
        // held.
        key(s0, Qt::Key_F2);
        ASSERT_TRUE(s0->editMode());
        if (auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            line->selectAll();
        QGuiApplication::clipboard()->setText(c.clip);
        // Ctrl+V, with the control character that key combination produces as its text.
        key(s0, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
        key(s0, Qt::Key_Return);
        EXPECT_FALSE(s0->editMode()) << "Return ends the edit";
        EXPECT_EQ(c.field(), u(c.kept));
    }
    // The mixed text is no whole code: the lower part keeps its digits.
    EXPECT_EQ(gEigyoList[0].Zip.Sita, u("0001"));
}

TEST_F(EigyoTest, ABlockPastedAcrossSheetOneRowsLandsInItsOffices)
{
    frmEigyo *w = open();
    w->ShowSheet(1);
    SpreadGrid *s1 = w->ssItiran[1];
    // Three rows of two cells from the area row of office 0: area 0, trade 1, area 1.
    paste(s1, FirstWorkCol + 1, AreaRow(0), u("13\t14\r○\t○\r27\t28\r"));
    EXPECT_EQ(gEigyoList[0].GyosyuKuiki(1, 1), u("13"));
    EXPECT_EQ(gEigyoList[0].GyosyuKuiki(2, 1), u("14"));
    EXPECT_EQ(gEigyoList[1].GyosyuKuiki(1, 0), u("○"));
    EXPECT_EQ(gEigyoList[1].GyosyuKuiki(2, 0), u("○"));
    EXPECT_EQ(gEigyoList[1].GyosyuKuiki(1, 1), u("27"));
    EXPECT_EQ(gEigyoList[1].GyosyuKuiki(2, 1), u("28"));
    // Office 0's trade row lies above the block, so it is untouched.
    EXPECT_EQ(gEigyoList[0].GyosyuKuiki(1, 0), QString());
    // The fixed columns and heading rows take nothing.
    paste(s1, 1, 2, u("x\ty\tz\tw\r"));
    EXPECT_EQ(s1->text(1, 2), QString());
    EXPECT_EQ(gEigyoList[0].GyosyuKuiki(0, 0), u("○"));  // as it was
}

TEST_F(EigyoTest, RowCommandsKeepOfficesAndRowsTogether)
{
    frmEigyo *w = open();
    SpreadGrid *s0 = w->ssItiran[0];
    SpreadGrid *s1 = w->ssItiran[1];

    // Office 2 of 5 deleted.
    s0->setActiveCell(4, 2);
    prompts.answer(platform::vbOK);
    w->DeleteRow();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, u("2行目を削除します。よろしいですか？"));
    EXPECT_EQ(officeNames(), (QStringList{u("営業所1"), u("営業所3"), u("営業所4"), u("営業所5")}));
    EXPECT_EQ(gEigyoHeaderData.Count, 4);
    EXPECT_EQ(s0->maxRows(), 4);
    EXPECT_EQ(s1->maxRows(), 11);
    // Sheet 1's number column shows the positions 1 to 4 after the delete, while the names move up
    // with their offices.
    EXPECT_EQ(shown(w), (QStringList{u("営業所1|1|営業所1|01"), u("営業所3|2|営業所3|03"), u("営業所4|3|営業所4|04"),
                                     u("営業所5|4|営業所5|05")}));
    EXPECT_TRUE(gDataChanged);

    // Insert with rows 3-4 of sheet 0 selected: two empty offices at 3 and 4.
    s0->setSelection({1, 3, 12, 4});
    w->InsertRow();
    EXPECT_EQ(officeNames(), (QStringList{u("営業所1"), u("営業所3"), u(""), u(""), u("営業所4"), u("営業所5")}));
    EXPECT_EQ(shown(w)[4], u("営業所4|5|営業所4|04"));
    // Inserted offices get the same cell formats as the others on both of their sheet 1 rows.
    EXPECT_EQ(s1->cellFormat(FirstWorkCol, TradeRow(2)).kind, platform::grid::CellKind::ComboEdit);
    EXPECT_EQ(s1->cellFormat(FirstWorkCol, AreaRow(3)).maxLength, 2);
    EXPECT_EQ(s1->cellFormat(FirstWorkCol, AreaRow(5)).maxLength, 2);

    // Sheet 1 rows 5-6 (area row of office 1, trade row of office 2): offices 1 and 2 after asking.
    w->ShowSheet(1);
    // Row 5 is office 0's area row and row 6 is office 1's trade row, so both offices are
    // selected. The prompt counts them from 1.
    s1->setSelection({FirstWorkCol, 5, 10, 6});
    // Cancel deletes nothing: all six offices remain. The second try is answered OK.
    prompts.answer(platform::vbCancel);
    w->DeleteRow();
    EXPECT_EQ(prompts.shown().last().text, u("1行目から2行目を削除します。よろしいですか？"));
    EXPECT_EQ(gEigyoList.size(), 6);
    prompts.answer(platform::vbOK);
    w->DeleteRow();
    EXPECT_EQ(officeNames(), (QStringList{u(""), u(""), u("営業所4"), u("営業所5")}));
    EXPECT_EQ(shown(w), (QStringList{u("|1||"), u("|2||"), u("営業所4|3|営業所4|04"), u("営業所5|4|営業所5|05")}));

    // Add on sheet 1 appends one office, laid out as the others.
    s1->clearSelection();
    // With no selection, AddRow appends one office after the last.
    w->AddRow();
    EXPECT_EQ(gEigyoList.size(), 5);
    EXPECT_EQ(s1->maxRows(), 13);
    EXPECT_EQ(s1->text(1, TradeRow(4)), u("5"));
    EXPECT_EQ(s1->cellFormat(FirstWorkCol, TradeRow(4)).kind, platform::grid::CellKind::ComboEdit);
}

TEST_F(EigyoTest, RowCommandsThatWouldLeaveOneToNinetyNineAreRefusedWhole)
{
    // Ninety-five offices. Adding the ten selected rows would go past 99, so each command shows a
    // warning and changes nothing.
    numberedOffices(95);
    frmEigyo *w = open();
    SpreadGrid *s0 = w->ssItiran[0];
    s0->setSelection({1, 1, 12, 10});
    prompts.answer(platform::vbOK);
    w->InsertRow();
    prompts.answer(platform::vbOK);
    w->AddRow();
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_EQ(prompts.shown()[0].text, u("これ以上挿入できません"));
    EXPECT_EQ(prompts.shown()[0].icon(), platform::vbExclamation);
    EXPECT_EQ(prompts.shown()[1].text, u("これ以上追加できません"));
    EXPECT_EQ(gEigyoList.size(), 95);
    EXPECT_EQ(s0->maxRows(), 95);

    // A row of -1 selects the whole column. Deleting every office would leave none, below the
    // minimum of one.
    s0->setSelection({1, -1, 1, -1});  // the whole column: every office
    prompts.answer(platform::vbOK);
    w->DeleteRow();
    EXPECT_EQ(prompts.shown().last().text, u("これ以上削除できません"));
    EXPECT_EQ(gEigyoList.size(), 95);
    EXPECT_FALSE(gDataChanged);
}

TEST_F(EigyoTest, PickersFillCodesAndAnEmptyAddress)
{
    frmEigyo *w = open();
    SpreadGrid *s0 = w->ssItiran[0];
    // Office 2 already has an address, so the picker's address must not replace it; office 1's
    // empty address is filled.
    gEigyoList[2].Address[0] = u("既存の所在地");
    // Row 2 by a double click, row 3 by F4, the picker's key.
    for (int row : {2, 3}) {
        s0->setFocus();
        s0->setActiveCell(3, row);
        gEigyoList[row - 1].CityCode = u("13101");
        // The script presses the picker's add button and returns the dialog's result, as a user's
        // click would.
        modals.script([](QDialog &d) {
            static_cast<frmSelectAddress &>(d).cmdAdd->click();
            return int(d.result());
        });
        if (row == 2)
            w->ssItiran_DblClick(0, 3, row);
        else
            key(s0, Qt::Key_F4);
    }
    EXPECT_EQ(gEigyoList[1].CityCode, u("13101"));
    EXPECT_EQ(gEigyoList[1].Address[0], u("東京都千代田区"));
    EXPECT_EQ(s0->text(6, 2), u("東京都千代田区"));
    EXPECT_EQ(gEigyoList[2].Address[0], u("既存の所在地"));
    EXPECT_TRUE(gDataChanged);

    // The floating button stands beside the code column only.
    s0->setFocus();
    // Moving right from column 2 onto the code column shows the floating button; moving on to
    // column 4 hides it.
    w->entryGrids[0]->MoveTo(3, 1);
    s0->setActiveCell(2, 1);
    key(s0, Qt::Key_Right);
    EXPECT_EQ(s0->activeCol(), 3);
    EXPECT_TRUE(w->picCode->isVisible());
    key(s0, Qt::Key_Right);
    EXPECT_FALSE(w->picCode->isVisible());

    // The sales-area picker: 全国 stores "00"; キャンセル changes nothing.
    w->ShowSheet(1);
    modals.script([](QDialog &d) {
        auto &picker = static_cast<frmAreaCode &>(d);
        // Item 0 of the picker's list is 全国.
        picker.lvArea->setCurrentItem(picker.lvArea->topLevelItem(0));
        picker.cmdOK->click();
        return int(d.result());
    });
    w->ssItiran_DblClick(1, FirstWorkCol + 5, AreaRow(3));
    EXPECT_EQ(gEigyoList[3].GyosyuKuiki(5, 1), u("00"));
    // This script answers the next picker, the one F4 opens on the following cell.
    modals.script([](QDialog &d) {
        static_cast<frmAreaCode &>(d).cmdCancel->click();
        return int(d.result());
    });
    // F4 opens it from the keyboard.
    w->ssItiran[1]->setFocus();
    w->ssItiran[1]->setActiveCell(FirstWorkCol + 6, AreaRow(3));
    key(w->ssItiran[1], Qt::Key_F4);
    EXPECT_EQ(gEigyoList[3].GyosyuKuiki(6, 1), QString());
    // Four dialogs in all: two address pickers and two area pickers.
    EXPECT_EQ(modals.shown().size(), 4);
}

TEST_F(EigyoTest, KeysMoveBetweenTheSheetsAndOnToTheNextDocument)
{
    frmEigyo *w = open();
    SpreadGrid *s0 = w->ssItiran[0];
    SpreadGrid *s1 = w->ssItiran[1];
    // Right on the last column wraps to column 1 of the next row. From the last office it moves to
    // sheet 1, at the first work column of office 0's trade row, row 4.
    s0->setActiveCell(12, 2);
    key(s0, Qt::Key_Right);
    EXPECT_EQ(s0->activeCol(), 1);
    EXPECT_EQ(s0->activeRow(), 3);
    s0->setActiveCell(12, 5);
    key(s0, Qt::Key_Right);
    EXPECT_EQ(w->currentSheet(), 1);
    EXPECT_EQ(s1->activeCol(), FirstWorkCol);
    EXPECT_EQ(s1->activeRow(), 4);
    EXPECT_EQ(frame->stBarMain()->currentMessage(), u("許可を受けている場合は入力してください。"));
    key(s1, Qt::Key_Down);
    EXPECT_EQ(s1->activeRow(), 5);
    EXPECT_EQ(frame->stBarMain()->currentMessage(), u("営業区域を入力してください。"));
    // Left on the first work column of an area row wraps to column 31 of the trade row above. On
    // office 0's trade row it returns to sheet 0.
    key(s1, Qt::Key_Left);
    EXPECT_EQ(s1->activeCol(), 31);
    EXPECT_EQ(s1->activeRow(), 4);
    s1->setActiveCell(FirstWorkCol, 4);
    key(s1, Qt::Key_Left);
    EXPECT_EQ(w->currentSheet(), 0);

    w->ShowSheet(1);
    s1->setActiveCell(31, AreaRow(4));
    // Return on the last cell of the last area row opens document 7, which SetUp registered.
    key(s1, Qt::Key_Return);
    ASSERT_TRUE(mdlControlform::gDocumentForms[7].form);
}

TEST_F(EigyoTest, ClosingWhileACellIsEditedKeepsItsText)
{
    frmEigyo *w = open();
    SpreadGrid *s0 = w->ssItiran[0];
    s0->setActiveCell(9, 1);
    // The key's text starts an edit in column 9 with "山". Closing the documents must commit it
    // into ApfName, not drop it.
    key(s0, Qt::Key_Y, u("山"));
    ASSERT_TRUE(s0->editMode());
    mdlControlform::CloseDocuments(true, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(gEigyoList[0].ApfName, u("山"));
}

TEST_F(EigyoTest, ClicksOnSheetOneSelectAnOfficeAndSwitchTheRowTools)
{
    frmEigyo *w = open();
    w->ShowSheet(1);
    SpreadGrid *s1 = w->ssItiran[1];
    auto click = [s1](int col, int row) {
        const QPointF at = s1->cellRect(col, row).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, s1->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(s1->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, s1->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(s1->viewport(), &release);
    };
    // A click on heading row 2 disables the insert-row tool. A click in column 1 of an area row
    // enables it and selects the office's trade and area rows across all 31 columns.
    click(10, 2);
    EXPECT_FALSE(frame->ssActTlb()->isEnabled(u("IDM_MNUINSROW")));
    click(1, AreaRow(1));
    EXPECT_TRUE(frame->ssActTlb()->isEnabled(u("IDM_MNUINSROW")));
    ASSERT_TRUE(s1->isBlockSelected());
    EXPECT_EQ(s1->selectedBlock(), (platform::grid::Block{1, TradeRow(1), 31, AreaRow(1)}));
}

TEST_F(EigyoTest, TextZoomScalesBothGridsAndRestoresThem)
{
    frmEigyo *w = open();
    SpreadGrid *s0 = w->ssItiran[0];
    SpreadGrid *s1 = w->ssItiran[1];
    // Zoom scales sizes by 1.3: column width 2600 becomes 3380 and row height 600 becomes 780.
    frame->ToggleTextZoom();
    EXPECT_EQ(s1->colWidth(3), 3380);
    EXPECT_EQ(s0->rowHeight(0), 780);
    // An office added while enlarged gets enlarged rows.
    s0->clearSelection();
    w->AddRow();
    // An area row added while zoomed is 390, which is 300 × 1.3. Turning the zoom off brings it
    // back to 300 and the heading row back to 750.
    EXPECT_EQ(s1->rowHeight(AreaRow(5)), 390);
    frame->ToggleTextZoom();
    EXPECT_EQ(s1->colWidth(3), 2600);
    EXPECT_EQ(s0->rowHeight(0), 600);
    EXPECT_EQ(s1->rowHeight(AreaRow(5)), 300);
    EXPECT_EQ(s1->rowHeight(3), 750);
}

// A step back at rest over the offices stays offered while they hold what it left: across a turn to the
// other sheet and back (Ctrl+PageDown, Ctrl+PageUp) and a save in any format, with an office put in
// before the one changed. Ctrl+Z gives every office its own address, in the records, in the cell and
// in the file saved then, read back office by office.
TEST_F(EigyoTest, AStepBackAtRestIsKeptAcrossASheetTurnAndASave)
{
    // Three ways of emptying one address cell, each run with each of the three save formats: nine
    // rounds.
    enum class Edit { Delete, Cut, Paste };
    const std::pair<Edit, const char *> edits[] = {{Edit::Delete, "Delete"}, {Edit::Cut, "cut"}, {Edit::Paste, "a blank pasted"}};
    using Saver = DataFileResult (*)(const QString &);
    const std::pair<const char *, Saver> saves[] = {{"上書き保存", &mdlData2007FileIO::SaveDataFile2007},
                                                    {"名前を付けて保存 2002", &mdlData2002FileIO::SaveDataFile2002},
                                                    {"名前を付けて保存 2000", &mdlDataFileIO::SaveDataFile2000}};
    // Lists each office as its name and first address, so a changed or misplaced address shows as
    // a whole line.
    const auto addresses = [](const QList<EigyoData> &offices) {
        QStringList out;
        for (const EigyoData &o : offices)
            out << o.Name + u("=") + o.Address[0];
        return out;
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u("offices.qns"));
    for (const auto &[edit, editName] : edits) {
        for (const auto &[saveName, save] : saves) {
            SCOPED_TRACE(std::string(editName) + ", " + saveName);
            // Each round closes the form and rebuilds five offices with numbered addresses, so
            // every round starts alike.
            mdlControlform::CloseDocuments(true, 0);
            numberedOffices(5);
            for (int k = 0; k < 5; ++k)
                gEigyoList[k].Address[0] = u("東京都千代田区%1番").arg(k + 1);
            frmEigyo *w = open();
            ASSERT_TRUE(w);
            // The frame is shown and activated before the Ctrl+PageDown and Ctrl+PageUp system
            // keys below.
            frame->show();
            ASSERT_TRUE(testsupport::activateWindow(frame.get()));
            SpreadGrid *s0 = w->ssItiran[0];
            s0->setFocus();
            s0->clearSelection();
            // With no selection, InsertRow adds one empty office at index 1. 営業所3 then sits on row
            // 4, as the assertion below checks.
            s0->setActiveCell(6, 2);
            w->InsertRow();
            ASSERT_EQ(gEigyoList.size(), 6);
            // Records the addresses right after the insert; Ctrl+Z must bring back exactly these.
            const QStringList own = addresses(gEigyoList);
            s0->setFocus();
            s0->clearSelection();
            s0->setActiveCell(6, 4);
            ASSERT_EQ(s0->text(6, 4), u("東京都千代田区3番"));
            if (edit == Edit::Delete) {
                key(s0, Qt::Key_Delete);
            } else if (edit == Edit::Cut) {
                key(s0, Qt::Key_X, QString(QChar(0x18)), Qt::ControlModifier);
            } else {
                // Pasting a bare line break empties the cell, the same as Delete and cut.
                QGuiApplication::clipboard()->setText(u("\r\n"));
                key(s0, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
            }
            // On failure, prints both the stored address and the cell's text.
            ASSERT_TRUE(gEigyoList[3].Address[0].isEmpty()) << gEigyoList[3].Address[0].toStdString() << "|" << s0->text(6, 4).toStdString();
            ASSERT_TRUE(bool(save(path)));
            windowinput::systemKey(Qt::Key_PageDown, QString(), Qt::ControlModifier);
            EXPECT_EQ(w->currentSheet(), 1);
            windowinput::systemKey(Qt::Key_PageUp, QString(), Qt::ControlModifier);
            EXPECT_EQ(w->currentSheet(), 0);
            // The step back must still be offered after the save and the two sheet turns.
            EXPECT_TRUE(s0->canUndo());
            key(s0, Qt::Key_Z, QString(QChar(0x1a)), Qt::ControlModifier);
            EXPECT_EQ(addresses(gEigyoList), own);
            EXPECT_EQ(s0->text(6, 4), u("東京都千代田区3番"));
            // The read-back must match own, the addresses as they stood before the edit, office by
            // office.
            const std::optional<RecordSet> saved = samples::SavedAndReadBack(path);
            ASSERT_TRUE(saved);
            EXPECT_EQ(addresses(saved->gEigyoList), own);
        }
    }
    // Closes the form after the last round, so TearDown starts with no document open.
    mdlControlform::CloseDocuments(true, 0);
}
