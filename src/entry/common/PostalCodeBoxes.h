#pragma once

#include "entry/common/PostalCode.h"

class QLineEdit;

// The two boxes of a postal code (three digits, "－", four digits). A whole code brought into either
// box (pasted, dropped or committed as 1000001, 100-0001 or 100⇥0001, also with the address after it)
// fills both (PostalCode::WholeCode), with a beep for what follows it; up to four digits brought into the
// second box are that box's own value (PostalCode::IsSecondPart). Anything else goes into the box
// it was brought to by that box's own rules and never changes the other box. Typing in the first box
// goes on into the second once it holds three digits and the caret is at its end: a hyphen moves there,
// and a fourth digit starts the second box. Text the program puts into either box is kept whole.
namespace PostalCodeBoxes {

// Joins the boxes and gives the first its typing limit; the second keeps its own rules.
void Join(QLineEdit *ue, QLineEdit *sita);

}  // namespace PostalCodeBoxes
