#include "entry/company/AddressFixture.h"
#include "entry/company/frmSelectAddress.h"
#include "entry/company/mdlCityCode.h"
#include "platform/Prompts.h"
#include "platform/widgets/Modal.h"
#include "shell/MdlRegistory.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using addressfixture::CityRow;

namespace {

class frmSelectAddressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        addressfixture::removeDatabases();
        MdlRegistory::Write(SettingValues::CityCode, QString());
        MdlRegistory::Write(SettingValues::CityName, QString());
        caller.setWindowTitle(QStringLiteral("会社の基本情報"));
    }
    void TearDown() override { addressfixture::removeDatabases(); }

    static frmSelectAddress &picker(QDialog &d) { return static_cast<frmSelectAddress &>(d); }
    static QString current(QListWidget *list)
    {
        return list->currentItem() ? list->currentItem()->text() : QString();
    }

    QWidget caller;
    platform::ScriptedModals modals;
    platform::ScopedModalRunner modalScope{&modals};
    platform::ScriptedPrompts prompts;
    platform::ScopedPromptService promptScope{&prompts};
};

}  // namespace

TEST_F(frmSelectAddressTest, StartCodeIsPreselectedAndChoiceIsKept)
{
    addressfixture::installShippedDatabases();
    modals.script([](QDialog &d) {
        frmSelectAddress &f = picker(d);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("市区町村コードの選択"));
        EXPECT_EQ(f.lstPref->count(), 47);
        EXPECT_EQ(current(f.lstPref), QStringLiteral("13: 東京都"));
        EXPECT_EQ(f.lstCity->count(), 62);
        EXPECT_EQ(current(f.lstCity), QStringLiteral("101: 千代田区"));
        EXPECT_TRUE(f.cmdAdd->isEnabled());
        EXPECT_EQ(f.lstCity->font().pointSize(), 9);
        f.cmdAdd->click();
        return int(d.result());
    });
    const auto choice = frmSelectAddress::ChooseCityCode(&caller, QStringLiteral("13101"));
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->code, QStringLiteral("13101"));
    EXPECT_EQ(choice->name, QStringLiteral("東京都千代田区"));
    EXPECT_EQ(MdlRegistory::Read(SettingValues::CityCode), QStringLiteral("13101"));
    EXPECT_EQ(MdlRegistory::Read(SettingValues::CityName), QStringLiteral("東京都千代田区"));
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(frmSelectAddressTest, WithoutAStartCodeTheLastChoiceIsPreselected)
{
    addressfixture::installShippedDatabases();
    MdlRegistory::Write(SettingValues::CityCode, QStringLiteral("46201"));
    MdlRegistory::Write(SettingValues::CityName, QStringLiteral("鹿児島県鹿児島市"));
    struct Case {
        const char *codeText;
        const char *pref;
        const char *city;
    } const cases[] = {
        {"", "46: 鹿児島県", "201: 鹿児島市"},
        {"abc", "46: 鹿児島県", "201: 鹿児島市"},
        {"14", "14: 神奈川県", ""},  // a prefecture number selects the prefecture only
    };
    for (const Case &c : cases) {
        modals.script([&](QDialog &d) {
            frmSelectAddress &f = picker(d);
            EXPECT_EQ(current(f.lstPref), QString::fromUtf8(c.pref)) << c.codeText;
            EXPECT_EQ(current(f.lstCity), QString::fromUtf8(c.city)) << c.codeText;
            EXPECT_EQ(f.cmdAdd->isEnabled(), *c.city != 0) << c.codeText;
            f.cmdClose->click();
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(frmSelectAddress::ChooseCityCode(&caller, QString::fromUtf8(c.codeText)));
    }
    EXPECT_EQ(MdlRegistory::Read(SettingValues::CityCode), QStringLiteral("46201"));
}

TEST_F(frmSelectAddressTest, AnotherPrefectureEmptiesTheListAndDisablesSelect)
{
    addressfixture::writeCityDatabase(mdlCityCode::CityCodeFilePath(),
                                      {
                                          {"13101", "東京都千代田区", QVariant()},
                                          {"13103", "東京都港区", QVariant()},
                                          {"14101", "神奈川県横浜市鶴見区", QVariant()},
                                          {"14102", "神奈川県横浜市神奈川区", "（補足）"},
                                          {"47382", "沖縄県八重山郡与那国町", QVariant()},
                                      });
    frmSelectAddress f;
    ASSERT_TRUE(f.OpenDatabase(false));
    f.setSelectCode(QStringLiteral("13103"));
    EXPECT_EQ(current(f.lstCity), QStringLiteral("103: 港区"));
    EXPECT_TRUE(f.cmdAdd->isEnabled());

    f.lstPref->setCurrentRow(13);  // 神奈川県
    EXPECT_EQ(f.lstPref->toolTip(), QStringLiteral("14: 神奈川県"));
    ASSERT_EQ(f.lstCity->count(), 2);
    EXPECT_EQ(f.lstCity->item(1)->text(), QStringLiteral("102: 横浜市神奈川区（補足）"));
    EXPECT_EQ(f.lstCity->currentItem(), nullptr);
    EXPECT_FALSE(f.cmdAdd->isEnabled());
    f.cmdAdd->click();  // disabled: nothing happens
    EXPECT_FALSE(f.Selected());

    f.lstPref->setCurrentRow(0);  // 北海道: no rows
    EXPECT_EQ(f.lstCity->count(), 0);
    EXPECT_FALSE(f.cmdAdd->isEnabled());

    f.lstPref->setCurrentRow(46);  // a single municipality is selected at once
    EXPECT_EQ(current(f.lstCity), QStringLiteral("382: 八重山郡与那国町"));
    EXPECT_TRUE(f.cmdAdd->isEnabled());
    EXPECT_EQ(f.lstCity->toolTip(), QStringLiteral("382: 八重山郡与那国町"));

    f.lstPref->setCurrentRow(13);
    f.lstCity->setCurrentRow(1);
    emit f.lstCity->itemDoubleClicked(f.lstCity->item(1));
    EXPECT_TRUE(f.Selected());
    EXPECT_EQ(f.SelectCode(), QStringLiteral("14102"));
    EXPECT_EQ(f.SelectName(), QStringLiteral("神奈川県横浜市神奈川区（補足）"));
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(frmSelectAddressTest, CloseBoxAndCancelLeaveNothingChosen)
{
    addressfixture::installShippedDatabases();
    frmSelectAddress f;
    ASSERT_TRUE(f.OpenDatabase(false));
    f.setSelectCode(QStringLiteral("13101"));
    f.setSelectName(QStringLiteral("東京都千代田区"));
    QCloseEvent close;
    QCoreApplication::sendEvent(&f, &close);
    EXPECT_FALSE(f.Selected());
    EXPECT_EQ(f.SelectCode(), QString());
    EXPECT_EQ(f.SelectName(), QString());
    EXPECT_EQ(f.result(), int(QDialog::Rejected));

    modals.script([](QDialog &d) {
        QCloseEvent event;
        QCoreApplication::sendEvent(&d, &event);
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(frmSelectAddress::ChooseCityCode(&caller, QStringLiteral("13101")));
    EXPECT_EQ(MdlRegistory::Read(SettingValues::CityCode), QString());
}

TEST_F(frmSelectAddressTest, SelectWithoutBothSelectionsWarnsAndStays)
{
    addressfixture::installShippedDatabases();
    frmSelectAddress f;
    ASSERT_TRUE(f.OpenDatabase(false));
    f.setSelectCode(QStringLiteral("13000"));
    f.cmdAdd->setEnabled(true);
    prompts.answer(platform::vbOK);
    f.cmdAdd->click();
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("住所が選択されていません。"));
    EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("市区町村コードの選択"));
    EXPECT_FALSE(f.Selected());
    EXPECT_EQ(f.SelectCode(), QStringLiteral("13000"));
}

TEST_F(frmSelectAddressTest, UnopenableDatabaseIsToldUnderTheCallersCaption)
{
    prompts.answer(platform::vbOK);
    EXPECT_FALSE(frmSelectAddress::ChooseCityCode(&caller, QStringLiteral("13101")));
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("ファイルが開けませんでした。ファイルが見つからないかまたは壊れています。"));
    EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("会社の基本情報"));
    EXPECT_EQ(prompts.shown()[0].icon(), platform::vbExclamation);
    EXPECT_TRUE(modals.shown().isEmpty());
}
