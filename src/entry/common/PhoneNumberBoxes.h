#pragma once

class QLineEdit;

// The three boxes of a phone number (area code, exchange, number). A number brought into any of them
// (pasted, dropped or committed) whose three parts are marked (03-1234-5678, 03(1234)5678,
// 03 1234 5678), also with text after it (an extension), fills all three, with a beep for what
// follows it, when each box takes its part whole. Anything else goes into the box it was brought to by
// that box's own rules, taken whole or not at all, and never changes another box.
namespace PhoneNumberBoxes {

void Join(QLineEdit *sigai, QLineEdit *kyoku, QLineEdit *bango);

}  // namespace PhoneNumberBoxes
