#include "platform/ProgramFolder.h"
#include "platform/widgets/QtServices.h"
#include "shell/MDIMain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velk Corporation"));
    QCoreApplication::setApplicationName(QStringLiteral("Ostrel"));

    platform::programFolder::seed();

    MDIMain frame;
    platform::installWidgetServices(&frame);
    frame.show();
    return app.exec();
}
