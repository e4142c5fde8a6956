#pragma once

class QWidget;

namespace mdlIMEMode {

// Applies an input-method mode (mdlIMEMode.h) to an entry field: modes 1 and 4-8 let the input method
// serve the field, 2 and 3 keep it out; 4-8 also set the field's input hints. Any other mode, or no
// field, changes nothing.
void SetIMEMode(QWidget *field, int mode);

}  // namespace mdlIMEMode
