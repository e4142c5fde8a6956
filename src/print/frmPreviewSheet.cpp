#include "print/frmPreviewSheet.h"

#include "layout/CDesignSheets.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/ScreenFit.h"
#include "platform/widgets/ToolWindow.h"
#include "print/VKPrintDlg.h"
#include "print/frmPageSet.h"
#include "print/mdlPrintCommands.h"
#include "print/mdlPrintJob.h"
#include "print/mdlPrintSheet.h"
#include "print/wrappers/PainterDevice.h"
#include "shell/FrameCommands.h"
#include "shell/Hourglass.h"
#include "shell/MDIMain.h"
#include "shell/MdlErrTrap.h"
#include "shell/MdlMainStartup.h"
#include "shell/MdlRegistory.h"
#include "shell/ToolIcons.h"
#include "shell/basDeviceBits.h"
#include "shell/mdlControlform.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <exception>

bool gPreviewShown = false;
int gPrintPageCount = 0;

namespace {

// The preview draws at the screen's usual 96 dots per inch: 15 twips per pixel at 100 %.
constexpr int kScreenDpi = 96;

QPointer<frmPreviewSheet> &openPreview()
{
    static QPointer<frmPreviewSheet> preview;
    return preview;
}

}  // namespace

frmPreviewSheet::frmPreviewSheet(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmPreviewSheet"));
    setWindowTitle(QStringLiteral("印刷プレビュー"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Escape closes it, as 閉じる does.
    platform::closeOnEscape(this);

    vpPrev = new QScrollArea(this);
    vpPrev->setObjectName(QStringLiteral("vpPrev"));
    vpPrev->setAlignment(Qt::AlignCenter);
    vpPrev->setBackgroundRole(QPalette::Dark);
    picPrev = new QLabel;
    picPrev->setObjectName(QStringLiteral("picPrev"));
    picPrev->setCursor(Qt::OpenHandCursor);
    picPrev->setFocusPolicy(Qt::StrongFocus);
    picPrev->installEventFilter(this);
    vpPrev->setWidget(picPrev);
    setCentralWidget(vpPrev);
    stsPanel1 = new QLabel(this);
    stsPanel2 = new QLabel(this);
    statusBar()->addWidget(stsPanel1, 1);
    statusBar()->addWidget(stsPanel2, 1);
    // The toolbar comes first, so that the window can be closed whatever its loading does.
    InitToolbar();
    tmrStart = new QTimer(this);
    tmrStart->setSingleShot(true);
    tmrStart->setInterval(1);
    connect(tmrStart, &QTimer::timeout, this, &frmPreviewSheet::tmrStart_Timer);
    cboPrtType->addItems({QStringLiteral("全て"), QStringLiteral("データのみ"), QStringLiteral("データ以外"),
                          QStringLiteral("ユーザー設定")});
}

void frmPreviewSheet::Load()
{
    Hourglass wait;
    // The sheet's own paper into the settings, and the settings to the printer.
    mdlPrintSheet::ApplySheetPaper();
    mdlControlform::ApplyPrintDialogSettings();
    SetPic();

    mintCurpage = 1;
    const auto sheet = gDesignSheets().Item(gCurrentSheetName);
    gPrintPageCount = sheet ? mdlPrintSheet::GetSheetPageCount(*sheet) : 1;
    m_pageCount = std::max(1, mdlPrintJob::PaperCount(gPrintPageCount, twoUp()));

    m_moveBarWasShown = gMoveBarShow;
    m_propertyWasShown = mdlControlform::gPropertyShow;
    if (m_moveBarWasShown)
        frameCommands::designer().CloseMoveBar();
    if (m_propertyWasShown && mdlControlform::gPropertyForm)
        mdlControlform::gPropertyForm->hide();
    gPreviewShown = true;
    if (basDeviceBits::GetColorBits() >= 9)
        setWindowIcon(ToolIcons::icon(QStringLiteral("IDM_MNUFILEPREV")));

    tmrStart->start();
    connect(cboPrtType, &QComboBox::currentIndexChanged, this, &frmPreviewSheet::printTypeChosen);
    cboPrtType->setCurrentIndex(std::min<int>(gAppOptions.PrtType, 3));
    if (cboPrtType->currentIndex() == 0)
        printTypeChosen(0);  // index 0 is already current: no change signal draws it
    showStatus();
}

frmPreviewSheet::~frmPreviewSheet()
{
    if (openPreview() == this)
        openPreview() = nullptr;
    leave();
}

frmPreviewSheet *frmPreviewSheet::Open()
{
    if (frmPreviewSheet *old = openPreview()) {
        old->close();
        delete old;
    }
    auto *preview = new frmPreviewSheet;
    openPreview() = preview;
    try {
        preview->Load();
    } catch (const std::exception &failure) {
        delete preview;
        MdlErrTrap::ShowError(MdlErrTrap::MakeError(
            5, QStringLiteral("印刷プレビュー"),
            QStringLiteral("印刷プレビューを表示できませんでした。（%1）").arg(QString::fromLocal8Bit(failure.what()))));
        return nullptr;
    }
    // The whole available area of the frame's screen, also where the desktop does not maximize.
    preview->setGeometry(mdlControlform::gMainForm ? platform::availableArea(*mdlControlform::gMainForm)
                                                   : platform::availableArea(*preview));
    preview->showMaximized();
    // The keyboard goes to the preview at once, so that Escape closes it before any click.
    preview->raise();
    preview->activateWindow();
    return preview;
}

frmPreviewSheet *frmPreviewSheet::instance() { return openPreview(); }

void frmPreviewSheet::InitToolbar()
{
    tlb = addToolBar(QStringLiteral("プレビュー"));
    tlb->setObjectName(QStringLiteral("tlb"));
    tlb->setMovable(false);
    tlb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    struct Def {
        const char *key, *caption, *tip;
        bool enabled;
    };
    const Def defs[] = {
        {"print", "印刷", "表示データを印刷します", true},
        {"pageset", "設定", "ページ設定ダイアログを表示します", true},
        {nullptr, nullptr, nullptr, false},
        {"page0", "先頭へ", "先頭ページを表示します", false},
        {"page1", "前へ", "前のページを表示します", false},
        {"page2", "次へ", "次のページを表示します", false},
        {"page3", "最後へ", "最終ページを表示します", false},
        {nullptr, nullptr, nullptr, false},
        {"zoom0", "拡大", "表示を拡大します", true},
        {"zoom1", "縮小", "表示を縮小します", true},
        {nullptr, nullptr, nullptr, false},
    };
    for (const Def &d : defs) {
        if (!d.key) {
            tlb->addSeparator();
            continue;
        }
        QAction *a = tlb->addAction(QString::fromUtf8(d.caption));
        a->setObjectName(QString::fromLatin1(d.key));
        a->setToolTip(QString::fromUtf8(d.tip));
        const QString key = QString::fromLatin1(d.key);
        // Every button shows the picture of its own key.
        a->setIcon(ToolIcons::icon(key));
        a->setEnabled(d.enabled);
        connect(a, &QAction::triggered, this, [this, key] { tlb_ButtonClick(key); });
    }
    fra = new QFrame(tlb);
    auto *lblPrtType = new QLabel(QStringLiteral("印刷の種類 ："), fra);
    cboPrtType = new QComboBox(fra);
    cboPrtType->setObjectName(QStringLiteral("cboPrtType"));
    cboPrtType->setToolTip(QStringLiteral("印刷方法を変更します"));
    auto *fraLayout = new QHBoxLayout(fra);
    fraLayout->setContentsMargins(6, 0, 6, 0);
    fraLayout->addWidget(lblPrtType);
    fraLayout->addWidget(cboPrtType);
    tlb->addWidget(fra);
    tlb->addSeparator();
    QAction *close = tlb->addAction(QStringLiteral("閉じる"));
    close->setObjectName(QStringLiteral("close"));
    close->setToolTip(QStringLiteral("ウィンドウを閉じます"));
    close->setIcon(ToolIcons::icon(QStringLiteral("close")));
    connect(close, &QAction::triggered, this, [this] { tlb_ButtonClick(QStringLiteral("close")); });
}

QAction *frmPreviewSheet::button(const QString &key) const { return tlb->findChild<QAction *>(key); }

bool frmPreviewSheet::twoUp() const
{
    const auto sheet = gDesignSheets().Item(gCurrentSheetName);
    return sheet && sheet->PrtMode == 1;
}

int frmPreviewSheet::pageToDraw() const { return mdlPrintJob::PageOfPaper(mintCurpage, twoUp()); }

void frmPreviewSheet::SetPic()
{
    picPrev->hide();
    m_natural = VKPrintDlg::Printer().paperTwips();
    msngPrevZoom = 100;
    // 100 % lies between the zoom limits: both directions are open again.
    if (tlb) {
        button(QStringLiteral("zoom0"))->setEnabled(true);
        button(QStringLiteral("zoom1"))->setEnabled(true);
    }
    picPrev->resize(int(std::lround(m_natural.width() / 15.0)), int(std::lround(m_natural.height() / 15.0)));
    picPrev->show();
    setScrollSteps();
}

void frmPreviewSheet::setScrollSteps()
{
    vpPrev->horizontalScrollBar()->setSingleStep(std::max(1, picPrev->width() / 20));
    vpPrev->horizontalScrollBar()->setPageStep(std::max(1, picPrev->width() / 5));
    vpPrev->verticalScrollBar()->setSingleStep(std::max(1, picPrev->height() / 20));
    vpPrev->verticalScrollBar()->setPageStep(std::max(1, picPrev->height() / 5));
}

void frmPreviewSheet::DrawCurrentPage()
{
    QAction *close = button(QStringLiteral("close"));
    if (close)
        close->setEnabled(false);
    const double zoom = msngPrevZoom / 100.0;
    const QSize pixels(std::max(1, int(std::lround(m_natural.width() / 15.0 * zoom))),
                       std::max(1, int(std::lround(m_natural.height() / 15.0 * zoom))));
    {
        ImageSurface surface(pixels, kScreenDpi);
        DrawTarget target(surface.device(), false);
        target.setSize(pixels.width() * 15.0, pixels.height() * 15.0);
        mdlPrintSheet::DrawSheetPage(surface.device(), target, gCurrentSheetName, pageToDraw(), mdlPrintSheet::kModePrint,
                                     float(zoom));
        m_image = surface.finish();
    }
    picPrev->setPixmap(QPixmap::fromImage(m_image));
    picPrev->resize(pixels);
    if (close)
        close->setEnabled(true);
}

QString frmPreviewSheet::statusPage() const
{
    return QString::number(mintCurpage) + QStringLiteral("/") + QString::number(m_pageCount) + QStringLiteral("ページ");
}

QString frmPreviewSheet::statusZoom() const
{
    return QStringLiteral("ズーム") + QString::number(qRound(msngPrevZoom)) + QStringLiteral("%");
}

void frmPreviewSheet::showStatus()
{
    stsPanel1->setText(statusPage());
    stsPanel2->setText(statusZoom());
}

void frmPreviewSheet::tmrStart_Timer()
{
    tmrStart->stop();
    Hourglass::SetMousePointer(Hourglass::Wait);
    printTypeChosen(cboPrtType->currentIndex());
    button(QStringLiteral("page0"))->setEnabled(false);
    button(QStringLiteral("page1"))->setEnabled(false);
    button(QStringLiteral("page2"))->setEnabled(m_pageCount > 1);
    button(QStringLiteral("page3"))->setEnabled(m_pageCount > 1);
    stsPanel1->setText(statusPage());
    Hourglass::SetMousePointer(Hourglass::Default);
}

void frmPreviewSheet::printTypeChosen(int index)
{
    if (index < 0)
        return;
    gAppOptions.PrtType = quint8(index);
    DrawCurrentPage();
}

void frmPreviewSheet::pageSetup()
{
    frmPageSet dialog(this);
    platform::execModal(dialog);
    if (dialog.Edit()) {
        mdlControlform::ApplyPrintDialogSettings();
        SetPic();
    }
}

void frmPreviewSheet::ChangeZoom(int direction)
{
    if (direction == 0) {
        msngPrevZoom += 20;
        if (msngPrevZoom >= 200) {
            msngPrevZoom = 200;
            button(QStringLiteral("zoom0"))->setEnabled(false);
        }
        button(QStringLiteral("zoom1"))->setEnabled(true);
    } else {
        msngPrevZoom -= 20;
        if (msngPrevZoom <= 20) {
            msngPrevZoom = 20;
            button(QStringLiteral("zoom1"))->setEnabled(false);
        }
        button(QStringLiteral("zoom0"))->setEnabled(true);
    }
    stsPanel2->setText(statusZoom());
    DrawCurrentPage();
    setScrollSteps();
}

void frmPreviewSheet::tlb_ButtonClick(const QString &key)
{
    auto enablePages = [this](bool backward, bool forward) {
        button(QStringLiteral("page0"))->setEnabled(backward);
        button(QStringLiteral("page1"))->setEnabled(backward);
        button(QStringLiteral("page2"))->setEnabled(forward);
        button(QStringLiteral("page3"))->setEnabled(forward);
    };
    if (key == QLatin1String("print")) {
        mdlPrintSheet::PrintCurrentSheet();
    } else if (key == QLatin1String("pageset")) {
        pageSetup();
    } else if (key == QLatin1String("page0")) {
        mintCurpage = 1;
        enablePages(false, true);
    } else if (key == QLatin1String("page1")) {
        mintCurpage -= 1;
        if (mintCurpage <= 1) {
            mintCurpage = 1;
            enablePages(false, true);
        } else {
            enablePages(true, true);
        }
    } else if (key == QLatin1String("page2")) {
        mintCurpage += 1;
        if (mintCurpage >= m_pageCount) {
            mintCurpage = m_pageCount;
            enablePages(true, false);
        } else {
            enablePages(true, true);
        }
    } else if (key == QLatin1String("page3")) {
        mintCurpage = m_pageCount;
        enablePages(true, false);
    } else if (key == QLatin1String("zoom0") || key == QLatin1String("zoom1")) {
        ChangeZoom(key == QLatin1String("zoom0") ? 0 : 1);
        return;
    } else if (key == QLatin1String("close")) {
        close();
        return;
    } else {
        return;
    }
    Hourglass wait;
    DrawCurrentPage();
    showStatus();
}

void frmPreviewSheet::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The preview stands alone while it is in front. Without a window manager the activation may
    // arrive with the very click that closed the preview: a preview that is gone hides nothing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_left && isVisible()) {
        if (MDIMain *frame = mdlControlform::gMainForm)
            frame->hide();
        picPrev->setFocus();
    }
}

void frmPreviewSheet::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    setScrollSteps();
}

void frmPreviewSheet::closeEvent(QCloseEvent *event)
{
    // Refused while a page is drawn or printed.
    if (QAction *close = button(QStringLiteral("close")); close && !close->isEnabled()) {
        event->ignore();
        return;
    }
    leave();
    QMainWindow::closeEvent(event);
}

void frmPreviewSheet::leave()
{
    if (m_left)
        return;
    m_left = true;
    gPreviewShown = false;
    MDIMain *frame = mdlControlform::gMainForm;
    if (frame) {
        frame->show();
        frame->raise();
    }
    // Shown again only over the frame that is back: a window shown while the frame was away ends up
    // below it, out of reach, without a window manager and with one.
    if (m_propertyWasShown && mdlControlform::gPropertyForm)
        mdlControlform::gPropertyForm->show();
    if (m_moveBarWasShown)
        frameCommands::designer().ShowMoveBar();
    // The keyboard goes back to the frame with the preview gone.
    if (frame)
        frame->activateWindow();
}

bool frmPreviewSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != picPrev)
        return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() == Qt::LeftButton) {
            m_dragging = true;
            m_dragFrom = e->globalPosition().toPoint();
            picPrev->setCursor(Qt::ClosedHandCursor);
        }
        break;
    }
    case QEvent::MouseMove:
        if (m_dragging) {
            // The page follows the mouse.
            const QPoint now = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
            const QPoint moved = now - m_dragFrom;
            vpPrev->horizontalScrollBar()->setValue(vpPrev->horizontalScrollBar()->value() - moved.x());
            vpPrev->verticalScrollBar()->setValue(vpPrev->verticalScrollBar()->value() - moved.y());
            m_dragFrom = now;
        }
        break;
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        picPrev->setCursor(Qt::OpenHandCursor);
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}
