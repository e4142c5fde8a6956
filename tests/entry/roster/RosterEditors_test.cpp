// The roster's editors and code pickers over a roster window: the pickers in list mode through the
// roster's callbacks and in single mode, the dedicated-engineer editor and the single-person editor.
#include "entry/roster/CodeCheckList.h"
#include "entry/roster/RosterDialogs.h"
#include "entry/roster/RosterEditors.h"
#include "entry/roster/SikakuCodeTable.h"
#include "entry/roster/frmMeiboMasterSingle.h"
#include "entry/roster/frmMeiboSennin.h"
#include "entry/roster/frmMeibomaster.h"
#include "entry/roster/frmSelCode.h"
#include "entry/roster/frmSikakuSel.h"

#include "data/RecordSet.h"
#include "entry/application/WindowInput.h"
#include "data/mdlInitialize.h"
#include "RosterStaff.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/ReadingLineEdit.h"
#include "platform/widgets/grid/FlexGrid.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/frmInputDate.h"
#include "support/AltChords.h"
#include "support/WindowActivation.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

void press(QWidget *target, int k, const QString &text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent down(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, k, mods, text);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : target, &up);
}

void typeInto(QWidget *target, const QString &text)
{
    for (QChar c : text)
        press(target, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A, QString(c));
}

// Replaces the whole of an open cell editor's text by a paste of the text (the clipboard's) or by an
// input method's commit of it.
void replaceInEditor(QLineEdit *line, bool paste, const QString &text)
{
    line->selectAll();
    if (paste) {
        press(line, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(line, &commit);
    }
}

void click(QWidget *viewport, const QPoint &at, bool dbl = false)
{
    const QPointF p(at);
    QMouseEvent down(dbl ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, p, viewport->mapToGlobal(p),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, p, viewport->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(viewport, &up);
}

class Editors : public ::testing::Test {
protected:
    void SetUp() override
    {
        mdlInitialize::InitAllData();
        gDataChanged = false;
        setRosterEditors(&dialogs);
        prompts.onUnscripted = [](const platform::PromptRequest &r) {
            ADD_FAILURE() << "unscripted prompt: " << r.text.toStdString();
        };
    }
    void TearDown() override
    {
        roster.reset();
        setRosterEditors(nullptr);
        gDataChanged = false;
        mdlInitialize::InitAllData();
    }

    static void staff(int n) { rostertest::FillStaff(n); }

    frmMeibomaster &openRoster()
    {
        roster = std::make_unique<frmMeibomaster>();
        roster->resize(1000, 600);
        roster->show();
        roster->activateWindow();
        roster->ssMeibo->setFocus();
        QApplication::processEvents();
        gDataChanged = false;
        return *roster;
    }

    platform::clock::ScopedFixedClock clock{QDateTime(QDate(2026, 4, 1), QTime(9, 0))};
    platform::ScriptedPrompts prompts;
    platform::ScopedPromptService scopedPrompts{&prompts};
    platform::ScriptedModals modals;
    platform::ScopedModalRunner scopedModals{&modals};
    RosterDialogs dialogs;
    std::unique_ptr<frmMeibomaster> roster;
};

QRect itemRect(CodeCheckList *list, int row) { return list->visualItemRect(list->item(row)); }

}  // namespace

// ------------------------------------------------------------------------------------- pickers

TEST_F(Editors, QualificationPickerInListModeRewritesTheActiveRow)
{
    staff(3);
    gMeiboList[1].SikakuCode = {111, 212, 113};
    openRoster().ssMeibo->setActiveCell(8, 3);
    modals.script([](QDialog &d) {
        auto &picker = static_cast<frmSikakuSel &>(d);
        EXPECT_FALSE(picker.SingleForm());
        EXPECT_TRUE(picker.SikakuCode(0));
        EXPECT_TRUE(picker.SikakuCode(1));
        EXPECT_TRUE(picker.SikakuCode(2));
        picker.lstSikaku[0]->setTicked(1, false);
        picker.SikakuCodeChk(106);
        picker.cmdOK_Click();
        EXPECT_FALSE(picker.pbCancel());
        return int(QDialog::Accepted);
    });
    roster->SikakuShow();
    EXPECT_EQ(gMeiboList[1].SikakuCode, (std::array<qint32, 10>{111, 113, 259}));
    EXPECT_EQ(roster->ssMeibo->text(9, 3), u("113"));
    EXPECT_TRUE(gDataChanged);

    // Cancelled, or closed by its box, the picker writes nothing.
    gDataChanged = false;
    for (bool byBox : {false, true}) {
        modals.script([byBox](QDialog &d) {
            auto &picker = static_cast<frmSikakuSel &>(d);
            picker.SikakuCodeChk(5);
            if (byBox)
                picker.close();
            else
                picker.cmdCancel_Click();
            EXPECT_TRUE(picker.pbCancel());
            return int(QDialog::Rejected);
        });
        roster->SikakuShow();
    }
    EXPECT_EQ(gMeiboList[1].SikakuCode, (std::array<qint32, 10>{111, 113, 259}));
    EXPECT_FALSE(gDataChanged);
}

TEST_F(Editors, WorkTypePickerKeepsTwoAndAnUntickedTypeLeavesTheRow)
{
    staff(2);
    gMeiboList[0].GyosyuCode = {5, 9};
    openRoster().ssMeibo->setActiveCell(18, 2);
    modals.script([](QDialog &d) {
        auto &picker = static_cast<frmSelCode &>(d);
        EXPECT_TRUE(picker.GyosyuCode(4));
        EXPECT_TRUE(picker.GyosyuCode(8));
        picker.lstCode->setTicked(4, false);
        picker.lstCode->setTicked(8, false);
        picker.CodeChk(27);
        picker.cmdOK_Click();
        return int(QDialog::Accepted);
    });
    roster->CodeShow();
    EXPECT_EQ(gMeiboList[0].GyosyuCode, (std::array<qint32, 2>{28, 0}));

    modals.script([](QDialog &d) {
        auto &picker = static_cast<frmSelCode &>(d);
        for (int i : {20, 2, 13})
            picker.CodeChk(i);
        picker.cmdOK_Click();
        return int(QDialog::Accepted);
    });
    roster->CodeShow();
    EXPECT_EQ(gMeiboList[0].GyosyuCode, (std::array<qint32, 2>{3, 14}));
    EXPECT_TRUE(gDataChanged);
}

TEST_F(Editors, AClickAnywhereOnAnEntryTogglesItOnce)
{
    frmSelCode picker;
    picker.show();
    QApplication::processEvents();
    CodeCheckList *list = picker.lstCode;
    const QRect row = itemRect(list, 3);
    // On the text, well right of the box.
    click(list->viewport(), QPoint(row.left() + row.width() / 2, row.center().y()));
    EXPECT_TRUE(picker.GyosyuCode(3));
    click(list->viewport(), QPoint(row.left() + row.width() / 2, row.center().y()));
    EXPECT_FALSE(picker.GyosyuCode(3));
    // On the box itself: the list toggles it, and only once.
    const QRect other = itemRect(list, 5);
    click(list->viewport(), QPoint(other.left() + 10, other.center().y()));
    EXPECT_TRUE(picker.GyosyuCode(5));
}

TEST_F(Editors, EnterSearchesTheQualificationsAndEscCancels)
{
    frmSikakuSel picker;
    picker.show();
    picker.txtFind->setFocus();
    QApplication::processEvents();

    prompts.answer(platform::vbOK);
    press(picker.txtFind, Qt::Key_Return);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, u("検索する文字列を入力して下さい　"));
    EXPECT_EQ(prompts.shown()[0].title, u("エラー"));
    EXPECT_EQ(prompts.shown()[0].icon(), platform::vbExclamation);
    EXPECT_FALSE(picker.pbCancel());
    EXPECT_TRUE(picker.isVisible());

    picker.txtFind->setText(u("1級"));
    press(picker.txtFind, Qt::Key_Return);
    const int tab = picker.tabSikaku->currentIndex();
    const int k = picker.EntryAt(tab, picker.lstSikaku[size_t(tab)]->currentRow());
    EXPECT_TRUE(SikakuCodeTable::EntryText(k).contains(u("(1級)")));
    EXPECT_FALSE(picker.SikakuCode(k));  // found, not ticked

    prompts.answer(platform::vbOK);
    press(picker.txtFind, Qt::Key_Return);
    ASSERT_EQ(prompts.shown().size(), 2);
    EXPECT_EQ(prompts.shown()[1].text, u("検索が終了しました　"));
    EXPECT_EQ(prompts.shown()[1].title, u("検索終了"));
    EXPECT_EQ(picker.searchPosition(), SikakuCodeTable::SearchPosition{});

    press(picker.txtFind, Qt::Key_Escape);
    EXPECT_TRUE(picker.pbCancel());
    EXPECT_FALSE(picker.isVisible());
}

// ------------------------------------------------------------------------- dedicated engineer

namespace {

RosterEditors::SenninTarget senninTarget(int record, std::array<qint32, 10> codes)
{
    RosterEditors::SenninTarget t;
    t.SelectSyoku = record;
    t.SyokuNo = u("7");
    t.SyokuName = u("山田太郎");
    t.SyokuAdd = u("東京都");
    t.SikakuCode = codes;
    return t;
}

}  // namespace

TEST_F(Editors, ADoubleClickedQualificationFillsTheFirstEmptyCodeBoxOnce)
{
    staff(1);
    frmMeiboSennin dialog(senninTarget(0, {111, 113}));
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.vfaShikakuCode->textMatrix(0, 1), u("111"));
    EXPECT_EQ(dialog.vfaShikakuCode->textMatrix(1, 2), u("一級土木施工管理技士"));
    ASSERT_EQ(dialog.cboShikaku[0]->count(), 2);
    EXPECT_EQ(dialog.cboShikaku[0]->itemText(1), u(" 13 : 一級土木施工管理技士"));

    const QRect first = dialog.vfaShikakuCode->cellRect(0, 1);
    click(dialog.vfaShikakuCode->viewport(), first.center(), true);
    EXPECT_EQ(dialog.cboShikaku[0]->currentText(), u("11"));
    click(dialog.vfaShikakuCode->viewport(), first.center(), true);
    EXPECT_EQ(dialog.cboShikaku[1]->currentText(), QString());

    // A choice of the list gives its two digits; a typed digit is padded when the box is left.
    dialog.cboShikaku[1]->setFocus();
    dialog.cboShikaku[1]->setCurrentIndex(1);
    emit dialog.cboShikaku[1]->activated(1);
    EXPECT_EQ(dialog.cboShikaku[1]->currentText(), u("13"));
    dialog.cboShikaku[2]->setFocus();
    typeInto(dialog.cboShikaku[2]->lineEdit(), u("7x"));
    dialog.cboShikaku[3]->setFocus();
    EXPECT_EQ(dialog.cboShikaku[2]->currentText(), u("07"));

    // Without codes the list says where they come from, and codes can still be typed.
    frmMeiboSennin none(senninTarget(0, {}));
    EXPECT_EQ(none.vfaShikakuCode->textMatrix(0, 2), u("（［職員名簿］の｢有資格区分コード｣に登録した資格が表示されます）"));
    EXPECT_EQ(none.cboShikaku[0]->count(), 0);
}

TEST_F(Editors, ACodeBoxTakesAPastedCodeWholeOrNotAtAll)
{
    staff(1);
    frmMeiboSennin dialog(senninTarget(0, {113}));
    dialog.show();
    ASSERT_TRUE(testsupport::activateWindow(&dialog));
    QComboBox *box = dialog.cboShikaku[0];
    box->setFocus();
    const QString held = box->currentText();
    ASSERT_NE(held, u("13"));
    auto paste = [box](const QString &text) {
        box->lineEdit()->selectAll();
        QApplication::clipboard()->setText(text);
        press(box, Qt::Key_V, QString(), Qt::ControlModifier);
    };
    // A long text copied from elsewhere is no code, though it holds one: the box keeps its own.
    paste(u("有資格区分コード 13 : 一級土木施工管理技士（平成二十年度合格）登録番号 第0012345号 東京都千代田区千代田一丁目一番一号 電話"));
    EXPECT_EQ(box->currentText(), held);
    paste(u("なし"));
    EXPECT_EQ(box->currentText(), held);
    // A code one digit too long is no code of the box either.
    paste(u("131"));
    EXPECT_EQ(box->currentText(), held);
    // A code, wide or narrow, with blanks around it; typed wide, it is typed narrow.
    paste(u(" １３ "));
    EXPECT_EQ(box->currentText(), u("13"));
    box->lineEdit()->selectAll();
    press(box, Qt::Key_unknown, u("２"));
    EXPECT_EQ(box->currentText(), u("2"));
    press(box, Qt::Key_unknown, u("１"));
    EXPECT_EQ(box->currentText(), u("21"));
    box->lineEdit()->selectAll();
    paste(u("13"));
    dialog.cmdOK_Click();
    EXPECT_EQ(gMeiboList[0].SenninCode[0], 13);
}

TEST_F(Editors, ClassCellsTakeOneToNineAndTheArrowsLeaveForTheCodes)
{
    staff(1);
    gMeiboList[0].SenninClass2[27] = 4;
    frmMeiboSennin dialog(senninTarget(0, {}));
    dialog.show();
    dialog.sprSin->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.hintShown());
    EXPECT_TRUE(dialog.rbnHint->isChecked());
    EXPECT_EQ(dialog.sprSin->text(29, 2), u("4"));
    EXPECT_EQ(dialog.sprSin->text(15, 1), u("しゅ"));

    press(dialog.sprSin, Qt::Key_0, u("0"));
    EXPECT_FALSE(dialog.sprSin->editMode());
    EXPECT_EQ(dialog.ClassCells()[0], QString());

    dialog.sprSin->setActiveCell(29, 2);
    press(dialog.sprSin, Qt::Key_Right);
    QWidget *focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == dialog.cboShikaku[0] || focus == dialog.cboShikaku[0]->lineEdit());
    EXPECT_FALSE(dialog.hintShown());
    EXPECT_FALSE(dialog.rbnHint->isChecked());
    dialog.cmdOK_Click();
    EXPECT_FALSE(dialog.Edit());
    EXPECT_FALSE(gDataChanged);
}

TEST_F(Editors, OkStoresAnEditWhileTheCloseBoxAndCancelStoreNothing)
{
    staff(2);
    const MeiboRecord before = gMeiboList[1];
    auto edit = [](frmMeiboSennin &dialog) {
        dialog.show();
        dialog.activateWindow();
        dialog.sprSin->setFocus();
        QApplication::processEvents();
        dialog.sprSin->setActiveCell(3, 2);
        press(dialog.sprSin, Qt::Key_7, u("7"));
        ASSERT_TRUE(dialog.sprSin->editor());
        press(dialog.sprSin->editor(), Qt::Key_Return);
        dialog.cboShikaku[0]->setEditText(u("13"));
    };
    for (int way = 0; way < 2; ++way) {
        frmMeiboSennin dialog(senninTarget(1, {113}));
        edit(dialog);
        if (way == 0)
            dialog.close();
        else
            dialog.cmdCancel_Click();
        EXPECT_FALSE(dialog.Edit()) << way;
        EXPECT_EQ(gMeiboList[1], before) << way;
        EXPECT_FALSE(gDataChanged) << way;
    }

    frmMeiboSennin dialog(senninTarget(1, {113}));
    edit(dialog);
    dialog.cmdOK_Click();
    EXPECT_TRUE(dialog.Edit());
    EXPECT_TRUE(gDataChanged);
    EXPECT_EQ(gMeiboList[1].SenninClass2[1], 7);
    EXPECT_EQ(gMeiboList[1].SenninCode[0], 13);
}

// ---------------------------------------------------------------------------- single-person editor

namespace {

class Single : public Editors {
protected:
    // The editor over the roster, on position of max.
    frmMeiboMasterSingle &openEditor(int position)
    {
        editor = std::make_unique<frmMeiboMasterSingle>(*roster, gMeiboCount, position);
        editor->show();
        QApplication::processEvents();
        return *editor;
    }
    void TearDown() override
    {
        editor.reset();
        Editors::TearDown();
    }
    // Moves the focus, as leaving a box does.
    void leave(QWidget *to) { to->setFocus(Qt::TabFocusReason); }

    std::unique_ptr<frmMeiboMasterSingle> editor;
};

}  // namespace

TEST_F(Single, OpensOnAPersonAndSelectsTheRostersRow)
{
    staff(5);
    gMeiboOrder = {4, 3, 2, 1, 0};
    gMeiboList[2].BirthDate = u("S47/08/23");
    gMeiboList[2].SikakuCode[0] = 113;
    gMeiboList[2].SenninCode[0] = 13;
    gMeiboBunruiNames[0] = u("監理");
    gMeiboOtherNames[9] = u("勤続");
    openRoster();
    frmMeiboMasterSingle &e = openEditor(3);
    EXPECT_EQ(e.windowTitle(), u("職員名簿(単票入力)"));
    EXPECT_EQ(e.RecordIndex(), 2);
    EXPECT_EQ(e.txtRecNo->text(), u("3"));
    EXPECT_EQ(e.lblRows->text(), u("/ 5"));
    EXPECT_EQ(e.txtMeibo[0]->text(), u("3"));
    EXPECT_EQ(e.txtMeibo[6]->text(), u("S47/08/23"));
    EXPECT_EQ(e.vfaShikakuCode->textMatrix(0, 2), u("一級土木施工管理技士"));
    EXPECT_EQ(e.vfaGyosyuCode->textMatrix(0, 2), u("(業種名が表示されます)"));
    EXPECT_EQ(e.lblSennin->text(), u("入力あり"));
    EXPECT_EQ(e.chkBunrui[4]->text(), u("監理"));
    EXPECT_EQ(e.lblOtr[9]->text(), u("勤続："));
    EXPECT_EQ(roster->ssMeibo->selectedBlock(), (platform::grid::Block{1, 4, 63, 4}));
    EXPECT_FALSE(e.changed());
}

TEST_F(Single, PagesAreStoredOnlyWhenChangedAndLeft)
{
    staff(5);
    openRoster();
    frmMeiboMasterSingle &e = openEditor(1);

    // 前へ on the first person does nothing, not even a store.
    e.txtName[0]->setText(u("山田"));
    e.cmdMoveNo_Click(1);
    EXPECT_EQ(e.SelectSyoku(), 1);
    EXPECT_EQ(gMeiboList[0].Name[0], u("氏1"));
    EXPECT_FALSE(gDataChanged);

    e.cmdMoveNo_Click(2);
    EXPECT_EQ(gMeiboList[0].Name[0], u("山田"));
    EXPECT_EQ(roster->ssMeibo->text(2, 2), u("山田"));
    EXPECT_TRUE(gDataChanged);
    EXPECT_EQ(e.SelectSyoku(), 2);

    // An unchanged page is not stored.
    gDataChanged = false;
    e.cmdMoveNo_Click(3);
    EXPECT_EQ(e.SelectSyoku(), 5);
    EXPECT_FALSE(gDataChanged);

    // The position box: a number out of range puts the current position back.
    e.txtRecNo->setText(u("9"));
    e.txtRecNo_Validate();
    EXPECT_EQ(e.txtRecNo->text(), u("5"));
    e.txtRecNo->setText(u("2"));
    e.txtRecNo_Validate();
    EXPECT_EQ(e.SelectSyoku(), 2);
}

namespace {

// The byte 5C of a data file is the yen sign, as the roster's cells and the printed forms draw it:
// true when the font draws a backslash with the yen sign's crossbars (a row of ink across most of
// the glyph), not as the slanted stroke of a backslash.
bool drawsBackslashAsYen(QFont font)
{
    font.setPixelSize(48);
    QImage image(96, 96, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(image.rect(), Qt::AlignCenter, QString(QLatin1Char('\\')));
    }
    const auto inked = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (inked(x, y))
                left = std::min(left, x), right = std::max(right, x);
    if (right < left)
        return false;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = left; x <= right; ++x) {
            run = inked(x, y) ? run + 1 : 0;
            if (run * 3 >= (right - left + 1) * 2)
                return true;
        }
    }
    return false;
}

}  // namespace

// A yen sign stored in an address is shown as one in every box of the editor, as the roster's cell
// shows it, not as a backslash.
TEST_F(Single, BoxesShowTheStoredYenSignAsTheRosterDoes)
{
    staff(1);
    gMeiboList[0].Address = u("神戸市\\1-2");
    openRoster();
    ASSERT_TRUE(drawsBackslashAsYen(roster->ssMeibo->font())) << "the roster's own face";
    frmMeiboMasterSingle &e = openEditor(1);
    const QList<QLineEdit *> boxes = e.findChildren<QLineEdit *>();
    ASSERT_FALSE(boxes.isEmpty());
    bool addressShown = false;
    for (QLineEdit *box : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        addressShown = addressShown || box->text() == gMeiboList[0].Address;
        EXPECT_TRUE(drawsBackslashAsYen(box->font()));
    }
    EXPECT_TRUE(addressShown);
    EXPECT_TRUE(drawsBackslashAsYen(e.vfaShikakuCode->font()));
}

TEST_F(Single, NextOnTheLastPersonAsksBeforeAddingOne)
{
    staff(3);
    openRoster();
    frmMeiboMasterSingle &e = openEditor(3);
    prompts.answer(platform::vbNo);
    e.cmdMoveNo_Click(2);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, u("職員一覧の最終行に職員を追加します。よろしいですか？　"));
    EXPECT_EQ(prompts.shown()[0].title, u("職員名簿(単票入力)"));
    EXPECT_EQ(prompts.shown()[0].icon(), platform::vbQuestion);
    EXPECT_EQ(gMeiboCount, 3);
    EXPECT_EQ(e.SelectSyoku(), 3);
    EXPECT_FALSE(gDataChanged);

    prompts.answer(platform::vbYes);
    e.cmdMoveNo_Click(2);
    EXPECT_EQ(gMeiboCount, 4);
    EXPECT_EQ(e.MaxSyokus(), 4);
    EXPECT_EQ(e.SelectSyoku(), 4);
    EXPECT_EQ(e.txtMeibo[0]->text(), QString());
    EXPECT_EQ(e.lblRows->text(), u("/ 4"));
}

TEST_F(Single, AddingAtTheCapIsRefusedAndThePageStays)
{
    staff(10000);
    openRoster();
    frmMeiboMasterSingle &e = openEditor(10000);
    prompts.answer(platform::vbOK);
    e.cmdMoveNo_Click(4);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, u("これ以上追加できません"));
    EXPECT_EQ(gMeiboCount, 10000);
    EXPECT_EQ(e.SelectSyoku(), 10000);
    EXPECT_EQ(e.MaxSyokus(), 10000);
}

TEST_F(Single, DatesAreReadInTheirErasWhenTheirBoxesAreLeft)
{
    staff(2);
    openRoster();
    frmMeiboMasterSingle &e = openEditor(1);
    e.txtMeibo[6]->setFocus();
    e.txtMeibo[6]->setText(u("320101"));
    leave(e.txtMeibo[7]);
    EXPECT_EQ(e.txtMeibo[6]->text(), u("S32/01/01"));
    e.txtMeibo[9]->setFocus();
    e.txtMeibo[9]->setText(u("320101"));
    leave(e.txtMeibo[10]);
    EXPECT_EQ(e.txtMeibo[9]->text(), u("R02/01/01"));
    e.txtMeibo[9]->setFocus();
    e.txtMeibo[9]->setText(u("abc"));
    leave(e.txtMeibo[10]);
    EXPECT_EQ(e.txtMeibo[9]->text(), QString());

    e.cmdOK_Click();
    EXPECT_EQ(gMeiboList[0].BirthDate, u("S32/01/01"));
    EXPECT_EQ(gMeiboList[0].SaiyoDate, QString());
}

TEST_F(Single, CodeCellsRefuseDuplicatesAndStoreTextAsZero)
{
    staff(2);
    gMeiboList[0].SikakuCode[0] = 113;
    openRoster();
    frmMeiboMasterSingle &e = openEditor(1);
    platform::FlexGrid *g = e.vfaShikakuCode;
    g->setFocus();

    // A digit starts editing in the code column of the row; Enter ends it.
    g->setCurrentCell(1, 2);
    press(g, Qt::Key_1, u("1"));
    ASSERT_TRUE(g->isEditing());
    g->setEditText(u("113"));
    prompts.answer(platform::vbOK);
    press(g->editor(), Qt::Key_Return);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, u("入力した有資格区分コードはすでに登録されています。　"));
    EXPECT_EQ(prompts.shown()[0].title, u("有資格区分コードの選択"));
    EXPECT_EQ(g->textMatrix(1, 1), QString());
    // The Return stays on the emptied row for the next code; the keyboard is still in the grid.
    EXPECT_EQ(g->row(), 1);
    EXPECT_EQ(QApplication::focusWidget(), g);

    g->setCurrentCell(2, 1);
    press(g, Qt::Key_7, u("7"));
    press(g->editor(), Qt::Key_Return);
    EXPECT_EQ(g->textMatrix(2, 1), u("007"));

    // Text that starts with no number stays as typed, shows no name and is stored as 0.
    g->setCurrentCell(3, 1);
    press(g, Qt::Key_F2);
    ASSERT_TRUE(g->isEditing());
    g->setEditText(u("ab"));
    press(g->editor(), Qt::Key_Return);
    EXPECT_EQ(g->textMatrix(3, 1), u("ab"));
    EXPECT_EQ(g->textMatrix(3, 2), QString());
    // Letters typed outside an edit are swallowed.
    press(g, Qt::Key_X, u("x"));
    EXPECT_FALSE(g->isEditing());

    e.cmdMoveNo_Click(2);
    EXPECT_EQ(gMeiboList[0].SikakuCode, (std::array<qint32, 10>{113, 0, 7, 0}));
}

TEST_F(Single, PickersInSingleModeFillTheGridAndAlwaysMarkThePage)
{
    staff(2);
    openRoster();
    frmMeiboMasterSingle &e = openEditor(1);
    modals.script([](QDialog &d) {
        auto &picker = static_cast<frmSikakuSel &>(d);
        EXPECT_TRUE(picker.SingleForm());
        for (int k : {106, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9})
            picker.SikakuCodeChk(k);
        picker.cmdOK_Click();
        return int(QDialog::Accepted);
    });
    e.cmdSelShikaku_Click();
    EXPECT_EQ(e.vfaShikakuCode->textMatrix(0, 1), u("111"));
    EXPECT_EQ(e.vfaShikakuCode->textMatrix(9, 1), u("223"));  // k 106 is the one dropped
    EXPECT_FALSE(gDataChanged);  // nothing is stored until the page is left

    // A cancelled picker keeps the grid but still counts as an edit, so leaving stores the page; the
    // stored page holds what the record held, so the data stays unchanged.
    e.cmdOK_Click();
    gDataChanged = false;
    openEditor(2);
    modals.script([](QDialog &d) {
        static_cast<frmSelCode &>(d).cmdCancel_Click();
        return int(QDialog::Rejected);
    });
    editor->cmdSelGyosyu_Click();
    EXPECT_TRUE(editor->changed());
    editor->cmdMoveNo_Click(0);
    EXPECT_FALSE(gDataChanged);
    EXPECT_EQ(gMeiboList[0].SikakuCode[9], 223);
}

TEST_F(Single, ReadingsAndDefaultsFollowTheTyping)
{
    staff(2);
    gMeiboList[0].Name[2] = u("タ");
    openRoster();
    frmMeiboMasterSingle &e = openEditor(1);
    ReadingLineEdit *sei = e.txtName[0];
    sei->setFocus();
    sei->clear();
    QInputMethodEvent preedit(u("やまだ"), {});
    QApplication::sendEvent(sei, &preedit);
    QInputMethodEvent converted(u("山田"), {});
    QApplication::sendEvent(sei, &converted);
    QInputMethodEvent commit;
    commit.setCommitString(u("山田"));
    QApplication::sendEvent(sei, &commit);
    EXPECT_EQ(sei->text(), u("山田"));
    EXPECT_EQ(e.txtMeibo[3]->text(), u("タヤマダ"));  // appended, never replaced

    e.txtName[1]->setText(u("太郎"));
    EXPECT_FALSE(e.optSex[0]->isChecked());
    typeInto(e.txtMeibo[4], u("a"));
    EXPECT_TRUE(e.optSex[0]->isChecked());
    typeInto(e.txtMeibo[11], u("a"));
    EXPECT_TRUE(e.optJokin[0]->isChecked());

    e.cmdMoveNo_Click(2);
    EXPECT_EQ(gMeiboList[0].Name[2], u("タヤマダ"));
    EXPECT_EQ(gMeiboList[0].Sex, u("男"));
    EXPECT_EQ(gMeiboList[0].Jokin, 1);
}

TEST_F(Single, ARowPastedIntoTheStaffNumberKeepsItsFirstCell)
{
    staff(3);
    openRoster();
    frmMeiboMasterSingle &e = openEditor(1);
    ASSERT_TRUE(testsupport::activateWindow(&e));
    QLineEdit *number = e.txtMeibo[0];
    number->setFocus();
    number->selectAll();
    // A row copied from the roster: the box takes the text before the first tab, never the name
    // joined to the number.
    QApplication::clipboard()->setText(u("0012\t山田\t太郎\t\tS47/08/23\r\n"));
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(number, &paste);
    EXPECT_EQ(number->text(), u("0012"));
    e.cmdOK_Click();
    EXPECT_EQ(gMeiboList[0].SyokuinNo, u("0012"));
}

TEST_F(Single, OkAndTheCloseBoxStoreThePageCancelDoesNot)
{
    staff(3);
    openRoster();
    struct Way {
        const char *what;
        bool stores;
    } ways[] = {{"ok", true}, {"close box", true}, {"cancel", false}};
    for (int i = 0; i < 3; ++i) {
        frmMeiboMasterSingle &e = openEditor(i + 1);
        e.txtMeibo[5]->setText(u("大阪府"));
        if (i == 0)
            e.cmdOK_Click();
        else if (i == 1)
            e.close();
        else
            e.cmdCancel_Click();
        EXPECT_EQ(gMeiboList[i].Address == u("大阪府"), ways[i].stores) << ways[i].what;
    }
}

TEST_F(Single, TheDedicatedEngineerEditorWorksOnTheCodesOfThePage)
{
    staff(2);
    openRoster();
    frmMeiboMasterSingle &e = openEditor(2);
    EXPECT_EQ(e.lblSennin->text(), u("入力されていません"));
    e.vfaShikakuCode->setTextMatrix(0, 1, u("113"));
    modals.script([](QDialog &d) {
        auto &sennin = static_cast<frmMeiboSennin &>(d);
        EXPECT_EQ(sennin.vfaShikakuCode->textMatrix(0, 1), u("113"));  // the page's codes, not stored yet
        EXPECT_EQ(sennin.txtMeiboName->text(), u("氏2"));
        sennin.cboShikaku[0]->setEditText(u("13"));
        sennin.cmdOK_Click();
        return int(QDialog::Accepted);
    });
    e.cmdSelSennin_Click();
    EXPECT_EQ(gMeiboList[1].SenninCode[0], 13);
    EXPECT_EQ(e.lblSennin->text(), u("入力あり"));
    EXPECT_TRUE(e.changed());
}

TEST_F(Single, TheDateDialogAndTheLicenceGridWriteShortEraDates)
{
    staff(2);
    openRoster();
    frmMeiboMasterSingle &e = openEditor(1);
    modals.script([](QDialog &d) {
        auto &dialog = static_cast<frmInputDate &>(d);
        dialog.SetDate(QDate(1957, 1, 1));
        dialog.OK();
        return int(QDialog::Accepted);
    });
    QLineEdit *birth = e.txtMeibo[6];
    click(birth, birth->rect().center(), true);
    ASSERT_EQ(modals.shown().size(), 1);
    EXPECT_EQ(birth->text(), u("S32/01/01"));
    // A cancelled dialog leaves the box.
    modals.script([](QDialog &) { return int(QDialog::Rejected); });
    click(birth, birth->rect().center(), true);
    EXPECT_EQ(birth->text(), u("S32/01/01"));

    // A typed acquisition date is read with the Heisei base; Enter walks the cells and leaves the
    // grid for その他１ after the last date.
    platform::FlexGrid *g = e.vfaLicence;
    g->setFocus();
    g->setCurrentCell(1, 2);
    for (QChar c : u("170101"))
        press(QApplication::focusWidget(), Qt::Key_0 + c.digitValue(), QString(c));
    press(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(g->textMatrix(1, 2), u("H17/01/01"));
    // The Enter that ends the edit moves on as Enter on the grid does, the keyboard still in the grid.
    ASSERT_FALSE(g->isEditing());
    EXPECT_EQ(QApplication::focusWidget(), g);
    EXPECT_EQ(g->row(), 2);
    EXPECT_EQ(g->col(), 1);
    press(g, Qt::Key_Return);
    EXPECT_EQ(g->row(), 2);
    EXPECT_EQ(g->col(), 2);
    g->setCurrentCell(5, 2);
    press(g, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), e.txtMeibo[19]);

    e.cmdOK_Click();
    EXPECT_EQ(gMeiboList[0].BirthDate, u("S32/01/01"));
    EXPECT_EQ(gMeiboList[0].MenkyoDate[0], u("H17/01/01"));
}

// Tab or Shift+Tab that ends an edit goes on to the next cell to type into, as Return does: the code
// column down, the licences name, date, next name; past either end it goes to the next or previous
// field. On a grid not being edited Tab moves to the next field at once.
TEST_F(Single, TabFromAnEditWalksTheGridsCellsAndLeavesThemAtTheEnds)
{
    staff(2);
    openRoster();
    frmMeiboMasterSingle &e = openEditor(1);
    e.activateWindow();
    auto cell = [](platform::FlexGrid *g) { return QPair<int, int>{g->row(), g->col()}; };
    // F2 opens the current cell, then the key ends the edit.
    auto editThen = [](platform::FlexGrid *g, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        g->setFocus();
        press(g, Qt::Key_F2);
        ASSERT_TRUE(g->isEditing());
        press(g->editor(), key, QString(), mods);
        EXPECT_FALSE(g->isEditing());
    };

    platform::FlexGrid *codes = e.vfaShikakuCode;
    codes->setCurrentCell(0, 1);
    for (int r = 1; r < 10; ++r) {
        editThen(codes, Qt::Key_Tab);
        EXPECT_EQ(cell(codes), (QPair<int, int>{r, 1}));
        EXPECT_EQ(QApplication::focusWidget(), codes);
    }
    editThen(codes, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), e.cmdSelGyosyu);
    editThen(codes, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(cell(codes), (QPair<int, int>{8, 1}));
    codes->setCurrentCell(0, 1);
    editThen(codes, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), e.cmdSelShikaku);
    // Not editing, Tab is the dialog's.
    codes->setFocus();
    codes->setCurrentCell(3, 1);
    press(codes, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), e.cmdSelGyosyu);
    EXPECT_EQ(cell(codes), (QPair<int, int>{3, 1}));
    codes->setFocus();
    press(codes, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), e.cmdSelShikaku);

    platform::FlexGrid *licences = e.vfaLicence;
    licences->setCurrentCell(1, 1);
    const QList<QPair<int, int>> walk{{1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}, {4, 1}, {4, 2}, {5, 1}, {5, 2}};
    for (const auto &next : walk) {
        editThen(licences, Qt::Key_Tab);
        EXPECT_EQ(cell(licences), next);
    }
    editThen(licences, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), e.txtMeibo[19]);
    editThen(licences, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(cell(licences), (QPair<int, int>{5, 1}));
    licences->setCurrentCell(1, 1);
    editThen(licences, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), e.txtMeibo[17]);
    licences->setFocus();
    licences->setCurrentCell(2, 1);
    press(licences, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), e.txtMeibo[19]);
}

// Codes the qualification picker does not list (a record's 397 and 382, shown without a name) keep
// their rows through its OK in the single-person editor; the picked codes fill the other rows.
TEST_F(Single, ThePickerKeepsTheCodesItDoesNotList)
{
    staff(2);
    gMeiboList[0].SikakuCode = {113, 397, 228, 382};
    gMeiboList[0].GyosyuCode = {35, 0};
    openRoster();
    frmMeiboMasterSingle &e = openEditor(1);
    EXPECT_EQ(e.vfaShikakuCode->textMatrix(1, 1), u("397"));
    EXPECT_EQ(e.vfaShikakuCode->textMatrix(1, 2), QString());
    modals.script([](QDialog &d) {
        auto &picker = static_cast<frmSikakuSel &>(d);
        const QList<int> first = SikakuCodeTable::TabEntries(0);
        picker.lstSikaku[0]->setTicked(int(first.indexOf(SikakuCodeTable::IndexOfCode(228))), false);
        picker.SikakuCodeChk(SikakuCodeTable::IndexOfCode(120));
        picker.SikakuCodeChk(SikakuCodeTable::IndexOfCode(111));
        picker.cmdOK_Click();
        return int(QDialog::Accepted);
    });
    e.cmdSelShikaku_Click();
    QStringList shown;
    for (int r = 0; r < 5; ++r)
        shown << e.vfaShikakuCode->textMatrix(r, 1);
    EXPECT_EQ(shown, (QStringList{u("111"), u("397"), u("113"), u("382"), u("120")}));
    modals.script([](QDialog &d) {
        auto &picker = static_cast<frmSelCode &>(d);
        picker.CodeChk(2);
        picker.CodeChk(4);
        picker.cmdOK_Click();
        return int(QDialog::Accepted);
    });
    e.cmdSelGyosyu_Click();
    EXPECT_EQ(e.vfaGyosyuCode->textMatrix(0, 1), u("35"));
    EXPECT_EQ(e.vfaGyosyuCode->textMatrix(1, 1), u("03"));
    e.cmdOK_Click();
    EXPECT_EQ(gMeiboList[0].SikakuCode, (std::array<qint32, 10>{111, 397, 113, 382, 120}));
    EXPECT_EQ(gMeiboList[0].GyosyuCode, (std::array<qint32, 2>{35, 3}));
}

// 専任技術者情報の登録: the list of the person's qualifications shows a current row when it has the
// keyboard, and Return or Space on a row adds its code as a double-click does.
TEST_F(Editors, TheQualificationListAddsACodeFromTheKeyboard)
{
    staff(1);
    frmMeiboSennin dialog(senninTarget(0, {111, 113}));
    dialog.show();
    dialog.activateWindow();
    dialog.vfaShikakuCode->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(dialog.vfaShikakuCode->row(), 0);
    press(dialog.vfaShikakuCode, Qt::Key_Down);
    press(dialog.vfaShikakuCode, Qt::Key_Return);
    EXPECT_EQ(dialog.cboShikaku[0]->currentText(), u("13"));
    press(dialog.vfaShikakuCode, Qt::Key_Up);
    press(dialog.vfaShikakuCode, Qt::Key_Space, u(" "));
    EXPECT_EQ(dialog.cboShikaku[1]->currentText(), u("11"));
    press(dialog.vfaShikakuCode, Qt::Key_Space, u(" "));
    EXPECT_EQ(dialog.cboShikaku[2]->currentText(), QString());
    EXPECT_TRUE(dialog.isVisible()) << "Return is the list's, not the dialog's";
}

// The code boxes are narrow, for two digits; their lists show each offered qualification's name in
// full, also in the dialog over its opener (a window made with an owner is small until it is laid out).
TEST_F(Editors, TheCodeListsAreAsWideAsTheirNames)
{
    staff(1);
    QWidget owner;
    owner.resize(800, 600);
    owner.show();
    frmMeiboSennin dialog(senninTarget(0, {111, 212, 113}), &owner);
    dialog.show();
    ASSERT_TRUE(testsupport::activateWindow(&dialog));
    for (QComboBox *box : dialog.cboShikaku) {
        SCOPED_TRACE(box->objectName().toStdString());
        ASSERT_EQ(box->count(), 3);
        int longest = 0;
        for (int i = 0; i < box->count(); ++i)
            longest = std::max(longest, box->view()->fontMetrics().horizontalAdvance(box->itemText(i)));
        box->setFocus(Qt::TabFocusReason);
        box->showPopup();
        QApplication::processEvents();
        EXPECT_GE(box->view()->viewport()->width(), longest);
        EXPECT_GT(box->view()->width(), box->width());
        box->hidePopup();
        QApplication::processEvents();
    }
}

// A code box gets its text selected when the keyboard comes to it, but not when its own list closes
// over it: the box is then as the user left it.
TEST_F(Editors, ACodeBoxIsAsItWasLeftWhenItsListCloses)
{
    staff(1);
    frmMeiboSennin dialog(senninTarget(0, {111, 113}));
    dialog.show();
    ASSERT_TRUE(testsupport::activateWindow(&dialog));
    QComboBox *box = dialog.cboShikaku[0];
    box->setEditText(u("13"));
    dialog.cboShikaku[1]->setFocus(Qt::TabFocusReason);
    box->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), box);
    ASSERT_TRUE(box->lineEdit()->hasSelectedText()) << "the keyboard came with Tab";
    box->lineEdit()->end(false);
    box->showPopup();
    QApplication::processEvents();
    box->hidePopup();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_FALSE(box->lineEdit()->hasSelectedText());
}

// Shift+Tab goes back along the class cells, also from a cell being typed into, and from the first
// work type leaves the grid instead of stopping on the sliver before it.
TEST_F(Editors, ShiftTabWalksBackAlongTheClassCellsAndLeavesAtTheFirst)
{
    staff(1);
    frmMeiboSennin dialog(senninTarget(0, {}));
    dialog.show();
    dialog.activateWindow();
    dialog.sprSin->setFocus();
    QApplication::processEvents();
    dialog.sprSin->setActiveCell(4, 2);
    press(dialog.sprSin, Qt::Key_5, u("5"));
    ASSERT_TRUE(dialog.sprSin->editMode());
    press(QApplication::focusWidget(), Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    EXPECT_FALSE(dialog.sprSin->editMode());
    EXPECT_EQ(dialog.ClassCells()[2], u("5"));
    EXPECT_EQ(dialog.sprSin->activeCol(), 3);
    press(dialog.sprSin, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    EXPECT_EQ(dialog.sprSin->activeCol(), 2);
    press(dialog.sprSin, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    EXPECT_EQ(dialog.sprSin->activeCol(), 2);
    EXPECT_NE(QApplication::focusWidget(), dialog.sprSin);
    EXPECT_EQ(QApplication::focusWidget(), dialog.cmdCancel);
}

// A question over the editor takes the keyboard from a box being typed in and gives it back: the
// box is as the user left it, so the next key goes on with the typing instead of replacing it.
TEST_F(Single, TheKeyboardBackFromAnotherWindowFindsTheBoxAsItWasLeft)
{
    staff(2);
    openRoster();
    frmMeiboMasterSingle &e = openEditor(1);
    ASSERT_TRUE(testsupport::activateWindow(&e));
    QLineEdit *box = e.txtMeibo[4];
    box->setFocus(Qt::TabFocusReason);
    box->end(false);
    typeInto(box, u("ab"));
    const QString typed = box->text();
    {
        QWidget question;
        question.resize(200, 100);
        question.show();
        ASSERT_TRUE(testsupport::activateWindow(&question));
    }
    ASSERT_TRUE(testsupport::activateWindow(&e));
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_FALSE(box->hasSelectedText());
    typeInto(box, u("c"));
    EXPECT_EQ(box->text(), typed + u("c"));
}

// Return on a button that has the keyboard presses it, as Space does: the single-person editor's
// buttons, and OK of the dedicated-engineer dialog that 登録... opens.
TEST_F(Single, ReturnPressesTheButtonThatHasTheKeyboard)
{
    staff(2);
    openRoster();
    struct Case {
        const char *button;
        const char *opens;  // the dialog the button shows, if any
    } cases[] = {
        {"cmdShoMst", "frmYakushoku"}, {"cmdSelShikaku", "frmSikakuSel"}, {"cmdSelGyosyu", "frmSelCode"},
        {"cmdSelSennin", "frmMeiboSennin"}, {"cmdMoveNo2", nullptr}, {"cmdOK", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        frmMeiboMasterSingle &e = openEditor(1);
        ASSERT_TRUE(testsupport::activateWindow(&e));
        auto *button = e.findChild<QPushButton *>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        button->setFocus(Qt::TabFocusReason);
        const qsizetype shown = modals.shown().size();
        bool senninAccepted = false;
        if (c.opens)
            modals.script([&senninAccepted](QDialog &d) {
                auto *sennin = qobject_cast<frmMeiboSennin *>(&d);
                if (!sennin)
                    return int(QDialog::Rejected);
                d.show();
                EXPECT_TRUE(testsupport::activateWindow(&d));
                sennin->cmdOK->setFocus(Qt::TabFocusReason);
                press(sennin->cmdOK, Qt::Key_Return);
                senninAccepted = !d.isVisible() && d.result() == QDialog::Accepted;
                return d.result();
            });
        press(button, Qt::Key_Return);
        if (c.opens) {
            ASSERT_EQ(modals.shown().size(), shown + 1) << "nothing was opened";
            EXPECT_EQ(modals.shown().back(), QString::fromLatin1(c.opens));
            if (std::string(c.opens) == "frmMeiboSennin") {
                EXPECT_TRUE(senninAccepted) << "Return on OK left the dialog open";
            }
        } else if (std::string(c.button) == "cmdMoveNo2") {
            EXPECT_EQ(e.SelectSyoku(), 2);
        } else {
            EXPECT_FALSE(e.isVisible());
            EXPECT_EQ(e.result(), QDialog::Accepted);
        }
    }
}

// Ctrl+V on a cell of the single-person editor's grids that is not being edited: the cell's editor
// opens with the pasted text (its first line), and the cell takes or refuses it as typed text.
// An Alt chord that no menu took types nothing in the code and licence grids, on a cell or in its open
// editor: Return after it stores what the cells held, and the page keeps its codes and licences.
// A date box takes a pasted date whole or nothing: text that is no date, or a date with a note after
// it, changes nothing; what is taken is read as typing is when the box is left.
TEST_F(Single, DateAndPositionBoxesTakeAPasteWholeOrNotAtAll)
{
    staff(3);
    gMeiboList[0].BirthDate = u("S40/01/02");
    gMeiboList[0].SaiyoDate = u("H02/04/01");
    openRoster();
    frmMeiboMasterSingle &e = openEditor(1);
    ASSERT_TRUE(testsupport::activateWindow(&e));
    struct Case {
        int box;
        const char *pasted;
        const char *left;  // what the box shows once left; nullptr: as it was
    } const cases[] = {
        {6, "いつか", nullptr},       {6, "S47/08/23 生", nullptr}, {6, "S47/13/23", nullptr},
        {6, " S47/8/23 ", "S47/08/23"}, {9, "abc", nullptr},          {9, "320101", "R02/01/01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pasted);
        QLineEdit *box = e.txtMeibo[size_t(c.box)];
        const QString before = box->text();
        box->setFocus();
        box->selectAll();
        QApplication::clipboard()->setText(u(c.pasted));
        press(box, Qt::Key_V, QString(), Qt::ControlModifier);
        leave(e.txtMeibo[5]);
        EXPECT_EQ(box->text(), c.left ? u(c.left) : before);
    }
    // The position box: a position of the roster, wide or narrow, or nothing.
    for (const auto &[pasted, shown] : {std::pair{"3人目", "1"}, std::pair{"9", "1"}, std::pair{"３", "3"}}) {
        SCOPED_TRACE(pasted);
        e.txtRecNo->setFocus();
        e.txtRecNo->selectAll();
        QApplication::clipboard()->setText(u(pasted));
        press(e.txtRecNo, Qt::Key_V, QString(), Qt::ControlModifier);
        EXPECT_EQ(e.txtRecNo->text(), u(shown));
    }
}

TEST_F(Single, AnAltChordTypesNothingInTheCodeAndLicenceGrids)
{
    staff(2);
    gMeiboList[0].SikakuCode[0] = 245;
    gMeiboList[0].GyosyuCode[0] = 5;
    gMeiboList[0].MenkyoName[0] = u("測量士");
    gMeiboList[0].MenkyoDate[0] = u("H17/01/01");
    openRoster();
    frmMeiboMasterSingle &e = openEditor(1);
    ASSERT_TRUE(testsupport::activateWindow(&e));
    struct Cell {
        const char *what;
        platform::FlexGrid *grid;
        int row, col;
        const char *text;
    } const cells[] = {
        {"qualification code", e.vfaShikakuCode, 0, 1, "245"},
        {"work type", e.vfaGyosyuCode, 0, 1, "05"},
        {"licence name", e.vfaLicence, 1, 1, "測量士"},
        {"licence date", e.vfaLicence, 1, 2, "H17/01/01"},
    };
    for (const Cell &cell : cells) {
        for (bool editing : {false, true}) {
            for (const testsupport::KeyChord &c : testsupport::AltChords) {
                SCOPED_TRACE(cell.what + std::string(editing ? ", editing, " : ", ") + c.name());
                cell.grid->setFocus(Qt::TabFocusReason);
                cell.grid->setCurrentCell(cell.row, cell.col);
                if (editing) {
                    press(cell.grid, Qt::Key_F2);
                    ASSERT_TRUE(cell.grid->isEditing());
                }
                windowinput::systemKey(c.key, c.typed(), c.mods);
                EXPECT_EQ(cell.grid->isEditing(), editing);
                press(QApplication::focusWidget(), Qt::Key_Return);
                EXPECT_FALSE(cell.grid->isEditing());
                EXPECT_EQ(cell.grid->textMatrix(cell.row, cell.col), u(cell.text));
            }
        }
    }
    e.cmdOK_Click();
    EXPECT_EQ(gMeiboList[0].SikakuCode, (std::array<qint32, 10>{245}));
    EXPECT_EQ(gMeiboList[0].GyosyuCode, (std::array<qint32, 2>{5, 0}));
    EXPECT_EQ(gMeiboList[0].MenkyoName[0], u("測量士"));
    EXPECT_EQ(gMeiboList[0].MenkyoDate[0], u("H17/01/01"));
}

TEST_F(Single, CtrlVOnACellNotBeingEditedPastesAsTypingWould)
{
    staff(2);
    gMeiboList[0].SikakuCode[0] = 113;
    openRoster();
    frmMeiboMasterSingle &e = openEditor(1);
    ASSERT_TRUE(testsupport::activateWindow(&e));
    struct Case {
        const char *what;
        platform::FlexGrid *grid;
        int row, col;       // the cell selected
        const char *clip;   // on the clipboard
        int cellRow, cellCol;
        const char *cell;   // what that cell holds after Return
        const char *message;
    } cases[] = {
        {"licence name", e.vfaLicence, 1, 1, "測量士", 1, 1, "測量士", nullptr},
        {"licence date", e.vfaLicence, 2, 2, "170101", 2, 2, "H17/01/01", nullptr},
        {"licence name copied from a grid's cell", e.vfaLicence, 3, 1, "建築士\r", 3, 1, "建築士", nullptr},
        {"a licence row copied from a table", e.vfaLicence, 4, 1, "一級建築士\tH20/04/01\r\n", 4, 1, "一級建築士", nullptr},
        {"qualification code", e.vfaShikakuCode, 1, 1, "120", 1, 1, "120", nullptr},
        {"qualification, on the name", e.vfaShikakuCode, 2, 2, "127", 2, 1, "127", nullptr},
        {"a qualification already there", e.vfaShikakuCode, 3, 1, "113", 3, 1, "",
         "入力した有資格区分コードはすでに登録されています。　"},
        {"work type", e.vfaGyosyuCode, 0, 1, "5", 0, 1, "05", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.grid->setFocus(Qt::TabFocusReason);
        c.grid->setCurrentCell(c.row, c.col);
        QGuiApplication::clipboard()->setText(u(c.clip));
        const qsizetype asked = prompts.shown().size();
        if (c.message)
            prompts.answer(platform::vbOK);
        press(c.grid, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
        EXPECT_TRUE(c.grid->isEditing()) << "the paste opened no cell";
        press(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(c.grid->isEditing());
        EXPECT_EQ(c.grid->textMatrix(c.cellRow, c.cellCol), u(c.cell));
        EXPECT_EQ(prompts.shown().size(), asked + (c.message ? 1 : 0));
        if (c.message && prompts.shown().size() > asked) {
            EXPECT_EQ(prompts.shown().back().text, u(c.message));
        }
    }
    EXPECT_EQ(e.vfaShikakuCode->textMatrix(1, 2), u("一級建築施工管理技士"));
    e.cmdOK_Click();
    EXPECT_EQ(gMeiboList[0].MenkyoName[0], u("測量士"));
    EXPECT_EQ(gMeiboList[0].MenkyoDate[1], u("H17/01/01"));
    EXPECT_EQ(gMeiboList[0].MenkyoName[2], u("建築士"));
    EXPECT_EQ(gMeiboList[0].MenkyoName[3], u("一級建築士"));
    EXPECT_EQ(gMeiboList[0].SikakuCode, (std::array<qint32, 10>{113, 120, 127}));
    EXPECT_EQ(gMeiboList[0].GyosyuCode, (std::array<qint32, 2>{5, 0}));
}

// A class cell holds one digit of 1 to 9 however the digit arrives; a paste or a commit that is no such
// digit as it stands ("12", "0") changes nothing, at rest and in the cell's editor alike.
TEST_F(Editors, AClassCellTakesOneDigitOfOneToNineHoweverItArrives)
{
    staff(1);
    gMeiboList[0].SenninClass2[0] = 5;
    frmMeiboSennin dialog(senninTarget(0, {}));
    dialog.show();
    QApplication::processEvents();
    platform::SpreadGrid *g = dialog.sprSin;
    enum class Way { AtRest, EditorPaste, Commit, Typing };
    struct Case {
        Way way;
        const char *text;
        const char *kept;
    } const cases[] = {
        {Way::AtRest, "12", "5"},     {Way::AtRest, "0", "5"},      {Way::AtRest, "x", "5"},
        {Way::AtRest, "7", "7"},      {Way::EditorPaste, "12", "5"}, {Way::EditorPaste, "0", "5"},
        {Way::EditorPaste, "7", "7"}, {Way::Commit, "12", "5"},     {Way::Commit, "0", "5"},
        {Way::AtRest, "６", "6"},     {Way::Commit, "８", "8"},     {Way::Typing, "0", "5"},
        {Way::Typing, "89", "8"},     {Way::Typing, "９", "9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(int(c.way)) + " " + c.text);
        g->setText(2, 2, u("5"));
        g->setFocus();
        g->setActiveCell(2, 2);
        QGuiApplication::clipboard()->setText(u(c.text));
        switch (c.way) {
        case Way::AtRest:
            press(g, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
            break;
        case Way::EditorPaste:
        case Way::Commit: {
            press(g, Qt::Key_F2);
            ASSERT_TRUE(g->editMode());
            auto *line = qobject_cast<QLineEdit *>(g->editor());
            ASSERT_TRUE(line);
            replaceInEditor(line, c.way == Way::EditorPaste, u(c.text));
            press(line, Qt::Key_Return);
            break;
        }
        case Way::Typing:
            typeInto(QApplication::focusWidget(), u(c.text));
            if (g->editMode())
                press(QApplication::focusWidget(), Qt::Key_Return);
            break;
        }
        EXPECT_FALSE(g->editMode());
        EXPECT_EQ(dialog.ClassCells()[0], u(c.kept));
    }
}

// The code cells of the single-person editor hold a code's digits, up to its length, whether typed,
// pasted into the cell's editor, committed or pasted over the cell: what the cell shows is the code
// stored. A paste or a commit brings a whole code or nothing, never digits gathered out of a text.
TEST_F(Single, ACodeCellHoldsItsDigitsHoweverTheyArrive)
{
    staff(2);
    gMeiboList[0].SikakuCode[0] = 113;
    gMeiboList[0].GyosyuCode[0] = 5;
    openRoster();
    frmMeiboMasterSingle &e = openEditor(1);
    ASSERT_TRUE(testsupport::activateWindow(&e));
    enum class Way { AtRest, EditorPaste, Commit, Typing, KeyAtRest, KeyInEditor };
    struct Case {
        const char *what;
        platform::FlexGrid *grid;
        Way way;
        const char *text;
        const char *cell;  // what the cell shows afterwards
    } const cases[] = {
        {"qualification, pasted into the editor", e.vfaShikakuCode, Way::EditorPaste, "1２3abc", ""},
        {"qualification, full width, pasted into the editor", e.vfaShikakuCode, Way::EditorPaste, "1２7", "127"},
        {"qualification, committed", e.vfaShikakuCode, Way::Commit, "ab123", "127"},
        {"qualification, typed", e.vfaShikakuCode, Way::Typing, "1a2b", "012"},
        // A key's character is refused whole where a letter is: one of two UTF-16 units, a user-defined one.
        {"qualification, a key outside the BMP at rest", e.vfaShikakuCode, Way::KeyAtRest, "\U00020BB7", "012"},
        {"qualification, a key outside the BMP in the editor", e.vfaShikakuCode, Way::KeyInEditor, "\U00020BB7", "012"},
        {"qualification, a user-defined character at rest", e.vfaShikakuCode, Way::KeyAtRest, "\uE000", "012"},
        {"qualification, a user-defined character in the editor", e.vfaShikakuCode, Way::KeyInEditor, "\uE000", "012"},
        {"work type, pasted at rest", e.vfaGyosyuCode, Way::AtRest, "ab12", ""},
        {"work type, pasted into the editor", e.vfaGyosyuCode, Way::EditorPaste, "123", ""},
        {"work type, a whole code pasted at rest", e.vfaGyosyuCode, Way::AtRest, "12", "12"},
        {"work type, typed", e.vfaGyosyuCode, Way::Typing, "9x", "09"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        platform::FlexGrid *g = c.grid;
        g->setFocus(Qt::TabFocusReason);
        g->setCurrentCell(1, 1);
        QGuiApplication::clipboard()->setText(u(c.text));
        switch (c.way) {
        case Way::AtRest:
            press(g, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
            break;
        case Way::EditorPaste:
        case Way::Commit: {
            press(g, Qt::Key_F2);
            auto *line = qobject_cast<QLineEdit *>(g->editor());
            ASSERT_TRUE(line);
            replaceInEditor(line, c.way == Way::EditorPaste, u(c.text));
            break;
        }
        case Way::Typing:
            for (QChar ch : u(c.text))
                press(QApplication::focusWidget(), ch.isDigit() ? Qt::Key_0 + ch.digitValue() : Qt::Key_A, QString(ch));
            break;
        case Way::KeyInEditor:
            press(g, Qt::Key_F2);
            [[fallthrough]];
        case Way::KeyAtRest:
            press(QApplication::focusWidget(), int(u(c.text).toUcs4().front()), u(c.text));
            if (!g->isEditing())
                press(g, Qt::Key_F2);
            break;
        }
        // A paste at rest the cell takes nothing of leaves no editor open.
        ASSERT_TRUE(g->isEditing() || c.way == Way::AtRest);
        if (g->isEditing())
            press(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(g->isEditing());
        EXPECT_EQ(g->textMatrix(1, 1), u(c.cell));
    }
    e.cmdOK_Click();
    EXPECT_EQ(gMeiboList[0].SikakuCode[1], 12);
    EXPECT_EQ(gMeiboList[0].GyosyuCode[1], 9);
}

// What reaches a cell of the single-person editor's grids, by every way in, is one value: a code or a
// date whole when the cell keeps it as it is, else nothing changes (the editor a paste at rest opened
// closes again); a name its first line. The other cells of the grid stay as they were.
TEST_F(Single, EveryWayIntoAGridCellBringsOneValueOrChangesNothing)
{
    staff(2);
    gMeiboList[0].SikakuCode = {113, 120};
    gMeiboList[0].GyosyuCode = {5, 9};
    gMeiboList[0].MenkyoName[0] = u("測量士");
    gMeiboList[0].MenkyoDate[0] = u("R03/02/15");
    openRoster();
    frmMeiboMasterSingle &e = openEditor(1);
    ASSERT_TRUE(testsupport::activateWindow(&e));
    enum class Way { AtRest, EditorPaste, Commit, Typing };
    const Way pastes[] = {Way::AtRest, Way::EditorPaste, Way::Commit};
    struct Case {
        const char *what;
        platform::FlexGrid *grid;
        int row, col;
        const char *text;
        const char *cell;  // what the cell holds afterwards; nullptr: as it was
        std::vector<Way> ways;
    } const cases[] = {
        {"licence date, a date with text after it", e.vfaLicence, 1, 2, "S47/08/23 foo", nullptr, {}},
        {"licence date, no day of the calendar", e.vfaLicence, 1, 2, "2020/02/30", nullptr, {}},
        {"licence date, a copied cell of two lines", e.vfaLicence, 1, 2, "\"R3/2/15\nR4/1/1\"\r", nullptr, {}},
        {"licence date", e.vfaLicence, 1, 2, "S47/08/23", "S47/08/23", {}},
        {"licence date, full width", e.vfaLicence, 1, 2, "Ｈ１０．４．１", "H10/04/01", {}},
        {"licence date, typed", e.vfaLicence, 1, 2, "H5/4/1", "H05/04/01", {Way::Typing}},
        {"licence name, a copied cell of two lines", e.vfaLicence, 1, 1, "\"四\n郎\"\r", "四", {}},
        {"licence name, a row of a table", e.vfaLicence, 1, 1, "一級建築士\tH20/04/01\r\n", "一級建築士", {}},
        {"licence name, a zero-width space", e.vfaLicence, 1, 1, "建築\u200b士", "建築", {}},
        {"qualification, letters before digits", e.vfaShikakuCode, 1, 1, "ab12", nullptr, {}},
        {"qualification, one digit too long", e.vfaShikakuCode, 1, 1, "1234", nullptr, {}},
        {"qualification, a phone number", e.vfaShikakuCode, 1, 1, "03-1234-5678", nullptr, {}},
        {"qualification, a copied cell of two lines", e.vfaShikakuCode, 1, 1, "\"12\n34\"\r", nullptr, {}},
        {"qualification, full width", e.vfaShikakuCode, 1, 1, "１２７", "127", {}},
        {"qualification, a zero-width space", e.vfaShikakuCode, 1, 1, "1\u200b27", nullptr, {}},
        {"qualification, typed", e.vfaShikakuCode, 1, 1, "１a2", "012", {Way::Typing}},
        {"work type, one digit too long", e.vfaGyosyuCode, 1, 1, "123", nullptr, {}},
        {"work type, full width", e.vfaGyosyuCode, 1, 1, "１２", "12", {}},
    };
    const auto texts = [](const platform::FlexGrid *g) {
        QStringList all;
        for (int r = 0; r < g->rows(); ++r)
            for (int col = 0; col < g->cols(); ++col)
                all << g->textMatrix(r, col);
        return all;
    };
    std::map<platform::FlexGrid *, QStringList> opened;
    for (platform::FlexGrid *g : {e.vfaLicence, e.vfaShikakuCode, e.vfaGyosyuCode})
        opened[g] = texts(g);
    for (const Case &c : cases) {
        const std::vector<Way> ways = c.ways.empty() ? std::vector<Way>(std::begin(pastes), std::end(pastes)) : c.ways;
        for (const Way way : ways) {
            SCOPED_TRACE(std::string(c.what) + " by way " + std::to_string(int(way)));
            platform::FlexGrid *g = c.grid;
            const QStringList before = opened[g];
            for (qsizetype i = 0; i < before.size(); ++i)
                g->setTextMatrix(int(i / g->cols()), int(i % g->cols()), before[i]);
            g->setFocus(Qt::TabFocusReason);
            g->setCurrentCell(c.row, c.col);
            QGuiApplication::clipboard()->setText(u(c.text));
            switch (way) {
            case Way::AtRest:
                press(g, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
                if (!c.cell) {
                    EXPECT_FALSE(g->isEditing()) << "the editor the paste opened stays open";
                }
                break;
            case Way::EditorPaste:
            case Way::Commit: {
                press(g, Qt::Key_F2);
                auto *line = qobject_cast<QLineEdit *>(g->editor());
                ASSERT_TRUE(line);
                replaceInEditor(line, way == Way::EditorPaste, u(c.text));
                break;
            }
            case Way::Typing:
                for (QChar ch : u(c.text))
                    typeInto(QApplication::focusWidget(), QString(ch));
                break;
            }
            if (g->isEditing())
                press(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_FALSE(g->isEditing());
            const QStringList after = texts(g);
            QStringList expected = before;
            const qsizetype at = qsizetype(c.row) * g->cols() + c.col;
            if (c.cell)
                expected[at] = u(c.cell);
            if (g != e.vfaLicence) {
                // The name beside a code follows it.
                expected[at + 1] = after[at + 1];
            }
            EXPECT_EQ(after, expected);
        }
    }
}
