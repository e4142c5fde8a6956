#include "entry/common/StripPage.h"

#include "entry/common/PaperPage.h"

#include <algorithm>

StripPage::StripPage(int stripTwips, int minGridTwips, QWidget *parent)
    : QWidget(parent), m_strip(new QWidget(this)), m_stripTwips(stripTwips), m_minGridTwips(minGridTwips)
{
    m_strip->setObjectName(QStringLiteral("picTop"));
    m_strip->setAutoFillBackground(true);
}

void StripPage::addGrid(QWidget *grid)
{
    grid->setParent(this);
    m_grids << grid;
}

void StripPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int made = PaperPage::px(m_stripTwips);
    const int stripHeight = stripHeightFor ? std::max(made, stripHeightFor(width())) : made;
    const int minimum = PaperPage::px(m_minGridTwips);
    for (QWidget *grid : std::as_const(m_grids))
        grid->setGeometry(0, stripHeight, std::max(width(), minimum), std::max(height() - stripHeight, minimum));
    // The strip is rearranged unseen; hiding it instead would send the keyboard out of its inputs
    // (a resize as the window opens would leave 様式３-３ with the keyboard in its grid).
    m_strip->setUpdatesEnabled(false);
    m_strip->setGeometry(0, 0, width(), stripHeight);
    if (arrangeStrip)
        arrangeStrip();
    m_strip->setUpdatesEnabled(true);
}
