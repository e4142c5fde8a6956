// Renders the windows of 様式３-３ and 様式５ for review: the desired-work window beside the navigator
// in a 1280 × 800 frame with its code table over it, the code table on its first tab, and the
// joint-venture window on 技職(1) and 経状(1). Usage: ostrel_kibou_jv_shots <folder>.
#include "KibouJVSample.h"

#include "entry/application/frmJVTyousyo.h"
#include "entry/application/frmKibou.h"
#include "entry/application/frmNaiyouCode.h"
#include "shell/MDIMain.h"
#include "shell/mdlControlform.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include "entry/common/StripPage.h"
#include "support/Screenshots.h"
#include <QPainter>
#include <cstdio>

namespace {

bool save(const QImage &image, const QString &path)
{
    const bool ok = image.save(path);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

QImage grab(QWidget &w)
{
    QCoreApplication::processEvents();
    return w.grab().toImage();
}

}  // namespace

int main(int argc, char **argv)
{
    screenshots::useOffscreenDesktop();
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);

    kiboujvsample::SampleFrame sample;
    MDIMain *frame = sample.frame();
    if (!frame)
        return 1;

    if (!mdlControlform::ShowDocumentForm(4))
        return 1;
    QCoreApplication::processEvents();
    auto *kibou = static_cast<frmKibou *>(mdlControlform::gDocumentForms[4].form.data());
    std::printf("label %d,%d %dx%d [%s] box %d,%d %dx%d strip %dx%d\n", kibou->lblHiritu[0]->x(), kibou->lblHiritu[0]->y(), kibou->lblHiritu[0]->width(), kibou->lblHiritu[0]->height(), qPrintable(kibou->lblHiritu[0]->text()), kibou->txtHiritu[0]->x(), kibou->txtHiritu[0]->y(), kibou->txtHiritu[0]->width(), kibou->txtHiritu[0]->height(), kibou->page->strip()->width(), kibou->page->strip()->height());
    kibou->ShowCodeTable();
    kibou->MoveToCell(5, 5);
    QCoreApplication::processEvents();
    frmNaiyouCode *picker = kibou->codeTable();
    // The frame with the code table where it stands on the screen.
    QImage shot = grab(*frame);
    {
        QPainter p(&shot);
        const QPoint at = picker->frameGeometry().topLeft() - frame->frameGeometry().topLeft();
        p.drawImage(at, grab(*picker));
    }
    save(shot, out + QStringLiteral("/kibou.png"));
    save(grab(*picker), out + QStringLiteral("/naiyou-code.png"));

    if (!mdlControlform::ShowDocumentForm(7))
        return 1;
    QCoreApplication::processEvents();
    auto *jv = static_cast<frmJVTyousyo *>(mdlControlform::gDocumentForms[7].form.data());
    save(grab(*frame), out + QStringLiteral("/jv-staff.png"));
    jv->tlb_ButtonClick(QStringLiteral("keijo1"));
    save(grab(*frame), out + QStringLiteral("/jv-keiei.png"));
    return 0;
}
