// Designer benchmarks (printed, not run by ctest):
//  1. an A3 page of 500 objects with 50 selected: one drag of the selection and the repaint of the
//     view, per frame (target under 16 ms);
//  2. the peak memory of scrolling the whole A3 page at 500 % against the same at 100 % (target under
//     40 MB more; a page-sized image at 500 % would take about 180 MB).
// Usage: ostrel_designer_bench [frames]
#include "designer/DesignerCommands.h"
#include "designer/frmDesign.h"
#include "layout/CDesignSheets.h"
#include "layout/mdlGetPaperSize.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/mdlRegControl.h"
#include "shell/FrameCommands.h"
#include "shell/MDIMain.h"
#include "shell/MdlMainStartup.h"
#include "shell/basGetSpecialFolder.h"
#include "shell/ssActTlb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

QString u(const char *s) { return QString::fromUtf8(s); }

// CPU time of the whole process (every thread), in nanoseconds: on a busy machine the wall clock
// also counts the time spent waiting for a core.
qint64 cpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Peak resident memory of the process so far, in kB.
long peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(status.readAll());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("VmHWM:\\s+(\\d+)")).match(text);
    return m.hasMatch() ? m.captured(1).toLong() : -1;
}

void buildA3(int objects)
{
    gDesignSheets().clear();
    auto sheet = gDesignSheets().Add(nullptr, 0, u("A3"), u("A3"));
    sheet->SizeNo = 8;
    mdlGetPaperSize::GetPaperSize(*sheet->SIZE, 8, 0);
    auto page = sheet->DPages->Item(1);
    for (int i = 0; i < objects; ++i) {
        const int col = i % 20, row = i / 20;
        const int l = 400 + col * 800, t = 400 + row * 900;
        switch (i % 5) {
        case 0:
        case 1: {
            auto o = page->Labels->Add(0);
            o->Left = l, o->Top = t, o->Right = l + 700, o->Bottom = t + 400;
            o->Text = u("ラベル") + QString::number(i);
            o->Font->Name = u("ＭＳ 明朝");
            o->Font->SIZE = 10.5f;
            break;
        }
        case 2: {
            auto o = page->Datas->Add(0);
            o->Left = l, o->Top = t, o->Right = l + 700, o->Bottom = t + 400;
            o->Font->Name = u("ＭＳ 明朝");
            o->Font->SIZE = 10.5f;
            o->shNo = 21;
            o->DtNo = i % 10;
            break;
        }
        case 3: {
            auto o = page->Lines->Add(0);
            o->Pos1->X = float(l), o->Pos1->Y = float(t + 450), o->Pos2->X = float(l + 700), o->Pos2->Y = float(t + 450);
            o->BorderWidth = 1;
            break;
        }
        default: {
            auto o = page->Squares->Add(0);
            o->Left = l, o->Top = t, o->Right = l + 700, o->Bottom = t + 800;
            o->BorderWidth = 1;
            break;
        }
        }
    }
}

// Paints what the view shows, as a repaint of the window does.
void repaintView(frmDesign *d)
{
    QScrollArea *area = d->vpBack();
    const QRect visible(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value(),
                        area->viewport()->width(), area->viewport()->height());
    QImage shot(visible.size(), QImage::Format_ARGB32_Premultiplied);
    d->surface()->render(&shot, QPoint(), QRegion(visible));
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int frames = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 30;
    QTemporaryDir scratch;
    platform::settings::setStorageFolder(scratch.filePath(QStringLiteral("settings")));
    platform::programFolder::setOverride(scratch.filePath(QStringLiteral("program")));
    basGetSpecialFolder::SetOverride(basGetSpecialFolder::CSIDL_PERSONAL, scratch.filePath(QStringLiteral("documents")));
    mdlRegControl::SaveSetting(MdlMain::productTitle(), QStringLiteral("Update"), QStringLiteral("UpdateCheck"),
                               QStringLiteral("0"));
    platform::ScriptedPrompts prompts;
    platform::setPromptService(&prompts);
    MdlMain::InstanceGuard guard(MdlMain::InstanceLockPath());
    if (!MdlMain::StartUp({QStringLiteral("ostrel")}, guard))
        return 1;
    MDIMain frame;
    frame.MDIForm_Load();
    frame.setWindowState(Qt::WindowNoState);
    frame.resize(1280, 900);
    frame.show();
    designerCommands::install();
    buildA3(500);
    frameCommands::designer().ShowDesignForm(u("A3"));
    auto *design = qobject_cast<frmDesign *>(gActiveDesignForm.data());
    if (!design)
        return 3;
    QCoreApplication::processEvents();
    gDesigner().gLockControl = false;

    // 1. Drag 50 selected objects and repaint the view.
    DesignController &c = design->controller();
    int selected = 0;
    for (const auto &h : c.view.mHandles) {
        if (designObject::kindOf(h->source()) == 1 && selected < 50) {
            designObject::setSelected(h->source(), true);
            ++selected;
        }
    }
    c.view.CalcSelCtrlRgn();
    c.view.SetGrabPos();
    const dwRECT sel = c.view.SelCtrlRgn;
    const auto first = c.view.GetFirstSelHandle();
    const dwRECT grabBox = designObject::bounds(first->source());
    const double x0 = grabBox.Left() + 100, y0 = grabBox.Top() + 100;
    QElapsedTimer timer;
    qint64 worst = 0, total = 0, moving = 0;
    auto send = [design](QEvent::Type type, double x, double y) {
        const QPointF at(x * design->view().msngZoom / 15.0, y * design->view().msngZoom / 15.0);
        QMouseEvent e(type, at, design->surface()->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(design->surface(), &e);
    };
    qint64 cpu = 0;
    for (int i = 0; i < frames; ++i) {
        // The press and the drag come before the frame measured: the release moves the objects and
        // the window repaints what changed.
        const double step = (i % 2 == 0 ? 57 : -57);
        const double from = x0 + (i % 2 == 0 ? 0 : 57);
        send(QEvent::MouseButtonPress, from, y0);
        send(QEvent::MouseMove, from + step, y0);
        QCoreApplication::processEvents();
        const qint64 cpu0 = cpuNs();
        timer.start();
        send(QEvent::MouseButtonRelease, from + step, y0);
        moving += timer.nsecsElapsed();
        QCoreApplication::processEvents();
        const qint64 ns = timer.nsecsElapsed();
        cpu += cpuNs() - cpu0;
        worst = std::max(worst, ns);
        total += ns;
    }
    const double cpuMs = cpu / 1e6 / frames;
    std::printf("move 50 of 500 objects on A3 and repaint the view: %.2f ms a frame on average (%.2f ms of it the "
                "move), %.2f ms at worst, %.2f ms of processor time a frame (target 16 ms; selection %d x %d twips)\n",
                total / 1e6 / frames, moving / 1e6 / frames, worst / 1e6, cpuMs, sel.width(), sel.height());

    // 2. Peak memory while scrolling the whole page, at 100 % and then at 500 %.
    auto scrollAll = [design] {
        QScrollArea *area = design->vpBack();
        QScrollBar *h = area->horizontalScrollBar(), *v = area->verticalScrollBar();
        for (int y = 0; y <= v->maximum(); y += std::max(1, v->pageStep())) {
            v->setValue(y);
            for (int x = 0; x <= h->maximum(); x += std::max(1, h->pageStep())) {
                h->setValue(x);
                repaintView(design);
            }
        }
    };
    design->ViewZoom(100);
    scrollAll();
    const long at100 = peakKb();
    design->ViewZoom(500);
    scrollAll();
    const long at500 = peakKb();
    std::printf("peak memory scrolling A3: %.1f MB at 100 %%, %.1f MB at 500 %% (%.1f MB more; target under 40 MB)\n",
                at100 / 1024.0, at500 / 1024.0, (at500 - at100) / 1024.0);
    platform::setPromptService(nullptr);
    return 0;
}
