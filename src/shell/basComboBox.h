#pragma once

class QComboBox;
class QWidget;

// Drop-down list sizes of combo boxes. (TwipsPerPixelX lives with the screen facts in basDeviceBits.h.)
namespace basComboBox {

// The drop-down list shows that many items before it scrolls. Nothing for no combo box or fewer
// than one row.
void SetDropDownRows(QComboBox *combo, int rows);

// Widens the drop-down list so that its longest item shows in full (text width plus 120 twips), at
// least as wide as the combo box and at most as wide as form. Nothing without a combo box, a form or
// items.
void FitDropDownWidth(QComboBox *combo, QWidget *form);

}  // namespace basComboBox
