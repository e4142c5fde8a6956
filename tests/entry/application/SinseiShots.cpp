// Renders the application window (様式１) for review: its three pages beside the navigator in a
// 1280 × 800 frame, the first page scrolled to its lower half, and the first page with the text
// enlarged. Usage: ostrel_sinsei_shots <folder>.
#include "SinseiSample.h"

#include "entry/application/frmSinsei.h"
#include "shell/MDIMain.h"
#include "shell/mdlControlform.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <cstdio>

int main(int argc, char **argv)
{
    screenshots::useOffscreenDesktop();
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    sinseisample::SampleFrame sample;
    MDIMain *frame = sample.frame();
    if (!frame || !mdlControlform::ShowDocumentForm(0))
        return 1;
    QCoreApplication::processEvents();
    auto *sinsei = static_cast<frmSinsei *>(mdlControlform::gDocumentForms[0].form.data());
    sinsei->txtInp[0]->setFocus();
    screenshots::save(*frame, out + QStringLiteral("/frmSinsei-page1.png"));
    sinsei->txtGaisi[5]->setFocus();
    screenshots::save(*frame, out + QStringLiteral("/frmSinsei-page1-lower.png"));
    sinsei->ShowPage(1);
    screenshots::save(*frame, out + QStringLiteral("/frmSinsei-page2.png"));
    sinsei->ShowPage(2);
    screenshots::save(*frame, out + QStringLiteral("/frmSinsei-kanko.png"));
    sinsei->ShowPage(0);
    sinsei->txtInp[0]->setFocus();
    frame->ToggleTextZoom();
    screenshots::save(*frame, out + QStringLiteral("/frmSinsei-page1-enlarged.png"));
    frame->ToggleTextZoom();
    return 0;
}
