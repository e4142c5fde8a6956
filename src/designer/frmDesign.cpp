#include "designer/frmDesign.h"

#include "data/RecordSet.h"
#include "designer/DesignCursors.h"
#include "designer/DesignDrag.h"
#include "designer/DesignerUi.h"
#include "designer/FormatToolbar.h"
#include "designer/frmEasySprDialog.h"
#include "designer/frmProperty.h"
#include "designer/frmRotate.h"
#include "designer/frmSelectSource.h"
#include "designer/mdlBackPicture.h"
#include "designer/mdlDesign.h"
#include "layout/CDesignSheets.h"
#include "platform/BinaryCodec.h"
#include "platform/picture/PictureLoader.h"
#include "platform/Prompts.h"
#include "platform/Scanner.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/TypingRules.h"
#include "print/DrawTarget.h"
#include "print/mdlPrintSheet.h"
#include "print/wrappers/FontMapping.h"
#include "print/wrappers/PainterDevice.h"
#include "shell/FrameCommands.h"
#include "shell/Hourglass.h"
#include "shell/MDIMain.h"
#include "shell/MdlMainStartup.h"
#include "shell/MdlRegistory.h"
#include "shell/ToolIcons.h"
#include "shell/basMenuStatus.h"
#include "shell/mdlControlform.h"
#include "shell/ssActTlb.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QThreadPool>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString kCaptionPrefix = QStringLiteral("デザイン - ");
// Twips of the page surface per screen pixel at 96 dots per inch.
constexpr double kTwipsPerPixel = 15.0;
const QColor kSurfaceColor(0xFE, 0xFE, 0xFF);
const QColor kGrabColor(0, 0, 255);
const QColor kRubberColor(0x80, 0x80, 0x80);

int shiftBits(Qt::KeyboardModifiers m)
{
    return (m.testFlag(Qt::ShiftModifier) ? 1 : 0) | (m.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (m.testFlag(Qt::AltModifier) ? 4 : 0);
}

int buttonBits(Qt::MouseButtons b)
{
    return (b.testFlag(Qt::LeftButton) ? 1 : 0) | (b.testFlag(Qt::RightButton) ? 2 : 0) |
           (b.testFlag(Qt::MiddleButton) ? 4 : 0);
}

// Label texts keep Windows line breaks; the editing box uses its own.
QString toBox(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}
QString fromBox(const QString &text)
{
    QString t = text;
    t.replace(QChar(0x2029), QLatin1Char('\n'));
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return t;
}

}  // namespace

// The page surface: the renderer draws the exposed part of the page on the widget's own painter, the
// background picture under it and the grab squares and rubber shapes over it.
class DesignSurface : public QWidget {
public:
    explicit DesignSurface(frmDesign *owner) : QWidget(nullptr), m_owner(owner)
    {
        setObjectName(QStringLiteral("picEdit"));
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_InputMethodEnabled, false);
    }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *e) override { forward(e); }
    void mouseMoveEvent(QMouseEvent *e) override { forward(e); }
    void mouseReleaseEvent(QMouseEvent *e) override { forward(e); }
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton)
            m_owner->surfaceDoubleClick();
        forward(e);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (!m_owner->surfaceKey(e->key(), e->modifiers()))
            QWidget::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent *e) override
    {
        m_owner->surfaceKeyRelease(e->key());
        QWidget::keyReleaseEvent(e);
    }
    bool focusNextPrevChild(bool) override { return false; }
    bool event(QEvent *e) override
    {
        // Tab and Shift+Tab have nowhere to go in the design window; passed on to the windows around
        // the page, they would take the keyboard out of it.
        if (e->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(e);
            if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
                !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                return true;
        }
        return QWidget::event(e);
    }

private:
    void forward(QMouseEvent *e)
    {
        const QEvent::Type type = e->type() == QEvent::MouseButtonDblClick ? QEvent::MouseButtonPress : e->type();
        m_owner->surfaceMouse(type, e->button(), e->buttons(), e->modifiers(), e->position());
    }
    frmDesign *m_owner;
};

// A ruler in centimetres beside the page surface, its zero at the paper's edge.
class DesignRuler : public QWidget {
public:
    DesignRuler(Qt::Orientation o, QWidget *parent) : QWidget(parent), m_orientation(o)
    {
        setObjectName(o == Qt::Horizontal ? QStringLiteral("picScaleH") : QStringLiteral("picScaleV"));
        if (o == Qt::Horizontal)
            setFixedHeight(27);
        else
            setFixedWidth(27);
    }
    void setView(double zoom, int offsetPixels)
    {
        m_zoom = zoom;
        m_offset = offsetPixels;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        const bool h = m_orientation == Qt::Horizontal;
        const int thickness = h ? height() : width();
        QRect white = rect();
        if (h)
            white.setTop(2);
        else
            white.setLeft(2);
        p.fillRect(white, Qt::white);
        p.setPen(Qt::black);
        QFont f = font();
        f.setPixelSize(9);
        p.setFont(f);
        for (int m = 0; m <= 500; ++m) {
            const double twips = double(float(56.7f * m)) * m_zoom;
            const int at = int(std::lround(twips / kTwipsPerPixel)) - m_offset;
            if (at > (h ? width() : height()))
                break;
            if (at < -20)
                continue;
            const int len = m % 10 == 0 ? thickness * 7 / 10 : m % 5 == 0 ? thickness * 5 / 10 : thickness * 3 / 10;
            if (h)
                p.drawLine(at, thickness - 1, at, thickness - 1 - len);
            else
                p.drawLine(thickness - 1, at, thickness - 1 - len, at);
            if (m % 10 == 0) {
                const QString n = QString::number(m / 10);
                if (h)
                    p.drawText(at + 2, thickness / 10 + 9, n);
                else
                    p.drawText(thickness / 10, at + 10, n);
            }
        }
    }

private:
    Qt::Orientation m_orientation;
    double m_zoom = 1.0;
    int m_offset = 0;
};

void DesignSurface::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRegion region = event->region();
    p.setClipRegion(region);
    for (const QRect &r : region)
        p.fillRect(r, kSurfaceColor);
    DesignController &c = m_owner->m_c;
    const double z = c.view.msngZoom;
    const double tpp = kTwipsPerPixel;

    // The background picture lies under the objects.
    if (m_owner->toolbarButton(QStringLiteral("picview"))) {
        const auto page = c.view.page();
        const QImage image = mdlBackPicture::PageImage(page);
        // No message box while the window paints.
        if (mdlBackPicture::HasUnreadable())
            QMetaObject::invokeMethod(m_owner, &frmDesign::reportUnreadablePictures, Qt::QueuedConnection);
        if (!image.isNull()) {
            const QRectF r = mdlBackPicture::PictureRect(*page, image, z);
            p.drawImage(QRectF(r.left() / tpp, r.top() / tpp, r.width() / tpp, r.height() / tpp), image);
        }
    }

    // The renderer draws the page at the zoom; the clip keeps it to what was exposed. The painter
    // hands the filling of every larger box to its worker threads, which for boxes this small costs
    // more than the fill: one worker at a time wakes the fewest threads.
    {
        struct OneThread {
            QThreadPool *pool = QThreadPool::globalInstance();
            int before = pool->maxThreadCount();
            OneThread() { pool->setMaxThreadCount(1); }
            ~OneThread() { pool->setMaxThreadCount(before); }
        } oneThread;
        const int dpi = int(std::lround(1440.0 / tpp));
        PainterDevice device(&p, dpi, dpi, size(), gdi::DT_RASDISPLAY);
        DrawTarget target(&device, false);
        target.setSize(width() * tpp, height() * tpp);
        mdlPrintSheet::DrawSheetPage(&device, target, c.view.Tag, c.view.mintCurPage, mdlPrintSheet::kModeDesign,
                                     float(z));
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setClipRegion(region);

    // Grab squares of the selected objects: filled while objects are locked.
    const bool locked = gDesigner().gLockControl;
    p.setPen(kGrabColor);
    for (const auto &h : c.view.mHandles) {
        if (!designObject::isSelected(h->source()))
            continue;
        for (int n : h->grabNumbers()) {
            const dwRECT &g = h->grab(n);
            const QRectF r(g.Left() / tpp, g.Top() / tpp, (g.Right() - g.Left()) / tpp - 1,
                           (g.Bottom() - g.Top()) / tpp - 1);
            if (locked)
                p.fillRect(r, kGrabColor);
            else
                p.drawRect(r);
        }
    }

    // Rubber shapes of a drag.
    p.setBrush(Qt::NoBrush);
    if (c.shSelect.visible) {
        const QRectF r = m_owner->toPixels(c.shSelect.rect);
        QPen pen(kRubberColor);
        pen.setStyle(c.shSelect.kind == DesignController::Rubber::Dotted ? Qt::DotLine : Qt::SolidLine);
        p.setPen(pen);
        if (c.shSelect.kind == DesignController::Rubber::Circle)
            p.drawEllipse(r);
        else
            p.drawRect(r);
    }
    if (c.linSelect.visible) {
        p.setPen(kRubberColor);
        p.drawLine(c.linSelect.from / tpp, c.linSelect.to / tpp);
    }
}

// --- frmDesign ---------------------------------------------------------------------------------------

frmDesign::frmDesign(const QString &sheetName, QWidget *parent) : QWidget(parent), m_c(sheetName, 1.0)
{
    Hourglass wait;
    setObjectName(QStringLiteral("frmDesign"));
    setAttribute(Qt::WA_DeleteOnClose);
    gDesigner().gSelKind = 0;
    m_c.view.mintCurPage = 1;
    m_c.twipsPerPixel = kTwipsPerPixel;
    if (MDIMain *frame = mdlControlform::gMainForm)
        frame->stBarMain()->clearMessage();

    mdlControlform::setFormTag(this, sheetName);
    const auto sheet = gDesignSheets().Item(sheetName);
    m_caption = kCaptionPrefix + (sheet ? sheet->Name : sheetName);
    setWindowTitle(m_caption);
    setWindowIcon(ToolIcons::icon(QStringLiteral("IDM_MNUVIEWDESIGN")));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tlb = new QToolBar(this);
    m_tlb->setObjectName(QStringLiteral("tlb"));
    m_tlb->setIconSize(QSize(16, 16));
    layout->addWidget(m_tlb);

    auto *grid = new QGridLayout;
    grid->setSpacing(0);
    auto *corner = new QPushButton(this);
    corner->setObjectName(QStringLiteral("cmdCorner"));
    corner->setEnabled(false);
    corner->setFixedSize(27, 27);
    m_rulerH = new DesignRuler(Qt::Horizontal, this);
    m_rulerV = new DesignRuler(Qt::Vertical, this);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("vpBack"));
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_surface = new DesignSurface(this);
    // A page's background that converts beside the program comes in later.
    connect(&platform::pictures::pictureNotifier(), &platform::pictures::PictureNotifier::arrived, this, [this] {
        mdlBackPicture::PicturesArrived();
        m_surface->update();
    });
    // The scrollable area is the page surface and a margin around it.
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("surfaceHolder"));
    m_surface->setParent(holder);
    m_surface->move(0, 0);
    m_scroll->setWidget(holder);
    m_scroll->setWidgetResizable(false);
    grid->addWidget(corner, 0, 0);
    grid->addWidget(m_rulerH, 0, 1);
    grid->addWidget(m_rulerV, 1, 0);
    grid->addWidget(m_scroll, 1, 1);
    layout->addLayout(grid, 1);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("stsBar"));
    m_status->setSizeGripEnabled(false);
    m_statusPanel = new QLabel(m_status);
    m_status->addWidget(m_statusPanel);
    layout->addWidget(m_status);

    m_labelEdit = new QPlainTextEdit(m_surface);
    m_labelEdit->setObjectName(QStringLiteral("txtLabelEdit"));
    m_labelEdit->hide();
    m_labelEdit->setFrameShape(QFrame::Box);
    m_labelEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_labelEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_labelEdit->setTabChangesFocus(true);
    // Brought under the rules of every box: a character the layout file cannot hold, or an invisible
    // one, is never typed or pasted into a label, and no more than the label's text holds in the file
    // (a long paste is cut there, before the box lays it out).
    platform::setAcceptedCharacters(m_labelEdit, [](QChar) { return true; });
    platform::setTypingLimit(m_labelEdit, platform::StringCharacters);
    m_labelEdit->installEventFilter(this);
    m_labelEdit->viewport()->installEventFilter(this);
    connect(m_labelEdit, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_filling && m_labelEdit->isVisible())
            m_c.LabelTextChanged(fromBox(m_labelEdit->toPlainText()));
    });

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &frmDesign::Timer1_Timer);
    connect(m_scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { syncRulers(); });
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { syncRulers(); });

    InitToolbar();

    // The zoom the toolbar shows; every new window starts with pictures shown, label editing off,
    // objects locked and the pointer tool.
    double zoom = 1.0;
    if (ssActTlb *tools = designerUi::tools()) {
        if (QComboBox *box = tools->combo(QStringLiteral("IDM_MNUFMTZOOM"))) {
            const QString text = box->currentText();
            bool ok = false;
            const int percent = text.left(text.size() - 1).toInt(&ok);
            if (ok && percent >= 75 && percent <= 500)
                zoom = percent / 100.0;
        }
        tools->setState(QStringLiteral("IDM_MNUFMTVIEWPIC"), 1);
        tools->setState(QStringLiteral("IDM_MNUFMTROCK"), 1);
        tools->setState(QStringLiteral("IDM_MNUFMTLABEL"), 0);
        tools->setState(QStringLiteral("IDM_MNUINSCTRL0"), 1);
    }
    m_c.view.msngZoom = zoom;
    mdlDesign::mnuFormatLockControl_Click(true);
    gDesigner().gInsertTool = 0;

    SetSize();
    m_c.view.MakeHandles();
    m_c.toolbarFont = designerUi::toolbarFont();
    if (sheet && sheet->ShType != 0)
        ShowPageStatus(m_c.view.mintCurPage, sheet->MaxPage);
    else
        ShowPageStatus(m_c.view.mintCurPage, 1);

    if (MDIMain *frame = mdlControlform::gMainForm) {
        connect(frame->mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
            if (sub && sub->widget() == this)
                Form_Activate();
            else if (gActiveDesignForm == this || m_statusPanel)
                Form_Deactivate();
        });
    }
}

frmDesign::~frmDesign()
{
    if (gActiveDesignForm == this)
        gActiveDesignForm = nullptr;
}

QWidget *frmDesign::surface() const { return m_surface; }

double frmDesign::twipsPerPixel() const { return kTwipsPerPixel; }

QRectF frmDesign::toPixels(const QRectF &r) const
{
    return QRectF(r.left() / kTwipsPerPixel, r.top() / kTwipsPerPixel, r.width() / kTwipsPerPixel,
                  r.height() / kTwipsPerPixel);
}

void frmDesign::InitToolbar()
{
    m_tlb->hide();
    struct Button {
        const char *key;
        const char *icon;
        const char *tip;
        bool checkable;
        bool checked;
        bool separatorAfter;
    };
    const Button buttons[] = {
        {"close", "IDM_MNUFILEEXIT", "閉じる", false, false, true},
        {"labeledit", "IDM_MNUFMTLABEL", "ラベル直接編集", true, false, false},
        {"picview", "IDM_MNUFMTVIEWPIC", "図の表示切り替え", true, true, true},
        {"page0", "IDM_MNUVIEWTOP", "先頭ページを表示します", false, false, false},
        {"page1", "IDM_MNUVIEWBACK", "前のページを表示します", false, false, false},
        {"page2", "IDM_MNUVIEWNEXT", "次のページを表示します", false, false, false},
        {"page3", "IDM_MNUVIEWLAST", "最終ページを表示します", false, false, false},
    };
    for (const Button &b : buttons) {
        QAction *a = m_tlb->addAction(ToolIcons::icon(QString::fromLatin1(b.icon)), QString::fromUtf8(b.tip));
        a->setObjectName(QString::fromLatin1(b.key));
        a->setToolTip(QString::fromUtf8(b.tip));
        a->setCheckable(b.checkable);
        a->setChecked(b.checked);
        const QString key = QString::fromLatin1(b.key);
        connect(a, &QAction::triggered, this, [this, key] { tlb_ButtonClick(key); });
        m_buttons.insert(key, a);
        if (b.separatorAfter)
            m_tlb->addSeparator();
    }
    m_tlb->show();
}

bool frmDesign::toolbarButton(const QString &key) const
{
    QAction *a = m_buttons.value(key);
    return a && a->isChecked();
}

bool frmDesign::toolbarButtonEnabled(const QString &key) const
{
    QAction *a = m_buttons.value(key);
    return a && a->isEnabled();
}

QString frmDesign::pageStatusText() const { return m_statusPanel->text(); }

void frmDesign::tlb_ButtonClick(const QString &key)
{
    if (key == QLatin1String("close")) {
        close();
    } else if (key.startsWith(QLatin1String("page"))) {
        ChangePage(key.mid(4).toInt());
    } else if (key == QLatin1String("labeledit")) {
        m_c.mbLabelEdit = toolbarButton(key);
        if (!m_c.mbLabelEdit)
            m_labelEdit->hide();
        if (ssActTlb *tools = designerUi::tools())
            tools->setState(QStringLiteral("IDM_MNUFMTLABEL"), m_c.mbLabelEdit ? 1 : 0);
    } else if (key == QLatin1String("picview")) {
        Refresh();
        if (ssActTlb *tools = designerUi::tools())
            tools->setState(QStringLiteral("IDM_MNUFMTVIEWPIC"), toolbarButton(key) ? 1 : 0);
    }
}

void frmDesign::setToolbarButton(const QString &key, bool pressed)
{
    if (QAction *a = m_buttons.value(key))
        a->setChecked(pressed);
    if (key == QLatin1String("labeledit")) {
        m_c.mbLabelEdit = pressed;
        if (!pressed)
            m_labelEdit->hide();
    }
}

void frmDesign::setMbLabelEdit(bool on)
{
    m_c.mbLabelEdit = on;
    if (QAction *a = m_buttons.value(QStringLiteral("labeledit")))
        a->setChecked(on);
    if (!on)
        m_labelEdit->hide();
}

void frmDesign::SheetRenamed(const QString &newName)
{
    m_c.view.Tag = newName;
    mdlControlform::setFormTag(this, newName);
    m_caption = kCaptionPrefix + newName;
    setWindowTitle(m_caption);
    if (gActiveDesignForm == this)
        gCurrentSheetName = newName;
}

bool frmDesign::setMenuSide(bool beside)
{
    m_menuSide = beside;
    return true;
}

void frmDesign::placeBesideNavigator()
{
    if (!m_menuSide || !frameCommands::navigator().window() || !mdlControlform::gMainForm)
        return;
    mdlControlform::PlaceBesideNavigator(this);
    m_menuSide = false;
}

void frmDesign::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    placeBesideNavigator();
}

void frmDesign::Form_Activate()
{
    basMenuStatus::SetMenuMode(MenuModeDesigner);
    if (gActiveDesignForm == this)
        return;
    gActiveDesignForm = this;
    gCurrentSheetName = m_c.view.Tag;
    gDesigner().gSelKind = 0;
    placeBesideNavigator();
    frameCommands::navigator().SyncList(gCurrentSheetName);
    SheetMnuSts();
    m_c.view.mCurHandle = m_c.view.GetFirstSelHandle();
    if (m_c.view.mCurHandle) {
        gDesigner().gSelSource = m_c.view.mCurHandle->source();
        designerUi::applyTools(mdlDesign::SetSelectKind());
    }
    if (!gDesigner().gCopyControls.empty())
        designerUi::applyTools({{QStringLiteral("IDM_MNUEDITPASTE"), true}});
    designerUi::refreshProperty();
    SetMenuStatus();
}

void frmDesign::Form_Deactivate()
{
    if (MDIMain *frame = mdlControlform::gMainForm)
        frame->stBarMain()->clearMessage();
}

void frmDesign::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    syncRulers();
}

void frmDesign::SetSize()
{
    const double z = m_c.view.msngZoom;
    const int w = int(std::lround(m_c.view.paperWidth() * z / kTwipsPerPixel));
    const int h = int(std::lround(m_c.view.paperHeight() * z / kTwipsPerPixel));
    if (m_surface->size() != QSize(w, h))
        m_surface->resize(std::max(w, 1), std::max(h, 1));
    // The scrollable area is the surface and 500 twips more each way.
    const int margin = int(std::lround(500.0 / kTwipsPerPixel));
    if (QWidget *holder = m_scroll->widget())
        holder->resize(m_surface->width() + margin, m_surface->height() + margin);
    m_scroll->horizontalScrollBar()->setSingleStep(std::max(1, (w + margin) / 20));
    m_scroll->verticalScrollBar()->setSingleStep(std::max(1, (h + margin) / 20));
    m_scroll->horizontalScrollBar()->setPageStep(std::max(1, (w + margin) / 5));
    m_scroll->verticalScrollBar()->setPageStep(std::max(1, (h + margin) / 5));
    syncRulers();
}

void frmDesign::syncRulers()
{
    if (!m_rulerH)
        return;
    m_rulerH->setView(m_c.view.msngZoom, m_scroll->horizontalScrollBar()->value());
    m_rulerV->setView(m_c.view.msngZoom, m_scroll->verticalScrollBar()->value());
}

void frmDesign::ViewZoom(int percent)
{
    Hourglass wait;
    m_c.view.msngZoom = percent / 100.0;
    m_labelEdit->hide();
    Refresh();
}

void frmDesign::Refresh()
{
    SetSize();
    m_c.view.SetGrabPos();
    m_surface->update();
    m_c.view.CalcSelCtrlRgn();
}

void frmDesign::showPageStatus(const DesignController::PageStatus &status)
{
    m_statusPanel->setText(status.text);
    designerUi::applyTools(status.tools);
    setPageButtons(status.buttons);
}

void frmDesign::ShowPageStatus(int p, int max) { showPageStatus(m_c.ShowPageStatus(p, max)); }

void frmDesign::setPageButtons(const bool enabled[4])
{
    for (int i = 0; i < 4; ++i)
        if (QAction *a = m_buttons.value(QStringLiteral("page%1").arg(i)))
            a->setEnabled(enabled[i]);
}

void frmDesign::SheetMnuSts() { showPageStatus(m_c.SheetMnuSts()); }

void frmDesign::SetMenuStatus() { designerUi::applyTools(m_c.view.SetMenuStatus()); }

void frmDesign::reportUnreadablePictures()
{
    for (const QString &path : mdlBackPicture::TakeUnreadable())
        platform::MsgBox(platform::pictures::unreadableMessage(path), platform::vbExclamation);
}

void frmDesign::showOutcome(const DesignOutcome &out)
{
    if (out.sizeChanged)
        SetSize();
    if (out.pagesChanged)
        SheetMnuSts();
    if (out.repaint || out.changed)
        Refresh();
    designerUi::showOutcome(out);
    refillPositionBoxes(out);
}

void frmDesign::refillPositionBoxes(const DesignOutcome &out)
{
    // An edit of the selection or its place (a nudge, a step of the move bar, an alignment, a paste,
    // a deletion) shows the reference object's place as it left it, not the place before.
    if (out.refreshProperty)
        SetTlbXYWidthHeight();
}

QRegion frmDesign::selectionRegion() const
{
    QRegion region;
    const double z = m_c.view.msngZoom;
    for (const auto &h : m_c.view.mHandles) {
        if (!designObject::isSelected(h->source()))
            continue;
        const dwRECT b = designObject::bounds(h->source());
        QRectF r(b.Left() * z / kTwipsPerPixel, b.Top() * z / kTwipsPerPixel, b.width() * z / kTwipsPerPixel,
                 b.height() * z / kTwipsPerPixel);
        // The grab squares lie 90 screen twips outside; text may reach past its box.
        const double grab = 90.0 / kTwipsPerPixel + 2;
        r.adjust(-std::max(grab, r.width() / 4), -std::max(grab, r.height() / 4), std::max(grab, r.width() / 4),
                 std::max(grab, r.height() / 4));
        region |= r.toAlignedRect();
    }
    return region;
}

QRegion frmDesign::rubberRegion() const
{
    QRegion region;
    if (m_c.shSelect.visible)
        region |= toPixels(m_c.shSelect.rect).toAlignedRect().adjusted(-2, -2, 2, 2);
    if (m_c.linSelect.visible)
        region |= QRectF(m_c.linSelect.from / kTwipsPerPixel, m_c.linSelect.to / kTwipsPerPixel)
                      .normalized()
                      .toAlignedRect()
                      .adjusted(-2, -2, 2, 2);
    return region;
}

void frmDesign::showMoved(const DesignOutcome &out, const QRegion &before)
{
    designerUi::showOutcome(out);
    refillPositionBoxes(out);
    m_c.view.SetGrabPos();
    m_surface->update(before | selectionRegion() | rubberRegion());
}

void frmDesign::SaveUndo() { showOutcome(m_c.view.SaveUndo()); }

bool frmDesign::ChangePage(int n)
{
    m_surface->setEnabled(false);
    frameCommands::designer().UnloadPropertyWindow();
    QString main;
    showPageStatus(m_c.ChangePage(n, &main));
    if (MDIMain *frame = mdlControlform::gMainForm)
        frame->stBarMain()->showMessage(main);
    Refresh();
    m_surface->setEnabled(true);
    SetMenuStatus();
    return true;
}

bool frmDesign::InsertPage()
{
    if (const auto refusal = m_c.InsertPageRefusal()) {
        platform::MsgBox(*refusal, platform::vbCritical, gAppTitle);
        return true;
    }
    QString main;
    showPageStatus(m_c.InsertPage(&main));
    if (MDIMain *frame = mdlControlform::gMainForm)
        frame->stBarMain()->showMessage(main);
    return true;
}

bool frmDesign::AddPage()
{
    if (const auto refusal = m_c.InsertPageRefusal()) {
        platform::MsgBox(*refusal, platform::vbCritical, gAppTitle);
        return true;
    }
    showPageStatus(m_c.AddPage());
    return true;
}

bool frmDesign::DeletePage()
{
    if (const auto refusal = m_c.DeletePageRefusal()) {
        platform::MsgBox(*refusal, platform::vbExclamation);
        return true;
    }
    if (platform::MsgBox(QStringLiteral("現在のﾍﾟｰｼﾞを削除します。よろしいですか？"),
                         platform::vbOKCancel + platform::vbExclamation) != platform::vbOK)
        return true;
    frameCommands::designer().UnloadPropertyWindow();
    Hourglass wait;
    showPageStatus(m_c.DeletePage());
    Refresh();
    return true;
}

// --- Mouse -------------------------------------------------------------------------------------------

void frmDesign::surfaceMouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
                             Qt::KeyboardModifiers modifiers, QPointF pixels)
{
    const double X = pixels.x() * kTwipsPerPixel, Y = pixels.y() * kTwipsPerPixel;
    const int shift = shiftBits(modifiers);
    if (type == QEvent::MouseButtonPress) {
        gActiveDesignForm = this;
        gCurrentSheetName = m_c.view.Tag;
        // A press beside the label being typed ends its typing; a right press may make another
        // object the one the typing would go to.
        if (m_labelEdit->isVisible() && (button == Qt::LeftButton || button == Qt::RightButton))
            m_labelEdit->hide();
        m_c.toolbarFont = designerUi::toolbarFont();
        DesignController::MouseResult r = m_c.MouseDown(buttonBits(button), shift, X, Y);
        if (r.startLabelEdit) {
            StartLabelEdit();
            return;
        }
        if (r.setTlbFont)
            SetTlbFont();
        if (r.setTlbXY)
            SetTlbXYWidthHeight();
        if (r.pointerTool)
            if (ssActTlb *tools = designerUi::tools())
                tools->setState(QStringLiteral("IDM_MNUINSCTRL0"), 1);
        if (button == Qt::RightButton)
            m_surface->unsetCursor();
        showOutcome(r.out);
        m_surface->update();
        return;
    }
    if (type == QEvent::MouseMove) {
        if (m_c.mbClosing)
            return;
        if (buttonBits(buttons) == 1) {
            const QPoint scroll(m_scroll->horizontalScrollBar()->value(), m_scroll->verticalScrollBar()->value());
            const QSize visible = m_scroll->viewport()->size();
            m_scrollStep = designDrag::AutoScrollStep(X, Y, scroll.x() * kTwipsPerPixel, scroll.y() * kTwipsPerPixel,
                                                      visible.width() * kTwipsPerPixel,
                                                      visible.height() * kTwipsPerPixel);
            if (!m_scrollStep.isNull())
                m_timer->start();
        } else {
            m_timer->stop();
        }
        const QRegion rubberBefore = rubberRegion();
        if (m_c.MouseMove(buttonBits(buttons), shift, X, Y)) {
            m_surface->update(rubberBefore | rubberRegion());
            return;
        }
        updateHoverCursor(pixels);
        return;
    }
    if (type == QEvent::MouseButtonRelease) {
        m_timer->stop();
        // A moved selection repaints where its objects were and are, not the whole page.
        const bool moving = m_c.mbMoveDrag && (shift & DesignController::Ctrl) == 0 && !gDesigner().gEasyTableMode;
        const QRegion before = moving ? selectionRegion() | rubberRegion() : QRegion();
        DesignController::MouseResult r = m_c.MouseUp(buttonBits(button), shift, X, Y);
        if (r.popup) {
            if (ssActTlb *tools = designerUi::tools())
                tools->showPopup(QStringLiteral("IDM_MNUPOPUP1"), m_surface->mapToGlobal(pixels.toPoint()));
            return;
        }
        if (r.easyTable) {
            // The band stays shown over the page while the dialog asks for the table.
            const dwRECT band = m_c.EasyTableBand();
            const double z = m_c.view.msngZoom;
            m_c.shSelect = {true, DesignController::Rubber::Solid,
                            QRectF(band.Left() * z, band.Top() * z, band.width() * z, band.height() * z)};
            m_surface->update();
            frmEasySpr::Dialog dialog(this);
            platform::execModal(dialog);
            m_c.shSelect.visible = false;
            const DesignOutcome out = m_c.MakeEasyTable(dialog.result());
            showOutcome(out);
            designerUi::refreshProperty();
            SetMenuStatus();
            return;
        }
        if (r.setTlbFont)
            SetTlbFont();
        else if (r.setTlbFontNameSize)
            showReferenceFont(false);
        if (r.setTlbXY)
            SetTlbXYWidthHeight();
        if (moving) {
            showMoved(r.out, before);
            return;
        }
        showOutcome(r.out);
        m_surface->update();
    }
}

void frmDesign::surfaceDoubleClick() { mdlControlform::ShowPropertyWindow(); }

void frmDesign::updateHoverCursor(QPointF pixels)
{
    const DesignController::Hover hover =
        m_c.HoverAt(pixels.x() * kTwipsPerPixel, pixels.y() * kTwipsPerPixel);
    m_copyCursor = false;
    using H = DesignController::Hover;
    switch (hover) {
    case H::GrabDiagonalDown: m_surface->setCursor(Qt::SizeFDiagCursor); return;
    case H::GrabDiagonalUp: m_surface->setCursor(Qt::SizeBDiagCursor); return;
    case H::GrabHorizontal: m_surface->setCursor(Qt::SizeHorCursor); return;
    case H::GrabVertical: m_surface->setCursor(Qt::SizeVerCursor); return;
    case H::LineEnd: m_surface->setCursor(Qt::CrossCursor); return;
    case H::Move: m_surface->setCursor(Qt::SizeAllCursor); break;
    case H::MoveLocked: m_surface->setCursor(designCursors::moveLock()); break;
    case H::Default: m_surface->unsetCursor(); break;
    }
    if (gDesigner().gEasyTableMode)
        m_surface->setCursor(Qt::CrossCursor);
}

void frmDesign::Timer1_Timer() { scrollBy(m_scrollStep); }

void frmDesign::scrollBy(QPointF screenTwips)
{
    QScrollBar *h = m_scroll->horizontalScrollBar();
    QScrollBar *v = m_scroll->verticalScrollBar();
    h->setValue(h->value() + int(std::lround(screenTwips.x() / kTwipsPerPixel)));
    v->setValue(v->value() + int(std::lround(screenTwips.y() / kTwipsPerPixel)));
}

// --- Keys --------------------------------------------------------------------------------------------

bool frmDesign::surfaceKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (m_labelEdit->isVisible())
        return false;
    const int shift = shiftBits(modifiers);
    using K = DesignController::Key;
    K k;
    switch (key) {
    case Qt::Key_Control:
        if (m_surface->cursor().shape() == Qt::SizeAllCursor) {
            m_surface->setCursor(designCursors::moveCopy());
            m_copyCursor = true;
        }
        return true;
    case Qt::Key_Left: k = K::Left; break;
    case Qt::Key_Up: k = K::Up; break;
    case Qt::Key_Right: k = K::Right; break;
    case Qt::Key_Down: k = K::Down; break;
    case Qt::Key_Delete: {
        Hourglass wait;
        const DesignOutcome out = m_c.DeleteKey();
        showOutcome(out);
        SetMenuStatus();
        return true;
    }
    default: return false;
    }
    DesignController::NudgeSteps steps;
    steps.noShift = gAppOptions.KeyMvNoShift;
    steps.shift = gAppOptions.KeyMvShift;
    steps.ctrl = gAppOptions.KeyMvCtrl;
    const QRegion before = selectionRegion();
    const DesignOutcome out = m_c.Nudge(k, shift, steps);
    showMoved(out, before);
    if (out.changed) {
        const QPoint scroll(m_scroll->horizontalScrollBar()->value(), m_scroll->verticalScrollBar()->value());
        const QSize visible = m_scroll->viewport()->size();
        scrollBy(designDrag::ScrollIntoView(m_c.view.SelCtrlRgn, m_c.view.msngZoom, scroll.x() * kTwipsPerPixel,
                                            scroll.y() * kTwipsPerPixel, visible.width() * kTwipsPerPixel,
                                            visible.height() * kTwipsPerPixel));
    }
    return true;
}

void frmDesign::surfaceKeyRelease(int key) { Q_UNUSED(key); }

// --- Label editing -----------------------------------------------------------------------------------

void frmDesign::StartLabelEdit()
{
    const auto label = m_c.editedLabel();
    if (!label)
        return;
    const double z = m_c.view.msngZoom;
    m_surface->update();
    gdi::LogFont lf;
    QFont font(FontMapping::familyFor(label->Font ? label->Font->Name : QString()));
    font.setPointSizeF(std::max(1.0, (label->Font ? double(label->Font->SIZE) : 10.5) * z));
    if (label->Font) {
        font.setBold(label->Font->Bold);
        font.setItalic(label->Font->Italic);
        font.setUnderline(label->Font->Underline);
    }
    Q_UNUSED(lf);
    m_labelEdit->setFont(font);
    // Over the label, 10 twips in from its corner.
    m_labelEdit->setGeometry(int(std::lround((label->Left * z + 10) / kTwipsPerPixel)),
                             int(std::lround((label->Top * z + 10) / kTwipsPerPixel)),
                             std::max(20, int(std::lround(label->Width() * z / kTwipsPerPixel))),
                             std::max(16, int(std::lround(label->Height() * z / kTwipsPerPixel))));
    m_filling = true;
    m_labelEdit->setPlainText(toBox(label->Text));
    m_filling = false;
    m_composing = false;
    m_labelEdit->show();
    m_labelEdit->setFocus(Qt::OtherFocusReason);
    m_labelEdit->selectAll();
    m_c.labelTyping.opened();
}

void frmDesign::EndLabelEdit()
{
    m_surface->setFocus(Qt::OtherFocusReason);
    m_labelEdit->hide();
    Refresh();
    designerUi::refreshProperty();
}

bool frmDesign::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_labelEdit || watched == m_labelEdit->viewport()) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            bool consumed = false;
            labelKeyEvent(static_cast<QKeyEvent *>(event), event->type() == QEvent::KeyRelease, &consumed);
            if (consumed)
                return true;
            break;
        }
        case QEvent::InputMethod: {
            auto *im = static_cast<QInputMethodEvent *>(event);
            m_composing = !im->preeditString().isEmpty();
            break;
        }
        case QEvent::FocusIn:
            m_c.labelTyping.opened();
            break;
        case QEvent::FocusOut:
            // The text box's own menu (its paste) does not end the typing.
            if (watched == m_labelEdit && m_labelEdit->isVisible() &&
                static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
                m_labelEdit->hide();
                Refresh();
            }
            break;
        case QEvent::MouseMove:
            if (static_cast<QMouseEvent *>(event)->buttons().testFlag(Qt::RightButton))
                m_c.labelTyping.rightButtonMoved();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmDesign::labelKeyEvent(QKeyEvent *event, bool release, bool *consumed)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    // Escape, Tab and Shift+Tab end the editing with the text typed so far (there is nothing to
    // cancel: the label has taken every change) and leave the keyboard on the page, which Tab would
    // otherwise take out of the design window. Escape during a composition is the input method's.
    const bool leave = event->key() == Qt::Key_Escape || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (leave && !m_composing && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        *consumed = true;
        if (!release)
            EndLabelEdit();
        return;
    }
    if (release) {
        if (!event->isAutoRepeat())
            m_c.labelTyping.keyRelease(enter, ctrl && !event->modifiers().testFlag(Qt::ShiftModifier));
        return;
    }
    if (!enter && event->text().isEmpty())
        return;  // navigation keys act on the text
    using A = DesignController::LabelTyping::Action;
    switch (m_c.labelTyping.keyPress(enter, ctrl, m_composing)) {
    case A::Pass:
        if (enter)
            *consumed = false;
        return;
    case A::Swallow: *consumed = true; return;
    case A::LineBreak:
        m_labelEdit->insertPlainText(QStringLiteral("\n"));
        *consumed = true;
        return;
    case A::End:
        *consumed = true;
        EndLabelEdit();
        return;
    }
}

// --- Toolbar -----------------------------------------------------------------------------------------

void frmDesign::SetTlbXYWidthHeight()
{
    ssActTlb *tools = designerUi::tools();
    if (!tools)
        return;
    const FormatToolbar::PositionBoxes boxes = FormatToolbar::SetTlbXYWidthHeight();
    const char *ids[] = {"IDM_MNUCTRLX", "IDM_MNUCTRLY", "IDM_MNUCTRLW", "IDM_MNUCTRLH"};
    for (int i = 0; i < 4; ++i) {
        const QString id = QString::fromLatin1(ids[i]);
        tools->setEnabled(id, boxes.enabled);
        if (!boxes.enabled)
            continue;
        tools->setCaption(id, boxes.captions[size_t(i)]);
        if (QLineEdit *edit = tools->edit(id))
            edit->setText(boxes.texts[size_t(i)]);
    }
}

void frmDesign::SetTlbFont() { showReferenceFont(true); }

void frmDesign::showReferenceFont(bool toggles)
{
    ssActTlb *tools = designerUi::tools();
    if (!tools)
        return;
    const FormatToolbar::FontTools font = FormatToolbar::SetTlbFont();
    if (!font.valid)
        return;
    // Filling the boxes must not reach the selection's fonts.
    m_disp = true;
    if (QComboBox *size = tools->combo(QStringLiteral("IDM_FONTSIZE")))
        size->setEditText(font.size);
    if (QComboBox *name = tools->combo(QStringLiteral("IDM_FONT"))) {
        const int index = name->findText(font.name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            name->setCurrentIndex(index);
        // A face the screen does not offer (a Windows face kept by the layout) is still named as the
        // object holds it, never left showing another object's font.
        if (name->currentText() != font.name)
            name->setEditText(font.name);
    }
    if (toggles) {
        tools->setState(QStringLiteral("IDM_BOLD"), font.bold ? 1 : 0);
        tools->setState(QStringLiteral("IDM_ITALIC"), font.italic ? 1 : 0);
        tools->setState(QStringLiteral("IDM_UNDERLINE"), font.underline ? 1 : 0);
    }
    m_disp = false;
}

void frmDesign::ChangePropertyDt(const QString &id, const QString &value)
{
    if (auto *property = qobject_cast<frmProperty *>(mdlControlform::gPropertyForm.data()))
        property->ChangePropertyDt(id, value);
}

// --- Editing commands --------------------------------------------------------------------------------

void frmDesign::fncAlignTop() { showOutcome(m_c.view.fncAlignTop()); }
void frmDesign::fncAlignBottom() { showOutcome(m_c.view.fncAlignBottom()); }
void frmDesign::fncAlignLeft() { showOutcome(m_c.view.fncAlignLeft()); }
void frmDesign::fncAlignRight() { showOutcome(m_c.view.fncAlignRight()); }
void frmDesign::fncAlignHeight() { showOutcome(m_c.view.fncAlignHeight()); }
void frmDesign::fncAlignWidth() { showOutcome(m_c.view.fncAlignWidth()); }
void frmDesign::ChangeZOrder(int order) { m_c.view.ChangeZOrder(order); }

bool frmDesign::fncCut()
{
    showOutcome(m_c.view.fncCut());
    return true;
}

bool frmDesign::fncCopy()
{
    showOutcome(m_c.view.fncCopy());
    return true;
}

bool frmDesign::fncPaste()
{
    showOutcome(m_c.view.fncPaste());
    return true;
}

bool frmDesign::fncUndo()
{
    const DesignOutcome out = m_c.view.fncUndo();
    showOutcome(out);
    SetMenuStatus();
    // Restored pages are read again for their count; without a restore nothing else changed.
    if (!out.pagesChanged)
        return true;
    // The toolbar shows the restored objects, not the values the undone edit gave them; with no
    // object selected again it names none.
    if (designObject::isNone(gDesigner().gSelSource)) {
        designerUi::clearObjectTools();
        return true;
    }
    SetTlbXYWidthHeight();
    if (designObject::hasFont(gDesigner().gSelKind))
        SetTlbFont();
    return true;
}

bool frmDesign::SelectAll()
{
    showOutcome(m_c.view.SelectAll());
    // Like a band, select all shows the reference's font name and size and leaves the toggles.
    if (m_c.view.selectedCount() > 0 && designObject::hasFont(gDesigner().gSelKind))
        showReferenceFont(false);
    return true;
}

// --- Background pictures and scanning ----------------------------------------------------------------

void frmDesign::setBackPicture(const QString &path)
{
    m_surface->update();
    showOutcome(mdlBackPicture::SetBackPicture(m_c.view, path));
}

bool frmDesign::mnuFileSelectSource_Click()
{
    frmSelectSource dialog(this);
    if (platform::execModal(dialog) == QDialog::Accepted)
        platform::setSelectedScannerDevice(dialog.chosenDevice());
    return true;
}

bool frmDesign::mnuFileAquire_Click()
{
    const QString file = mdlBackPicture::NextScanFileName();
    const platform::ScanResult scan = platform::scanner().acquire(platform::selectedScannerDevice());
    if (!scan.ok || scan.image.isNull()) {
        platform::MsgBox(QStringLiteral("スキャナーが見つかりません"), platform::vbExclamation);
        return true;
    }
    heldImage = scan.image;
    frmRotate dialog(this, this);
    platform::execModal(dialog);
    if (dialog.pbCancel())
        return true;
    mdlBackPicture::ScanPlacement placement;
    placement.autoZoom = dialog.pbAutoZoom();
    placement.zoom = dialog.psngZoom();
    placement.marginX = dialog.plngMarginX();
    placement.marginY = dialog.plngMarginY();
    showOutcome(mdlBackPicture::PlaceScan(m_c.view, heldImage, file, placement));
    return true;
}

// --- Closing -----------------------------------------------------------------------------------------

void frmDesign::closeEvent(QCloseEvent *event)
{
    m_c.mbClosing = true;
    {
        Hourglass wait;
        mdlSelectControl::ClearSelectControl(m_c.view.Tag, m_c.view.mintCurPage);
        frameCommands::designer().UnloadPropertyWindow();
        frameCommands::designer().CloseMoveBar();
        m_c.view.ClearHandles();
        m_c.view.mCurHandle.reset();
    }
    if (gActiveDesignForm == this)
        gActiveDesignForm = nullptr;
    // The status text goes when no design window of another sheet stays open; the toolbar's object
    // values go with the last design window.
    bool otherOpen = false;
    bool anyOpen = false;
    for (QWidget *form : mdlControlform::LoadedForms()) {
        auto *d = qobject_cast<frmDesign *>(form);
        if (!d || d == this)
            continue;
        anyOpen = true;
        if (d->sheetName().compare(gCurrentSheetName, Qt::CaseInsensitive) != 0)
            otherOpen = true;
    }
    if (!otherOpen)
        if (MDIMain *frame = mdlControlform::gMainForm)
            frame->stBarMain()->clearMessage();
    if (!anyOpen)
        designerUi::clearObjectTools();
    event->accept();
}
