#include "entry/common/PaperPage.h"

#include "entry/common/PaperGeometry.h"
#include "shell/basDeviceBits.h"

#include <QFrame>
#include <QScrollBar>
#include <cmath>

namespace {

// Scroll steps at the normal text size, in pixels.
constexpr int LineStep = 20;

double twipsPerPixel()
{
    const float perPixel = basComboBox::TwipsPerPixelX();
    return perPixel > 0 ? perPixel : 15.0;
}

}  // namespace

int PaperPage::px(double twips) { return int(std::lround(twips / twipsPerPixel())); }

int PaperPage::twips(int pixels) { return int(std::lround(pixels * twipsPerPixel())); }

QFont PaperPage::sheetFont(bool bold, double points)
{
    QFont f(QStringLiteral("IPAMincho"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

PaperPage::PaperPage(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The inputs on the sheet take the focus, never the viewport around them.
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The desk the paper lies on.
    QPalette desk = viewport()->palette();
    desk.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    viewport()->setPalette(desk);
    viewport()->setAutoFillBackground(true);

    m_shadow = new QWidget(viewport());
    m_shadow->setObjectName(QStringLiteral("shpShadow"));
    QPalette dark = m_shadow->palette();
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    m_shadow->setPalette(dark);
    m_shadow->setAutoFillBackground(true);

    auto *paper = new QFrame(viewport());
    paper->setObjectName(QStringLiteral("picSheet"));
    paper->setFrameShape(QFrame::Box);
    paper->setLineWidth(1);
    QPalette white = paper->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    paper->setPalette(white);
    paper->setAutoFillBackground(true);
    m_sheet = paper;
    scaleScrollSteps(1.0);
}

void PaperPage::setSheetTwips(const QSizeF &twips)
{
    m_sheetTwips = twips;
    Arrange();
}

void PaperPage::scaleScrollSteps(double factor)
{
    m_stepScale *= factor;
    const int step = std::max(1, int(std::lround(LineStep * m_stepScale)));
    horizontalScrollBar()->setSingleStep(step);
    verticalScrollBar()->setSingleStep(step);
}

void PaperPage::updateRanges()
{
    const int viewW = twips(viewport()->width());
    const int viewH = twips(viewport()->height());
    QScrollBar *h = horizontalScrollBar();
    QScrollBar *v = verticalScrollBar();
    h->setRange(0, px(PaperGeometry::ScrollRange(viewW, int(std::lround(m_sheetTwips.width())))));
    v->setRange(0, px(PaperGeometry::ScrollRange(viewH, int(std::lround(m_sheetTwips.height())))));
    h->setPageStep(std::max(1, viewport()->width()));
    v->setPageStep(std::max(1, viewport()->height()));
}

void PaperPage::Arrange()
{
    // The sheet is moved, never hidden: hiding it would take the focus from the input being typed in.
    updateRanges();
    const QPoint at = sheetPosTwips();
    const QSize size(px(m_sheetTwips.width()), px(m_sheetTwips.height()));
    m_sheet->setGeometry(QRect(QPoint(px(at.x()), px(at.y())), size));
    m_shadow->setGeometry(QRect(QPoint(px(at.x() + PaperGeometry::ShadowOffset), px(at.y() + PaperGeometry::ShadowOffset)),
                                size));
    m_sheet->raise();
}

QPoint PaperPage::sheetPosTwips() const
{
    const int left = PaperGeometry::SheetStart(twips(viewport()->width()), int(std::lround(m_sheetTwips.width())),
                                               twips(horizontalScrollBar()->value()));
    const int top = PaperGeometry::SheetStart(twips(viewport()->height()), int(std::lround(m_sheetTwips.height())),
                                              twips(verticalScrollBar()->value()));
    return QPoint(left, top);
}

void PaperPage::ScrollIntoView(QWidget *control, const QRect &area)
{
    // A view not laid out yet (the window is still being placed) has nothing to scroll for.
    if (!control || !m_sheet->isAncestorOf(control) || twips(viewport()->width()) < PaperGeometry::MinClient ||
        twips(viewport()->height()) < PaperGeometry::MinClient)
        return;
    const QRect part = area.isNull() ? control->rect() : area;
    const QRect r(control->mapTo(m_sheet, part.topLeft()), part.size());
    const QPoint sheetAt = sheetPosTwips();
    const PaperGeometry::Scroll now{twips(horizontalScrollBar()->value()), twips(verticalScrollBar()->value())};
    const PaperGeometry::Scroll range{twips(horizontalScrollBar()->maximum()), twips(verticalScrollBar()->maximum())};
    const PaperGeometry::Scroll want = PaperGeometry::ScrollIntoView(
        sheetAt.x() + twips(r.left()), sheetAt.y() + twips(r.top()), sheetAt.x() + twips(r.left() + r.width()),
        sheetAt.y() + twips(r.top() + r.height()), twips(viewport()->width()), twips(viewport()->height()), now, range);
    if (want != now)
        ScrollTo(want.x, want.y);
}

void PaperPage::ScrollTo(int xTwips, int yTwips)
{
    horizontalScrollBar()->setValue(px(xTwips));
    verticalScrollBar()->setValue(px(yTwips));
}

void PaperPage::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    Arrange();
}

void PaperPage::scrollContentsBy(int, int)
{
    Arrange();
}
