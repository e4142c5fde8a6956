#pragma once

#include <QHash>
#include <QMainWindow>
#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QStatusBar;
class QTimer;
class ssActTlb;

// The main frame: menus, toolbars and status bar around the area that holds the child windows. Every
// menu item and toolbar button reaches ToolClick with its tool id.
class MDIMain : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIMain(QWidget *parent = nullptr);
    ~MDIMain() override;

    QMdiArea *mdiArea() const { return m_mdiArea; }
    ::ssActTlb *ssActTlb() const { return m_tools; }
    QStatusBar *stBarMain() const;

    // The frame's caption once a data file or layout file is loaded: the title, then the two file
    // names without their folders.
    static QString MainCaption(const QString &dataFile, const QString &styleFile);
    // The text after the last "\" or "/".
    static QString GetPathFileName(const QString &path);
    static QString GetPathFolder(const QString &path);

    // Life cycle.
    void MDIForm_Load();
    void MDIForm_Resize();
    // True: the shutdown is cancelled.
    bool MDIForm_QueryUnload();
    void MDIForm_Unload();
    void MDIForm_Terminate();

    // The dispatcher.
    void ToolClick(const QString &id);
    void TimerEdit_Timer();
    int mintEditCommand = 0;
    QTimer *TimerEdit() const { return m_timerEdit; }

    // Commands of the frame itself.
    void ShowDataWindow();
    void ShowOptions();
    void ToggleTextZoom();
    void ShowDemoMovie();
    void ShowVersion();
    void CheckForUpdate();
    void ShowUpdateSettings();
    // New sheet: the new-sheet dialog inserts before the navigator's selected sheet or appends.
    void mnuInsertSheet_Click();
    // Starts renaming the navigator's selected sheet in place.
    void RenameSelectedSheet();
    // Font size step of IDM_MNUFONTZOOM0 (up) and IDM_MNUFONTZOOM1.
    void StepFontSize(bool up);
    void ApplyHighColorImages();
    // The recent-file and recent-layout captions "&n path" from the settings.
    bool LoadRecentFiles();
    bool LoadRecentStyleList();
    // Shows the recent-file and recent-layout entries that name a file and hides the empty ones (run
    // as their menus open).
    void ShowRecentEntries();
    // Fills the font-name box with the sorted screen fonts and selects "ＭＳ 明朝".
    void FillFontList();

    // The toolbar's boxes (font size, position, zoom): a confirmed entry is committed once; a refused
    // one shows its message and gets back the text the box had when it got the focus.
    void CommitToolbarBox(const QString &toolId);
    bool mboolTlbCommit = false;

    // The navigator's width (pixels) as it last closed in this run, 0 before: opened again, it keeps
    // the width the user gave it, where a width from the settings is held to half the workspace.
    int navigatorWidthThisRun = 0;

    // The active child window (nullptr when none).
    QWidget *ActiveForm() const;
    // Puts a window into the frame as a child window; it joins the Window menu's list while loaded.
    // Whatever size the window asks for, its restored size is a usable one.
    QMdiSubWindow *AddChildForm(QWidget *form);
    // The Window menu ticks the entry of the active child window alone.
    void TickActiveWindow();
    // The status bar's note of a menu mode: with the special-input sheet in front, why the data
    // file's commands of the File menu are off and how to reach them; nothing in other modes.
    void ShowModeHint(int mode);

    // The start folder and filter the frame gives its file dialogs at load: data files, layout files,
    // special-input sheets, pictures.
    struct CommonDialog {
        QString folder;
        QString filter;
    };
    CommonDialog cdlMain, cdlStyle, cdlSpread, cdlOpenPicture;

    // Where the toolbar layout is kept.
    static QString ToolbarLayoutFile();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildCommands();
    void deferEdit(int command);
    // An entry picked from a box's list: applied, so nothing is left to commit, and what a refusal
    // puts back.
    void listPicked(const QString &toolId, const QString &text);
    // A command of an editing key (Delete, and undo where the window has none of its own): the key
    // pressed on the control that has the focus.
    void sendCommandKey(const char *toolId, QKeyCombination key);
    void callOnActive(const std::function<bool(class DocumentFormMembers &)> &member);
    void refreshToolbarChecks();
    // The child window the user sees in front, other than except: the topmost shown one that is not
    // minimized, else the topmost minimized one; nullptr when none.
    QMdiSubWindow *FrontWindow(const QMdiSubWindow *except) const;
    // A child window is being hidden (closed): when it had the keyboard, the window now in front
    // becomes the active one and takes it.
    void childWindowHiding(QMdiSubWindow *closing);

    QMdiArea *m_mdiArea;
    ::ssActTlb *m_tools;
    QTimer *m_timerEdit;
    class QLabel *m_modeHint;
    QHash<QString, std::function<void()>> m_commands;
    QHash<QObject *, QString> m_boxes;            // the editor of each box → its tool id
    QHash<QString, QString> m_rememberedTexts;    // box text when it last got the focus
    bool m_unloaded = false;
};

// Arrangement of the main frame's child windows: 0 side by side, 1 one above the other, 2 cascade,
// 3 arrange minimized icons.
namespace mdlmenu {
void ArrangeWindows(int code);
}
