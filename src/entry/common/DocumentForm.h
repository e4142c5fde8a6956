#pragma once

#include "shell/DocumentFormMembers.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class EntryGrid;
class PaperPage;
class QAction;
class QLineEdit;
class QToolBar;

// One input of a document window (a line edit, a combo box, a check box or an option button) and
// what the window does with it; the frame applies the shared key rules around these.
struct EntryInput {
    // String-table id of the status-bar hint shown while the input has the focus (0: none).
    int hintId = 0;
    // mdlIMEMode mode the input gets again at every focus (0: left as it is).
    int imeMode = 0;
    // Typed characters the input takes; a refused one beeps. Empty: every character.
    std::function<bool(QChar)> accepts;
    // Whether the input's store keeps the whole text a paste would leave in the box (a number its
    // check would not empty); a paste it would not keep changes nothing. Empty: every text.
    std::function<bool(const QString &text)> takes;
    // Stores the input's text into its record field (the key rules' store events).
    std::function<void()> store;
    // Checks and stores when the focus leaves the input; empty: store.
    std::function<void()> leave;
    // Keys the window steers itself, before the shared rules: (key, pressed) → true when handled.
    // Presses reach it for every key; releases only for keys pressed in this input.
    std::function<bool(int key, bool pressed)> keys;
    // Whether gaining the focus or a click marks typing as pending (Enter then confirms, not moves).
    bool pendingOnFocus = true;
};

// The frame every document window shares: caption and tag by DocumentIndex, its place beside the
// navigator, the toolbar with the page buttons and the neighbouring documents, paper pages in
// scrolling viewports, text zoom, the key rules that store every keystroke into the records, input
// methods, status-bar hints and the commit of the focused input when the window closes.
//
// A window describes its pages and inputs in its constructor (the old Load) and fills its controls
// from the records; the frame calls the hooks below at activation.
class DocumentForm : public QWidget, public DocumentFormMembers {
    Q_OBJECT
public:
    explicit DocumentForm(int documentIndex, QWidget *parent = nullptr);
    ~DocumentForm() override;

    // "データ入力 - " and the document's title.
    static QString Caption(int documentIndex);
    int documentIndex() const { return m_documentIndex; }

    // --- Members the shell calls
    bool setMenuSide(bool beside) override;
    bool ChangeSize() override;
    bool CommitInput() override;
    bool MenuSide() const { return m_menuSide; }

    // --- Life cycle
    // Activation: menu mode, lists, navigator selection, placement, the records shown again and,
    // the first time, the window's first-activation step.
    void Form_Activate();
    bool isFirstActivation() const { return m_firstActivation; }
    // Places the window beside the navigator (normal state, full height of the frame's area).
    void PlaceBesideMenu();

    // --- Toolbar: "close", the page buttons, "prefrm", "nextfrm"
    struct ToolButton {
        QString key;  // empty: a separator
        QString caption;
        QString tooltip;
        QString image;
    };
    QToolBar *tlb;
    // The buttons take the keyboard by Tab after the window's inputs, and Space or Return presses them.
    void BuildToolbar(const QList<ToolButton> &pageButtons);
    QAction *Button(const QString &key) const;
    void tlb_ButtonClick(const QString &key);

    // --- Turning pages from the keys: Ctrl+PageDown the next page, Ctrl+PageUp the previous, round
    // from the last to the first as tab pages turn. keys: the toolbar buttons of the pages, in order;
    // the page shown is the one whose button is off.
    void SetPageKeys(const QStringList &keys);
    // One page on (step 1) or back (step -1), as its toolbar button shows it.
    virtual void TurnPage(int step);
    // After a page button: the keyboard goes to the page shown (its first input) unless it is there
    // already or in another window the button opened.
    void LandInShownPage();

    // --- Pages
    PaperPage *AddPaperPage(const QString &name, double widthTwips, double heightTwips);
    // A page filled by a grid (or any widget) below the toolbar.
    void AddGridPage(QWidget *page);
    // Shows one page widget and hides the others.
    void ShowPageWidget(QWidget *page);
    QWidget *visiblePage() const { return m_visiblePage; }
    const QList<PaperPage *> &paperPages() const { return m_paperPages; }
    // The resize step: toolbar, pages and sheets for the present client size.
    void Form_Resize();

    // --- Controls placed in twips of their parent (a sheet, a frame); the text zoom scales them.
    void Place(QWidget *control, double left, double top, double width, double height);
    // Where a placed control is now, in twips.
    QRectF PlacedTwips(const QWidget *control) const;
    // Present scale of the controls (1 at normal size).
    double zoom() const { return m_zoom; }
    // The text zoom widens the sheets by the controls' own factor instead of a little more.
    void SetSheetWidthFollowsControls(bool on) { m_sheetWidthFollowsControls = on; }
    // Closing leaves the status bar's text as it is instead of clearing it.
    void SetStatusKeptOnClose(bool on) { m_statusKeptOnClose = on; }

    // --- Inputs and the key rules
    void AddInput(QWidget *control, const EntryInput &input);
    // Grids of the window: text zoom scales them, closing commits their cell.
    void AddGrid(EntryGrid *grid);
    // The text the focused input had when it got the focus (Esc puts it back).
    QString savedText() const { return m_savedText; }
    void ShowHint(int id);
    void ClearHint();
    // Stores what the focused input or grid cell holds, as leaving it would.
    void CommitFocusedInput();
    // The input a control belongs to (a combo box's editor belongs to its combo box).
    QWidget *InputFor(QObject *control) const;

    // True while record fields are copied into the controls; handlers then store nothing.
    bool showing() const { return m_showing; }

protected:
    // Window-specific steps.
    virtual void PageButton(const QString &key) {}
    // Activation step 2: lists that other windows may have changed.
    virtual void RefreshLists() {}
    // Activation step 5: the records shown again.
    virtual void ReShow() {}
    // The first activation's own step.
    virtual void FirstActivate() {}
    // The last step of every activation.
    virtual void AfterActivate() {}
    // Closing, after the focused input was committed.
    virtual void Form_Unload() {}
    // Enter, Down and Up moves; the default follows the Tab order.
    virtual void MoveNextItem(QWidget *from);
    virtual void MovePrevItem(QWidget *from);

    // Holds the showing flag for a scope.
    class Showing {
    public:
        explicit Showing(DocumentForm *form) : m_form(form), m_was(form->m_showing) { form->m_showing = true; }
        ~Showing() { m_form->m_showing = m_was; }
        Showing(const Showing &) = delete;
        Showing &operator=(const Showing &) = delete;

    private:
        DocumentForm *m_form;
        bool m_was;
    };

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Placed {
        QRectF design;       // twips at the normal text size
        double fontPoints;   // font size at the normal text size
    };
    void applyPlacement(QWidget *control, const Placed &placed);
    void watchFrame();
    void storeInput(QWidget *input);
    void leaveInput(QWidget *input);
    bool focusEvent(QWidget *input, QLineEdit *box, QEvent *event);
    bool confirmComposition(QWidget *input, QLineEdit *box, QEvent *event);
    void storePending(QWidget *input);
    bool lineEditEvent(QWidget *input, QLineEdit *box, QEvent *event);
    bool comboEvent(QWidget *input, QEvent *event);
    bool buttonEvent(QWidget *input, QEvent *event);
    void gotFocus(QWidget *input, QLineEdit *box, bool cameBack = false);
    void putToolbarLast();
    void walkInputs(int key);

    int m_documentIndex;
    bool m_menuSide = false;
    bool m_firstActivation = true;
    bool m_showing = false;
    bool m_closing = false;
    bool m_frameWatched = false;
    QString m_savedText;
    QPointer<QWidget> m_pressedIn;  // the input that saw the last key press
    double m_zoom = 1.0;
    double m_sheetWidthZoom = 1.0;
    bool m_sheetWidthFollowsControls = false;
    bool m_statusKeptOnClose = false;
    QHash<const QWidget *, Placed> m_placed;
    QHash<QWidget *, EntryInput> m_inputs;
    QHash<QObject *, QWidget *> m_editors;  // combo editors → their combo boxes
    QList<PaperPage *> m_paperPages;
    QHash<PaperPage *, QSizeF> m_sheetDesign;
    QList<QWidget *> m_gridPages;
    QList<EntryGrid *> m_grids;
    QPointer<QWidget> m_visiblePage;
    QStringList m_pageKeys;
};
