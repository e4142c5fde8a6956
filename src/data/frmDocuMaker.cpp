#include "data/frmDocuMaker.h"

#include "data/basRegDocuMaker.h"
#include "entry/common/PhoneNumberBoxes.h"
#include "entry/common/PostalCodeBoxes.h"
#include "platform/widgets/Beep.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/TypingRules.h"
#include "shell/MdlMainStartup.h"
#include "shell/mdlControlform.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <variant>

namespace {

bool withoutModifiers(const QKeyEvent *e)
{
    return (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
}

// What a number box takes: a digit of half width.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

QString &frmDocuMaker::BoxField(DocuMakerData &d, int box)
{
    switch (box) {
    case 0: return d.YubinTNo;
    case 1: return d.YubinDNo;
    case 2: return d.Address;
    case 3: return d.KaisyaName;
    case 4: return d.SyokuName;
    case 5: return d.Namae;
    case 6: return d.Other[2];  // 行政書士登録番号
    case 7: return d.TelFNo;
    case 8: return d.TelMNo;
    case 9: return d.TelLNo;
    case 10: return d.FaxFNo;
    case 11: return d.FaxMNo;
    case 12: return d.FaxLNo;
    case 13: return d.Mail;
    case 14: return d.Other[0];  // URL
    default: return d.Other[1];  // その他
    }
}

int frmDocuMaker::BoxLength(int box)
{
    static constexpr std::array<int, BoxCount> lengths = {3, 4, 36, 36, 14, 14, 36, 6, 6, 6, 6, 6, 6, 36, 36, 36};
    return box >= 0 && box < BoxCount ? lengths[box] : 0;
}

bool frmDocuMaker::IsNumberBox(int box)
{
    return box == 0 || box == 1 || (box >= 7 && box <= 12);
}

frmDocuMaker::frmDocuMaker(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDocuMaker"));
    setWindowTitle(QStringLiteral("代理・代行申請者情報"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    const QFontMetrics fm = fontMetrics();
    for (int i = 0; i < BoxCount; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtDocu%1").arg(i));
        // The postal code's first box takes a whole code and hands the rest on (below).
        if (i != 0)
            box->setMaxLength(BoxLength(i));
        // The registration number is short in practice, though the box takes as much as the others.
        const int shown = i == 6 ? 14 : std::min(BoxLength(i), 24);
        const int width = IsNumberBox(i) ? fm.horizontalAdvance(QLatin1Char('0')) * (BoxLength(i) + 3)
                                         : fm.horizontalAdvance(QChar(u'あ')) * shown;
        box->setFixedWidth(width);
        box->installEventFilter(this);
        txtDocu[i] = box;
    }
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOK, &QPushButton::clicked, this, &frmDocuMaker::OK);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *grid = new QGridLayout;
    int row = 0;
    // A caption, then the boxes of one line with the texts between them.
    auto line = [&](const QString &caption, std::initializer_list<std::variant<int, const char16_t *>> parts) {
        auto *label = new QLabel(caption, this);
        auto *content = new QHBoxLayout;
        bool buddy = false;
        for (const auto &part : parts) {
            if (const int *box = std::get_if<int>(&part)) {
                content->addWidget(txtDocu[*box]);
                if (!buddy)
                    label->setBuddy(txtDocu[*box]);
                buddy = true;
            } else {
                auto *text = new QLabel(QString::fromUtf16(std::get<const char16_t *>(part)), this);
                text->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
                content->addWidget(text);
            }
        }
        content->addStretch();
        grid->addWidget(label, row, 0);
        grid->addLayout(content, row, 1);
        ++row;
    };
    line(QStringLiteral("郵便番号(&P)"), {0, u"－", 1});
    line(QStringLiteral("住所(&A)"), {2});
    line(QStringLiteral("事務所名(&O)"), {3});
    line(QStringLiteral("所属(&B)"), {4});
    line(QStringLiteral("氏名(&N)"), {5});
    line(QStringLiteral("行政書士登録番号(&G)"), {u"第", 6, u"号"});
    line(QStringLiteral("電話番号(&T)"), {7, u"－", 8, u"－", 9});
    line(QStringLiteral("FAX番号(&F)"), {10, u"－", 11, u"－", 12});
    line(QStringLiteral("E - &Mail"), {13});
    line(QStringLiteral("&URL"), {14});
    line(QStringLiteral("その他(&X)"), {15});

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    // The number boxes hold digits: any other character is refused as it is typed, with a beep (never
    // later, when the box is left); what is pasted or committed is a number whole or nothing, and a
    // wide digit is read as the narrow one. A stored value that is no number is shown and kept.
    for (int i = 0; i < BoxCount; ++i)
        if (IsNumberBox(i))
            platform::setAcceptedCharacters(txtDocu[i], isDigit);
    PostalCodeBoxes::Join(txtDocu[0], txtDocu[1]);
    PhoneNumberBoxes::Join(txtDocu[7], txtDocu[8], txtDocu[9]);
    PhoneNumberBoxes::Join(txtDocu[10], txtDocu[11], txtDocu[12]);
    for (int i = 0; i + 1 < BoxCount; ++i)
        setTabOrder(txtDocu[i], txtDocu[i + 1]);
    setTabOrder(txtDocu[BoxCount - 1], cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    basRegDocuMaker::LoadDocuMaker();
    for (int i = 0; i < BoxCount; ++i) {
        // The limits are for typing: a longer stored value is shown and stored again whole.
        const QString value = BoxField(gDocuMakerData, i);
        if (i != 0 && value.size() > BoxLength(i))
            txtDocu[i]->setMaxLength(int(value.size()));
        txtDocu[i]->setText(value);
    }
    setFixedSize(sizeHint());
    mdlControlform::CenterForm(this);
}

void frmDocuMaker::OK()
{
    for (int i = 0; i < BoxCount; ++i)
        BoxField(gDocuMakerData, i) = txtDocu[i]->text();
    basRegDocuMaker::SaveDocuMaker();
    accept();
}

bool frmDocuMaker::eventFilter(QObject *watched, QEvent *event)
{
    const auto found = std::find(txtDocu.begin(), txtDocu.end(), watched);
    if (found == txtDocu.end())
        return QDialog::eventFilter(watched, event);
    const int i = int(found - txtDocu.begin());
    QLineEdit *box = *found;

    switch (event->type()) {
    case QEvent::FocusIn:
        box->selectAll();
        m_committed[i] = false;
        break;
    case QEvent::InputMethod: {
        const auto *ime = static_cast<QInputMethodEvent *>(event);
        if (!ime->preeditString().isEmpty()) {
            m_composing[i] = true;
        } else if (m_composing[i]) {
            m_composing[i] = false;
            m_committed[i] = true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (m_composing[i] || !withoutModifiers(key))
            break;
        if (isEnter(key->key()) || key->key() == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (key->key() == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
        const QString typed = key->text();
        if (IsNumberBox(i) && platform::typesCharacter(typed) &&
            !std::all_of(typed.begin(), typed.end(), isDigit)) {
            platform::beep();
            return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        // Enter that ends a conversion is part of the typing, not a finished entry.
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool endsConversion = isEnter(key->key()) && (m_composing[i] || m_committed[i]);
        if (!endsConversion)
            gEditPending = false;
        m_committed[i] = false;
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void ShowDocuMakerDialog(QWidget *owner)
{
    frmDocuMaker dialog(owner);
    platform::execModal(dialog);
}
