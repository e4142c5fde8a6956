/*
 * Starts the program: sets the Japanese system locale before the QApplication exists, names the
 * organisation and application for Qt's settings, sets the window icon, seeds the program folder,
 * installs widget services and typing rules, then returns the exit code of MdlMain::Main run on
 * the arguments.
 */
#include "platform/ProgramFolder.h"
#include "platform/widgets/QtServices.h"
#include "platform/widgets/TypingRules.h"
#include "shell/MdlMainStartup.h"
#include "shell/ToolIcons.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    MdlMain::UseJapaneseSystemLocale();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velk Corporation"));
    QCoreApplication::setApplicationName(QStringLiteral("Ostrel"));

    QApplication::setWindowIcon(ToolIcons::appIcon());
    platform::programFolder::seed();
    platform::installWidgetServices();
    platform::installTypingRules();
    return MdlMain::Main(QCoreApplication::arguments());
}
