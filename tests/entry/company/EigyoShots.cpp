// Renders the list of offices (様式４) for review: both sheets with three offices beside the navigator
// in a 1280 × 800 frame, and the sales-area picker. Usage: ostrel_eigyo_shots <folder>.
#include "EigyoSample.h"
#include "SinseiSample.h"

#include "entry/company/frmAreaCode.h"
#include "entry/company/frmEigyo.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "shell/MDIMain.h"
#include "shell/mdlControlform.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QTreeWidget>
#include <cstdio>

// The picker shot shows the list item at index 13 selected. Exit codes: 1 when no frame exists or
// the office list cannot be shown, 2 when any screenshot fails to save, 0 otherwise.
int main(int argc, char **argv)
{
    screenshots::useOffscreenDesktop();
    QApplication app(argc, argv);
    // The first argument is the output folder; without one the shots go to the current directory,
    // and mkpath creates any missing parents.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    sinseisample::SampleFrame sample;
    MDIMain *frame = sample.frame();
    eigyosample::fillOffices(3);
    if (!frame || !mdlControlform::ShowDocumentForm(frmEigyo::DocumentIndex))
        return 1;
    // Lets the newly shown form lay itself out before anything is captured.
    QCoreApplication::processEvents();
    auto *eigyo = static_cast<frmEigyo *>(mdlControlform::gDocumentForms[frmEigyo::DocumentIndex].form.data());
    eigyo->ssItiran[0]->setFocus();
    eigyo->ssItiran[0]->setActiveCell(2, 1);
    bool ok = screenshots::save(*frame, out + QStringLiteral("/frmEigyo-sheet0.png"));
    eigyo->ShowSheet(1);
    eigyo->ssItiran[1]->setActiveCell(5, 5);
    // The new save comes before "&& ok", so each shot is still taken after an earlier one fails.
    ok = screenshots::save(*frame, out + QStringLiteral("/frmEigyo-sheet1.png")) && ok;

    frmAreaCode picker;
    picker.lvArea->setCurrentItem(picker.lvArea->topLevelItem(13));
    picker.show();
    ok = screenshots::save(picker, out + QStringLiteral("/frmAreaCode.png")) && ok;
    return ok ? 0 : 2;
}
