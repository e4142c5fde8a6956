#pragma once

#include "platform/Prompts.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;

namespace platform {

// The program's message box: its icon, its text in the lines messageLines lays out, and the buttons
// of its style. A letter key presses the button
// it underlines; Escape and the close box give the answer of a box closed without a choice.
class MessageWindow : public QDialog {
public:
    explicit MessageWindow(const PromptRequest &request, QWidget *parent = nullptr);

    // The MsgBoxResult of the button pressed, or the dismiss answer of the box's style.
    int answer() const { return m_answer; }

    QLabel *lblText = nullptr;
    QList<QPushButton *> cmdButtons;

    // How wide the text is laid out on a screen whose free area is available wide: within
    // comfortable, a line holding a long file name within widest (the box then keeps a tenth of the
    // screen free around it).
    struct TextWidths {
        int comfortable, widest;
    };
    static TextWidths textWidths(int available, int besideText);

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_style;
    int m_answer;
};

}  // namespace platform
