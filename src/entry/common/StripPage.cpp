#include "entry/common/StripPage.h"

#include "entry/common/PaperPage.h"

#include <QFrame>
#include <QLabel>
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
    const int stripHeight = PaperPage::px(m_stripTwips);
    const int minimum = PaperPage::px(m_minGridTwips);
    for (QWidget *grid : std::as_const(m_grids))
        grid->setGeometry(0, stripHeight, std::max(width(), minimum), std::max(height() - stripHeight, minimum));
    m_strip->hide();
    m_strip->setGeometry(0, 0, width(), stripHeight);
    if (arrangeStrip)
        arrangeStrip();
    m_strip->show();
}

StripTitle StripTitle::make(QWidget *strip, const QString &text, int extraHeightTwips)
{
    StripTitle t;
    t.shadow = new QFrame(strip);
    t.shadow->setObjectName(QStringLiteral("Shp2"));
    t.shadow->setStyleSheet(QStringLiteral("background-color: black;"));
    t.box = new QFrame(strip);
    t.box->setObjectName(QStringLiteral("Shp1"));
    t.box->setStyleSheet(QStringLiteral("QFrame#Shp1 { background-color: #FFFFC0; border: 1px solid black; }"));
    t.label = new QLabel(text, strip);
    t.label->setObjectName(QStringLiteral("lblTitle"));
    QFont font(QStringLiteral("IPAGothic"));
    font.setPointSizeF(14.25);
    font.setBold(true);
    t.label->setFont(font);
    t.label->setStyleSheet(QStringLiteral("color: blue;"));
    t.label->adjustSize();
    t.box->resize(t.label->width() + PaperPage::px(570), t.label->height() + PaperPage::px(extraHeightTwips));
    t.shadow->resize(t.box->size());
    return t;
}

void StripTitle::place(int left, int top, int labelLeft) const
{
    box->move(left, top);
    shadow->move(left + PaperPage::px(75), top + PaperPage::px(75));
    label->move(left + labelLeft, top + (box->height() - label->height()) / 2);
}
