#pragma once

#include "platform/picture/PictureLoader.h"

#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QScrollArea;
class QTimer;
class QToolBar;

// True while the preview is open.
extern bool gPreviewShown;
// The current sheet's page count when the preview opened (before two-up halving).
extern int gPrintPageCount;

// "印刷プレビュー": the pages of gCurrentSheetName as they print, one page at a time, with page
// moves, zoom, page setup, the print type and printing. It stands alone: the main frame is hidden
// while it is open and in front, and shown again as soon as it closes (閉じる, Escape or the close
// box) or fails to load.
class frmPreviewSheet : public QMainWindow {
    Q_OBJECT
public:
    explicit frmPreviewSheet(QWidget *parent = nullptr);
    ~frmPreviewSheet() override;

    // Opens the preview of gCurrentSheetName (closing one that is open). When the sheet cannot be
    // loaded the failure is reported, no preview stays open and nullptr is returned.
    static frmPreviewSheet *Open();
    // Loads gCurrentSheetName: its paper, the page picture, the page count and the print type.
    // Throws when the sheet cannot be prepared.
    void Load();
    // The open preview, if any.
    static frmPreviewSheet *instance();

    // Sizes the page picture to the printer's paper at 100 % and resets the view, the zoom buttons
    // with it.
    void SetPic();
    // Draws the current page at the current zoom.
    void DrawCurrentPage();
    // 0 zoom in, 1 zoom out.
    void ChangeZoom(int direction);
    // The toolbar's commands by key: "print", "pageset", "page0" … "page3", "zoom0", "zoom1", "close".
    void tlb_ButtonClick(const QString &key);
    // The one-shot start: draws again once shown, sets the page buttons and the status.
    void tmrStart_Timer();

    QAction *button(const QString &key) const;
    int mintCurpage = 1;
    float msngPrevZoom = 100;
    int pageCount() const { return m_pageCount; }
    // What the page picture shows.
    const QImage &picture() const { return m_image; }
    QString statusPage() const;
    QString statusZoom() const;

    QToolBar *tlb = nullptr;
    QFrame *fra;
    QComboBox *cboPrtType;
    QScrollArea *vpPrev;
    QLabel *picPrev;
    QLabel *stsPanel1;
    QLabel *stsPanel2;
    QTimer *tmrStart;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // What the preview took away comes back: the designer's windows and the main frame. Once only;
    // from then on the preview is gone for every purpose, even while its window still exists.
    void leave();
    void InitToolbar();
    void printTypeChosen(int index);
    void pageSetup();
    void showStatus();
    void setScrollSteps();
    // The page the renderer draws for the current paper.
    int pageToDraw() const;
    bool twoUp() const;

    QSizeF m_natural;  // the paper in twips at 100 %
    QImage m_image;
    // A background the user gives up on, or that cannot be read, is left out of the pages and told
    // once while the preview is open.
    platform::pictures::PictureOperation m_pictures;
    int m_pageCount = 1;
    bool m_dragging = false;
    QPoint m_dragFrom;
    bool m_moveBarWasShown = false;
    bool m_propertyWasShown = false;
    bool m_left = false;
};
