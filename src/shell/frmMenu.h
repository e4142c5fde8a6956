#pragma once

#include "shell/DocumentFormMembers.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QKeyEvent;

// The document navigator, the child window from which the user reaches everything: its first tab
// lists the ten documents of the data file (open, preview, print, company profile, permits, staff
// roster, special-input sheet), its second the sheets of the layout (design, preview, print, add,
// delete, reorder, rename). The tab headers are hidden; the tabs change by cmdTabChange, Ctrl+Tab or
// the commands of other windows. Geometry is given in twips and turned into pixels by the screen's
// resolution.
class frmMenu : public QWidget, public DocumentFormMembers {
    Q_OBJECT
public:
    explicit frmMenu(QWidget *parent = nullptr);
    ~frmMenu() override;

    // Load and unload. Form_Load runs once the window has joined the main frame.
    void Form_Load();
    // True once the window has closed for good (it is then deleted by the frame).
    bool isUnloaded() const { return m_unloaded; }

    // Members other windows call.
    void SyncDataList(int documentIndex);
    void SyncList(const QString &sheetName);
    void SetPrintNode(int position);
    int ActivTabNo() const;
    void UpdateList();
    void InitlstSheet();
    bool ChangeSize() override;
    // Switches to the document tab; the 1-based position of the selected document (0: none).
    int SelectedDocumentPosition();
    int SelectedSheetPosition() const;
    QString SelectedSheetName() const;
    QStringList SheetNodeTexts() const;
    // Starts renaming the selected sheet in place; nothing without a sheet.
    void StartRenameSelectedSheet();
    // True from the start of an in-place rename until it ends; the navigator's keys wait meanwhile.
    bool labelEditing() const { return m_labelEdit; }

    // The keyboard goes to the list of the tab shown, unless it is in the navigator already (shown
    // by a command, the navigator would otherwise leave it on its window frame, where no key acts).
    void TakeKeyboard();

    // 0 document tab, 1 sheet tab.
    void SelectTab(int index);
    // Ctrl+Tab: the other tab, with the focus on its list.
    void NextTab();
    int mintTabPage = 0;

    // Sheet-list edits.
    void AddSheet();
    void DeleteSheet();
    void MoveSheetUp();
    void MoveSheetDown();
    // One place up (−1) or down (+1).
    void MoveSelectedSheet(int step);
    // The end of an in-place rename with the typed text.
    void EndLabelEdit(const QString &text);

    // Places the controls inside the two panes.
    void ArrangeMenuControls();
    // The hint pane's button: opens the pane to 1500 twips or closes it to its minimum.
    void ToggleHint();
    // The resize step: floors of 2500 × 7500 twips, the splitter filling the window.
    void Form_Resize();

    // Twips ↔ pixels at the screen's resolution.
    static int px(double twips);
    static int twips(int pixels);
    static constexpr int MinWidthTwips = 2500;
    static constexpr int MinHeightTwips = 7500;
    static constexpr int UpperPaneMinTwips = 6000;
    static constexpr int HintOpenTwips = 1500;
    static QString DefaultHint();

    QSplitter *splMenu;
    QWidget *picUpper;
    QWidget *picHint;
    QTabWidget *tabMenu;
    QFrame *fraList[2];
    QLabel *lblTytle[2];
    QLabel *lblList[2];
    QTreeWidget *ssTrv[2];
    QFrame *fraButtons[2];  // document tab: the six buttons; sheet tab: print, preview, design
    QFrame *linSep[2];
    QWidget *fraSheetButtons;
    QPushButton *cmdKihon;
    QPushButton *cmdKyokaInfo;
    QPushButton *cmdSyoku;
    QPushButton *cmdSprad;
    QPushButton *cmdAction[5];
    QPushButton *cmdSheetAction[4];
    QCheckBox *chkShowSideData;
    QCheckBox *chkShowSideSheet;
    QCheckBox *chkDblClickSheet;
    QFrame *fraTabChange;
    QPushButton *cmdTabChange;
    QLabel *lblHint;
    QLabel *lblMsg;
    QToolButton *rbnCloseHint;
    QTimer *tmrResize;

    // The node-hit flag: the last mouse release in either list was over a node.
    bool nodeHit() const { return m_nodeHit; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    void InitMenuLayout();
    void TabChanged(int index);
    void Form_Unload();
    void OpenSelectedDocument();
    void SheetDoubleAction();
    void ShowSelectedDesign();
    bool HandleKey(QKeyEvent *key);
    void ShowHint(QObject *watched);
    void SetCheckFromSetting(QCheckBox *box, const QString &value);
    void WriteShowSide(QCheckBox *box);
    int hintMinimum() const;
    QWidget *outerFrame();
    void watchRecursively(QWidget *root);
    void watchKeys(QWidget *control);

    QList<QWidget *> m_keyWidgets;

    friend class SheetNameDelegate;

    bool m_unloaded = false;
    bool m_labelEdit = false;
    bool m_nodeHit = false;
    bool m_loaded = false;
    QString m_pendingLabel;
    bool m_labelCommitted = false;
};
