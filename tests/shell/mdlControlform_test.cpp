#include "FrameFixture.h"

#include "layout/mdlDesignFileIOBasic.h"
#include "shell/basMenuStatus.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QScreen>
#include <QMdiSubWindow>
#include <QPointer>

using namespace shelltest;

using ControlformTest = FrameTest;

TEST_F(ControlformTest, IndexesOutsideTheTableReturnFalseWithoutAMessage)
{
    auto frame = loadFrame();
    EXPECT_FALSE(mdlControlform::ShowDocumentForm(11));
    EXPECT_FALSE(mdlControlform::ShowDocumentForm(-1));
    EXPECT_TRUE(prompts.shown().isEmpty());
}

TEST_F(ControlformTest, ADocumentWithoutAWindowSaysItCannotBeShown)
{
    auto frame = loadFrame();
    prompts.answer(platform::vbOK);
    EXPECT_FALSE(mdlControlform::ShowDocumentForm(3));
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("このﾌｫｰﾑは表示できません。"));
    EXPECT_EQ(prompts.shown()[0].icon(), platform::vbExclamation);
}

TEST_F(ControlformTest, OnlyOneDocumentWindowIsOpenAndDesignWindowsStay)
{
    mdlControlform::registerDocumentWindow(0, [] { return new FakeDocument(QStringLiteral("様式１")); });
    mdlControlform::registerDocumentWindow(6, [] { return new FakeDocument(QStringLiteral("様式４")); });
    auto frame = loadFrame();
    auto *design = new FakeDesign;
    design->setWindowTitle(QStringLiteral("様式１シート"));
    mdlControlform::setFormTag(design, QStringLiteral("様式１シート"));
    frame->AddChildForm(design);

    ASSERT_TRUE(mdlControlform::ShowDocumentForm(0));
    QPointer<QWidget> first = mdlControlform::gDocumentForms[0].form;
    ASSERT_TRUE(first);
    EXPECT_EQ(mdlControlform::FormTag(first), QStringLiteral("SINSEI"));
    ASSERT_TRUE(mdlControlform::ShowDocumentForm(6));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    const QList<QWidget *> loaded = mdlControlform::LoadedForms();
    EXPECT_EQ(loaded.size(), 2);
    EXPECT_TRUE(loaded.contains(design));
    EXPECT_EQ(frame->ActiveForm(), mdlControlform::gDocumentForms[6].form.data());
}

TEST_F(ControlformTest, ShowMenuSideDecidesBetweenBesideTheNavigatorAndMaximized)
{
    FakeDocument *last = nullptr;
    mdlControlform::registerDocumentWindow(1, [&last] { return last = new FakeDocument(QStringLiteral("様式２")); });
    auto frame = loadFrame();

    mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSide"), QStringLiteral("0"));
    ASSERT_TRUE(mdlControlform::ShowDocumentForm(1));
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(last->menuSide);
    EXPECT_TRUE(last->parentWidget()->isMaximized());

    mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSide"), QStringLiteral("1"));
    ASSERT_TRUE(mdlControlform::ShowDocumentForm(1));
    EXPECT_TRUE(last->menuSide);
    EXPECT_FALSE(last->parentWidget()->isMaximized());
}

TEST_F(ControlformTest, CancelInTheDataPromptAsksNothingAboutTheLayout)
{
    RecordingLayoutFiles layout;
    frameCommands::setLayoutFiles(&layout);
    auto frame = loadFrame();
    gDataChanged = gDesignChanged = true;
    prompts.answer(platform::vbCancel);
    mdlControlform::CloseDocuments(true, 3);
    EXPECT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(gDataChanged);
    EXPECT_TRUE(gDesignChanged);
}

TEST_F(ControlformTest, FlagsChooseWhichPromptsAreAsked)
{
    auto frame = loadFrame();
    gDataChanged = gDesignChanged = true;
    mdlControlform::CloseDocuments(true, 0);
    EXPECT_TRUE(prompts.shown().isEmpty());
    prompts.answer(platform::vbNo);
    mdlControlform::CloseDocuments(true, 2);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_TRUE(prompts.shown()[0].text.endsWith(QStringLiteral("保存しますか?")));
    EXPECT_TRUE(gDataChanged);
    EXPECT_FALSE(gDesignChanged);
}

TEST_F(ControlformTest, CancelOnAnUnnamedLayoutWithoutADataFileNamesANewFile)
{
    RecordingDataFiles data;
    frameCommands::setDataFiles(&data);
    RecordingLayoutFiles layout;
    frameCommands::setLayoutFiles(&layout);
    auto frame = loadFrame();
    gStyleFile.clear();
    gDesignChanged = true;
    prompts.answer(platform::vbCancel);
    mdlControlform::CloseDocuments(true, 3);
    ASSERT_EQ(prompts.shown().size(), 1);
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("現在の書式は変更されています。保存しますか?"));
    EXPECT_EQ(gCurrentDataFile, QStringLiteral("新規ファイル1.qns"));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Ostrel　　データ：新規ファイル1.qns　　書式："));
    EXPECT_TRUE(gDesignChanged);
}

TEST_F(ControlformTest, YesOnANamedLayoutOverwritesIt)
{
    RecordingLayoutFiles layout;
    frameCommands::setLayoutFiles(&layout);
    auto frame = loadFrame();
    gStyleFile = QStringLiteral("/layouts/自社.stn");
    gDesignChanged = true;
    prompts.answer(platform::vbYes);
    mdlControlform::CloseDocuments(true, 2);
    EXPECT_EQ(layout.overwrites, 1);
    EXPECT_EQ(layout.savesAs, 0);
    EXPECT_FALSE(gDesignChanged);
}

TEST_F(ControlformTest, CenterFormUsesHalfTheFreeWidthAndAThirdOfTheFreeHeight)
{
    QWidget w;
    w.resize(300, 200);
    mdlControlform::CenterForm(&w);
    const QRect screen = w.screen()->geometry();
    EXPECT_EQ(w.x(), screen.left() + (screen.width() - 300) / 2);
    EXPECT_EQ(w.y(), screen.top() + (screen.height() - 200) / 3);
}

TEST_F(ControlformTest, BesideTheNavigatorMovesItToTheLeftEdgeAtFullHeightAndClosingLeavesIt)
{
    struct Navigator : frameCommands::NavigatorCommands {
        QWidget *window() override { return form; }
        QPointer<QWidget> form;
    } navigator;
    frameCommands::setNavigator(&navigator);
    mdlControlform::registerDocumentWindow(0, [] { return new FakeDocument(QStringLiteral("様式１")); });
    auto frame = loadFrame();
    auto *menu = new FakeDocument(QStringLiteral("メニュー"));
    mdlControlform::setFormTag(menu, QStringLiteral("MENU"));
    navigator.form = menu;
    QMdiSubWindow *menuSub = frame->AddChildForm(menu);
    menuSub->setGeometry(40, 30, 300, 200);

    mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSide"), QStringLiteral("1"));
    ASSERT_TRUE(mdlControlform::ShowDocumentForm(0));
    EXPECT_EQ(menuSub->geometry(), QRect(0, 0, 300, frame->mdiArea()->viewport()->height()));

    mdlControlform::CloseDocuments(true, 3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mdlControlform::LoadedForms(), QList<QWidget *>{menu});
}
