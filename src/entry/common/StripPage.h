#pragma once

#include <QList>
#include <QWidget>
#include <functional>

// A grid page of a document window with a strip of controls above its grids (the top strip that
// holds a window's title, notes and a few inputs). The strip keeps its height unless the window asks
// for more on a narrow page; the grids fill the rest. The window places the strip's controls itself
// whenever the page changes size.
class StripPage : public QWidget {
    Q_OBJECT
public:
    // Heights in twips; the grids are never made smaller than minGridTwips either way.
    StripPage(int stripTwips, int minGridTwips, QWidget *parent = nullptr);

    QWidget *strip() const { return m_strip; }
    // Grids (or any widgets) below the strip; each is given the whole area, hidden ones too.
    void addGrid(QWidget *grid);
    // Called with the strip hidden, after the strip and the grids took their new size.
    std::function<void()> arrangeStrip;
    // The strip's height in pixels on a page this wide, for a window whose controls take a second row
    // where one row cannot hold them; never less than the height the strip was made with.
    std::function<int(int width)> stripHeightFor;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_strip;
    int m_stripTwips;
    int m_minGridTwips;
    QList<QWidget *> m_grids;
};
