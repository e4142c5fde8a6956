#pragma once

class QFileDialog;
class QWidget;

// The real message boxes, file choosers and colour chooser, installed by the program at start-up.
namespace platform {

// Installs the widget-based prompt, file-dialog and colour-dialog services; parent is the window they
// centre on.
void installWidgetServices(QWidget *parent = nullptr);
void setDialogParent(QWidget *parent);

struct FileDialogRequest;
// Sets Qt's chooser up for a request: its kind, filter, file name, and columns wide enough for
// Japanese words.
void setUpFileDialog(QFileDialog &dialog, const FileDialogRequest &request);

}  // namespace platform
