#include "entry/common/TitleBox.h"

#include "entry/common/PaperPage.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr int ShadowTwips = 75;

}  // namespace

TitleBox::TitleBox(const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
{
    QFont f(QStringLiteral("IPAGothic"));
    f.setPointSizeF(14.25);
    f.setBold(true);
    setFont(f);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("lblTitle"));
}

void TitleBox::setText(const QString &text)
{
    m_text = text;
    update();
}

int TitleBox::shadowOffset() const { return std::max(2, PaperPage::px(ShadowTwips)); }

void TitleBox::fitText(int extraWidthTwips, int extraHeightTwips)
{
    const QSize text = fontMetrics().size(0, m_text);
    const int s = shadowOffset();
    resize(text.width() + PaperPage::px(extraWidthTwips) + s, text.height() + PaperPage::px(extraHeightTwips) + s);
}

QRect TitleBox::boxGeometry() const
{
    const int s = shadowOffset();
    return QRect(pos(), size() - QSize(s, s));
}

void TitleBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int s = shadowOffset();
    const QRect box(0, 0, width() - s - 1, height() - s - 1);
    p.fillRect(box.translated(s, s).adjusted(0, 0, 1, 1), Qt::black);
    p.setPen(Qt::black);
    p.setBrush(QColor(255, 255, 192));
    p.drawRect(box);
    p.setPen(QColor(0, 0, 255));
    p.setFont(font());
    p.drawText(box, Qt::AlignCenter, m_text);
}
