#pragma once

#include "designer/DesignerState.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/mdlRegControl.h"
#include "shell/DesignFormMembers.h"
#include "shell/DocumentFormMembers.h"
#include "shell/FrameCommands.h"
#include "shell/MDIMain.h"
#include "shell/MdlRegistory.h"
#include "shell/basGetSpecialFolder.h"
#include "shell/MdlMainStartup.h"
#include "shell/mdlChangeSize.h"
#include "shell/mdlCheckUpdate.h"
#include "shell/mdlControlform.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace shelltest {

// A child window that offers the named members a test picks, and counts the calls.
class FakeDocument : public QWidget, public DocumentFormMembers {
public:
    explicit FakeDocument(const QString &caption, bool offersEdit = true, bool offersChangeSize = true)
        : m_offersEdit(offersEdit), m_offersChangeSize(offersChangeSize)
    {
        setWindowTitle(caption);
    }
    bool fncCopy() override { return count(copies, m_offersEdit); }
    bool fncCut() override { return count(cuts, m_offersEdit); }
    bool fncPaste() override { return count(pastes, m_offersEdit); }
    bool SelectAll() override { return count(selectAlls, m_offersEdit); }
    bool DeleteRow() override { return count(deleteRows, m_offersEdit); }
    bool ChangeSize() override { return count(changeSizes, m_offersChangeSize); }
    bool Change_OtherName() override { return count(otherNames, true); }
    // A typed entry not yet stored: stored (and the data marked) when the window commits its input.
    bool CommitInput() override
    {
        if (pendingEdit)
            gDataChanged = true;
        pendingEdit = false;
        return true;
    }
    bool pendingEdit = false;
    bool setMenuSide(bool beside) override
    {
        menuSide = beside;
        return true;
    }

    int copies = 0, cuts = 0, pastes = 0, selectAlls = 0, deleteRows = 0, changeSizes = 0, otherNames = 0;
    bool menuSide = false;

private:
    static bool count(int &n, bool offered)
    {
        if (offered)
            ++n;
        return offered;
    }
    bool m_offersEdit;
    bool m_offersChangeSize;
};

// A design window: text zoom and the options' caption refresh pass it by.
class FakeDesign : public QWidget, public DesignFormMembers {
public:
    bool ChangeSize() override
    {
        ++changeSizes;
        return true;
    }
    int changeSizes = 0;
};

// Layout and data commands that record what the prompts asked for.
struct RecordingDataFiles : frameCommands::DataFileCommands {
    void mnuFileOverWrite_Click() override
    {
        ++overwrites;
        if (saveSucceeds)
            gDataChanged = false;
    }
    void mnuFileOpen_Click(const QString &path, const QString &) override { opened << path; }
    QString GetNewFileName() override { return QStringLiteral("新規ファイル1.qns"); }
    int overwrites = 0;
    bool saveSucceeds = true;
    QStringList opened;
};

struct RecordingLayoutFiles : frameCommands::LayoutFileCommands {
    void mnuStyleOverWrite_Click() override
    {
        ++overwrites;
        gDesignChanged = false;
    }
    void mnuStyleSave_Click() override
    {
        ++savesAs;
        gDesignChanged = false;
    }
    int overwrites = 0, savesAs = 0;
};

// An updater program (it does nothing) in a fresh folder, where the update run looks for it.
inline void installFakeUpdater()
{
    const QString folder = testsupport::TestEnvironment::freshFolder();
    QFile updater(folder + QStringLiteral("/ostrel-update"));
    ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
    updater.write("#!/bin/sh\n");
    updater.close();
    updater.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    mdlCheckUpdate::SetUpdaterFolder(folder);
}

// Fresh settings and program folders, cleared globals and the default subsystem commands for every test.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settingsFolder = testsupport::TestEnvironment::freshFolder();
        programFolder = testsupport::TestEnvironment::freshFolder();
        platform::settings::setStorageFolder(settingsFolder);
        platform::programFolder::setOverride(programFolder);
        basGetSpecialFolder::SetOverride(basGetSpecialFolder::CSIDL_PERSONAL, settingsFolder);
        gAppTitle = MdlMain::productTitle();
        gAppOptions = AppOptions();
        gAppOptions.DefStyleFile = platform::programFolder::file(QStringLiteral("Default.stn"));
        gAppOptions.StartUpDlg = true;
        // No update question unless a test asks for one.
        mdlRegControl::SaveSetting(gAppTitle, QStringLiteral("Update"), QStringLiteral("UpdateCheck"), QStringLiteral("0"));
        gCurrentDataFile.clear();
        gDataChanged = gDesignChanged = gSpreadChanged = gSpreadHasFile = false;
        gTextZoomState = 0;
        gTextZoomFactor = 1.0;
        gDesigner().gInsertTool = 0;
        gMoveBarShow = false;
        for (int i = 0; i < mdlControlform::DocumentCount; ++i)
            mdlControlform::registerDocumentWindow(i, nullptr);
        // An earlier test in the same process may have installed every subsystem: start from the
        // defaults, and let a test install what it needs after this.
        resetCommands();
        prompts.onUnscripted = [](const platform::PromptRequest &r) {
            ADD_FAILURE() << "unscripted prompt: " << r.text.toStdString();
        };
    }
    void TearDown() override
    {
        resetCommands();
        gDataChanged = gDesignChanged = false;
    }

    static void resetCommands()
    {
        frameCommands::setDataFiles(nullptr);
        frameCommands::setMasters(nullptr);
        frameCommands::setLayoutFiles(nullptr);
        frameCommands::setPrint(nullptr);
        frameCommands::setEntry(nullptr);
        frameCommands::setDesigner(nullptr);
        frameCommands::setSheets(nullptr);
        frameCommands::setImport(nullptr);
        frameCommands::setShell(nullptr);
        frameCommands::setNavigator(nullptr);
    }

    // A loaded main frame.
    std::unique_ptr<MDIMain> loadFrame()
    {
        auto frame = std::make_unique<MDIMain>();
        frame->MDIForm_Load();
        return frame;
    }

    QString settingsFolder;
    QString programFolder;
    platform::ScriptedPrompts prompts;
    platform::ScopedPromptService scopedPrompts{&prompts};
};

}  // namespace shelltest
