#include "data/RecordSet.h"
#include "data/frmCompareKihon.h"
#include "platform/Prompts.h"
#include "platform/Twips.h"
#include "platform/mdlRegControl.h"
#include "platform/widgets/Modal.h"
#include "shell/MdlRegistory.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

class CompareKihonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::settings::setStorageFolder(testsupport::TestEnvironment::freshFolder());
        gKihonData = KihonData{};
        gSinseiData = SinseiData{};
        gHenkouData = HenkouData{};
        prompts.onUnscripted = [](const platform::PromptRequest &r) { ADD_FAILURE() << r.text.toStdString(); };
    }
    void TearDown() override { platform::settings::setStorageFolder(testsupport::TestEnvironment::settingsFolder()); }

    QString cell(const frmCompareKihon &form, int row, int column)
    {
        const QTableWidgetItem *item = form.vfaData->item(row, column);
        return item ? item->text() : QStringLiteral("<none>");
    }

    platform::ScriptedPrompts prompts;
    platform::ScopedPromptService scope{&prompts};
};

}  // namespace

TEST_F(CompareKihonTest, ShowsTheDifferencesUnderThePaperName)
{
    frmCompareKihon form;
    form.setPaperName(QStringLiteral("変更届"));
    form.setLists(QStringLiteral("郵便番号\t住所"), QStringLiteral("100-0001\t東京都千代田区"),
                  QStringLiteral("100-0002\t"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("基本情報の内容とデータ比較"));
    EXPECT_EQ(form.lblHeading->text(), QStringLiteral("基本情報の内容と変更届の入力内容に以下のような違いが見つかりました。"));
    EXPECT_EQ(form.lblQuestion->text(), QStringLiteral("基本情報の内容を変更届のデータに反映させてもよろしいですか？"));
    ASSERT_EQ(form.vfaData->rowCount(), 2);
    EXPECT_EQ(form.vfaData->horizontalHeaderItem(1)->text(), QStringLiteral("基本情報のデータ"));
    EXPECT_EQ(form.vfaData->horizontalHeaderItem(2)->text(), QStringLiteral("変更届のデータ"));
    EXPECT_EQ(cell(form, 1, 0), QStringLiteral("住所"));
    EXPECT_EQ(cell(form, 1, 1), QStringLiteral("東京都千代田区"));
    EXPECT_EQ(cell(form, 1, 2), QString());
    EXPECT_TRUE(form.vfaData->item(0, 0)->font().bold());
    EXPECT_FALSE(form.vfaData->item(0, 1)->font().bold());
    const double dpi = form.logicalDpiX();
    EXPECT_EQ(form.vfaData->columnWidth(0), qRound(platform::twips::toPixels(2490, dpi)));
    EXPECT_EQ(form.vfaData->columnWidth(1), qRound(platform::twips::toPixels(3600, dpi)));
    EXPECT_EQ(form.vfaData->rowHeight(0), qRound(platform::twips::toPixels(420, dpi)));
    EXPECT_EQ(form.vfaData->editTriggers(), QAbstractItemView::NoEditTriggers);

    frmCompareKihon unnamed;
    EXPECT_EQ(unnamed.lblHeading->text(), QStringLiteral("基本情報の内容と書類の入力内容に以下のような違いが見つかりました。"));
    EXPECT_EQ(unnamed.vfaData->horizontalHeaderItem(2)->text(), QStringLiteral("書類のデータ"));
    EXPECT_EQ(unnamed.vfaData->rowCount(), 1);
}

TEST_F(CompareKihonTest, EitherButtonStoresTheCheckSetting)
{
    {
        frmCompareKihon form;
        EXPECT_TRUE(form.chkOption->isChecked());
        form.chkOption->setChecked(false);
        form.cmdSansyo->click();
        EXPECT_FALSE(form.bCancel());
        EXPECT_EQ(MdlRegistory::Read(SettingValues::CompareKihon), QStringLiteral("0"));
    }
    {
        frmCompareKihon form;
        EXPECT_FALSE(form.chkOption->isChecked());
        form.chkOption->setChecked(true);
        form.cmdCancel->click();
        EXPECT_TRUE(form.bCancel());
        EXPECT_EQ(MdlRegistory::Read(SettingValues::CompareKihon), QStringLiteral("1"));
    }
}

TEST_F(CompareKihonTest, OfferAsksShowsAndCopiesOnlyWhenTheUserAgrees)
{
    gKihonData.CorpName[0] = QStringLiteral("株式会社山田工務店");
    gSinseiData.CorpName[1] = QStringLiteral("山田工務店");
    platform::ScriptedModals modals;
    platform::ScopedModalRunner runner(&modals);

    // No to the question: nothing shown, nothing copied.
    prompts.answer(platform::vbNo);
    EXPECT_FALSE(OfferKihonReference(0));
    EXPECT_TRUE(modals.shown().isEmpty());
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("入力内容更新"));
    EXPECT_TRUE(prompts.shown()[0].text.startsWith(QStringLiteral("基本情報の入力内容をこの書類に反映させますか？\n\n")));

    // Yes, then declined in the dialog.
    prompts.answer(platform::vbYes);
    modals.script([this](QDialog &d) {
        auto &form = dynamic_cast<frmCompareKihon &>(d);
        EXPECT_EQ(cell(form, 0, 0), QStringLiteral("商号又は名称"));
        EXPECT_EQ(cell(form, 0, 1), QStringLiteral("株式会社山田工務店"));
        EXPECT_EQ(form.vfaData->rowCount(), 1);
        EXPECT_TRUE(form.lblHeading->text().contains(QStringLiteral("一般競争(指名競争)参加資格審査申請書の入力内容")));
        form.cmdCancel->click();
        return d.result();
    });
    EXPECT_FALSE(OfferKihonReference(0));
    EXPECT_EQ(gSinseiData.CorpName[1], QStringLiteral("山田工務店"));

    // Yes and take over.
    prompts.answer(platform::vbYes);
    modals.script([](QDialog &d) {
        dynamic_cast<frmCompareKihon &>(d).cmdSansyo->click();
        return d.result();
    });
    EXPECT_TRUE(OfferKihonReference(0));
    EXPECT_EQ(gSinseiData.CorpName[1], QStringLiteral("株式会社山田工務店"));

    // Nothing differs now: no question.
    prompts.clear();
    EXPECT_FALSE(OfferKihonReference(0));
    EXPECT_TRUE(prompts.shown().isEmpty());

    // With the check switched off nothing is compared.
    gHenkouData.CorpName = QStringLiteral("別の会社");
    MdlRegistory::Write(SettingValues::CompareKihon, QStringLiteral("0"));
    EXPECT_FALSE(OfferKihonReference(8));
    EXPECT_TRUE(prompts.shown().isEmpty());
    EXPECT_EQ(gHenkouData.CorpName, QStringLiteral("別の会社"));
}
