#pragma once

#include "platform/ProgramFolder.h"
#include "platform/mdlRegControl.h"
#include "shell/MdlMainStartup.h"
#include "shell/basGetSpecialFolder.h"

#include <QTemporaryDir>

// What the review-picture programs and the start-up benchmark share: settings, program folder and
// documents folder inside a scratch folder, and no update question in the way.
inline void useScratchFolders(const QTemporaryDir &scratch)
{
    platform::settings::setStorageFolder(scratch.filePath(QStringLiteral("settings")));
    platform::programFolder::setOverride(scratch.filePath(QStringLiteral("program")));
    basGetSpecialFolder::SetOverride(basGetSpecialFolder::CSIDL_PERSONAL, scratch.filePath(QStringLiteral("documents")));
    mdlRegControl::SaveSetting(MdlMain::productTitle(), QStringLiteral("Update"), QStringLiteral("UpdateCheck"),
                               QStringLiteral("0"));
}
