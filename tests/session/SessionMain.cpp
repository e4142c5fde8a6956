#include "platform/widgets/Modal.h"
#include "platform/widgets/TypingRules.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>
#include <cstring>

// The session test runs on an offscreen screen of a given size (--screen=1366x768), so that what fits
// on a small screen and on a large one is checked with the same steps.
int main(int argc, char **argv)
{
    int width = 1366, height = 768;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--screen=", 9) == 0)
            std::sscanf(argv[i] + 9, "%dx%d", &width, &height);
    }
    QTemporaryDir configDir;
    const QString config = configDir.filePath(QStringLiteral("screen.json"));
    {
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly))
            return 2;
        f.write(QStringLiteral("{ \"screens\": [ { \"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": %1, "
                               "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1 } ] }")
                    .arg(width)
                    .arg(height)
                    .toUtf8());
    }
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::TestEnvironment::install();
    platform::installTypingRules();

    static platform::ScriptedModals modals;
    modals.onUnscripted = [](QDialog &d) {
        ADD_FAILURE() << "unscripted modal dialog: " << d.metaObject()->className();
    };
    platform::setModalRunner(&modals);
    return RUN_ALL_TESTS();
}
