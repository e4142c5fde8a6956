#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QSizeF>

// A page of a document window that looks like a sheet of paper: the sheet, with a drop shadow
// behind it, in a viewport that scrolls when the window is smaller than the sheet. The inputs of
// the page are children of sheet().
class PaperPage : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PaperPage(QWidget *parent = nullptr);

    QWidget *sheet() const { return m_sheet; }
    QWidget *shadow() const { return m_shadow; }

    // The sheet's size in twips as it is drawn now (the text zoom changes it).
    QSizeF sheetTwips() const { return m_sheetTwips; }
    void setSheetTwips(const QSizeF &twips);

    // Places sheet and shadow for the viewport's present size and scroll offsets.
    void Arrange();
    // Scrolls so that a control of the sheet is in view, with room around it; with `area` (in the
    // control's pixels) only that part of it, such as one cell of a grid.
    void ScrollIntoView(QWidget *control, const QRect &area = QRect());
    // Scroll offsets in twips.
    void ScrollTo(int xTwips, int yTwips);

    // The sheet's position in the viewport, in twips (tests and the window's own checks).
    QPoint sheetPosTwips() const;

    // Twips of the screen ↔ pixels.
    static int px(double twips);
    static int twips(int pixels);

    // The Mincho face the printed form uses, for the labels and inputs drawn on a sheet.
    static QFont sheetFont(bool bold = false, double points = 9);

    // Scroll steps grow and shrink with the text zoom.
    void scaleScrollSteps(double factor);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateRanges();

    QWidget *m_sheet;
    QWidget *m_shadow;
    QSizeF m_sheetTwips;
    double m_stepScale = 1.0;
};
