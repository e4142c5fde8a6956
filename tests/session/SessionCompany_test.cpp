// The company dialogs walked with the keyboard alone, as a user meets them from 会社情報: each dialog
// takes the first key typed into its first input, Return goes on from box to box, the keyboard comes
// back where it was when a dialog closes, and a refused entry leaves what was there.

#include "SessionFixture.h"

#include "data/DataFileOpen.h"
#include "data/mdlDataFileIOBasic.h"

#include "entry/company/frmAddrFurigana.h"
#include "entry/company/frmCustomerCompanyOther.h"
#include "entry/company/frmCustomerRegisteredAddress.h"
#include "entry/company/frmKihonKyokaInfo.h"

namespace sessionTest {
namespace {

QWidget *focused()
{
    return QApplication::focusWidget();
}

// A key as typed: to the widget that has the keyboard now.
void press(int k, const QString &text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    key(focused() ? focused() : QApplication::activeWindow(), k, text, mods);
}

// A button reached with Tab and pressed with Space, as the keyboard alone presses it.
void pressButton(QPushButton *button)
{
    button->setFocus(Qt::TabFocusReason);
    key(button, Qt::Key_Space, QStringLiteral(" "));
}

// The dialog as the user sees it: shown and active.
void showDialog(QDialog &d)
{
    activate(&d);
}

TEST_F(Session, CompanyDialogsFromTheKeyboard)
{
    firstStartOnANewFile();

    step("会社情報 with the keyboard");
    modals.on("frmKihon", [this](QDialog &d) {
        auto &k = static_cast<frmKihon &>(d);
        showDialog(d);
        // The first key typed is the company name's.
        expectKeyboardIn(k.txtCorpName, "会社情報 opened");
        typeText(&k, QStringLiteral("A"));
        EXPECT_EQ(k.txtCorpName->text(), QStringLiteral("A"));
        // An Alt chord that is no access key types nothing over the selected name.
        k.txtCorpName->selectAll();
        windowinput::systemKey(Qt::Key_Q, QStringLiteral("q"), Qt::AltModifier);
        EXPECT_EQ(k.txtCorpName->text(), QStringLiteral("A"));

        // A municipality code typed and left.
        k.txtKihon[14]->setFocus(Qt::TabFocusReason);
        typeText(&k, QStringLiteral("123"));
        press(Qt::Key_Tab);
        EXPECT_EQ(k.txtKihon[14]->text(), QStringLiteral("00123"));

        // 登記上の所在地: opened from its button, it takes the first key into the postal code, Return
        // goes on from the second postal box to the prefecture, Escape closes it.
        modals.on("frmCustomerRegisteredAddress", [](QDialog &rd) {
            auto &r = static_cast<frmCustomerRegisteredAddress &>(rd);
            showDialog(rd);
            expectKeyboardIn(r.txtZipCode[0], "登記上の所在地 opened");
            typeText(&r, QStringLiteral("1"));
            EXPECT_EQ(r.txtZipCode[0]->text(), QStringLiteral("1"));
            // (A click puts the keyboard there whatever the check above found.)
            windowinput::systemClick(r.txtZipCode[0], r.txtZipCode[0]->rect().center());
            press(Qt::Key_Return);
            expectKeyboardIn(r.txtZipCode[1], "Return from the first postal box");
            press(Qt::Key_Return);
            expectKeyboardIn(r.cboPrefecture, "Return from the second postal box");
            press(Qt::Key_Escape);
            return rd.result();
        });
        pressButton(k.cmdInputRegisteredAddress);
        pump();
        // The keyboard is on the button again: the next digit changes no field.
        expectKeyboardIn(k.cmdInputRegisteredAddress, "登記上の所在地 closed");
        typeText(&k, QStringLiteral("7"));
        EXPECT_EQ(k.txtKihon[14]->text(), QStringLiteral("00123"));

        // The two small dialogs take the first key into their first box too.
        struct Small {
            QPushButton *button;
            const char *dialog;
            std::function<QLineEdit *(QDialog &)> first;
        } const smalls[] = {
            {k.cmdFurigana, "frmAddrFurigana", [](QDialog &s) { return static_cast<frmAddrFurigana &>(s).txtKana[0]; }},
            {k.cmdOther, "frmCustomerCompanyOther",
             [](QDialog &s) { return static_cast<frmCustomerCompanyOther &>(s).txtOther[0]; }},
        };
        for (const Small &s : smalls) {
            SCOPED_TRACE(s.dialog);
            modals.on(s.dialog, [&s](QDialog &sd) {
                showDialog(sd);
                expectKeyboardIn(s.first(sd), "opened");
                typeText(&sd, QStringLiteral("B"));
                EXPECT_EQ(s.first(sd)->text(), QStringLiteral("B"));
                press(Qt::Key_Escape);
                return sd.result();
            });
            pressButton(s.button);
            pump();
            expectKeyboardIn(s.button, "closed");
        }

        // 申請先・許可業種: the first key goes to the addressee, not to OK. In the 般特 cell of 土, 2 typed
        // and Return gives 特定; 4 typed over it and Return is refused and leaves 特定.
        modals.on("frmKihonKyokaInfo", [](QDialog &pd) {
            auto &p = static_cast<frmKihonKyokaInfo &>(pd);
            showDialog(pd);
            expectKeyboardIn(p.cboApfPlace, "申請先・許可業種 opened");
            typeText(&p, QStringLiteral("X"));
            EXPECT_EQ(p.cboApfPlace->currentText(), QStringLiteral("X"));
            EXPECT_TRUE(p.isVisible());  // not accepted and closed by the key
            // The cell of 土 clicked, then only keys.
            platform::SpreadGrid *grid = p.ssGyoshu[0];
            for (const char *typed : {"2", "4"}) {
                SCOPED_TRACE(typed);
                windowinput::systemClick(grid->viewport(), grid->cellRect(1, 1).center());
                expectKeyboardIn(grid, "the cell clicked");
                typeText(&p, QString::fromLatin1(typed));
                press(Qt::Key_Return);
                EXPECT_EQ(grid->text(1, 1), u("2 特定"));
            }
            p.cmdOK->click();
            return pd.result();
        });
        pressButton(k.cmdShowKyokaInfoDlg);
        pump();
        EXPECT_EQ(gKyokaGyoshuData.Kind[0], 2);

        k.cmdOK->click();
        return d.result();
    });
    frame->ToolClick(QStringLiteral("IDM_MNUTOOLKIHON"));
    pump();
    EXPECT_FALSE(modals.pending());
    EXPECT_EQ(gKihonData.CorpName[0], u("Ａ"));  // the name's clean-up widens it
    EXPECT_EQ(gKihonData.CorpKana[1], QStringLiteral("00123"));
    EXPECT_EQ(gKyokaGyoshuData.Kind[0], 2);
}

// The postal lookup over an address already entered asks first. Answered はい, it fills the address
// and leaves the caret after it: the next key goes on with the address instead of replacing it. The
// keyboard was elsewhere when the question came (the postal box the lookup's letter was pressed in,
// or the lookup's button), so the address line is entered only after the question has closed.
TEST_F(Session, ThePostalLookupAfterItsQuestionLeavesTheCaretAfterTheAddress)
{
    firstStartOnANewFile();

    struct Address {
        QLineEdit *zipUe;
        QLineEdit *zipSita;
        QComboBox *prefecture;
        QLineEdit *line1;
        QPushButton *lookUp;
    };
    // The code typed from the keyboard, the lookup pressed with its letter (letter) or with its
    // button reached with Tab, the question answered はい, then one more key.
    const auto lookUpOverAnAddress = [this](QDialog &d, const Address &a, bool letter) {
        a.prefecture->setEditText(u("大阪府"));
        a.line1->setText(u("北区"));
        typeDigits(a.zipUe, QStringLiteral("100"));
        press(Qt::Key_Return);
        expectKeyboardIn(a.zipSita, "Return from the first postal box");
        typeDigits(a.zipSita, QStringLiteral("0001"));
        const qsizetype asked = prompts.shown.size();
        if (letter)
            a.lookUp->click();  // what its letter does, a moment later: the keyboard stays in the box
        else
            pressButton(a.lookUp);
        settle();
        ASSERT_EQ(prompts.shown.size(), asked + 1);
        EXPECT_EQ(a.prefecture->currentText(), u("東京都"));
        ASSERT_EQ(a.line1->text(), u("千代田区千代田"));
        expectKeyboardIn(a.line1, "after the lookup");
        EXPECT_FALSE(a.line1->hasSelectedText());
        typeText(&d, QStringLiteral("X"));
        EXPECT_EQ(a.line1->text(), u("千代田区千代田X"));
    };

    const struct {
        const char *where;
        bool registered;  // in 登記上の所在地, opened from 会社情報; else in 会社情報 itself
    } cases[] = {{"会社情報", false}, {"登記上の所在地", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        step(c.where);
        prompts.expect(u("すでに所在地が記入されています"), platform::vbYes);
        modals.on("frmKihon", [&](QDialog &d) {
            auto &k = static_cast<frmKihon &>(d);
            showDialog(d);
            if (!c.registered) {
                lookUpOverAnAddress(d, {k.txtKihon[8], k.txtKihon[9], k.cboInp0, k.txtKihon[10], k.cmdSearchAddress},
                                    false);
            } else {
                modals.on("frmCustomerRegisteredAddress", [&](QDialog &rd) {
                    auto &r = static_cast<frmCustomerRegisteredAddress &>(rd);
                    showDialog(rd);
                    lookUpOverAnAddress(
                        rd, {r.txtZipCode[0], r.txtZipCode[1], r.cboPrefecture, r.txtAddress[0], r.cmdSearchAddress},
                        true);
                    rd.reject();
                    return rd.result();
                });
                pressButton(k.cmdInputRegisteredAddress);
            }
            d.reject();
            return d.result();
        });
        frame->ToolClick(QStringLiteral("IDM_MNUTOOLKIHON"));
        pump();
        EXPECT_FALSE(modals.pending());
    }
}

}  // namespace
// What other programs give for characters the file holds (an en dash and a no-break space of a web
// page, the yen key of a Japanese keyboard) goes into 会社情報 as the file's own characters and comes
// back so from the saved file; a time pasted over the telephone number's first box leaves the number
// as it was.
TEST_F(Session, NearTwinsBroughtIntoTheCompanyProfileComeBackFromTheSavedFile)
{
    firstStartOnANewFile();
    gKihonData.Tel.Sigai = u("042");
    gKihonData.Tel.Kyoku = u("5413");
    gKihonData.Tel.Bango = u("4440");

    step("会社情報: near twins pasted and typed, a time over the telephone number");
    modals.on("frmKihon", [](QDialog &d) {
        auto &k = static_cast<frmKihon &>(d);
        showDialog(d);
        const auto paste = [](QLineEdit *box, const QString &text) {
            box->setFocus(Qt::TabFocusReason);
            box->selectAll();
            QGuiApplication::clipboard()->setText(text);
            windowinput::systemKey(Qt::Key_V, QString(), Qt::ControlModifier);
        };
        paste(k.txtKihon[38], u("営業9:00\u201317:00\u00A0休"));
        EXPECT_EQ(k.txtKihon[38]->text(), u("営業9:00-17:00 休"));
        k.txtKihon[40]->setFocus(Qt::TabFocusReason);
        k.txtKihon[40]->selectAll();
        typeText(&k, u("a\u00A5b\u203E"));
        EXPECT_EQ(k.txtKihon[40]->text(), u("a\\b~"));
        paste(k.txtKihon[16], u("9:00\u301C17:00"));
        EXPECT_EQ(k.txtKihon[16]->text(), u("042"));
        k.cmdOK->click();
        return d.result();
    });
    frame->ToolClick(QStringLiteral("IDM_MNUTOOLKIHON"));
    pump();
    EXPECT_FALSE(modals.pending());

    step("saved and read back");
    const QString saved = QDir(documents).filePath(u("見本建設.qns"));
    scriptSaveAs(saved);
    frame->ToolClick(QStringLiteral("IDM_MNUFILESAVE"));
    pump();
    ASSERT_TRUE(QFile::exists(saved));
    DataFileOpen::Document fresh;
    ASSERT_TRUE(DataFileOpen::ReadDocument(saved, mdlDataFileIOBasic::GetDataFileVersion(saved, true), fresh).ok());
    const KihonData &read = fresh.records.gKihonData;
    EXPECT_EQ(read.Other[0], u("営業9:00-17:00 休"));
    EXPECT_EQ(read.Other[2], u("a\\b~"));
    EXPECT_EQ(read.Tel.Sigai, u("042"));
    EXPECT_EQ(read.Tel.Kyoku, u("5413"));
    EXPECT_EQ(read.Tel.Bango, u("4440"));
}

}  // namespace sessionTest
