#include "entry/application/WindowInput.h"
#include "entry/company/CompanyDialogFixture.h"
#include "entry/company/DialogInputs.h"
#include "entry/company/frmAddrFurigana.h"
#include "entry/company/frmCustomerCompanyOther.h"
#include "entry/company/frmCustomerRegisteredAddress.h"
#include "entry/company/frmKihon.h"
#include "entry/company/frmKihonKyokaInfo.h"
#include "entry/company/frmSelectAddress.h"
#include "data/RecordCodec.h"
#include "data/mdlData2007FileIO.h"
#include "data/mdlMaster.h"
#include "platform/widgets/ReadingLineEdit.h"
#include "shell/mdlChangeSize.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

using namespace companytest;

namespace {

class KihonTest : public CompanyDialogTest {
protected:
    void SetUp() override
    {
        CompanyDialogTest::SetUp();
        m_titles = gSyokuList;
        gSyokuList = {u("代表取締役"), u("取締役社長")};
        gSyokuCount = 2;
        KihonData &k = gKihonData;
        k.CorpName = {u("株式会社山田建設"), u("千代田1-1")};
        k.CorpKana = {u("ﾔﾏﾀﾞｹﾝｾﾂ"), u("13101")};
        k.Zip.Ue = u("100");
        k.Zip.Sita = u("0001");
        k.Address = {u("東京都"), u("千代田区千代田"), u("1-1")};
        k.ApfTitle = {u("会長"), u("取締役")};
        k.ApfName = {u("山田太郎"), u("山田次郎")};
        k.ApfKana = {u("ﾔﾏﾀﾞ ﾀﾛｳ"), u("ﾔﾏﾀﾞ ｼﾞﾛｳ")};
        k.Tel = {};
        k.Tel.Sigai = u("03");
        k.Tel.Kyoku = u("1234");
        k.Tel.Bango = u("5678");
        k.Fax.Sigai = u("03");
        k.Fax.Kyoku = u("1234");
        k.Fax.Bango = u("9999");
        k.Other[0] = u("その他一");
        k.Dates[5] = u("令和8年4月1日");
        k.KyokaDate = u("xyz");
        gRegisteredAddressData.AddressKana1 = u("ﾄｳｷｮｳﾄ");
        gKihonOtherData.Other[0] = u("その他四");
    }
    void TearDown() override
    {
        gSyokuList = m_titles;
        gSyokuCount = qint32(m_titles.size());
        CompanyDialogTest::TearDown();
    }

private:
    QStringList m_titles;
};

}  // namespace

TEST_F(KihonTest, ShowsTheRecordsAndOKWithoutChangeMarksTheData)
{
    const RecordSet before = gRecordSet;
    frmKihon f;
    EXPECT_EQ(f.windowTitle(), u("会社情報"));
    EXPECT_EQ(f.txtCorpName->text(), u("株式会社山田建設"));
    EXPECT_EQ(f.txtKihon[15]->text(), u("千代田1-1"));
    EXPECT_EQ(f.txtKihon[14]->text(), u("13101"));
    EXPECT_EQ(f.lblCityName->text(), u("(東京都千代田区)"));
    EXPECT_EQ(f.cboInp0->currentText(), u("東京都"));
    EXPECT_EQ(f.cboInp0->count(), 47);
    EXPECT_EQ(f.cboInp1->currentText(), u("会長"));  // a title not in the list is shown as it is
    EXPECT_EQ(f.cboInp1->count(), 2);
    EXPECT_EQ(f.txtKihon[4]->text(), u("令和08年04月01日"));
    EXPECT_EQ(f.txtKihon[18]->text(), u("5678"));

    f.cmdOK->click();
    EXPECT_TRUE(gDataChanged);
    RecordSet expected = before;
    expected.gKihonData.Dates[5] = u("令和08年04月01日");
    EXPECT_TRUE(gRecordSet == expected);
    EXPECT_EQ(gKihonData.ApfTitle[1], u("取締役"));
    EXPECT_EQ(gKihonData.ApfName[1], u("山田次郎"));
    EXPECT_EQ(gKihonData.ApfKana[1], u("ﾔﾏﾀﾞ ｼﾞﾛｳ"));
    EXPECT_EQ(gKihonData.KyokaDate, u("xyz"));
}

TEST_F(KihonTest, CancelStoresNothingButWhatTheRegisteredAddressButtonStored)
{
    frmKihon f;
    f.txtCorpName->setText(u("川村組"));
    modals.script([](QDialog &d) {
        auto &dialog = static_cast<frmCustomerRegisteredAddress &>(d);
        // It sees what was typed in the profile.
        dialog.cmdCopy->click();
        EXPECT_EQ(dialog.txtAddress[0]->text(), u("千代田区千代田"));
        dialog.cmdCancel->click();
        return int(QDialog::Rejected);
    });
    f.cmdInputRegisteredAddress->click();
    EXPECT_EQ(gKihonData.CorpName[0], u("川村組"));
    EXPECT_TRUE(gDataChanged);
    EXPECT_EQ(gRegisteredAddressData.Address[1], QString());

    f.txtCorpName->setText(u("後から入力"));
    f.cmdCancel->click();
    EXPECT_EQ(gKihonData.CorpName[0], u("川村組"));
}

TEST_F(KihonTest, RulesWhenTheFocusLeaves)
{
    frmKihon f;
    // Each text is typed over what the box shows then; a text the box refuses leaves what was there
    // (the date abc after the converted date). A letter never gets into a digit box.
    struct Case {
        QLineEdit *box;
        const char *typed;
        const char *shown;
    } const cases[] = {
        {f.txtKihon[14], "123", "00123"},
        {f.txtKihon[14], "12a", "00012"},
        {f.txtKihon[14], "0", ""},
        {f.txtKihon[4], "R080401", "令和08年04月01日"},
        {f.txtKihon[4], "abc", "令和08年04月01日"},
        {f.txtCorpName, "(株)山田建設", "株式会社山田建設"},
        {f.txtKihon[12], "ｶﾌﾞｼｷｶﾞｲｼｬ ﾔﾏﾀﾞ", "ﾔﾏﾀﾞ"},
        {f.txtKihon[10], "港区１－２(ビル)", "港区1-2（ビル）"},
        {f.txtKihon[8], "1a", "1"},
        {f.txtKihon[33], "0120", "0120"},
        {f.txtKihon[37], "1a", "1a"},
    };
    for (const Case &c : cases) {
        typeOver(c.box, u(c.typed));
        leave(c.box);
        EXPECT_EQ(c.box->text(), u(c.shown)) << c.box->objectName().toStdString() << " " << c.typed;
    }
    // The municipality name follows the code; letters brought with a code are left out.
    typeOver(f.txtKihon[14], u("123"));
    leave(f.txtKihon[14]);
    EXPECT_EQ(f.lblCityName->text(), u("(テスト県テスト市)"));
    typeOver(f.txtKihon[14], u("1a23"));
    leave(f.txtKihon[14]);
    EXPECT_EQ(f.txtKihon[14]->text(), u("00123"));
    EXPECT_EQ(f.lblCityName->text(), u("(テスト県テスト市)"));
    typeOver(f.txtKihon[14], QString());
    leave(f.txtKihon[14]);
    EXPECT_EQ(f.lblCityName->text(), QString());

    // Typed over and OK pressed while still in the box: the refused date is not stored either.
    showActive(f);
    f.txtKihon[4]->setFocus();
    typeOver(f.txtKihon[4], u("いつか"));
    f.cmdOK->click();
    EXPECT_EQ(gKihonData.CorpKana[1], QString());
    EXPECT_EQ(gKihonData.Dates[5], u("令和08年04月01日"));
    EXPECT_EQ(gKihonData.Zip.Ue, u("1"));
    EXPECT_EQ(gKihonData.CorpName[0], u("株式会社山田建設"));
}

TEST_F(KihonTest, PostalLookupFillsAndAsksBeforeOverwriting)
{
    frmKihon f;
    // An address is entered: No changes nothing.
    prompts.answer(platform::vbNo);
    f.cmdSearchAddress->click();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].title, u("郵便番号から所在地を記入"));
    EXPECT_TRUE(prompts.shown()[0].text.contains(u("現在の内容 '東京都千代田区千代田1-1'")));
    EXPECT_EQ(f.txtKihon[11]->text(), u("1-1"));

    f.txtKihon[8]->setText(u("530"));
    prompts.answer(platform::vbYes);
    f.cmdSearchAddress->click();
    EXPECT_EQ(f.cboInp0->currentText(), u("大阪府"));
    EXPECT_EQ(f.txtKihon[10]->text(), u("大阪市北区梅田"));
    EXPECT_EQ(f.txtKihon[11]->text(), QString());

    // Nothing found: told, nothing changes.
    f.txtKihon[8]->clear();
    f.txtKihon[9]->clear();
    prompts.answer(platform::vbOK);
    f.cmdSearchAddress->click();
    ASSERT_EQ(prompts.shown().size(), 3);
    EXPECT_EQ(prompts.shown()[2].text, u("郵便番号に該当する所在地は見つかりませんでした。"));
    EXPECT_EQ(prompts.shown()[2].icon(), platform::vbInformation);
    EXPECT_EQ(f.txtKihon[10]->text(), u("大阪市北区梅田"));

    // With no address entered, 100-0001 fills without asking.
    f.cboInp0->setEditText(QString());
    f.txtKihon[10]->clear();
    f.txtKihon[8]->setText(u("100"));
    f.txtKihon[9]->setText(u("0001"));
    f.cmdSearchAddress->click();
    EXPECT_EQ(prompts.shown().size(), 3);
    EXPECT_EQ(f.cboInp0->currentText(), u("東京都"));
    EXPECT_EQ(f.txtKihon[10]->text(), u("千代田区千代田"));
}

TEST_F(KihonTest, SubDialogsWorkOnCopiesThatOnlyOKStores)
{
    frmKihon f;
    modals.script([](QDialog &d) {
        auto &other = static_cast<frmCustomerCompanyOther &>(d);
        EXPECT_EQ(other.txtOther[0]->text(), u("その他一"));
        EXPECT_EQ(other.txtOther[3]->text(), u("その他四"));
        other.txtOther[1]->setText(u("  二番目　 "));
        other.txtOther[9]->setText(u("十番目"));
        other.cmdOK->click();
        return int(QDialog::Accepted);
    });
    f.cmdOther->click();
    EXPECT_EQ(f.txtKihon[39]->text(), u("二番目　"));
    modals.script([](QDialog &d) {
        auto &kana = static_cast<frmAddrFurigana &>(d);
        EXPECT_EQ(kana.txtSyozaiti->text(), u("東京都千代田区千代田"));
        EXPECT_EQ(kana.txtKana[0]->text(), u("ﾄｳｷｮｳﾄ"));
        kana.txtKana[1]->setText(u(" ﾁﾖﾀﾞ "));
        kana.close();
        return int(QDialog::Accepted);
    });
    f.cmdFurigana->click();
    // Nothing is in the records until OK.
    EXPECT_EQ(gKihonOtherData.Other[6], QString());
    EXPECT_EQ(gRegisteredAddressData.AddressKana2, QString());
    f.cmdOK->click();
    EXPECT_EQ(gKihonData.Other[1], u("二番目　"));
    EXPECT_EQ(gKihonOtherData.Other[6], u("十番目"));
    EXPECT_EQ(gKihonOtherData.Other[0], u("その他四"));
    EXPECT_EQ(gRegisteredAddressData.AddressKana2, u("ﾁﾖﾀﾞ"));
}

TEST_F(KihonTest, SubDialogChangesAreLostOnCancel)
{
    frmKihon f;
    modals.script([](QDialog &d) {
        static_cast<frmAddrFurigana &>(d).txtKana[0]->setText(u("ﾍﾝｺｳ"));
        return int(QDialog::Accepted);
    });
    f.cmdFurigana->click();
    f.cmdCancel->click();
    EXPECT_EQ(gRegisteredAddressData.AddressKana1, u("ﾄｳｷｮｳﾄ"));
    EXPECT_FALSE(gDataChanged);
}

TEST_F(KihonTest, PermitDialogStoresOnItsOwnOK)
{
    frmKihon f;
    modals.script([](QDialog &d) {
        auto &permit = static_cast<frmKihonKyokaInfo &>(d);
        EXPECT_TRUE(permit.Owner() != nullptr);
        EXPECT_TRUE(permit.EditAccess());
        permit.txtKihon24->setText(u("000777"));
        permit.cmdOK->click();
        return int(QDialog::Accepted);
    });
    f.cmdShowKyokaInfoDlg->click();
    f.cmdCancel->click();
    EXPECT_EQ(gKihonData.KyokaBango, u("000777"));
    EXPECT_TRUE(gDataChanged);
}

TEST_F(KihonTest, MunicipalityPickerCopyOfNumbersAndJobTitles)
{
    frmKihon f;
    modals.script([](QDialog &d) {
        auto &picker = static_cast<frmSelectAddress &>(d);
        EXPECT_EQ(picker.lstCity->currentItem() ? picker.lstCity->currentItem()->text() : QString(), u("101: 千代田区"));
        picker.cmdAdd->click();
        return int(d.result());
    });
    f.txtKihon[14]->setText(u("13101"));
    f.cmdSelectAddress->click();
    EXPECT_EQ(f.txtKihon[14]->text(), u("13101"));
    EXPECT_EQ(f.lblCityName->text(), u("(東京都千代田区)"));

    for (int i = 31; i <= 36; ++i)
        f.txtKihon[i]->setText(u("x"));
    f.txtKihon[20]->clear();
    f.cmdCopyTELNo->click();
    EXPECT_EQ(f.txtKihon[31]->text(), u("03"));
    EXPECT_EQ(f.txtKihon[33]->text(), u("5678"));
    EXPECT_EQ(f.txtKihon[35]->text(), QString());  // empty parts are copied too
    EXPECT_EQ(f.txtKihon[36]->text(), u("9999"));

    gSyokuList = {u("理事長")};
    gSyokuCount = 1;
    f.InitComboList();
    EXPECT_EQ(f.cboInp1->count(), 1);
    EXPECT_EQ(f.cboInp1->currentText(), u("会長"));
}

TEST_F(KihonTest, TextZoomScalesTheDialogAndItsFonts)
{
    const double factor = gTextZoomFactor;
    frmKihon f;
    const QSize size = f.size();
    const auto findTitle = [&f] {
        for (QLabel *label : f.findChildren<QLabel *>())
            if (label->text() == u("会社情報（基準決算）"))
                return label;
        return static_cast<QLabel *>(nullptr);
    };
    QLabel *title = findTitle();
    ASSERT_NE(title, nullptr);
    const qreal titlePoints = title->font().pointSizeF();
    const qreal boxPoints = f.txtKihon[10]->font().pointSizeF();

    gTextZoomFactor = 0.8;  // smaller, so the dialog is not held to the screen
    f.ChangeSize();
    gTextZoomFactor = factor;
    EXPECT_EQ(f.size(), QSize(qRound(size.width() * 0.8), qRound(size.height() * 0.8)));
    EXPECT_NEAR(title->font().pointSizeF(), titlePoints * 0.8, 0.01);  // its own font
    EXPECT_NEAR(f.txtKihon[10]->font().pointSizeF(), boxPoints * 0.8, 0.01);  // the dialog's
    // The texts stay as they were.
    EXPECT_EQ(f.txtCorpName->text(), u("株式会社山田建設"));
}

TEST_F(KihonTest, EnterMovesOnExceptWhenItEndsAConversion)
{
    frmKihon f;
    showActive(f);
    f.txtCorpName->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), f.txtCorpName);
    press(f.txtCorpName, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.txtKihon[12]);
    press(f.txtKihon[12], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), f.txtCorpName);
    press(f.txtCorpName, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), f.txtKihon[12]);
    press(f.txtKihon[12], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.cboInp1);
    // The release of the Enter that brought the focus in does not move it on.
    release(f.cboInp1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.cboInp1);
    press(f.cboInp1, Qt::Key_Return);
    release(f.cboInp1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.txtApfName);

    // The name box: the Enter that comes with a conversion stays, the next one moves.
    f.txtApfName->setFocus();
    f.txtApfName->clear();
    f.txtKihon[41]->clear();
    convert(f.txtApfName, u("やまだ"), u("山田"));
    press(f.txtApfName, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.txtApfName);
    EXPECT_EQ(f.txtApfName->text(), u("山田"));
    EXPECT_EQ(f.txtKihon[41]->text(), u("ヤマダ"));  // the reading goes to the next box
    QCoreApplication::processEvents();
    press(f.txtApfName, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.txtKihon[41]);

    // The combo: Enter released after a commit stays, a plain Enter moves to 所在地１.
    f.cboInp0->setFocus();
    convert(f.cboInp0, u("とうきょうと"), u("東京都"));
    release(f.cboInp0, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.cboInp0);
    press(f.cboInp0, Qt::Key_Return);
    release(f.cboInp0, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.txtKihon[10]);

    // Digit boxes drop other characters.
    f.txtKihon[8]->setFocus();
    f.txtKihon[8]->clear();
    for (const char *c : {"1", "a", "2", "-"})
        press(f.txtKihon[8], 0, u(c));
    EXPECT_EQ(f.txtKihon[8]->text(), u("12"));
}

// Enter from the last input does not stop on a button (where Enter did nothing): it goes round to the
// first input.
TEST_F(KihonTest, EnterFromTheLastInputGoesRoundToTheFirst)
{
    frmKihon f;
    showActive(f);
    f.txtKihon[4]->setFocus(Qt::TabFocusReason);
    press(f.txtKihon[4], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.txtCorpName);
    press(f.txtCorpName, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), f.txtKihon[4]);
}

// After 登記上の所在地 closes, the keyboard is where it was when the dialog was opened: on its button,
// or in the box a mnemonic was pressed in, with the box's text as it was (nothing selected), so the
// next key changes neither 市区町村コード nor the whole text of that box.
TEST_F(KihonTest, TheKeyboardComesBackFromTheRegisteredAddressWhereItWas)
{
    frmKihon f;
    showActive(f);
    struct Case {
        QWidget *from;
    } const cases[] = {{f.cmdInputRegisteredAddress}, {f.txtKihon[11]}, {f.txtKihon[10]}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from->objectName().toStdString());
        c.from->setFocus(Qt::TabFocusReason);
        if (auto *box = qobject_cast<QLineEdit *>(c.from))
            box->end(false);
        modals.script([](QDialog &d) {
            // The dialog has the keyboard while it is open.
            d.show();
            QApplication::setActiveWindow(&d);
            QCoreApplication::processEvents();
            d.reject();
            return int(QDialog::Rejected);
        });
        f.cmdInputRegisteredAddress->click();
        QApplication::setActiveWindow(&f);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), c.from);
        if (auto *box = qobject_cast<QLineEdit *>(c.from)) {
            EXPECT_FALSE(box->hasSelectedText());
        }
        press(QApplication::focusWidget(), Qt::Key_5, u("5"));
        EXPECT_EQ(f.txtKihon[14]->text(), u("13101"));
    }
    EXPECT_EQ(f.txtKihon[11]->text(), u("1-15"));
}

TEST_F(KihonTest, OnlyPlainArrowsMoveModifiedOnesStayWithTheBox)
{
    // What reaches the box itself: a key its rules let pass.
    struct KeysPassed : QObject {
        QList<int> keys;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress)
                keys << static_cast<QKeyEvent *>(e)->key();
            return false;
        }
    } passed;
    frmKihon f;
    showActive(f);
    // The rules' filter is put in front again, so that the recorder sees what the rules hand on.
    auto *rules = f.findChild<DialogInputs *>();
    ASSERT_NE(rules, nullptr);
    f.txtKihon[12]->installEventFilter(&passed);
    f.txtKihon[12]->installEventFilter(rules);
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        QWidget *focusAfter;
        bool handedOn;
    } cases[] = {
        {Qt::Key_Down, Qt::NoModifier, f.cboInp1, false},
        {Qt::Key_Up, Qt::NoModifier, f.txtCorpName, false},
        {Qt::Key_Down, Qt::ShiftModifier, f.txtKihon[12], true},
        {Qt::Key_Up, Qt::ShiftModifier, f.txtKihon[12], true},
        {Qt::Key_Down, Qt::ControlModifier, f.txtKihon[12], true},
        {Qt::Key_Up, Qt::AltModifier, f.txtKihon[12], true},
        {Qt::Key_Return, Qt::ShiftModifier, f.txtKihon[12], false},  // Enter never reaches the OK button
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << QKeySequence(c.key | c.mods).toString().toStdString());
        f.txtKihon[12]->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), f.txtKihon[12]);
        passed.keys.clear();
        press(f.txtKihon[12], c.key, QString(), c.mods);
        EXPECT_EQ(QApplication::focusWidget(), c.focusAfter);
        EXPECT_EQ(passed.keys.contains(c.key), c.handedOn);
    }
}

TEST_F(KihonTest, DoubleClickOnTheApplicationDateOpensTheDateDialog)
{
    frmKihon f;
    modals.script([](QDialog &d) {
        EXPECT_STREQ(d.metaObject()->className(), "frmInputDate");
        return int(QDialog::Rejected);
    });
    f.txtKihon[4]->setText(u("H16/4/1"));
    f.txtKihon4_DblClick();
    EXPECT_EQ(f.txtKihon[4]->text(), u("平成16年04月01日"));
    EXPECT_EQ(modals.shown().size(), 1);
}

TEST_F(KihonTest, PostalCodesTypedPastedOrCommittedFillBothBoxes)
{
    // Every split postal box pair of the company dialogs, typed into key by key, pasted whole or
    // committed whole by the input method (as a paste goes); OK stores what the boxes show.
    struct Pair {
        const char *dialog;
        std::function<std::unique_ptr<QDialog>()> make;
        std::function<std::pair<QLineEdit *, QLineEdit *>(QDialog &)> boxes;
        std::function<void(QDialog &)> ok;
        std::function<ZipNo()> stored;
    } pairs[] = {
        {"会社情報", [] { return std::make_unique<frmKihon>(); },
         [](QDialog &d) {
             auto &f = static_cast<frmKihon &>(d);
             return std::pair{f.txtKihon[8], f.txtKihon[9]};
         },
         [](QDialog &d) { static_cast<frmKihon &>(d).cmdOK->click(); }, [] { return gKihonData.Zip; }},
        {"登記上の所在地", [] { return std::make_unique<frmCustomerRegisteredAddress>(); },
         [](QDialog &d) {
             auto &f = static_cast<frmCustomerRegisteredAddress &>(d);
             return std::pair{f.txtZipCode[0], f.txtZipCode[1]};
         },
         [](QDialog &d) { static_cast<frmCustomerRegisteredAddress &>(d).cmdOK->click(); },
         [] { return gRegisteredAddressData.Zip; }},
    };
    enum Way { Typed, Pasted, Committed };
    struct Entry {
        const char *text;
        Way way;
        const char *ue;
        const char *sita;  // the second box held 9999 before
    } entries[] = {
        {"1000001", Typed, "100", "0001"},
        {"100-0001", Typed, "100", "0001"},
        {"1000001", Pasted, "100", "0001"},
        {"100-0001", Pasted, "100", "0001"},
        {"１００－０００１", Pasted, "100", "0001"},
        // A code copied over two cells of a table, or with blanks or a long vowel mark for its hyphen.
        {"100\t0001", Pasted, "100", "0001"},
        {"100 0001\r\n", Pasted, "100", "0001"},
        {"100ー0001", Pasted, "100", "0001"},
        // A row copied from an address list: the code, then the address in the next cells.
        {"100-0001\t東京都\t千代田区千代田1-1", Pasted, "100", "0001"},
        // Text that is no code is no value of either box: neither changes.
        {"株式会社山田建設 大阪府大阪市北区梅田1丁目2番3号 ABCビル4階 TEL06-1234-5678 FAX06-1234-5679", Pasted, "100",
         "9999"},
        // A code converted by the input method, full or half width, with its hyphen or without.
        {"１０００００１", Committed, "100", "0001"},
        {"1000001", Committed, "100", "0001"},
        {"１００－０００１", Committed, "100", "0001"},
        {"100-0001", Committed, "100", "0001"},
    };
    for (const Pair &p : pairs) {
        for (const Entry &e : entries) {
            const char *const ways[] = {" typed", " pasted", " committed"};
            SCOPED_TRACE(std::string(p.dialog) + " " + e.text + ways[e.way]);
            std::unique_ptr<QDialog> d = p.make();
            showActive(*d);
            auto [ue, sita] = p.boxes(*d);
            sita->setText(u("9999"));
            ue->setFocus();
            ue->selectAll();
            switch (e.way) {
            case Typed:
                for (const QChar c : u(e.text))
                    press(QApplication::focusWidget(), c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_Minus,
                          QString(c));
                break;
            case Pasted:
                QApplication::clipboard()->setText(u(e.text));
                press(ue, Qt::Key_V, QString(), Qt::ControlModifier);
                break;
            case Committed:
                windowinput::commit(u(e.text));
                break;
            }
            EXPECT_EQ(ue->text(), u(e.ue));
            EXPECT_EQ(sita->text(), u(e.sita));
            if (QApplication::focusWidget() == sita) {
                // A fifth digit in the second box stops there, as a four-digit box does.
                press(sita, Qt::Key_9, u("9"));
                EXPECT_EQ(sita->text(), u(e.sita));
            }
            p.ok(*d);
            EXPECT_EQ(p.stored().Ue, u(e.ue));
            EXPECT_EQ(p.stored().Sita, u(e.sita));
        }
    }
}

// A paste brings one value, which the box and what leaving it makes of it keep, or nothing: a date
// into 申請日, a municipality code that is no zero; digits of every number box come wide or narrow,
// typed or pasted, and go in narrow.
TEST_F(KihonTest, ADateOrCodeIsPastedWholeOrNotAtAllAndWideDigitsAreDigits)
{
    frmKihon f;
    showActive(f);
    f.txtKihon[14]->setText(u("13101"));
    struct Case {
        QLineEdit *box;
        const char *pasted;
        const char *shown;  // nullptr: as it was
    } const cases[] = {
        {f.txtKihon[4], "いつか", nullptr},
        {f.txtKihon[4], "R08/04/01 提出", nullptr},
        {f.txtKihon[4], " R080501 ", "R080501"},
        {f.txtKihon[14], "0", nullptr},
        {f.txtKihon[14], "00000", nullptr},
        {f.txtKihon[14], "13-101", nullptr},
        {f.txtKihon[14], "１２３", "123"},
        {f.txtKihon[20], "ab１２３４cd", nullptr},
        {f.txtKihon[20], "１２３４", "1234"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pasted);
        const QString before = c.box->text();
        c.box->setFocus();
        c.box->selectAll();
        QApplication::clipboard()->setText(u(c.pasted));
        press(c.box, Qt::Key_V, QString(), Qt::ControlModifier);
        EXPECT_EQ(c.box->text(), c.shown ? u(c.shown) : before);
    }
    f.txtKihon[21]->setFocus();
    f.txtKihon[21]->selectAll();
    for (const char *typed : {"５", "a", "6"})
        press(f.txtKihon[21], Qt::Key_unknown, u(typed));
    EXPECT_EQ(f.txtKihon[21]->text(), u("56"));
    f.cmdOK->click();
    EXPECT_EQ(gKihonData.Dates[5], u("令和08年05月01日"));
    EXPECT_EQ(gKihonData.CorpKana[1], u("00123"));
    EXPECT_EQ(gKihonData.Fax.Kyoku, u("1234"));
    EXPECT_EQ(gKihonData.Fax.Bango, u("56"));
}

// A character outside the Basic Multilingual Plane comes from a key as two UTF-16 units: a digit box
// refuses it as it refuses a letter, and a user-defined character too.
TEST_F(KihonTest, DigitBoxesRefuseACharacterOfTwoUnitsOrAUserDefinedOne)
{
    frmKihon f;
    showActive(f);
    for (QLineEdit *box : {f.txtKihon[8], f.txtKihon[9], f.txtKihon[16], f.txtKihon[14]}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setFocus();
        box->clear();
        for (const QString &typed : {u("1"), u("𠮷"), u("\uE000"), u("2")})
            press(box, Qt::Key_unknown, typed);
        EXPECT_EQ(box->text(), u("12"));
    }
}

// The company name is widened when the focus leaves it: a yen sign typed or pasted into it (U+00A5,
// or the yen key's backslash, both the file's 5C) shows and is saved as the full-width yen sign, the
// bytes 81 8F, as a Japanese screen shows 5C.
TEST_F(KihonTest, AYenSignInTheCompanyNameIsSavedAsTheFullWidthYenSign)
{
    frmKihon f;
    showActive(f);
    const QString shown = u("山田￥商店");
    for (const char *yen : {"\u00A5", "\\"}) {
        for (const bool typed : {true, false}) {
            SCOPED_TRACE(std::string(yen) + (typed ? " typed" : " pasted"));
            const QString text = u("山田") + u(yen) + u("商店");
            f.txtCorpName->setFocus();
            if (typed) {
                typeOver(f.txtCorpName, text);
            } else {
                f.txtCorpName->selectAll();
                QApplication::clipboard()->setText(text);
                press(f.txtCorpName, Qt::Key_V, QString(), Qt::ControlModifier);
            }
            leave(f.txtCorpName);
            EXPECT_EQ(f.txtCorpName->text(), shown);
        }
    }
    f.cmdOK->click();
    EXPECT_EQ(gKihonData.CorpName[0], shown);
    QByteArray saved;
    ASSERT_TRUE(mdlData2007FileIO::EncodeDataFile2007(gRecordSet, gDataFileHeader, saved).ok());
    bool ok = false;
    const QByteArray name = recordcodec::encodeText(shown, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(name.mid(4, 2), QByteArray("\x81\x8F"));
    EXPECT_TRUE(saved.contains(name));
}

// What the user brings into a box goes where the selection is, by the box's rules, and an undo gives
// back what the box held, also a stored value the rules would not let the user type; OK stores it.
TEST_F(KihonTest, PastesTakeTheSelectionsPlaceAndUndoGivesBackWhatWasStored)
{
    gKihonData.Fax.Sigai = u("098");
    gKihonData.Zip.Ue = u("1O0");
    gKihonData.Zip.Sita = u("000123");
    gKihonData.CorpName[0] = u("株式会社山田建設");
    frmKihon f;
    showActive(f);
    auto paste = [](QLineEdit *box, const QString &text) {
        box->setFocus();
        box->selectAll();
        QApplication::clipboard()->setText(text);
        press(box, Qt::Key_V, QString(), Qt::ControlModifier);
    };
    paste(f.txtKihon[19], u("03-1234-5678"));
    EXPECT_EQ(f.txtKihon[19]->text(), u("03"));
    EXPECT_EQ(f.txtKihon[21]->text(), u("5678"));
    paste(f.txtCorpName, u("改名\t建設\r\n二行目"));
    EXPECT_EQ(f.txtCorpName->text(), u("改名"));
    for (QLineEdit *box : {f.txtKihon[8], f.txtKihon[9]}) {
        SCOPED_TRACE(box->objectName().toStdString());
        const QString stored = box->text();
        box->setFocus();
        box->selectAll();
        press(box, Qt::Key_Delete);
        EXPECT_EQ(box->text(), QString());
        const QKeyCombination undo = QKeySequence(QKeySequence::Undo)[0];
        press(box, undo.key(), QString(), undo.keyboardModifiers());
        EXPECT_EQ(box->text(), stored);
    }
    f.cmdOK->click();
    EXPECT_EQ(gKihonData.Fax.Sigai, u("03"));
    EXPECT_EQ(gKihonData.Fax.Kyoku, u("1234"));
    EXPECT_EQ(gKihonData.CorpName[0], u("改名"));
    EXPECT_EQ(gKihonData.Zip.Ue, u("1O0"));
    EXPECT_EQ(gKihonData.Zip.Sita, u("000123"));
}

TEST_F(KihonTest, AnAltChordThatIsNoAccessKeyChangesNoBox)
{
    frmKihon f;
    showActive(f);
    // The company name (selected when the dialog opens), the postal code's digits, a title typed over
    // the list of titles.
    QWidget *inputs[] = {f.txtCorpName, f.txtKihon[8], f.cboInp1};
    auto textOf = [](QWidget *w) {
        if (auto *combo = qobject_cast<QComboBox *>(w))
            return combo->currentText();
        return static_cast<QLineEdit *>(w)->text();
    };
    for (QWidget *input : inputs) {
        for (const auto &[k, text] : {std::pair{Qt::Key_Q, "q"}, std::pair{Qt::Key_X, "x"}, std::pair{Qt::Key_2, "2"}}) {
            SCOPED_TRACE(input->objectName().toStdString() + " Alt+" + text);
            input->setFocus();
            if (auto *combo = qobject_cast<QComboBox *>(input))
                combo->lineEdit()->selectAll();
            else
                static_cast<QLineEdit *>(input)->selectAll();
            const QString before = textOf(input);
            windowinput::systemKey(k, QString::fromLatin1(text), Qt::AltModifier);
            EXPECT_EQ(textOf(input), before);
            leave(input);
        }
    }
    f.cmdOK->click();
    EXPECT_EQ(gKihonData.CorpName[0], u("株式会社山田建設"));
    EXPECT_EQ(gKihonData.Zip.Ue, u("100"));
    EXPECT_EQ(gKihonData.ApfTitle[0], u("会長"));
}

TEST_F(KihonTest, HintsLeaveTheBoxesUncovered)
{
    frmKihon f;
    showActive(f);
    const QList<QLineEdit *> boxes = f.findChildren<QLineEdit *>();
    int hints = 0;
    for (QLabel *label : f.findChildren<QLabel *>()) {
        if (!label->autoFillBackground() || !label->isVisible())
            continue;
        ++hints;
        const QRect hint(label->mapTo(&f, QPoint(0, 0)), label->size());
        for (QLineEdit *box : boxes) {
            if (!box->isVisible())
                continue;
            const QRect r(box->mapTo(&f, QPoint(0, 0)), box->size());
            EXPECT_FALSE(hint.intersects(r)) << label->text().toStdString() << " over " << box->objectName().toStdString();
        }
    }
    EXPECT_GE(hints, 3);
    // The name boxes keep the width of the boxes under them.
    EXPECT_GE(f.txtKihon[12]->width(), f.txtKihon[11]->width());
    EXPECT_GE(f.txtApfName->width(), f.txtKihon[11]->width());
}

namespace {

// How far the button's picture moves, at its most changed pixel, when it gets the keyboard.
int focusChange(QPushButton *button, QWidget *elsewhere)
{
    elsewhere->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const QImage without = button->grab().toImage();
    button->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(button->hasFocus());
    const QImage with = button->grab().toImage();
    int most = 0;
    for (int y = 0; y < std::min(with.height(), without.height()); ++y)
        for (int x = 0; x < std::min(with.width(), without.width()); ++x) {
            const QColor a = with.pixelColor(x, y), b = without.pixelColor(x, y);
            most = std::max({most, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                             std::abs(a.blue() - b.blue())});
        }
    return most;
}

}  // namespace

// OK and キャンセル on the coloured title band of the company dialogs show the keyboard as plainly as a
// button below the band does: a user who tabs to them sees where Return or Space will act.
TEST_F(KihonTest, TheTitleBandsButtonsShowWhereTheKeyboardIs)
{
    // A box of the dialog to take the keyboard from a button, after a Tab: the focus is drawn once the
    // keyboard has moved it.
    const auto input = [](QDialog &d) -> QWidget * {
        showActive(d);
        d.setAttribute(Qt::WA_KeyboardFocusChange);
        for (QWidget *w : d.findChildren<QWidget *>())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !qobject_cast<QPushButton *>(w))
                return w;
        return nullptr;
    };
    frmKihon f;
    QWidget *box = input(f);
    ASSERT_TRUE(box);
    const int plain = focusChange(f.cmdOther, box);
    ASSERT_GT(plain, 0);
    for (QPushButton *b : {f.cmdOK, f.cmdCancel})
        EXPECT_GE(2 * focusChange(b, box), plain) << "会社情報 " << b->text().toStdString();
    f.close();

    frmKihonKyokaInfo d;
    d.ShowData();
    box = input(d);
    ASSERT_TRUE(box);
    for (QPushButton *b : {d.cmdOK, d.cmdCancel})
        EXPECT_GE(2 * focusChange(b, box), plain) << "申請先・許可業種 " << b->text().toStdString();
}
