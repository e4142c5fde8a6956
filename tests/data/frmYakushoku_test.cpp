#include "data/frmYakushoku.h"
#include "data/mdlMaster.h"
#include "platform/Prompts.h"
#include "platform/widgets/Modal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>
#include <functional>

namespace {

const QStringList Titles = {QStringLiteral("社長"), QStringLiteral("部長"), QStringLiteral("課長")};

void key(QWidget *target, int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, k, mods);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, k, mods);
    QApplication::sendEvent(target, &release);
}

// The open editor (closed ones linger until the event loop deletes them).
QLineEdit *editor(frmYakushoku &form)
{
    for (QLineEdit *line : form.lvwList->viewport()->findChildren<QLineEdit *>())
        if (line->isVisible())
            return line;
    return nullptr;
}

// Types text into the item being edited and confirms it with Enter.
void typeAndConfirm(frmYakushoku &form, const QString &text)
{
    QLineEdit *line = editor(form);
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(form.isEditing());
    line->setText(text);
    key(line, Qt::Key_Return);
    // The list commits an edit confirmed by Enter through its event queue.
    QCoreApplication::processEvents();
}

class YakushokuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gSyokuList = Titles;
        gSyokuCount = qint32(Titles.size());
        prompts.onUnscripted = [](const platform::PromptRequest &r) { ADD_FAILURE() << r.text.toStdString(); };
    }
    platform::ScriptedPrompts prompts;
    platform::ScopedPromptService scope{&prompts};
};

}  // namespace

TEST_F(YakushokuTest, OpensOnTheStoredListWithTheFirstTitleChosen)
{
    frmYakushoku form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("職名マスタ"));
    EXPECT_EQ(form.titles(), Titles);
    EXPECT_EQ(form.lvwList->currentRow(), 0);
    EXPECT_TRUE(form.cmdEdit->isEnabled());
    EXPECT_TRUE(form.cmdDelete->isEnabled());
    EXPECT_FALSE(form.cmdUp->isEnabled());
    EXPECT_TRUE(form.cmdDown->isEnabled());

    form.lvwList->setCurrentRow(2);
    EXPECT_TRUE(form.cmdUp->isEnabled());
    EXPECT_FALSE(form.cmdDown->isEnabled());
    // The key of a disabled button does nothing.
    key(form.lvwList, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(form.titles(), Titles);

    gSyokuList.clear();
    gSyokuCount = 0;
    frmYakushoku empty;
    EXPECT_EQ(empty.lvwList->count(), 0);
    for (QPushButton *b : {empty.cmdEdit, empty.cmdDelete, empty.cmdUp, empty.cmdDown})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(empty.cmdAdd->isEnabled());
    EXPECT_TRUE(empty.cmdReset->isEnabled());
}

TEST_F(YakushokuTest, EditedTitlesAreCutTo127CharactersOrRefused)
{
    frmYakushoku form;
    form.show();
    form.cmdEdit->click();
    typeAndConfirm(form, QString(200, u'長'));
    EXPECT_FALSE(form.isEditing());
    EXPECT_EQ(form.titles().at(0), QString(127, u'長'));

    prompts.answer(platform::vbOK);
    form.lvwList->setCurrentRow(1);
    key(form.lvwList, Qt::Key_F2);
    typeAndConfirm(form, QStringLiteral("部長😀"));
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("職名マスタ"));
    EXPECT_EQ(form.titles().at(1), QStringLiteral("部長"));
}

// Return in 役職一覧 presses OK, the default button; renaming starts from F2 or 編集, and the Return
// that ends it ends only the edit. A button reached with Tab takes Return itself.
TEST_F(YakushokuTest, ReturnInTheListPressesOKAndF2OrEditStartsRenaming)
{
    const struct {
        const char *what;
        std::function<void(frmYakushoku &)> start;
    } renames[] = {
        {"F2", [](frmYakushoku &form) { key(form.lvwList, Qt::Key_F2); }},
        {"編集", [](frmYakushoku &form) { form.cmdEdit->click(); }},
        {"Return on 編集", [](frmYakushoku &form) {
             form.cmdEdit->setFocus();
             key(form.cmdEdit, Qt::Key_Return);
         }},
    };
    for (const auto &r : renames) {
        SCOPED_TRACE(r.what);
        gSyokuList = Titles;
        frmYakushoku form;
        form.show();
        form.lvwList->setFocus();
        key(form.lvwList, Qt::Key_Down);
        ASSERT_EQ(form.lvwList->currentRow(), 1);
        r.start(form);
        ASSERT_TRUE(form.isEditing());
        typeAndConfirm(form, QStringLiteral("係長"));
        EXPECT_FALSE(form.isEditing());
        EXPECT_TRUE(form.isVisible()) << "the Return that ended the edit closed the dialog";
        EXPECT_FALSE(form.Edit());
        EXPECT_EQ(form.titles(), (QStringList{"社長", "係長", "課長"}));

        key(form.lvwList, Qt::Key_Return);
        EXPECT_FALSE(form.isEditing());
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(form.Edit());
        EXPECT_EQ(gSyokuList, (QStringList{"社長", "係長", "課長"}));
    }

    gSyokuList = Titles;
    frmYakushoku form;
    form.show();
    key(form.lvwList, Qt::Key_Delete);
    form.cmdCancel->setFocus();
    key(form.cmdCancel, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Edit());
    EXPECT_EQ(gSyokuList, Titles);
}

TEST_F(YakushokuTest, KeysAddMoveAndDeleteTitles)
{
    frmYakushoku form;
    form.show();
    key(form.lvwList, Qt::Key_Insert);
    ASSERT_TRUE(form.isEditing());
    EXPECT_EQ(form.lvwList->currentRow(), 3);
    typeAndConfirm(form, QStringLiteral("係長"));
    EXPECT_EQ(form.titles().last(), QStringLiteral("係長"));

    key(form.lvwList, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(form.titles(), (QStringList{"社長", "部長", "係長", "課長"}));
    EXPECT_EQ(form.lvwList->currentRow(), 2);
    // Up without a modifier only moves the selection.
    key(form.lvwList, Qt::Key_Up);
    EXPECT_EQ(form.lvwList->currentRow(), 1);
    key(form.lvwList, Qt::Key_Delete);
    EXPECT_EQ(form.titles(), (QStringList{"社長", "係長", "課長"}));
    EXPECT_EQ(form.lvwList->currentRow(), 1);
    EXPECT_TRUE(form.lvwList->currentItem()->isSelected());
    EXPECT_EQ(gSyokuList, Titles);

    form.cmdOK->click();
    EXPECT_TRUE(form.Edit());
    EXPECT_EQ(gSyokuList, (QStringList{"社長", "係長", "課長"}));
    EXPECT_EQ(gSyokuCount, 3);
}

TEST_F(YakushokuTest, ResetPutsTheSixteenTitlesInPlaceOnlyOnOK)
{
    frmYakushoku form;
    prompts.answer(platform::vbCancel);
    form.cmdReset->click();
    EXPECT_EQ(form.titles(), Titles);
    ASSERT_EQ(prompts.shown().size(), 1);
    const platform::PromptRequest asked = prompts.shown()[0];
    EXPECT_EQ(asked.text, QStringLiteral("登録内容を初期値に戻してもよろしいですか?"));
    EXPECT_EQ(asked.buttons(), platform::vbOKCancel);
    EXPECT_EQ(asked.defaultButtonIndex(), 1);

    prompts.answer(platform::vbOK);
    form.cmdReset->click();
    EXPECT_EQ(form.titles(), mdlMaster::ResetTitles());
    form.cmdOK->click();
    EXPECT_EQ(gSyokuList.size(), 16);
    EXPECT_EQ(gSyokuList.first(), QStringLiteral("代表取締役"));
    EXPECT_EQ(gSyokuList.last(), QStringLiteral("本人"));
}

TEST_F(YakushokuTest, CancelEscapeAndTheCloseBoxChangeNothing)
{
    for (int way = 0; way < 3; ++way) {
        frmYakushoku form;
        form.show();
        key(form.lvwList, Qt::Key_Delete);
        if (way == 0)
            form.cmdCancel->click();
        else if (way == 1)
            key(form.lvwList, Qt::Key_Escape);
        else
            form.close();
        EXPECT_FALSE(form.isVisible()) << way;
        EXPECT_FALSE(form.Edit()) << way;
        EXPECT_EQ(gSyokuList, Titles) << way;
    }

    // Escape during an edit only ends the edit.
    frmYakushoku form;
    form.show();
    form.cmdEdit->click();
    QLineEdit *line = editor(form);
    ASSERT_NE(line, nullptr);
    line->setText(QStringLiteral("取り消す"));
    key(line, Qt::Key_Escape);
    EXPECT_FALSE(form.isEditing());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.titles(), Titles);
}

TEST_F(YakushokuTest, ModalRunReportsWhetherTheListWasStored)
{
    platform::ScriptedModals modals;
    platform::ScopedModalRunner runner(&modals);
    modals.script([](QDialog &d) {
        auto &form = dynamic_cast<frmYakushoku &>(d);
        form.cmdDelete->click();
        form.cmdOK->click();
        return d.result();
    });
    EXPECT_TRUE(ShowSyokuMasterDialog());
    EXPECT_EQ(gSyokuList, (QStringList{"部長", "課長"}));
    modals.script([](QDialog &d) {
        dynamic_cast<frmYakushoku &>(d).cmdCancel->click();
        return d.result();
    });
    EXPECT_FALSE(ShowSyokuMasterDialog());
}
