#include "shell/frmInputDate.h"

#include "platform/Clock.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/TypingRules.h"
#include "shell/mdlControlform.h"
#include "shell/mdlIMEMode.h"
#include "shell/mdlIMEModeWidget.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace InputDateDigits;

namespace {

// The era list, newest first: text and era letter.
struct EraItem {
    const char16_t *text;
    char16_t letter;
};
constexpr EraItem EraItems[] = {
    {u"令和(R)", u'R'}, {u"平成(H)", u'H'}, {u"昭和(S)", u'S'}, {u"大正(T)", u'T'}, {u"明治(M)", u'M'},
};

const basInputDate::Era *eraOfLetter(QChar letter)
{
    return basInputDate::FindEra(QString(letter.toUpper()));
}

}  // namespace

frmInputDate::frmInputDate(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInputDate"));
    setWindowTitle(QStringLiteral("日付の入力"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lstNengo = new QListWidget(this);
    lstNengo->setObjectName(QStringLiteral("lstNengo"));
    for (const EraItem &item : EraItems)
        lstNengo->addItem(QString::fromUtf16(item.text));
    lstNengo->setCurrentRow(0);
    lstNengo->setFixedWidth(lstNengo->sizeHintForColumn(0) + 2 * lstNengo->frameWidth() + 8);
    lstNengo->setFixedHeight(lstNengo->sizeHintForRow(0) * lstNengo->count() + 2 * lstNengo->frameWidth() + 4);
    lblNengo = new QLabel(this);
    lblNengo->setObjectName(QStringLiteral("lblNengo"));
    QFont eraFont = lblNengo->font();
    eraFont.setPointSizeF(eraFont.pointSizeF() * 1.4);
    lblNengo->setFont(eraFont);
    lblNengo->setAlignment(Qt::AlignCenter);
    lblNengo->hide();

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(1);
    grid->addWidget(lstNengo, 0, 0, 3, 1);
    grid->addWidget(lblNengo, 0, 0, 3, 1);
    const QString units[3] = {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日")};
    QFont digitFont = font();
    digitFont.setPointSizeF(digitFont.pointSizeF() * 1.4);
    for (int i = 0; i < BoxCount; ++i) {
        const int column = 1 + i + i / 2;  // a unit label after every pair
        cmdUp[i] = new QPushButton(QStringLiteral("▲"), this);
        cmdUp[i]->setObjectName(QStringLiteral("cmdUp%1").arg(i));
        cmdDown[i] = new QPushButton(QStringLiteral("▼"), this);
        cmdDown[i]->setObjectName(QStringLiteral("cmdDown%1").arg(i));
        txtDate[i] = new QLineEdit(this);
        txtDate[i]->setObjectName(QStringLiteral("txtDate%1").arg(i));
        txtDate[i]->setMaxLength(1);
        platform::setAcceptedCharacters(txtDate[i], [i](QChar c) { return Allowed(i, c); });
        txtDate[i]->setAlignment(Qt::AlignRight);
        txtDate[i]->setFont(digitFont);
        const int side = txtDate[i]->fontMetrics().horizontalAdvance(QLatin1Char('0')) + 14;
        txtDate[i]->setFixedWidth(side);
        for (QPushButton *spin : {cmdUp[i], cmdDown[i]}) {
            spin->setFocusPolicy(Qt::NoFocus);
            spin->setFixedSize(side, 16);
            QFont small = spin->font();
            small.setPointSizeF(small.pointSizeF() * 0.7);
            spin->setFont(small);
        }
        grid->addWidget(cmdUp[i], 0, column);
        grid->addWidget(txtDate[i], 1, column);
        grid->addWidget(cmdDown[i], 2, column);
        txtDate[i]->installEventFilter(this);
        const bool up = true;
        connect(cmdUp[i], &QPushButton::pressed, this, [this, i, up] { SpinPressed(i, up); });
        connect(cmdDown[i], &QPushButton::pressed, this, [this, i] { SpinPressed(i, false); });
        connect(cmdUp[i], &QPushButton::released, this, &frmInputDate::SpinReleased);
        connect(cmdDown[i], &QPushButton::released, this, &frmInputDate::SpinReleased);
        connect(cmdUp[i], &QPushButton::clicked, this, [this, i] { StepBox(i, true); });
        connect(cmdDown[i], &QPushButton::clicked, this, [this, i] { StepBox(i, false); });
        if (i % 2 == 1) {
            lblUnit[i / 2] = new QLabel(units[i / 2], this);
            lblUnit[i / 2]->setFont(digitFont);
            grid->addWidget(lblUnit[i / 2], 1, column + 1);
        }
    }

    cmdToday = new QPushButton(QStringLiteral("今日の日付(&T)"), this);
    cmdToday->setObjectName(QStringLiteral("cmdToday"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdToday, &QPushButton::clicked, this, &frmInputDate::Today);
    connect(cmdOK, &QPushButton::clicked, this, &frmInputDate::OK);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdToday);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(12);
    layout->addLayout(buttons);

    tmr = new QTimer(this);
    tmr->setObjectName(QStringLiteral("tmr"));
    tmr->setInterval(200);
    connect(tmr, &QTimer::timeout, this, &frmInputDate::SpinTick);

    // The year tens box widens to an era year's digits above the units (10 for 令和100年) and back.
    connect(txtDate[YearTens], &QLineEdit::textChanged, this, [this](const QString &text) {
        QLineEdit *box = txtDate[YearTens];
        const int digits = int(qMax<qsizetype>(1, text.size()));
        // Setting the length puts the text in again, which empties the box's undo.
        if (box->maxLength() != digits)
            box->setMaxLength(digits);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * digits + 14);
    });

    setTabOrder(lstNengo, txtDate[0]);
    for (int i = 0; i + 1 < BoxCount; ++i)
        setTabOrder(txtDate[i], txtDate[i + 1]);
    // After the day comes OK: a date typed in full is confirmed by the next Enter.
    setTabOrder(txtDate[BoxCount - 1], cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, cmdToday);

    // The dialog sees every key first.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    m_date = platform::clock::today();
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Display();
    mdlControlform::CenterForm(this);
}

void frmInputDate::SetDate(const QString &text)
{
    const std::optional<QDate> parsed = basInputDate::ParseDate(text);
    SetDate(parsed ? *parsed : platform::clock::today());
}

void frmInputDate::SetDate(const QDate &date)
{
    m_date = date.isValid() ? date : platform::clock::today();
    Display();
}

void frmInputDate::SetShowType(int type)
{
    m_showType = type;
    ApplyShowType();
    Display();
}

void frmInputDate::ApplyShowType()
{
    lstNengo->setVisible(m_showType == 0);
    lblNengo->setVisible(m_showType == 1);
    if (m_showType == 1) {
        const basInputDate::Era *era = basInputDate::EraOfDate(platform::clock::today());
        lblNengo->setText(era ? era->name : QString());
    }
    const bool year = m_showType != 2;
    for (int i : {int(YearTens), int(YearUnits)}) {
        txtDate[i]->setVisible(year);
        cmdUp[i]->setVisible(year);
        cmdDown[i]->setVisible(year);
    }
    lblUnit[0]->setVisible(year);
}

void frmInputDate::Display()
{
    if (m_showType == 0) {
        if (const basInputDate::Era *era = basInputDate::EraOfDate(m_date)) {
            for (int row = 0; row < lstNengo->count(); ++row)
                if (eraOfLetter(EraItems[row].letter) == era)
                    lstNengo->setCurrentRow(row);
        }
    }
    setDigits(FromDate(m_date));
}

Digits frmInputDate::digits() const
{
    Digits d;
    for (int i = 0; i < BoxCount; ++i) {
        const QString t = txtDate[i]->text();
        int n = t.isEmpty() ? -1 : 0;
        for (const QChar c : t) {
            if (!c.isDigit()) {
                n = -1;
                break;
            }
            n = n * 10 + c.digitValue();
        }
        d[size_t(i)] = n;
    }
    return d;
}

void frmInputDate::setDigits(const Digits &d)
{
    for (int i = 0; i < BoxCount; ++i) {
        const QString text = d[size_t(i)] < 0 ? QString() : QString::number(d[size_t(i)]);
        // A long era year's tens takes the room it needs (the box narrows again with its text); a
        // typed digit still replaces it whole.
        if (i == YearTens)
            txtDate[i]->setMaxLength(int(qMax<qsizetype>(1, text.size())));
        txtDate[i]->setText(text);
    }
}

void frmInputDate::StepBox(int box, bool up)
{
    Digits d = digits();
    Step(d, box, up);
    setDigits(d);
}

const basInputDate::Era *frmInputDate::listEra() const
{
    const int row = lstNengo->currentRow();
    return row >= 0 && row < lstNengo->count() ? eraOfLetter(EraItems[row].letter) : nullptr;
}

void frmInputDate::SelectEraByLetter(QChar letter)
{
    const QChar upper = letter.toUpper();
    for (int row = 0; row < lstNengo->count(); ++row) {
        if (EraItems[row].letter == upper.unicode()) {
            lstNengo->setCurrentRow(row);
            txtDate[YearTens]->setFocus();
            return;
        }
    }
}

void frmInputDate::Today()
{
    m_date = platform::clock::today();
    Display();
    cmdOK->setFocus();
}

void frmInputDate::OK()
{
    const basInputDate::Era *era = nullptr;
    switch (m_showType) {
    case 0: era = listEra(); break;
    case 1: era = basInputDate::EraOfDate(platform::clock::today()); break;
    default: break;
    }
    if (m_showType != 2 && !era)
        return;
    const Confirmed confirmed = Confirm(digits(), era, platform::clock::today().year());
    // Boxes that make no calendar date at all (a year before 1) keep the dialog open.
    if (!confirmed.date.isValid())
        return;
    m_confirmed = confirmed;
    m_date = confirmed.date;
    m_editClnd = era ? era->name : QString();
    m_edit = true;
    accept();
}

void frmInputDate::SpinPressed(int box, bool up)
{
    QPushButton *button = up ? cmdUp[box] : cmdDown[box];
    QPalette pal = button->palette();
    pal.setColor(QPalette::ButtonText, Qt::blue);
    button->setPalette(pal);
    m_spinBox = box;
    m_spinUp = up;
    tmr->start();
}

void frmInputDate::SpinTick()
{
    if (m_spinBox < 0) {
        tmr->stop();
        return;
    }
    StepBox(m_spinBox, m_spinUp);
}

void frmInputDate::SpinReleased()
{
    tmr->stop();
    const int box = m_spinBox;
    m_spinBox = -1;
    for (int i = 0; i < BoxCount; ++i)
        for (QPushButton *b : {cmdUp[i], cmdDown[i]})
            b->setPalette(QPalette());
    if (box >= 0)
        txtDate[box]->setFocus();
}

int frmInputDate::boxOf(QObject *o) const
{
    for (int i = 0; i < BoxCount; ++i)
        if (txtDate[i] == o)
            return i;
    return -1;
}

QWidget *frmInputDate::focusChainItem(QWidget *from, bool forward) const
{
    QWidget *w = from;
    for (int guard = 0; guard < 100; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return nullptr;
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            return w;
    }
    return nullptr;
}

void frmInputDate::FocusNext(QWidget *from, bool forward)
{
    if (QWidget *next = focusChainItem(from, forward))
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool frmInputDate::eventFilter(QObject *watched, QEvent *event)
{
    const int box = boxOf(watched);
    if (event->type() == QEvent::FocusIn && box >= 0) {
        mdlIMEMode::SetIMEMode(txtDate[box], mdlIMEMode::ImeDisable);
        QTimer::singleShot(0, txtDate[box], &QLineEdit::selectAll);
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);

    auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers mods =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QString text = key->text();

    // Era letters, wherever they are typed.
    if (m_showType == 0 && text.size() == 1 && QStringLiteral("hstmrHSTMR").contains(text[0]) &&
        !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        SelectEraByLetter(text[0]);
        return true;
    }

    auto *widget = qobject_cast<QWidget *>(watched);
    const bool inBox = box >= 0;
    if ((inBox || watched == lstNengo) && mods == Qt::NoModifier) {
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (inBox && !txtDate[box]->text().isEmpty()) {
                StepBox(box, key->key() == Qt::Key_Up);
                txtDate[box]->setFocus();
                return true;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Right:
            FocusNext(widget, true);
            return true;
        case Qt::Key_Left:
            FocusNext(widget, false);
            return true;
        default:
            break;
        }
    }
    if (inBox && text.size() == 1 && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        const QChar c = text[0];
        if (c == u'\b' || c < u' ')
            return false;
        if (Allowed(box, c)) {
            // Typed over the box's digit as an edit of the box, which its undo can take back.
            txtDate[box]->selectAll();
            txtDate[box]->insert(QString(c));
            FocusNext(txtDate[box], true);
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmInputDate::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Display();
}

namespace basInputDate {

bool ShowInputDate(QDate &date, int showType, QWidget *parent)
{
    frmInputDate dialog(parent);
    dialog.SetDate(date);
    dialog.SetShowType(showType);
    platform::execModal(dialog);
    if (!dialog.Edit())
        return false;
    date = dialog.GetDate();
    return true;
}

bool ShowInputDate(QString &date, int showType, QWidget *parent)
{
    QDate value = ParseDate(date).value_or(QDate());
    if (!ShowInputDate(value, showType, parent))
        return false;
    date = FormatEraDate(value);
    return true;
}

QString InputDateText(const QString &text, int showType, QWidget *parent)
{
    QString value = text;
    ShowInputDate(value, showType, parent);
    if (const std::optional<QDate> date = ParseDate(value))
        return FormatEraDate(*date);
    return value;
}

}  // namespace basInputDate
