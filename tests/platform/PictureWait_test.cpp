#include "platform/widgets/Modal.h"
#include "platform/widgets/PictureWait.h"
#include "support/MetafileFixtures.h"
#include "support/PictureStandIns.h"

#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <gtest/gtest.h>

using platform::pictures::Kind;
using platform::pictures::Outcome;

namespace {

Qt::CursorShape pointer()
{
    return QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
}

}  // namespace

// While the program waits for a conversion the pointer is busy; when it takes longer, a window
// offers to give up, and giving up there stops the conversion and puts the pointer back.
TEST(PictureWait, TheUserGivesUpInTheWaitWindow)
{
    if (!platform::pictures::metafilesSupported(Kind::Wmf))
        GTEST_SKIP() << "this build has no WMF library";
    testsupport::StandInConverters standIn;
    standIn.useEndlessConverter();
    platform::WidgetPictureWait wait(0);
    platform::pictures::ScopedPictureWait scopedWait(&wait);
    platform::ScriptedModals modals;
    platform::ScopedModalRunner scopedModals(&modals);
    Qt::CursorShape during = Qt::ArrowCursor;
    modals.script([&](QDialog &) {
        during = pointer();
        return int(QDialog::Rejected);
    });
    const auto picture = platform::pictures::decodePicture(testsupport::placeableWmf(2880, 720, 1440));
    EXPECT_EQ(modals.shown(), QList<QString>{QStringLiteral("platform::frmPictureWait")});
    EXPECT_EQ(during, Qt::BusyCursor);
    EXPECT_EQ(pointer(), Qt::ArrowCursor);
    EXPECT_EQ(picture.outcome, Outcome::GivenUp);
}

// The wait window closes by itself when the picture has come.
TEST(PictureWait, TheWaitWindowClosesWhenThePictureHasCome)
{
    if (!platform::pictures::metafilesSupported(Kind::Wmf))
        GTEST_SKIP() << "this build has no WMF library";
    testsupport::StandInConverters standIn;  // the session forgets: the picture converts now
    platform::WidgetPictureWait wait(0);
    platform::pictures::ScopedPictureWait scopedWait(&wait);
    platform::ScriptedModals modals;
    platform::ScopedModalRunner scopedModals(&modals);
    modals.script([](QDialog &dialog) {
        QEventLoop loop;
        QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
        loop.exec();
        return dialog.result();
    });
    const auto picture = platform::pictures::decodePicture(testsupport::placeableWmf(2880, 1440, 1440));
    EXPECT_EQ(picture.outcome, Outcome::Shown);
    EXPECT_FALSE(picture.image.isNull());
    EXPECT_EQ(pointer(), Qt::ArrowCursor);
}
