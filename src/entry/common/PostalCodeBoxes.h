#pragma once

#include "entry/common/PostalCode.h"

class QLineEdit;

// The two boxes of a postal code (three digits, "－", four digits). What the user brings into the
// first box that makes it a longer code goes on into the second: a fourth typed digit, with the
// keyboard, and a whole code pasted or dropped as 1000001, 100-0001 or 100⇥0001 fills both boxes
// (PostalCode::Split), also when the address follows it in the next cell of a copied row. Anything
// else is held to the first box's own rules and its three digits. Text the program puts into either
// box is kept whole.
namespace PostalCodeBoxes {

// Joins the boxes and gives the first its typing limit; the second keeps its own rules.
void Join(QLineEdit *ue, QLineEdit *sita);

}  // namespace PostalCodeBoxes
