// Renders the municipality picker for review, with 東京都 chosen and 千代田区 selected.
// Usage: ostrel_company_shots <output folder>
#include "entry/company/frmSelectAddress.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    QTemporaryDir scratch;
    platform::programFolder::setOverride(scratch.path());
    platform::programFolder::seed();

    frmSelectAddress picker;
    if (!picker.OpenDatabase(false))
        return 1;
    picker.setSelectCode(QStringLiteral("13101"));
    picker.show();
    QCoreApplication::processEvents();
    const QString file = out + QStringLiteral("/select-address.png");
    if (!picker.grab().save(file))
        return 2;
    std::printf("wrote %s\n", qPrintable(file));
    return 0;
}
