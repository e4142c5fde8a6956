/*
 * Tests the 様式３-１ window against the global gGyotaiData record. The window has boxes, check boxes,
 * answer options and two grids: sprKogaisya for subsidiaries and sprKennin for officers. Each test
 * opens the window in slot 2 and drives it with the keys, clicks and pastes of WindowInput.h. It
 * then checks what the controls show, what the record holds, and gDataChanged. The cases cover
 * opening, Alt chords and access keys, rewriting a box on leaving, and the permit columns of both
 * grids. They also cover whole-or-nothing pastes, key order through both grids to the next
 * document, and closing during a cell edit.
 */
#include "FormsFixture.h"
#include "WindowInput.h"

#include "entry/application/GyotaiSheet.h"
#include "entry/application/frmGyotaiCompany.h"
#include "shell/basMenuStatus.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>

using namespace formstest;
using namespace GyotaiSheet;

namespace {

class GyotaiTest : public FormsTest {
protected:
    frmGyotaiCompany *openGyotai() { return open<frmGyotaiCompany>(2); }

    // Focuses a box, replaces its text by typing and leaves it with Enter.
    static void enter(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        // An empty text is entered as Delete over the selection, because type() sends one key per
        // character and would send nothing, leaving the old text in place.
        if (text.isEmpty())
            key(Qt::Key_Delete);
        else
            type(text);
        // Enter is the leaving step that makes a box rewrite its text (for example "5" into "05")
        // and moves the focus on.
        key(Qt::Key_Return);
    }
};

}  // namespace

TEST_F(GyotaiTest, OpensWithTheRecordShownAndNothingChanged)
{
    // Seeded before opening, so the window's load shows how stored values are displayed. The
    // one-digit code "7" appears as "07" and the number "45" as "000045".
    gGaitouUmu[0] = 1;
    gGyotaiData.OyaKyoka1[1] = QStringLiteral("7");
    gGyotaiData.OyaName[0] = QStringLiteral("親会社株式会社");
    gGyotaiData.OyaKosei[1] = 1;
    // KoName[3] shows on row 5 of sprKogaisya and KenninKyoka2[0] on row 2 of sprKennin, so entry
    // i of a grid sits on row i + 2.
    gGyotaiData.KoName[3] = QStringLiteral("子会社四");
    gGyotaiData.KenninKyoka2[0] = QStringLiteral("45");
    frmGyotaiCompany *w = openGyotai();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("データ入力 - 様式３-１ 業態調書－親子会社に関する調書"));
    EXPECT_EQ(basMenuStatus::CurrentMenuMode(), MenuModeEntry);
    EXPECT_TRUE(w->optUmu[1]->isChecked());
    EXPECT_EQ(w->txtInp[7]->text(), QStringLiteral("07"));
    EXPECT_EQ(w->txtInp[5]->text(), QStringLiteral("親会社株式会社"));
    EXPECT_FALSE(w->chkKousei[0]->isChecked());
    EXPECT_TRUE(w->chkKousei[1]->isChecked());
    EXPECT_EQ(w->sprKogaisya->text(Kogaisya::NameCol, 5), QStringLiteral("子会社四"));
    EXPECT_EQ(w->sprKennin->text(Kennin::NumberCol, 2), QStringLiteral("000045"));
    // Row 21 carries the caption "20", which fits entry i on row i + 2 with captions numbered from
    // one.
    EXPECT_EQ(w->sprKogaisya->text(1, 21), QStringLiteral("20"));
    EXPECT_FALSE(w->chkNashiMode->isVisible());

    // Closing without edits must leave gDataChanged false and keep the short stored form "45", not
    // the displayed "000045".
    w->txtInp[0]->setFocus();
    w->tlb_ButtonClick(QStringLiteral("close"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(gDataChanged);
    EXPECT_EQ(gGyotaiData.KenninKyoka2[0], QStringLiteral("45"));
}

TEST_F(GyotaiTest, AnAltChordChangesNeitherABoxNorItsRecord)
{
    gGyotaiData.OyaKyoka2[0] = QStringLiteral("206563");
    gGyotaiData.OyaName[0] = QStringLiteral("親会社株式会社");
    frmGyotaiCompany *w = openGyotai();
    // Each box is paired with the record field it writes to, so the record can be checked once
    // every chord has been tried.
    struct Box {
        QLineEdit *box;
        QString *stored;
    } boxes[] = {{w->txtInp[1], &gGyotaiData.OyaKyoka2[0]}, {w->txtInp[5], &gGyotaiData.OyaName[0]}};
    struct Chord {
        int key;
        const char *text;
        Qt::KeyboardModifiers mods;
    } chords[] = {{Qt::Key_K, "k", Qt::AltModifier},
                  {Qt::Key_Q, "Q", Qt::AltModifier | Qt::ShiftModifier},
                  {Qt::Key_1, "1", Qt::AltModifier}};
    for (const Box &b : boxes) {
        for (const Chord &c : chords) {
            // Both Tab and Return leave the box, and leaving is when a box rewrites its text, so
            // the text is checked again afterwards.
            for (int leaveKey : {Qt::Key_Tab, Qt::Key_Return}) {
                SCOPED_TRACE(b.box->objectName().toStdString() + " Alt+" + c.text + " " + std::to_string(leaveKey));
                const QString before = b.box->text();
                b.box->setFocus();
                b.box->selectAll();
                // systemKey offers the chord to the shortcuts first, as the window system does,
                // before the box can receive it.
                windowinput::systemKey(c.key, QString::fromLatin1(c.text), c.mods);
                EXPECT_EQ(b.box->text(), before);
                key(leaveKey);
                EXPECT_EQ(b.box->text(), before);
            }
        }
    }
    EXPECT_EQ(gGyotaiData.OyaKyoka2[0], QStringLiteral("206563"));
    EXPECT_EQ(gGyotaiData.OyaName[0], QStringLiteral("親会社株式会社"));
}

// Every underlined letter of the window takes the keyboard to its box or check box, from whichever
// box it is pressed in, and types nothing.
TEST_F(GyotaiTest, EveryAccessKeyReachesItsControl)
{
    frmGyotaiCompany *w = openGyotai();
    const struct {
        int key;
        const char *text;
        QWidget *control;
    } letters[] = {
        {Qt::Key_A, "a", w->txtInp[0]},     {Qt::Key_B, "b", w->txtInp[2]},     {Qt::Key_C, "c", w->chkKousei[0]},
        {Qt::Key_D, "d", w->txtInp[5]},     {Qt::Key_E, "e", w->txtInp[6]},     {Qt::Key_F, "f", w->txtInp[7]},
        {Qt::Key_G, "g", w->txtInp[9]},     {Qt::Key_H, "h", w->chkKousei[1]},  {Qt::Key_I, "i", w->txtInp[12]},
        {Qt::Key_J, "j", w->txtInp[13]},
    };
    // Among the three source boxes, txtInp[5] and txtInp[13] are themselves the targets of D and
    // J, so a letter leading to the box it was pressed in is also covered.
    for (QLineEdit *from : {w->txtInp[1], w->txtInp[5], w->txtInp[13]}) {
        for (const auto &l : letters) {
            SCOPED_TRACE(from->objectName().toStdString() + " Alt+" + l.text);
            from->setFocus();
            windowinput::systemKey(l.key, QString::fromLatin1(l.text), Qt::AltModifier);
            EXPECT_EQ(QApplication::focusWidget(), l.control);
            // The boxes open empty, so any letter that leaked into the source box would show up
            // here.
            EXPECT_EQ(from->text(), QString());
        }
    }
    // What the window shows as a letter in brackets is that control's access key.
    for (QWidget *control : w->findChildren<QWidget *>()) {
        const QString text = windowinput::captionOf(control);
        // The regex matches a capital letter closed by ")" with anything but & before it. "社名(D)"
        // therefore fails the check, while "社名(&D)" passes.
        EXPECT_FALSE(control->isVisibleTo(w) && windowinput::showsALetterWithoutItsKey(text)) << text.toStdString();
    }
}

TEST_F(GyotaiTest, BoxesAreStoredAsTypedAndRewrittenOnLeaving)
{
    frmGyotaiCompany *w = openGyotai();
    w->txtInp[0]->setFocus();
    type(QStringLiteral("5"));
    EXPECT_EQ(gGyotaiData.OyaKyoka1[0], QStringLiteral("5"));  // stored while typed
    EXPECT_TRUE(gDataChanged);
    key(Qt::Key_Return);
    // Leaving pads the code to two digits on screen and in the record, and Enter moves the focus
    // to txtInp[1].
    EXPECT_EQ(w->txtInp[0]->text(), QStringLiteral("05"));
    EXPECT_EQ(gGyotaiData.OyaKyoka1[0], QStringLiteral("05"));
    EXPECT_EQ(QApplication::focusWidget(), w->txtInp[1]);

    enter(w->txtInp[1], QStringLiteral("123"));
    // txtInp[1] holds a six-digit number, so "123" becomes "000123". Emptying txtInp[8] leaves
    // OyaKyoka2[1] empty rather than padded with zeros.
    EXPECT_EQ(gGyotaiData.OyaKyoka2[0], QStringLiteral("000123"));
    enter(w->txtInp[8], QString());
    EXPECT_EQ(gGyotaiData.OyaKyoka2[1], QString());

    // Number boxes take digits only.
    enter(w->txtInp[9], QStringLiteral("0a3"));
    // "0a3" loses its letter and keeps "03". The name box that follows drops the leading space.
    EXPECT_EQ(gGyotaiData.OyaTel[1].Sigai, QStringLiteral("03"));
    enter(w->txtInp[12], QStringLiteral(" 株式会社親二"));
    EXPECT_EQ(gGyotaiData.OyaName[1], QStringLiteral("株式会社親二"));

    w->chkKousei[1]->click();
    EXPECT_EQ(gGyotaiData.OyaKosei[1], 1);
    // Reset so that the option click alone must set the flag. In this window, optUmu[1] stores 1
    // at index 0 of gGaitouUmu.
    gDataChanged = false;
    w->optUmu[1]->click();
    EXPECT_EQ(gGaitouUmu[0], 1);
    EXPECT_TRUE(gDataChanged);
}

TEST_F(GyotaiTest, PermitColumnsOfSubsidiariesHoldNumbersOnlyOfficersKeepTheirText)
{
    frmGyotaiCompany *w = openGyotai();
    platform::SpreadGrid *k = w->sprKogaisya;
    typeInto(k, Kogaisya::CodeCol, 2, QStringLiteral("7"));
    EXPECT_EQ(k->text(Kogaisya::CodeCol, 2), QStringLiteral("07"));
    // Row 2 of the grid maps to index 0. A code typed as "ab" leaves its cell and field empty
    // instead of keeping the letters.
    EXPECT_EQ(gGyotaiData.KoKyoka1[0], QStringLiteral("07"));
    typeInto(k, Kogaisya::CodeCol, 3, QStringLiteral("ab"));
    EXPECT_EQ(k->text(Kogaisya::CodeCol, 3), QString());
    EXPECT_EQ(gGyotaiData.KoKyoka1[1], QString());

    // Pasted letters are emptied too, and the fixed columns keep their texts.
    QGuiApplication::clipboard()->setText(QStringLiteral("x1\t-\tzz\r"));
    k->setFocus();
    k->setActiveCell(Kogaisya::CodeCol, 4);
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(k, &paste);
    EXPECT_EQ(gGyotaiData.KoKyoka1[2], QString());
    EXPECT_EQ(gGyotaiData.KoKyoka2[2], QString());
    EXPECT_EQ(k->text(3, 4), QStringLiteral("－"));

    platform::SpreadGrid *o = w->sprKennin;
    typeInto(o, Kennin::CodeCol, 2, QStringLiteral("ab"));
    // Unlike the subsidiary codes, an officer's code column keeps letters as typed. Its number
    // column pads "9" to "000009".
    EXPECT_EQ(gGyotaiData.KenninKyoka1[0], QStringLiteral("ab"));
    typeInto(o, Kennin::NumberCol, 2, QStringLiteral("9"));
    EXPECT_EQ(o->text(Kennin::NumberCol, 2), QStringLiteral("000009"));
    typeInto(o, Kennin::TitleCol, 3, QStringLiteral("x"));
    EXPECT_EQ(gGyotaiData.KenninTitle[1], QStringLiteral("x"));
}

// A permit part brought into a cell, at rest or into its editor, is one code taken whole or not at
// all; a number is never cut, made of another, or emptied. Names keep their start.
TEST_F(GyotaiTest, APermitPartArrivesWholeOrNotAtAll)
{
    frmGyotaiCompany *w = openGyotai();
    struct Case {
        const char *what;
        bool officers;
        int col;
        const char *text;
        const char *stored;  // nullptr: as it was
    } const cases[] = {
        {"subsidiary number", false, Kogaisya::NumberCol, "123", "000123"},
        {"subsidiary number in full width", false, Kogaisya::NumberCol, "１２３", "000123"},
        {"subsidiary number with letters", false, Kogaisya::NumberCol, "12ab56", nullptr},
        {"subsidiary number with a comma", false, Kogaisya::NumberCol, "1,234", nullptr},
        {"subsidiary number one digit too long", false, Kogaisya::NumberCol, "1234567", nullptr},
        {"subsidiary number, a copied cell of two lines", false, Kogaisya::NumberCol, "\"12\n34\"", nullptr},
        {"subsidiary name", false, Kogaisya::NameCol, "子会社\r\n二行目", "子会社"},
        {"officer number with letters", true, Kennin::NumberCol, "12ab56", "12ab56"},
        {"officer number in full width", true, Kennin::NumberCol, "４５", "000045"},
        {"officer number read as another", true, Kennin::NumberCol, "1.5", nullptr},
        {"officer code one character too long", true, Kennin::CodeCol, "123", nullptr},
        {"officer title", true, Kennin::TitleCol, "  代表取締役", "  代表取締役"},
    };
    for (const Case &c : cases) {
        // The paste command at rest is left out because an empty paste function is passed, and
        // that way would call it.
        for (windowinput::CellWay way :
             {windowinput::CellWay::KeyAtRest, windowinput::CellWay::EditorPaste, windowinput::CellWay::EditorCommit}) {
            SCOPED_TRACE(std::string(c.what) + " by " + windowinput::nameOf(way));
            // The fields are reset before every case and way, so a nullptr expectation always
            // means these values.
            gGyotaiData.KoKyoka2[0] = QStringLiteral("834714");
            gGyotaiData.KoName[0] = QStringLiteral("親和建設");
            gGyotaiData.KenninKyoka1[0] = QStringLiteral("05");
            gGyotaiData.KenninKyoka2[0] = QStringLiteral("000321");
            gGyotaiData.KenninTitle[0] = QStringLiteral("取締役");
            platform::SpreadGrid *g = c.officers ? w->sprKennin : w->sprKogaisya;
            const auto field = [&] {
                return c.officers ? Kennin::CellText(gGyotaiData, c.col, 2) : Kogaisya::CellText(gGyotaiData, c.col, 2);
            };
            // The cell is first filled from the record, so grid and record agree before anything
            // is brought in.
            g->setText(c.col, 2, field());
            const QString before = field();
            windowinput::bringIntoCell(g, c.col, 2, QString::fromUtf8(c.text), way, {});
            // For example, "１２３" becomes "000123", "1234567" is one digit too long and changes
            // nothing, and a name with a line break keeps only "子会社".
            const QString expected = c.stored ? QString::fromUtf8(c.stored) : before;
            EXPECT_EQ(field(), expected);
            EXPECT_EQ(g->text(c.col, 2), expected);
        }
    }
}

TEST_F(GyotaiTest, KeysLeadFromTheLastBoxThroughBothGridsToTheNextDocument)
{
    frmGyotaiCompany *w = openGyotai();
    // Enter in the last box, txtInp[13], takes the focus into the subsidiary grid at CodeCol of
    // row 2. Up from there returns to the box.
    enter(w->txtInp[13], QStringLiteral("大阪市"));
    platform::SpreadGrid *k = w->sprKogaisya;
    EXPECT_EQ(QApplication::focusWidget(), k);
    EXPECT_EQ(k->activeCol(), Kogaisya::CodeCol);
    EXPECT_EQ(k->activeRow(), 2);
    key(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), w->txtInp[13]);

    // Box 4 leads to the check box of its block, which goes on to the name.
    w->txtInp[4]->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->chkKousei[0]);
    key(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), w->txtInp[5]);

    // Enter moves on cell by cell, past the fixed columns.
    k->setFocus();
    k->setActiveCell(Kogaisya::CodeCol, 2);
    key(Qt::Key_Return);
    EXPECT_EQ(k->activeCol(), Kogaisya::NumberCol);
    // Enter from the name cell of the last subsidiary row moves into the officers grid at TitleCol
    // of row 2. Shift+Tab goes back to row 21.
    k->setActiveCell(Kogaisya::NameCol, 21);
    key(Qt::Key_Return);
    platform::SpreadGrid *o = w->sprKennin;
    EXPECT_EQ(QApplication::focusWidget(), o);
    EXPECT_EQ(o->activeCol(), Kennin::TitleCol);
    EXPECT_EQ(o->activeRow(), 2);
    key(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), k);
    EXPECT_EQ(k->activeRow(), 21);

    o->setFocus();
    // Enter on the officers grid's last cell, at Kennin::Cols and Kennin::Rows, moves to document
    // slot 3. Posted events are processed before the active window is compared.
    o->setActiveCell(Kennin::Cols, Kennin::Rows);
    key(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(activeForm(), mdlControlform::gDocumentForms[3].form.data());
}

TEST_F(GyotaiTest, ClosingWhileAGridCellIsEditedStoresIt)
{
    frmGyotaiCompany *w = openGyotai();
    platform::SpreadGrid *k = w->sprKogaisya;
    k->setFocus();
    k->setActiveCell(Kogaisya::NameCol, 6);
    // Typing opens the cell editor. Closing while it is still in edit mode must write "abc" to
    // KoName[4], because row 6 maps to index 4.
    type(QStringLiteral("abc"));
    ASSERT_TRUE(k->editMode());
    w->tlb_ButtonClick(QStringLiteral("close"));
    QCoreApplication::processEvents();
    EXPECT_EQ(gGyotaiData.KoName[4], QStringLiteral("abc"));
}
