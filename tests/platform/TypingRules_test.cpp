#include "platform/widgets/TypingRules.h"

#include "entry/application/WindowInput.h"
#include "support/WindowActivation.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

using windowinput::systemKey;

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A box that a test can drop text on without a drag under way (Qt's drop handler itself).
class DropBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    using QLineEdit::dropEvent;
};

// A dialog with an input of each kind, a box reached by its label's access key and a button with one.
class Inputs : public QDialog {
public:
    Inputs()
    {
        auto *layout = new QVBoxLayout(this);
        for (QWidget *w : std::initializer_list<QWidget *>{name, digits, combo, number, notes, labelled})
            layout->addWidget(w);
        auto *label = new QLabel(QStringLiteral("氏名(&N)"), this);
        label->setBuddy(labelled);
        layout->addWidget(label);
        layout->addWidget(button);
        combo->setEditable(true);
        combo->addItems({QStringLiteral("一般土木工事"), QStringLiteral("建築一式工事"), QStringLiteral("ABC")});
        number->setRange(0, 999999);
        platform::setAcceptedCharacters(digits, isDigit);
        QObject::connect(button, &QPushButton::pressed, this, [this] { ++pressed; });
    }

    QLineEdit *name = new QLineEdit(QStringLiteral("株式会社山田建設"), this);
    QLineEdit *digits = new QLineEdit(QStringLiteral("206563"), this);
    QComboBox *combo = new QComboBox(this);
    QSpinBox *number = new QSpinBox(this);
    QPlainTextEdit *notes = new QPlainTextEdit(QStringLiteral("備考"), this);
    QLineEdit *labelled = new QLineEdit(this);
    QPushButton *button = new QPushButton(QStringLiteral("参照(&B)"), this);
    int pressed = 0;
};

QString textOf(QWidget *w)
{
    if (auto *box = qobject_cast<QLineEdit *>(w))
        return box->text();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    if (auto *spin = qobject_cast<QSpinBox *>(w))
        return spin->text();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        return plain->toPlainText();
    return QString();
}

void selectAllIn(QWidget *w)
{
    if (auto *box = qobject_cast<QLineEdit *>(w))
        box->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(w))
        combo->lineEdit()->selectAll();
    else if (auto *spin = qobject_cast<QSpinBox *>(w))
        spin->selectAll();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        plain->selectAll();
}

struct Chord {
    int key;
    const char *text;
    Qt::KeyboardModifiers mods;
};
const Chord AltChords[] = {
    {Qt::Key_Q, "q", Qt::AltModifier},
    {Qt::Key_Q, "Q", Qt::AltModifier | Qt::ShiftModifier},
    {Qt::Key_D, "d", Qt::AltModifier},
    {Qt::Key_X, "x", Qt::AltModifier},
    {Qt::Key_1, "1", Qt::AltModifier},
    {Qt::Key_Exclam, "!", Qt::AltModifier | Qt::ShiftModifier},
};

}  // namespace

TEST(TypingRules, AnAltChordThatNoAccessKeyTakesTypesIntoNoInput)
{
    Inputs d;
    d.number->setValue(78);
    d.combo->setEditText(QStringLiteral("一般"));
    d.show();
    ASSERT_TRUE(testsupport::activateWindow(&d));
    for (QWidget *input : std::initializer_list<QWidget *>{d.name, d.digits, d.combo, d.number, d.notes}) {
        for (const Chord &c : AltChords) {
            SCOPED_TRACE(std::string(input->metaObject()->className()) + " Alt+" + c.text);
            input->setFocus();
            selectAllIn(input);
            const QString before = textOf(input);
            systemKey(c.key, QString::fromLatin1(c.text), c.mods);
            EXPECT_EQ(textOf(input), before);
            EXPECT_EQ(QApplication::focusWidget(), input);
        }
    }
    EXPECT_EQ(d.pressed, 0);
}

TEST(TypingRules, AccessKeysStillTakeTheirAltChords)
{
    Inputs d;
    d.show();
    ASSERT_TRUE(testsupport::activateWindow(&d));
    d.name->setFocus();
    d.name->selectAll();
    systemKey(Qt::Key_N, QStringLiteral("n"), Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), d.labelled);
    EXPECT_EQ(d.labelled->text(), QString());
    EXPECT_EQ(d.name->text(), QStringLiteral("株式会社山田建設"));
    d.digits->setFocus();
    systemKey(Qt::Key_B, QStringLiteral("b"), Qt::AltModifier);
    EXPECT_EQ(d.pressed, 1);
    EXPECT_EQ(d.digits->text(), QStringLiteral("206563"));
}

TEST(TypingRules, CharactersTypedWithAltGrStillType)
{
    Inputs d;
    d.show();
    ASSERT_TRUE(testsupport::activateWindow(&d));
    d.name->setFocus();
    d.name->clear();
    // AltGr as Ctrl+Alt (as Windows reports it, and some X setups), and as the group switch.
    systemKey(Qt::Key_Q, QStringLiteral("@"), Qt::ControlModifier | Qt::AltModifier);
    systemKey(Qt::Key_E, QStringLiteral("€"), Qt::GroupSwitchModifier);
    systemKey(Qt::Key_E, QStringLiteral("é"), Qt::AltModifier | Qt::GroupSwitchModifier);
    EXPECT_EQ(d.name->text(), QStringLiteral("@€é"));
}

TEST(TypingRules, WhatAPasteOrADropBringsKeepsOnlyWhatTheBoxTakes)
{
    struct Case {
        const char *what;
        std::function<bool(QChar)> accepts;
        int limit;
        QString before;
        bool overWhole;  // the whole text selected, else the caret at the end
        QString brought;
        QString after;
    } cases[] = {
        {"tabs and line breaks", {}, 0, QString(), true, QStringLiteral("山田\t太郎\r\n"), QStringLiteral("山田太郎")},
        {"a roster block into digits", isDigit, 0, QString(), true,
         QStringLiteral("12\t山田\t太郎\r\n34\t"), QStringLiteral("1234")},
        {"at the caret", isDigit, 0, QStringLiteral("20"), false, QStringLiteral("6\t5"), QStringLiteral("2065")},
        {"nothing the box takes", isDigit, 0, QStringLiteral("206563"), true, QStringLiteral("abc\t"),
         QStringLiteral("206563")},
        {"the typing limit", {}, 8, QStringLiteral("12"), false, QStringLiteral("34\t5678901"),
         QStringLiteral("12345678")},
        {"beyond the limit", {}, 4, QStringLiteral("1234"), false, QStringLiteral("5"), QStringLiteral("1234")},
        {"surrogate pairs", {}, 0, QString(), true, QStringLiteral("𠮷野家\t𩸽"), QStringLiteral("𠮷野家𩸽")},
        {"a box without rules", {}, 0, QStringLiteral("東京"), false, QStringLiteral("都"),
         QStringLiteral("東京都")},
    };
    using Way = std::function<void(QLineEdit *, const QString &)>;
    const std::pair<const char *, Way> ways[] = {
        {"Ctrl+V",
         [](QLineEdit *, const QString &text) {
             QApplication::clipboard()->setText(text);
             systemKey(Qt::Key_V, QString(), Qt::ControlModifier);
         }},
        {"Shift+Insert",
         [](QLineEdit *, const QString &text) {
             QApplication::clipboard()->setText(text);
             systemKey(Qt::Key_Insert, QString(), Qt::ShiftModifier);
         }},
        {"the context menu's paste",
         [](QLineEdit *box, const QString &text) {
             QApplication::clipboard()->setText(text);
             box->paste();
         }},
        {"a drop",
         [](QLineEdit *box, const QString &text) {
             QMimeData data;
             data.setText(text);
             const QPointF at(box->width() - 2, box->height() / 2);
             QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             static_cast<DropBox *>(box)->dropEvent(&drop);
         }},
    };
    QDialog d;
    QLineEdit *box = new DropBox(&d);
    auto *other = new QLineEdit(&d);
    auto *layout = new QVBoxLayout(&d);
    layout->addWidget(box);
    layout->addWidget(other);
    d.show();
    ASSERT_TRUE(testsupport::activateWindow(&d));
    for (const Case &c : cases) {
        for (const auto &[way, bring] : ways) {
            SCOPED_TRACE(std::string(c.what) + " by " + way);
            platform::setAcceptedCharacters(box, c.accepts);
            platform::setTypingLimit(box, c.limit > 0 ? c.limit : 32767);
            box->setText(c.before);
            box->setFocus();
            if (c.overWhole)
                box->selectAll();
            else
                box->end(false);
            bring(box, c.brought);
            EXPECT_EQ(box->text(), c.after);
        }
    }
    // Text the program puts in is kept whole.
    box->setText(QStringLiteral("a\tb"));
    EXPECT_EQ(box->text(), QStringLiteral("a\tb"));
}

TEST(TypingRules, TypedTextStaysAsTypedInAnEditableDropDown)
{
    Inputs d;
    d.show();
    ASSERT_TRUE(testsupport::activateWindow(&d));
    QComboBox *combo = d.combo;
    combo->setFocus();
    combo->setEditText(QString());
    for (const QChar c : QStringLiteral("一般"))
        systemKey(Qt::Key_A, QString(c));
    EXPECT_EQ(combo->lineEdit()->text(), QStringLiteral("一般"));
    EXPECT_FALSE(combo->lineEdit()->hasSelectedText());
    systemKey(Qt::Key_Return);
    EXPECT_EQ(combo->currentText(), QStringLiteral("一般"));
    EXPECT_EQ(combo->count(), 3);

    // Return picks no item whose name differs only in case.
    combo->setEditText(QString());
    for (const QChar c : QStringLiteral("abc"))
        systemKey(Qt::Key_A, QString(c));
    systemKey(Qt::Key_Return);
    EXPECT_EQ(combo->currentText(), QStringLiteral("abc"));

    // The list opens with Alt+Down and with F4, and a choice from it is taken whole.
    for (const Chord &open : {Chord{Qt::Key_Down, "", Qt::AltModifier}, Chord{Qt::Key_F4, "", Qt::NoModifier}}) {
        SCOPED_TRACE(open.key);
        combo->setEditText(QStringLiteral("建築"));
        systemKey(open.key, QString(), open.mods);
        ASSERT_TRUE(combo->view()->isVisible());
        combo->view()->setCurrentIndex(combo->model()->index(1, 0));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(combo->view(), &enter);
        EXPECT_FALSE(combo->view()->isVisible());
        EXPECT_EQ(combo->currentText(), QStringLiteral("建築一式工事"));
    }
}
