#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>

class MDIMain;
class QWidget;
class ssActTlb;

// The document windows: the table of the eleven entry windows by DocumentIndex, opening one of them,
// closing document windows with the prompts to save changed data and a changed layout, and small window
// services.
namespace mdlControlform {

constexpr int DocumentCount = 11;

// Makes a new entry window of one document; the subsystem of the window registers it.
using FormFactory = std::function<QWidget *()>;

struct DocumentSlot {
    FormFactory create;       // empty: the document has no window yet
    QPointer<QWidget> form;  // the loaded window, if any
};

extern QPointer<MDIMain> gMainForm;
extern QPointer<QWidget> gMenuForm;
extern QPointer<QWidget> gPropertyForm;
extern DocumentSlot gDocumentForms[DocumentCount];
// The property window has been shown.
extern bool gPropertyShow;

// The frame's table of menu commands and tools, or null before the frame is up (and in tests
// without one).
ssActTlb *MainTools();

// A subsystem offers the window of a document; RegisterForms puts it into gDocumentForms.
void registerDocumentWindow(int index, FormFactory factory);

// The Tag of a window: "MAIN", "MENU", "SPREAD", a document tag, or a design window's sheet name.
QString FormTag(const QWidget *form);
void setFormTag(QWidget *form, const QString &tag);
// The document tags of DocumentIndex 0 … 10.
QString DocumentTag(int index);

void RegisterForms(MDIMain *frame);
bool ShowDocumentForm(int index);
void UnloadOtherDocuments();
// flags: 1 ask about changed data, 2 about a changed layout. Every question is asked before any
// window closes: what the windows hold is stored first (CommitDocumentInput), then the questions
// (AskToSaveDocuments), and only when none was cancelled do the windows close (UnloadDocuments).
void CloseDocuments(bool all, int flags);
// Every loaded window stores what its focused input or cell still holds.
void CommitDocumentInput();
// The questions about changed data and a changed layout. Yes saves; No drops the changes only once
// the windows close, so the flags stay as they are. False after Cancel or a save that failed: then
// nothing the user answered has changed anything but a save.
bool AskToSaveDocuments(int flags);
// Closes every document window (the navigator stays); the changes the questions of flags were
// answered for then count as saved or dropped.
void UnloadDocuments(int flags);
void ReleaseForms();
void CenterForm(QWidget *form);

// The frame's workspace (the area that holds the child windows), from its top-left corner.
QRect Workspace();
// The navigator at the workspace's left edge and as high as it, restored when it was maximized or
// minimized and its width held so a document has room beside it; loaded first when it is not.
// Returns the navigator's frame, or null without a main frame.
QWidget *PlaceNavigatorAtLeft();
// A child window restored and placed beside the navigator; nothing without a navigator.
void PlaceBesideNavigator(QWidget *form);
// A restored child window grown to a usable size (WorkspaceGeometry::Usable) inside the workspace; a
// maximized or minimized one is left as it is.
void MakeUsable(QWidget *form);
// A child window shown in front, active and with the keyboard; restored when it was minimized.
void BringToFront(QWidget *form);
// The keyboard to a child window's control that last had it, else to its first control that takes
// it, else to its frame; the window is left where it is.
void GiveKeyboardTo(QWidget *form);
void ShowPropertyWindow();

// Copies the print dialog's choices (printer, paper, orientation, duplex, quality, colour, paper
// source, collation) to the printer that jobs print on; the print subsystem does the work.
void ApplyPrintDialogSettings();

// The navigator window when it is loaded.
QWidget *MenuForm();

// The loaded child windows of the main frame, in load order.
QList<QWidget *> LoadedForms();
// Unloads one child window (closes it and lets it go).
void UnloadForm(QWidget *form);

}  // namespace mdlControlform
