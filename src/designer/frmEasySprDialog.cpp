/*
 * Builds the dialog for making a simple table: row and column counts, an optional cell reference
 * to take data from, and an optional row height and column width in cm. Each text box gets typing
 * rules whose check puts a usable value back in place of a bad one. Toggling either check box goes
 * through showOption, which writes the choice to the designer globals, enables the matching boxes
 * and hides their text while off. OK hands the raw texts to Ok; a refusal is shown and keeps the
 * dialog open, an acceptance stores the result and closes it.
 */
#include "designer/frmEasySprDialog.h"

#include "designer/DesignValues.h"
#include "designer/DesignerUi.h"
#include "platform/Prompts.h"
#include "platform/widgets/ToolWindow.h"
#include "platform/widgets/TypingRules.h"
#include "shell/mdlControlform.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace frmEasySpr {

namespace {

// A disabled box shows nothing: its text takes the colour of its ground.
void hideText(QLineEdit *box, bool hidden)
{
    // The colours come from the parent's palette, not the box's own, so showing the text again
    // restores the parent's base and text colours. Hiding paints both in the parent's button
    // colour.
    QPalette pal = box->palette();
    const QPalette normal = box->parentWidget()->palette();
    const QColor face = normal.color(QPalette::Button);
    pal.setColor(QPalette::Base, hidden ? face : normal.color(QPalette::Base));
    pal.setColor(QPalette::Text, hidden ? face : normal.color(QPalette::Text));
    box->setPalette(pal);
}

}  // namespace

Dialog::Dialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEasySpr"));
    setWindowTitle(QStringLiteral("表簡易作成ダイアログ"));
    auto *layout = new QVBoxLayout(this);

    auto *counts = new QGroupBox(QStringLiteral("作成する表の行数と列数を入力してください"), this);
    auto *countRow = new QHBoxLayout(counts);
    const char *countCaptions[] = {"行(&R):", "列(&C):"};
    // Index 0 is the row count and index 1 the column count; cmdOK_Click reads them in that order.
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(QString::fromUtf8(countCaptions[i]), counts);
        m_counts[i] = new QLineEdit(QStringLiteral("1"), counts);
        m_counts[i]->setObjectName(QStringLiteral("txt%1").arg(i));
        // Two characters allow counts up to 99.
        m_counts[i]->setMaxLength(2);
        m_counts[i]->setAlignment(Qt::AlignRight);
        m_counts[i]->setFixedWidth(40);
        label->setBuddy(m_counts[i]);
        countRow->addWidget(label);
        countRow->addWidget(m_counts[i]);
        QLineEdit *box = m_counts[i];
        // Digits and a point may be typed. The check puts back "1" for text that does not parse or
        // is below 1, so "0" or "." become "1". A fractional value such as "1.5" is kept as typed.
        // The check always returns true.
        designerUi::setBoxRules(box, {QStringLiteral("0123456789."), true, [] {}, [box] {
                                          bool ok = false;
                                          const double v = box->text().trimmed().toDouble(&ok);
                                          if (!ok || v < 1)
                                              box->setText(QStringLiteral("1"));
                                          return true;
                                      }});
    }
    countRow->addStretch(1);
    layout->addWidget(counts);

    m_options[0] = new QCheckBox(QStringLiteral("都道府県特殊入力データを参照する(&S)"), this);
    m_options[0]->setObjectName(QStringLiteral("chk0"));
    layout->addWidget(m_options[0]);
    auto *refRow = new QHBoxLayout;
    m_referenceLabel = new QLabel(QStringLiteral("左上のデータ参照元(&L):"), this);
    m_reference = new QLineEdit(QStringLiteral("A1"), this);
    m_reference->setObjectName(QStringLiteral("txtSansho"));
    m_reference->setMaxLength(10);
    m_reference->setFixedWidth(90);
    m_referenceLabel->setBuddy(m_reference);
    designerUi::setBoxRules(m_reference, {QString(), true, [] {}, nullptr});
    // A cell's reference: typing is not filtered, a paste is one reference of letters and digits or
    // nothing.
    platform::setAcceptedCharacters(m_reference, [](QChar c) {
        // Only ASCII letters and digits pass, so "A1P20" is accepted and "A1:B2" or full-width
        // characters are not.
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    });
    m_referenceHint = new QLabel(QStringLiteral("（記入例:'A1'又は'A1P20'）"), this);
    refRow->addSpacing(20);
    refRow->addWidget(m_referenceLabel);
    refRow->addWidget(m_reference);
    refRow->addWidget(m_referenceHint);
    refRow->addStretch(1);
    layout->addLayout(refRow);

    m_options[1] = new QCheckBox(QStringLiteral("行高さと列幅を設定する(&T)"), this);
    m_options[1]->setObjectName(QStringLiteral("chk1"));
    layout->addWidget(m_options[1]);
    auto *sizeRow = new QHBoxLayout;
    m_sizeLabels[0] = new QLabel(QStringLiteral("行高さ(&H):"), this);
    m_rowHeight = new QLineEdit(QStringLiteral("0.00"), this);
    m_rowHeight->setObjectName(QStringLiteral("txtRow"));
    m_sizeLabels[1] = new QLabel(QStringLiteral("cm"), this);
    m_sizeLabels[2] = new QLabel(QStringLiteral("列幅(&W):"), this);
    m_colWidth = new QLineEdit(QStringLiteral("0.00"), this);
    m_colWidth->setObjectName(QStringLiteral("txtCol"));
    m_sizeLabels[3] = new QLabel(QStringLiteral("cm"), this);
    m_sizeLabels[0]->setBuddy(m_rowHeight);
    m_sizeLabels[2]->setBuddy(m_colWidth);
    for (QLineEdit *box : {m_rowHeight, m_colWidth}) {
        box->setMaxLength(5);
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(56);
    }
    // A bad or negative value becomes 0, and every value is rewritten with two decimals: "1.5"
    // becomes "1.50" and "." becomes "0.00".
    designerUi::setBoxRules(m_rowHeight, {QStringLiteral("0123456789."), true, [] {}, [this] {
                                              bool ok = false;
                                              double v = m_rowHeight->text().trimmed().toDouble(&ok);
                                              if (!ok || v < 0)
                                                  v = 0;
                                              m_rowHeight->setText(QString::number(v, 'f', 2));
                                              return true;
                                          }});
    // Unlike the row height, a valid width keeps the text as typed ("1.5" stays "1.5"); only a bad
    // or negative value is replaced with "0.00".
    designerUi::setBoxRules(m_colWidth, {QStringLiteral("0123456789."), true, [] {}, [this] {
                                             bool ok = false;
                                             const double v = m_colWidth->text().trimmed().toDouble(&ok);
                                             if (!ok || v < 0)
                                                 m_colWidth->setText(QStringLiteral("0.00"));
                                             return true;
                                         }});
    sizeRow->addSpacing(20);
    sizeRow->addWidget(m_sizeLabels[0]);
    sizeRow->addWidget(m_rowHeight);
    sizeRow->addWidget(m_sizeLabels[1]);
    sizeRow->addSpacing(12);
    sizeRow->addWidget(m_sizeLabels[2]);
    sizeRow->addWidget(m_colWidth);
    sizeRow->addWidget(m_sizeLabels[3]);
    sizeRow->addStretch(1);
    layout->addLayout(sizeRow);

    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // With auto-default off, a focused button does not become the dialog's default button.
    ok->setAutoDefault(false);
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);
    platform::pressWithReturn(ok);
    platform::pressWithReturn(cancel);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &Dialog::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The index is captured so each check box drives its own option in showOption.
    for (int i = 0; i < 2; ++i)
        connect(m_options[i], &QCheckBox::toggled, this, [this, i](bool on) { showOption(i, on); });

    // Both options start cleared, their boxes disabled and their texts unseen.
    gDesigner().gEasyTableUseData = false;
    gDesigner().gEasyTableFixSize = false;
    // Both boxes start unchecked, so no toggled signal fires for them; the disabled and hidden
    // state has to be applied here directly.
    showOption(0, false);
    showOption(1, false);
    // Centring comes last, once every widget is in the layout.
    mdlControlform::CenterForm(this);
}

// Index 0 is the data-reference option and any other index is the size option. The designer global
// is written on every call, so it always matches the check box.
void Dialog::showOption(int index, bool on)
{
    if (index == 0) {
        gDesigner().gEasyTableUseData = on;
        m_reference->setEnabled(on);
        m_referenceLabel->setEnabled(on);
        hideText(m_reference, !on);
        return;
    }
    gDesigner().gEasyTableFixSize = on;
    for (QLineEdit *box : {m_rowHeight, m_colWidth}) {
        box->setEnabled(on);
        // Focus policy follows the option along with the enabled state.
        box->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
        hideText(box, !on);
    }
    // All four size labels are covered, including both "cm" units.
    for (QLabel *label : m_sizeLabels)
        label->setEnabled(on);
}

// The texts are passed to Ok raw, so the parsing and the range checks live there, not in the box
// rules. A refusal shows an exclamation box and returns without closing.
void Dialog::cmdOK_Click()
{
    Input input;
    input.rows = m_counts[0]->text();
    input.cols = m_counts[1]->text();
    input.useData = m_options[0]->isChecked();
    input.reference = m_reference->text();
    input.fixSize = m_options[1]->isChecked();
    input.rowHeight = m_rowHeight->text();
    input.colWidth = m_colWidth->text();
    const OkOutcome outcome = Ok(input);
    if (!outcome.accepted) {
        platform::MsgBox(outcome.refusal.text, platform::vbExclamation,
                         outcome.refusal.title.isEmpty() ? QString() : outcome.refusal.title);
        return;
    }
    // The result is stored before accept(), so the caller can read it once exec() returns.
    m_result = outcome.result;
    accept();
}

}  // namespace frmEasySpr
