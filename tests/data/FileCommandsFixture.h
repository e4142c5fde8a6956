#pragma once

// A main frame with the real data-file and layout-file commands installed, a navigator that records
// what it is asked to do, fresh settings, program and data folders, and scripted prompts, choosers
// and dialogs.

#include "data/DataFileCommandSet.h"
#include "data/mdlInitialize.h"
#include "layout/CDesignSheets.h"
#include "layout/LayoutFileCommandSet.h"
#include "layout/mdlDesignFileIOBasic.h"
#include "layout/mdlInitializeDesign.h"
#include "layout/mdlStyleFiles.h"
#include "platform/FileDialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/mdlRegControl.h"
#include "platform/widgets/Modal.h"
#include "shell/FrameCommands.h"
#include "shell/MDIMain.h"
#include "shell/MdlMainStartup.h"
#include "shell/MdlRegistory.h"
#include "shell/basGetSpecialFolder.h"
#include "shell/mdlControlform.h"
#include "shell/ssActTlb.h"
#include "support/TestEnvironment.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace filetest {

inline QString u(const char *s) { return QString::fromUtf8(s); }

// The names of the layout's sheets, in order.
inline QStringList sheetNames()
{
    QStringList names;
    for (int i = 1; i <= gDesignSheets().Count(); ++i)
        names << gDesignSheets().Item(i)->Name;
    return names;
}

// The navigator as the file commands see it: a window once shown, and the calls it got, each with
// the layout's sheet names at that moment.
struct RecordingNavigator : frameCommands::NavigatorCommands {
    QWidget *window() override { return m_window; }
    void Show() override
    {
        if (!m_window) {
            m_window = new QWidget;
            m_window->setWindowTitle(QStringLiteral("メニュー"));
        }
        record(QStringLiteral("Show"));
    }
    void UpdateList() override { record(QStringLiteral("UpdateList")); }
    void InitlstSheet() override { record(QStringLiteral("InitlstSheet")); }
    ~RecordingNavigator() override { delete m_window; }

    void record(const QString &call)
    {
        calls << call;
        sheetsSeen = sheetNames();
    }
    QStringList calls;
    QStringList sheetsSeen;
    QPointer<QWidget> m_window;
};

class FileCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = testsupport::TestEnvironment::freshFolder() + u'/';
        programFolder = root + u("program/");
        dataFolder = root + u("data/");
        QDir().mkpath(programFolder);
        QDir().mkpath(dataFolder);
        platform::settings::setStorageFolder(root + u("settings"));
        platform::programFolder::setOverride(programFolder);
        basGetSpecialFolder::SetOverride(basGetSpecialFolder::CSIDL_PERSONAL, root + u("documents"));
        gAppTitle = MdlMain::productTitle();
        platform::setDefaultPromptTitle(gAppTitle);
        gAppOptions = AppOptions();
        gAppOptions.DataPath = dataFolder;
        gAppOptions.StylePath = programFolder;
        gAppOptions.DefStyleFile = programFolder + u("Default.stn");
        gCurrentDataFile.clear();
        gDataChanged = gDesignChanged = false;
        gDataFileIsOldFormat = false;
        gStyleFileIsOldFormat = false;
        gStyleLoaded = false;
        gStyleFile.clear();
        mdlInitialize::InitAllData();
        mdlInitializeDesign::InitDesignSheets();

        prompts.onUnscripted = [](const platform::PromptRequest &r) {
            ADD_FAILURE() << "unscripted prompt: " << r.text.toStdString();
        };
        choosers.onUnscripted = [](const platform::FileDialogRequest &r) {
            ADD_FAILURE() << "unscripted file dialog: " << r.title.toStdString();
        };
        modals.onUnscripted = [](QDialog &d) {
            ADD_FAILURE() << "unscripted dialog: " << d.metaObject()->className();
        };

        frame = std::make_unique<MDIMain>();
        mdlControlform::gMainForm = frame.get();
        frame->LoadRecentFiles();
        frame->LoadRecentStyleList();
        frameCommands::setDataFiles(&data);
        frameCommands::setLayoutFiles(&layout);
        frameCommands::setNavigator(&navigator);
    }

    void TearDown() override
    {
        frameCommands::setDataFiles(nullptr);
        frameCommands::setLayoutFiles(nullptr);
        frameCommands::setNavigator(nullptr);
        mdlControlform::gMainForm = nullptr;
        basGetSpecialFolder::SetOverride(basGetSpecialFolder::CSIDL_PERSONAL, QString());
        gDataChanged = gDesignChanged = false;
        mdlInitialize::InitAllData();
    }

    QStringList recentFiles() const { return captions(QStringLiteral("IDM_MNUFILERECENT")); }
    QStringList recentStyles() const { return captions(QStringLiteral("IDM_MNUSTYRECENT")); }
    void setRecentFiles(const QStringList &paths) { setCaptions(QStringLiteral("IDM_MNUFILERECENT"), paths); }
    void setRecentStyles(const QStringList &paths) { setCaptions(QStringLiteral("IDM_MNUSTYRECENT"), paths); }

    QString caption(const QString &data, const QString &style) const
    {
        return gAppTitle + u("　　データ：") + data + u("　　書式：") + style;
    }

    // Writes bytes as a file of the data folder and returns its path.
    QString dataFile(const QString &name, const QByteArray &bytes) const
    {
        const QString path = dataFolder + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        return path;
    }

    QString root, programFolder, dataFolder;
    platform::ScriptedPrompts prompts;
    platform::ScopedPromptService scopedPrompts{&prompts};
    platform::ScriptedFileDialogs choosers;
    platform::ScopedFileDialogService scopedChoosers{&choosers};
    platform::ScriptedModals modals;
    platform::ScopedModalRunner scopedModals{&modals};
    std::unique_ptr<MDIMain> frame;
    DataFileCommandSet data;
    LayoutFileCommandSet layout;
    RecordingNavigator navigator;

private:
    QStringList captions(const QString &prefix) const
    {
        QStringList out;
        for (int n = 1; n <= 4; ++n)
            out << frame->ssActTlb()->caption(prefix + QString::number(n));
        return out;
    }
    void setCaptions(const QString &prefix, const QStringList &paths)
    {
        for (int n = 1; n <= 4; ++n)
            frame->ssActTlb()->setCaption(prefix + QString::number(n),
                                          QStringLiteral("&%1 ").arg(n) + paths.value(n - 1));
    }
};

// Scripts a dialog of type D: the script gets it set up and returns its result.
template <class D, class F>
platform::ModalScript scripted(F &&f)
{
    return [f = std::forward<F>(f)](QDialog &dialog) -> int {
        auto *d = dynamic_cast<D *>(&dialog);
        EXPECT_NE(d, nullptr) << "another dialog: " << dialog.metaObject()->className();
        if (!d)
            return QDialog::Rejected;
        f(*d);
        return d->result();
    };
}

}  // namespace filetest
