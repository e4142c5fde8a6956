#include "platform/widgets/LineBreakLabel.h"

#include "platform/widgets/MessageLines.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace platform {

namespace {

int widthOf(const QFontMetrics &metrics, const QStringList &lines)
{
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

}  // namespace

LineBreakLabel::LineBreakLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void LineBreakLabel::setPreferredTextWidth(int width)
{
    m_preferred = std::max(1, width);
    updateGeometry();
}

QStringList LineBreakLabel::linesAt(int width) const
{
    return messageLines::layOut(text(), messageLines::measureIn(fontMetrics()), std::max(1, width));
}

int LineBreakLabel::textHeight(const QStringList &lines) const
{
    return int(lines.size()) * fontMetrics().lineSpacing();
}

int LineBreakLabel::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    return textHeight(linesAt(width - m.left() - m.right())) + m.top() + m.bottom();
}

QSize LineBreakLabel::sizeHint() const
{
    const QMargins m = contentsMargins();
    const QStringList lines = linesAt(m_preferred);
    return QSize(widthOf(fontMetrics(), lines) + m.left() + m.right(), textHeight(lines) + m.top() + m.bottom());
}

QSize LineBreakLabel::minimumSizeHint() const
{
    // As narrow as the widest word or name (or the preferred width, if less), and as low as the text
    // in its own lines, as a word-wrapping QLabel; the height the width then asks is heightForWidth.
    const QMargins m = contentsMargins();
    const int unit = messageLines::widestUnit(text(), messageLines::measureIn(fontMetrics()));
    const int width = std::min(unit, m_preferred) + m.left() + m.right();
    return QSize(width, textHeight(linesAt(QWIDGETSIZE_MAX)) + m.top() + m.bottom());
}

void LineBreakLabel::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect();
    style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(),
                          linesAt(area.width()).join(QLatin1Char('\n')), foregroundRole());
}

}  // namespace platform
