#pragma once

#include <QLineEdit>

// A line edit that reports the phonetic reading of what the input method enters: for each conversion
// the input method commits, the last all-kana preedit before it, in katakana. Text typed or pasted
// without the input method, and romaji committed as it stands, report nothing.
class ReadingLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit ReadingLineEdit(QWidget *parent = nullptr);

    // Appends every reading to a reading box, widened, keeping what the box held.
    void appendReadingsTo(QLineEdit *readingBox);

signals:
    void readingCommitted(const QString &reading);

protected:
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    QString m_reading;
};
