#pragma once

#include "entry/common/PostalCode.h"

class QLineEdit;

// The two boxes of a postal code (three digits, "－", four digits). The first box takes any length
// the user types or pastes and hands what does not belong to it on: a fourth typed digit goes on into
// the second box with the focus, and a whole code pasted as 1000001 or 100-0001 fills both boxes.
// Nothing the user enters is dropped (PostalCode::Split), and text the program puts into either box
// is kept whole.
namespace PostalCodeBoxes {

// Joins the boxes: the first box must have no length limit of its own; the second keeps its own.
void Join(QLineEdit *ue, QLineEdit *sita);

}  // namespace PostalCodeBoxes
