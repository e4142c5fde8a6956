#pragma once

#include "designer/DesignController.h"
#include "shell/DesignFormMembers.h"

#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <memory>

class QAction;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QStatusBar;
class QTimer;
class QToolBar;
class DesignSurface;
class DesignRuler;

// The design window: one page of one layout sheet at a zoom, with rulers, its own toolbar and page
// status, where the designer's mouse and key editing happens. Its tag is the sheet's name. What it
// decides lives in its DesignController; the window maps events to it and shows what comes back.
class frmDesign : public QWidget, public DesignFormMembers {
    Q_OBJECT
public:
    explicit frmDesign(const QString &sheetName, QWidget *parent = nullptr);
    ~frmDesign() override;

    DesignController &controller() { return m_c; }
    DesignView &view() { return m_c.view; }
    QString sheetName() const { return m_c.view.Tag; }
    // The sheet was renamed: tag, caption and window-list entry follow.
    void SheetRenamed(const QString &newName);

    // Life cycle, in the order the frame drives it.
    void Form_Activate();
    void Form_Deactivate();

    // Surface size and rulers from the paper and the zoom.
    void SetSize();
    void ShowPageStatus(int p, int max);
    void showPageStatus(const DesignController::PageStatus &status);
    void SetMenuStatus();
    // The window's toolbar buttons "close", "labeledit", "picview", "page0" … "page3".
    bool toolbarButton(const QString &key) const;
    bool toolbarButtonEnabled(const QString &key) const;
    QString pageStatusText() const;
    QStatusBar *stsBar() const { return m_status; }
    QWidget *surface() const;
    QScrollArea *vpBack() const { return m_scroll; }
    QPlainTextEdit *txtLabelEdit() const { return m_labelEdit; }
    double twipsPerPixel() const;

    // The background of the page shown: a chosen file (an unusable one clears it).
    void setBackPicture(const QString &path);
    // Tells of the backgrounds that could not be read (each once in the session).
    void reportUnreadablePictures();
    // The image the scanner last gave; the rotation dialogs turn it in place.
    QImage heldImage;

    // Label editing.
    void StartLabelEdit();
    void EndLabelEdit();
    // Shows what a command did (messages, tools, repaint, property window, page status, size).
    void showOutcome(const DesignOutcome &out);
    // The mouse and key handlers of the page surface, in surface pixels.
    void surfaceMouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers, QPointF pixels);
    bool surfaceKey(int key, Qt::KeyboardModifiers modifiers);
    void surfaceKeyRelease(int key);
    void surfaceDoubleClick();

    // DesignFormMembers.
    bool setMenuSide(bool beside) override;
    int CurrentPage() const override { return m_c.view.CurrentPage(); }
    void setCurrentPage(int page) override { m_c.view.mintCurPage = page; }
    int DtCurrentPage() const { return m_c.view.DtCurrentPage(); }
    void ViewZoom(int percent) override;
    void Refresh() override;
    void SheetMnuSts() override;
    void SaveUndo() override;
    bool mbLabelEdit() const override { return m_c.mbLabelEdit; }
    void setMbLabelEdit(bool on) override;
    void setToolbarButton(const QString &key, bool pressed) override;
    bool mboolDisp() const override { return m_disp; }
    void setMboolDisp(bool on) { m_disp = on; }
    void SetTlbFont() override;
    // Shows the reference object's font name and size in the format toolbar, and its bold, italic
    // and underline when toggles is set (a band or select all leaves those as they are).
    void showReferenceFont(bool toggles);
    void SetTlbXYWidthHeight() override;
    void ChangePropertyDt(const QString &id, const QString &value) override;
    void fncAlignTop() override;
    void fncAlignBottom() override;
    void fncAlignLeft() override;
    void fncAlignRight() override;
    void fncAlignHeight() override;
    void fncAlignWidth() override;
    void ChangeZOrder(int order) override;
    bool fncCut() override;
    bool fncCopy() override;
    bool fncPaste() override;
    bool fncUndo() override;
    bool SelectAll() override;
    bool DeletePage() override;
    bool InsertPage() override;
    bool AddPage() override;
    bool ChangePage(int n) override;
    bool mnuFileSelectSource_Click() override;
    bool mnuFileAquire_Click() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class DesignSurface;
    void InitToolbar();
    void tlb_ButtonClick(const QString &key);
    void placeBesideNavigator();
    void setPageButtons(const bool enabled[4]);
    void scrollBy(QPointF screenTwips);
    void Timer1_Timer();
    void updateHoverCursor(QPointF pixels);
    void labelKeyEvent(QKeyEvent *event, bool release, bool *consumed);
    void layoutLabelEdit();
    void syncRulers();
    QRectF toPixels(const QRectF &screenTwips) const;
    // Surface pixels of the selected objects with their grab squares, and of the rubber shapes.
    QRegion selectionRegion() const;
    QRegion rubberRegion() const;
    // Shows a move of the selection, repainting where the objects were and are.
    void showMoved(const DesignOutcome &out, const QRegion &before);
    void refillPositionBoxes(const DesignOutcome &out);

    DesignController m_c;
    DesignSurface *m_surface = nullptr;
    DesignRuler *m_rulerH = nullptr;
    DesignRuler *m_rulerV = nullptr;
    QScrollArea *m_scroll = nullptr;
    QToolBar *m_tlb = nullptr;
    QStatusBar *m_status = nullptr;
    QLabel *m_statusPanel = nullptr;
    QPlainTextEdit *m_labelEdit = nullptr;
    QTimer *m_timer = nullptr;
    QHash<QString, QAction *> m_buttons;
    QPointF m_scrollStep;
    bool m_menuSide = false;
    bool m_disp = false;
    bool m_composing = false;
    bool m_copyCursor = false;
    bool m_filling = false;
    QString m_caption;
};
