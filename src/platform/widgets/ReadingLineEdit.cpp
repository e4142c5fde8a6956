#include "platform/widgets/ReadingLineEdit.h"

#include "platform/KanaReading.h"

#include <QInputMethodEvent>

namespace {

// Romaji: Latin letters in either width, as an input method shows them before they become kana.
bool holdsLatin(const QString &text)
{
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= 0xFF21 && c <= 0xFF3A)
            || (c >= 0xFF41 && c <= 0xFF5A))
            return true;
    }
    return false;
}

}  // namespace

ReadingLineEdit::ReadingLineEdit(QWidget *parent) : QLineEdit(parent) {}

void ReadingLineEdit::appendReadingsTo(QLineEdit *readingBox)
{
    connect(this, &ReadingLineEdit::readingCommitted, readingBox, [readingBox](const QString &reading) {
        readingBox->setText(platform::kana::appendReading(readingBox->text(), reading));
    });
}

void ReadingLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty()) {
        const QString reading = m_reading;
        m_reading.clear();
        QLineEdit::inputMethodEvent(event);
        if (!reading.isEmpty())
            emit readingCommitted(reading);
    } else {
        QLineEdit::inputMethodEvent(event);
    }
    // While converting, the preedit turns from kana into the candidate shown in kanji: the reading is
    // the kana it held last. Romaji still being typed or an emptied preedit leave no reading.
    const QString preedit = event->preeditString();
    const QString reading = platform::kana::readingOfPreedit(preedit);
    if (!reading.isEmpty())
        m_reading = reading;
    else if (preedit.isEmpty() || holdsLatin(preedit))
        m_reading.clear();
}
