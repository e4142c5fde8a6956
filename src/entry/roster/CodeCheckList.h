#pragma once

#include <QListWidget>

class DocumentFormMembers;

// The check-box list of the code pickers: each entry is ticked or not, and a click anywhere on an
// entry, its text as well as its box, toggles it exactly once.
class CodeCheckList : public QListWidget {
    Q_OBJECT
public:
    explicit CodeCheckList(QWidget *parent = nullptr);

    // Appends an unticked entry.
    void addEntry(const QString &text);
    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);

protected:
    bool viewportEvent(QEvent *event) override;

private:
    QListWidgetItem *m_pressed = nullptr;
    bool m_toggledByBox = false;
};

// The window a picker in list mode stores through: the one it was given, else the main frame's
// active child window (nullptr when that offers no members).
DocumentFormMembers *PickerTarget(DocumentFormMembers *given);
