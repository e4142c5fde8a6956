#pragma once

#include <QString>

// Questions about the layout's sheets and the open windows that the sheet commands ask.
namespace mdlDesign {

// Whether a sheet of the layout has that name, letter case ignored (as the sheets are keyed).
bool ExistSheetName(const QString &name);

// Whether a loaded window (the frame or one of its child windows) has that tag, letter case ignored.
bool ExistFormTag(const QString &tag);

}  // namespace mdlDesign
