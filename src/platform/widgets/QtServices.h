#pragma once

class QWidget;

// The real message boxes and file choosers, installed by the program at start-up.
namespace platform {

// Installs the widget-based prompt and file-dialog services; parent is the window they centre on.
void installWidgetServices(QWidget *parent = nullptr);
void setDialogParent(QWidget *parent);

}  // namespace platform
