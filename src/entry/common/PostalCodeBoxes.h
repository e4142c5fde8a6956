#pragma once

#include <QString>
#include <optional>

class QLineEdit;

// The two boxes of a postal code (three digits, "－", four digits). The first box takes any length
// the user types or pastes and hands what does not belong to it on: a fourth typed digit goes on into
// the second box with the focus, and a whole code pasted as 1000001 or 100-0001 fills both boxes.
// Nothing the user enters is dropped, and text the program puts into either box is kept whole.
namespace PostalCodeBoxes {

struct Parts {
    QString ue;    // first box
    QString sita;  // second box
};

// How an entry in the first box splits over the two boxes: at a hyphen ("-", "－", "ー", "‐"), or
// after the third digit of a longer number (full-width digits count as digits). No split (nullopt)
// for three characters or fewer and for text that is no code, which the box then keeps as typed.
std::optional<Parts> Split(const QString &text);

// Joins the boxes: the first box must have no length limit of its own; the second keeps its own.
void Join(QLineEdit *ue, QLineEdit *sita);

}  // namespace PostalCodeBoxes
