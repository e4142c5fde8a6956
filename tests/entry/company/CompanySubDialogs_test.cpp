#include "entry/company/CompanyCommands.h"
#include "entry/company/CompanyDialogFixture.h"
#include "entry/company/frmAddrFurigana.h"
#include "entry/company/frmAreaCode.h"
#include "entry/company/frmCustomerCompanyOther.h"
#include "entry/company/frmCustomerRegisteredAddress.h"
#include "entry/company/frmKihon.h"
#include "entry/company/frmKihonKyokaInfo.h"
#include "entry/company/frmSelectAddress.h"
#include "platform/widgets/ReadingLineEdit.h"
#include "shell/FrameCommands.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace companytest;

namespace {

using SubDialogTest = CompanyDialogTest;

}  // namespace

TEST_F(SubDialogTest, OtherItemsComeBackTrimmedOfHalfWidthSpacesAndWhole)
{
    frmCustomerCompanyOther d;
    EXPECT_EQ(d.windowTitle(), u("その他項目"));
    const QString long120 = QString(120, QChar(u'長'));
    d.setOther(1, u("  前後の空白  "));
    d.setOther(2, u("　全角は残る　"));
    d.setOther(10, long120);
    EXPECT_EQ(d.Other(1), u("前後の空白"));
    EXPECT_EQ(d.Other(2), u("　全角は残る　"));
    EXPECT_EQ(d.Other(10), long120);
    EXPECT_EQ(d.Other(5), QString());

    // Typing stops at 100 characters; text that is longer already keeps what it has.
    showActive(d);
    d.txtOther[3]->setFocus();
    d.txtOther[3]->setText(QString(99, QChar(u'a')));
    d.txtOther[3]->end(false);
    press(d.txtOther[3], 0, u("b"));
    press(d.txtOther[3], 0, u("c"));
    EXPECT_EQ(d.txtOther[3]->text().size(), 100);
    d.txtOther[9]->setFocus();
    d.txtOther[9]->end(false);
    press(d.txtOther[9], 0, u("x"));
    EXPECT_EQ(d.Other(10), long120);

    // The close box ends the dialog with the edits kept.
    d.txtOther[0]->setText(u("編集"));
    QCloseEvent close;
    QApplication::sendEvent(&d, &close);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(d.Other(1), u("編集"));
}

TEST_F(SubDialogTest, AddressReadings)
{
    frmAddrFurigana d;
    EXPECT_EQ(d.windowTitle(), u("フリガナ入力"));
    d.setSyozai(u("東京都千代田区"));
    d.setKana1(u(" ﾄｳｷｮｳﾄ "));
    d.setKana2(QString());
    EXPECT_TRUE(d.txtSyozaiti->isReadOnly());
    EXPECT_EQ(d.txtSyozaiti->text(), u("東京都千代田区"));
    EXPECT_EQ(d.Kana1(), u("ﾄｳｷｮｳﾄ"));
    EXPECT_EQ(d.Kana2(), QString());
    press(&d, Qt::Key_Escape);  // Esc ends it like the close box
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
}

TEST_F(SubDialogTest, RegisteredAddressCleansItsLinesAndStoresOnOKOnly)
{
    gRegisteredAddressData.Address = {u("大阪府"), u("北区"), u("")};
    gKihonData.Zip.Ue = u("100");
    gKihonData.Zip.Sita = u("0001");
    gKihonData.Address = {u("東京都"), u("千代田区千代田"), u("1-1")};
    {
        frmCustomerRegisteredAddress d;
        EXPECT_EQ(d.windowTitle(), u("登記上の所在地"));
        EXPECT_EQ(d.cboPrefecture->currentText(), u("大阪府"));
        EXPECT_EQ(d.cboPrefecture->count(), 47);
        d.cmdCopy->click();
        EXPECT_EQ(d.txtZipCode[1]->text(), u("0001"));
        EXPECT_EQ(d.txtAddress[1]->text(), u("1-1"));
        d.cmdCancel->click();
    }
    EXPECT_EQ(gRegisteredAddressData.Address[0], u("大阪府"));
    EXPECT_EQ(gRegisteredAddressData.Zip.Ue, QString());

    frmCustomerRegisteredAddress d;
    d.txtAddress[0]->setText(u("２丁目(東)㈱ビル"));
    leave(d.txtAddress[0]);
    EXPECT_EQ(d.txtAddress[0]->text(), u("2丁目（東）（株）ビル"));

    showActive(d);
    d.txtZipCode[0]->setFocus();
    d.txtZipCode[0]->clear();
    for (const char *c : {"5", "a", "3", "０", "0"})
        press(d.txtZipCode[0], 0, u(c));
    EXPECT_EQ(d.txtZipCode[0]->text(), u("530"));
    d.txtZipCode[1]->setText(u("0001"));
    prompts.answer(platform::vbYes);
    d.cmdSearchAddress->click();
    EXPECT_EQ(d.cboPrefecture->currentText(), u("大阪府"));
    EXPECT_EQ(d.txtAddress[0]->text(), u("大阪市北区梅田"));
    d.cboPrefecture->setEditText(u("大阪府（自由入力）"));
    d.cmdOK->click();
    EXPECT_EQ(gRegisteredAddressData.Zip.Ue, u("530"));
    EXPECT_EQ(gRegisteredAddressData.Address[0], u("大阪府（自由入力）"));
    EXPECT_EQ(gRegisteredAddressData.Address[1], u("大阪市北区梅田"));
    EXPECT_FALSE(gDataChanged);
}

TEST_F(SubDialogTest, TheFrameCommandsOpenTheDialogs)
{
    frameCommands::installSubsystems();
    QStringList seen;
    modals.script([&](QDialog &d) {
        seen << d.windowTitle();
        return int(QDialog::Rejected);
    });
    modals.script([&](QDialog &d) {
        seen << d.windowTitle();
        auto &permit = static_cast<frmKihonKyokaInfo &>(d);
        EXPECT_TRUE(permit.txtKihon24->isReadOnly());
        permit.cmdOK->click();
        return int(QDialog::Accepted);
    });
    frameCommands::entry().ShowKihon();
    frameCommands::entry().ShowKihonKyokaInfo(false);
    EXPECT_EQ(seen, (QStringList{u("会社情報"), u("(編集不可)申請先・許可業種")}));
    // A locked dialog stores nothing.
    EXPECT_FALSE(gDataChanged);
    frameCommands::setEntry(nullptr);
}

TEST_F(SubDialogTest, SalesAreaPicker)
{
    frmAreaCode d;
    EXPECT_EQ(d.windowTitle(), u("営業区域コード選択"));
    ASSERT_EQ(d.lvArea->topLevelItemCount(), 48);
    EXPECT_EQ(d.lvArea->topLevelItem(0)->text(0), u("00"));
    EXPECT_EQ(d.lvArea->topLevelItem(0)->text(1), u("全国"));
    EXPECT_EQ(d.lvArea->topLevelItem(47)->text(1), u("沖縄県"));
    EXPECT_EQ(d.lvArea->headerItem()->text(1), u("都道府県"));

    // Nothing chosen: told, and the dialog stays.
    prompts.answer(platform::vbOK);
    d.cmdOK->click();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, u("営業地域を選択してください。"));
    EXPECT_EQ(prompts.shown()[0].title, u("営業区域が選択されていません。"));
    EXPECT_EQ(d.result(), int(QDialog::Rejected));
    EXPECT_EQ(d.Code(), QString());

    d.lvArea->setCurrentItem(d.lvArea->topLevelItem(13));
    d.cmdOK->click();
    EXPECT_EQ(d.Code(), u("13"));
    EXPECT_EQ(d.result(), int(QDialog::Accepted));

    d.cmdCancel->click();
    EXPECT_EQ(d.Code(), QString());
}

TEST_F(SubDialogTest, RegisteredAddressKeepsPostalCodesItDidNotTake)
{
    // Codes of another length (an older file, another program) show whole and come back whole.
    gRegisteredAddressData.Zip.Ue = u("1000");
    gRegisteredAddressData.Zip.Sita = u("000123");
    const RecordSet before = gRecordSet;
    frmCustomerRegisteredAddress d;
    EXPECT_EQ(d.txtZipCode[0]->text(), u("1000"));
    EXPECT_EQ(d.txtZipCode[1]->text(), u("000123"));
    d.cmdOK->click();
    EXPECT_TRUE(gRecordSet == before);
}

// Each company dialog opens with the keyboard in its first input, never on a button (where Space would
// press it and typing would vanish): the first key typed reaches that input.
TEST_F(SubDialogTest, EachDialogOpensWithTheKeyboardInItsFirstInput)
{
    gKihonData.ApfPlace = u("東京都知事");
    struct Case {
        const char *name;
        std::function<std::unique_ptr<QDialog>()> make;
        std::function<QWidget *(QDialog &)> first;
        // The text of the first input after a 7 is typed; nullptr for a list.
        std::function<QString(QDialog &)> text;
    };
    auto lineText = [](QLineEdit *box) { return box->text(); };
    const Case cases[] = {
        {"会社情報", [] { return std::make_unique<frmKihon>(); },
         [](QDialog &d) -> QWidget * { return static_cast<frmKihon &>(d).txtCorpName; },
         [&](QDialog &d) { return lineText(static_cast<frmKihon &>(d).txtCorpName); }},
        {"申請先・許可業種",
         [] {
             auto d = std::make_unique<frmKihonKyokaInfo>();
             d->ShowData();
             return d;
         },
         [](QDialog &d) -> QWidget * { return static_cast<frmKihonKyokaInfo &>(d).cboApfPlace; },
         [](QDialog &d) { return static_cast<frmKihonKyokaInfo &>(d).cboApfPlace->currentText(); }},
        {"登記上の所在地", [] { return std::make_unique<frmCustomerRegisteredAddress>(); },
         [](QDialog &d) -> QWidget * { return static_cast<frmCustomerRegisteredAddress &>(d).txtZipCode[0]; },
         [&](QDialog &d) { return lineText(static_cast<frmCustomerRegisteredAddress &>(d).txtZipCode[0]); }},
        {"フリガナ入力", [] { return std::make_unique<frmAddrFurigana>(); },
         [](QDialog &d) -> QWidget * { return static_cast<frmAddrFurigana &>(d).txtKana[0]; },
         [&](QDialog &d) { return lineText(static_cast<frmAddrFurigana &>(d).txtKana[0]); }},
        {"その他項目", [] { return std::make_unique<frmCustomerCompanyOther>(); },
         [](QDialog &d) -> QWidget * { return static_cast<frmCustomerCompanyOther &>(d).txtOther[0]; },
         [&](QDialog &d) { return lineText(static_cast<frmCustomerCompanyOther &>(d).txtOther[0]); }},
        {"営業区域コード選択", [] { return std::make_unique<frmAreaCode>(); },
         [](QDialog &d) -> QWidget * { return static_cast<frmAreaCode &>(d).lvArea; }, nullptr},
        {"市区町村コードの選択",
         [] {
             auto d = std::make_unique<frmSelectAddress>();
             EXPECT_TRUE(d->OpenDatabase(false));
             return d;
         },
         [](QDialog &d) -> QWidget * { return static_cast<frmSelectAddress &>(d).lstPref; }, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> d = c.make();
        showActive(*d);
        QWidget *focus = QApplication::focusWidget();
        QWidget *first = c.first(*d);
        ASSERT_TRUE(focus && (focus == first || first->isAncestorOf(focus)))
            << (focus ? focus->objectName().toStdString() : std::string("nothing"));
        if (c.text) {
            press(focus, Qt::Key_7, u("7"));
            EXPECT_EQ(c.text(*d), u("7"));
        }
        d->hide();
    }
}

// Enter goes from input to input, passing over the buttons between them, round the dialog: from the
// second postal box it goes on to the prefecture, not to 郵便番号から所在地を記入, where it stopped.
TEST_F(SubDialogTest, EnterInTheRegisteredAddressGoesFromInputToInput)
{
    frmCustomerRegisteredAddress d;
    showActive(d);
    ASSERT_EQ(QApplication::focusWidget(), d.txtZipCode[0]);
    press(d.txtZipCode[0], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.txtZipCode[1]);
    press(d.txtZipCode[1], Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), d.cboPrefecture);
    release(d.cboPrefecture, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.cboPrefecture);  // the release of the Enter that came in
    press(d.cboPrefecture, Qt::Key_Return);
    release(d.cboPrefecture, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.txtAddress[0]);
    press(d.txtAddress[0], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), d.txtAddress[1]);
    press(d.txtAddress[1], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.txtZipCode[0]);  // past OK, キャンセル and the copy button
    press(d.txtZipCode[0], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), d.txtAddress[1]);
    // Tab still visits the buttons, and Enter presses the one it is on.
    d.txtZipCode[1]->setFocus(Qt::TabFocusReason);
    press(d.txtZipCode[1], Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), d.cmdSearchAddress);
    gKihonData.Zip.Ue = u("100");
    d.cmdCopy->setFocus(Qt::TabFocusReason);
    press(d.cmdCopy, Qt::Key_Return);
    EXPECT_EQ(d.txtZipCode[0]->text(), u("100"));
}
