#include "platform/widgets/Modal.h"
#include "platform/widgets/TypingRules.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDialog>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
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
