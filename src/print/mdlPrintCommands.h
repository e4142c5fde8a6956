#pragma once

#include <QStringList>

class QWidget;

// The print and preview commands of the main frame and the printing of one or several sheets.
namespace mdlPrintSheet {

// Prints gCurrentSheetName: once, or once per checked submission destination when the sheet prints
// the addressee and the user asks for the batch; the print dialog chooses pages and copies.
void PrintCurrentSheet();
// Prints the named sheets with one print dialog for the whole run.
void PrintSheetList(const QStringList &names);
// Puts the paper of gCurrentSheetName into the print dialog's settings.
void ApplySheetPaper();

}  // namespace mdlPrintSheet

namespace basSelectMatchPrintNodePe {

// Chooses the sheet to preview for the navigator's selected document: 0 none, 1 preview, 2 open
// its design. The chosen sheet is selected in the navigator and is gCurrentSheetName. cancelled
// tells a choice the user cancelled from a document without sheets.
int SelectPreviewSheet(bool *cancelled = nullptr);

}  // namespace basSelectMatchPrintNodePe

namespace printCommands {

void mnuFilePrint_Click();
void mnuFilePreview_Click();
// The submission-destination list, modal.
void ShowTeiList();
// Copies the print dialog's choices to the printer and the collate choice to the print job.
void ApplyPrintDialogSettings();

// Makes these the frame's print commands.
void install();

// The window that owns the print dialogs: the main frame when there is one.
QWidget *dialogOwner();

}  // namespace printCommands
