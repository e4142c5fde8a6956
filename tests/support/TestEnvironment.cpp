#include "support/TestEnvironment.h"

#include "platform/ColorDialogs.h"
#include "platform/FileDialogs.h"
#include "platform/picture/PictureLoader.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/mdlRegControl.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace testsupport {

namespace {

QTemporaryDir &root()
{
    static QTemporaryDir dir;
    return dir;
}

platform::ScriptedPrompts &failingPrompts()
{
    static platform::ScriptedPrompts prompts;
    return prompts;
}

platform::ScriptedFileDialogs &failingFileDialogs()
{
    static platform::ScriptedFileDialogs dialogs;
    return dialogs;
}

platform::ScriptedColorDialogs &failingColorDialogs()
{
    static platform::ScriptedColorDialogs dialogs;
    return dialogs;
}

}  // namespace

void TestEnvironment::install()
{
    QDir().mkpath(settingsFolder());
    QDir().mkpath(programFolder());
    platform::settings::setStorageFolder(settingsFolder());
    platform::programFolder::setOverride(programFolder());
    useBuiltHelpers();
    // A conversion a test does not mean to run out of time gets a limit no busy machine comes near,
    // not the program's few seconds; a test that means one to run out sets its own.
    platform::pictures::ConverterLimits limits = platform::pictures::defaultConverterLimits();
    limits.milliseconds = kConversionMilliseconds;
    platform::pictures::setDefaultConverterLimits(limits);

    // Tests that expect prompts install their own ScriptedPrompts; anything else is a failure.
    failingPrompts().onUnscripted = [](const platform::PromptRequest &r) {
        ADD_FAILURE() << "unscripted prompt: " << r.text.toStdString();
    };
    platform::setPromptService(&failingPrompts());
    failingFileDialogs().onUnscripted = [](const platform::FileDialogRequest &r) {
        ADD_FAILURE() << "unscripted file dialog: " << r.title.toStdString();
    };
    platform::setFileDialogService(&failingFileDialogs());
    failingColorDialogs().onUnscripted = [](const platform::ColorDialogRequest &r) {
        ADD_FAILURE() << "unscripted colour dialog: " << r.title.toStdString();
    };
    platform::setColorDialogService(&failingColorDialogs());
}

void TestEnvironment::useBuiltHelpers()
{
#ifdef OSTREL_BUILT_HELPERS
    platform::programFolder::setCompanionFolderForTests(QStringLiteral(OSTREL_BUILT_HELPERS));
#endif
}

QString TestEnvironment::settingsFolder()
{
    return root().path() + QStringLiteral("/settings");
}

QString TestEnvironment::programFolder()
{
    return root().path() + QStringLiteral("/program");
}

QString TestEnvironment::freshFolder()
{
    const QString path = root().path() + QStringLiteral("/t-") + QUuid::createUuid().toString(QUuid::Id128);
    QDir().mkpath(path);
    return path;
}

}  // namespace testsupport
