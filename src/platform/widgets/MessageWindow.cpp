#include "platform/widgets/MessageWindow.h"

#include "platform/widgets/MessageLines.h"
#include "platform/widgets/ScreenFit.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace platform {

namespace {

struct ButtonSpec {
    const char16_t *text;
    QDialogButtonBox::ButtonRole role;
    int result;
};

QList<ButtonSpec> buttonsOf(int buttons)
{
    switch (buttons) {
    case vbOKCancel:
        return {{u"OK", QDialogButtonBox::AcceptRole, vbOK}, {u"キャンセル", QDialogButtonBox::RejectRole, vbCancel}};
    case vbAbortRetryIgnore:
        return {{u"中止(&A)", QDialogButtonBox::RejectRole, vbAbort},
                {u"再試行(&R)", QDialogButtonBox::AcceptRole, vbRetry},
                {u"無視(&I)", QDialogButtonBox::DestructiveRole, vbIgnore}};
    case vbYesNoCancel:
        return {{u"はい(&Y)", QDialogButtonBox::YesRole, vbYes},
                {u"いいえ(&N)", QDialogButtonBox::NoRole, vbNo},
                {u"キャンセル", QDialogButtonBox::RejectRole, vbCancel}};
    case vbYesNo:
        return {{u"はい(&Y)", QDialogButtonBox::YesRole, vbYes}, {u"いいえ(&N)", QDialogButtonBox::NoRole, vbNo}};
    case vbRetryCancel:
        return {{u"再試行(&R)", QDialogButtonBox::AcceptRole, vbRetry},
                {u"キャンセル", QDialogButtonBox::RejectRole, vbCancel}};
    default:
        return {{u"OK", QDialogButtonBox::AcceptRole, vbOK}};
    }
}

// The picture of the box's icon; none for a box without one.
QPixmap pictureOf(int icon, const QWidget &box)
{
    QStyle::StandardPixmap kind;
    switch (icon) {
    case vbCritical:
        kind = QStyle::SP_MessageBoxCritical;
        break;
    case vbQuestion:
        kind = QStyle::SP_MessageBoxQuestion;
        break;
    case vbExclamation:
        kind = QStyle::SP_MessageBoxWarning;
        break;
    case vbInformation:
        kind = QStyle::SP_MessageBoxInformation;
        break;
    default:
        return QPixmap();
    }
    const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    return box.style()->standardIcon(kind, nullptr, &box).pixmap(size, size);
}

}  // namespace

MessageWindow::TextWidths MessageWindow::textWidths(int available, int besideText)
{
    const int comfortable = std::max(1, std::min(available / 2, 600));
    return {comfortable, std::max(comfortable, available * 9 / 10 - besideText)};
}

MessageWindow::MessageWindow(const PromptRequest &request, QWidget *parent)
    : QDialog(parent),
      m_style(request.style),
      m_answer(dismissAnswer(request.style))
{
    setWindowTitle(request.title);
    setModal(true);

    auto *grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    int column = 0;
    const QPixmap picture = pictureOf(request.icon(), *this);
    if (!picture.isNull()) {
        auto *icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("lblIcon"));
        icon->setPixmap(picture);
        grid->addWidget(icon, 0, column++, Qt::AlignTop);
        grid->setColumnMinimumWidth(column++, 7);
    }
    lblText = new QLabel(this);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setTextFormat(Qt::PlainText);
    lblText->setWordWrap(false);
    lblText->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    grid->addWidget(lblText, 0, column);

    auto *box = new QDialogButtonBox(this);
    box->setCenterButtons(style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
    grid->addWidget(box, 1, 0, 1, column + 1);

    const QList<ButtonSpec> specs = buttonsOf(request.buttons());
    for (const ButtonSpec &spec : specs) {
        QPushButton *button = box->addButton(QString::fromUtf16(spec.text), spec.role);
        const int result = spec.result;
        connect(button, &QPushButton::clicked, this, [this, result] {
            m_answer = result;
            accept();
        });
        cmdButtons.append(button);
    }
    QPushButton *byDefault = cmdButtons.at(qBound(0, request.defaultButtonIndex(), int(cmdButtons.size()) - 1));
    byDefault->setDefault(true);
    byDefault->setFocus();

    ensurePolished();
    lblText->ensurePolished();
    const messageLines::Measure width = messageLines::measureIn(QFontMetrics(lblText->font()));
    const QMargins margins = grid->contentsMargins();
    int besideText = margins.left() + margins.right();
    for (int c = 0; c < column; ++c)
        besideText += std::max(grid->columnMinimumWidth(c), grid->itemAtPosition(0, c)
                                                                ? grid->itemAtPosition(0, c)->sizeHint().width()
                                                                : 0) +
                      grid->horizontalSpacing();
    const TextWidths widths = textWidths(availableArea(*this).width(), besideText);
    lblText->setText(
        messageLines::layOut(request.text, width, widths.comfortable, widths.widest).join(QLatin1Char('\n')));
    // The title is not cut off where the text is short.
    const QFontMetrics titleMetrics(QApplication::font("QMdiSubWindowTitleBar"));
    lblText->setMinimumWidth(
        std::clamp(titleMetrics.horizontalAdvance(request.title) + 50 - besideText, 0, widths.comfortable));
}

void MessageWindow::reject()
{
    m_answer = dismissAnswer(m_style);
    QDialog::reject();
}

void MessageWindow::keyPressEvent(QKeyEvent *event)
{
    // A letter alone presses the button it underlines, as Alt with it does.
    if (!(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
        const int key = event->key();
        for (QPushButton *button : cmdButtons) {
            const QKeySequence mnemonic = button->shortcut();
            if (!mnemonic.isEmpty() && mnemonic[0].key() == key) {
                button->click();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

}  // namespace platform
