#include "sheets/frmSpreadOption.h"

#include "data/RecordSet.h"
#include "designer/DesignValues.h"
#include "platform/Prompts.h"
#include "platform/widgets/TypingRules.h"
#include "sheets/basSpread.h"
#include "shell/Hourglass.h"
#include "shell/MdlErrTrap.h"
#include "shell/MdlMainFocus.h"
#include "shell/MdlMainHelpers.h"
#include "shell/MdlMainStartup.h"
#include "shell/mdlControlform.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

int limitOf(int index) { return index == 0 ? basSpread::MaxRows : basSpread::MaxCols; }

// What the row and column boxes take, typed or pasted.
bool isSizeCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.';
}

}  // namespace

frmSpreadOption::frmSpreadOption(QWidget *parent) : QDialog(parent)
{
    gDialogResult = -1;
    Hourglass wait;
    setObjectName(QStringLiteral("frmSpreadOption"));
    setWindowTitle(QStringLiteral("都道府県特殊入力の書式設定"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    tabOpt = new QTabWidget(this);
    tabOpt->setObjectName(QStringLiteral("tabOpt"));
    fraTabPage0 = new QWidget(tabOpt);
    fraTabPage0->setObjectName(QStringLiteral("fraTabPage0"));
    tabOpt->addTab(fraTabPage0, QStringLiteral("表の書式"));

    fraSize = new QGroupBox(QStringLiteral("列数の設定"), fraTabPage0);
    lblRows = new QLabel(QStringLiteral("行数(&R)："), fraSize);
    lblCols = new QLabel(QStringLiteral("列数(&C)："), fraSize);
    for (int i = 0; i < 2; ++i) {
        txtRowCol[i] = new QLineEdit(fraSize);
        txtRowCol[i]->setObjectName(QStringLiteral("txtRowCol%1").arg(i));
        txtRowCol[i]->setMaxLength(i == 0 ? 5 : 3);
        platform::setAcceptedCharacters(txtRowCol[i], isSizeCharacter);
        txtRowCol[i]->setToolTip(QStringLiteral("1～") + QString::number(limitOf(i)));
        txtRowCol[i]->setFixedWidth(80);
        txtRowCol[i]->setAlignment(Qt::AlignRight);
        connect(txtRowCol[i], &QLineEdit::textChanged, this, [this] { cmdApply->setEnabled(true); });
    }
    lblRows->setBuddy(txtRowCol[0]);
    lblCols->setBuddy(txtRowCol[1]);
    auto *sizeGrid = new QGridLayout(fraSize);
    sizeGrid->addWidget(lblRows, 0, 0);
    sizeGrid->addWidget(txtRowCol[0], 0, 1);
    sizeGrid->addWidget(lblCols, 1, 0);
    sizeGrid->addWidget(txtRowCol[1], 1, 1);
    sizeGrid->setColumnStretch(2, 1);

    lblEnter = new QLabel(QStringLiteral("Enterを押した場合の移動方向(&M):"), fraTabPage0);
    optEnter[0] = new QRadioButton(QStringLiteral("右"), fraTabPage0);
    optEnter[0]->setObjectName(QStringLiteral("optEnter0"));
    optEnter[1] = new QRadioButton(QStringLiteral("下"), fraTabPage0);
    optEnter[1]->setObjectName(QStringLiteral("optEnter1"));
    lblEnter->setBuddy(optEnter[0]);
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        group->addButton(optEnter[i], i);
        connect(optEnter[i], &QRadioButton::clicked, this, [this] { cmdApply->setEnabled(true); });
    }
    auto *enterRow = new QHBoxLayout;
    enterRow->addWidget(lblEnter);
    enterRow->addWidget(optEnter[0]);
    enterRow->addWidget(optEnter[1]);
    enterRow->addStretch();
    auto *page = new QVBoxLayout(fraTabPage0);
    page->addWidget(fraSize);
    page->addLayout(enterRow);
    page->addStretch();

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdApply = new QPushButton(QStringLiteral("適用(&A)"), this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    connect(cmdOK, &QPushButton::clicked, this, &frmSpreadOption::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdApply, &QPushButton::clicked, this, &frmSpreadOption::cmdApply_Click);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdApply);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabOpt);
    layout->addLayout(buttons);

    setTabOrder(txtRowCol[0], txtRowCol[1]);
    setTabOrder(txtRowCol[1], optEnter[0]);
    setTabOrder(optEnter[0], optEnter[1]);
    setTabOrder(optEnter[1], cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, cmdApply);
    setTabOrder(cmdApply, tabOpt);

    // Any key anywhere in the dialog offers Apply again.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);

    ShowValues();
    cmdApply->setEnabled(false);
    resize(360, 240);
    mdlControlform::CenterForm(this);
    txtRowCol[0]->setFocus();
}

void frmSpreadOption::ShowValues()
{
    txtRowCol[0]->setText(QString::number(gSpreadSize.Rows));
    txtRowCol[1]->setText(QString::number(gSpreadSize.Cols));
    if (gSpreadSize.EnterMove == 0 || gSpreadSize.EnterMove == 1)
        optEnter[gSpreadSize.EnterMove]->setChecked(true);
}

void frmSpreadOption::NormalizeSizeBox(int index)
{
    double v = designValues::Val(txtRowCol[index]->text());
    if (v <= 0)
        v = 1;
    else if (v > limitOf(index))
        v = limitOf(index);
    txtRowCol[index]->setText(QString::number(v, 'g', 15));
}

bool frmSpreadOption::ApplyValues()
{
    const std::optional<double> rowsText = MdlMain::TextToNumber(txtRowCol[0]->text());
    const std::optional<double> colsText = MdlMain::TextToNumber(txtRowCol[1]->text());
    if (!rowsText || !colsText) {
        MdlErrTrap::ShowError(MdlErrTrap::MakeError(MdlErrTrap::errTypeMismatch, windowTitle()));
        return false;
    }
    // Whatever reaches here, normalised or not, gives whole numbers within the sheet's limits.
    const int rows = basSpread::HoldSize(*rowsText, basSpread::MaxRows);
    const int cols = basSpread::HoldSize(*colsText, basSpread::MaxCols);
    if ((rows < gSpreadSize.Rows || cols < gSpreadSize.Cols) && (gSpreadHasFile || gSpreadChanged)) {
        const int answer = platform::MsgBox(
            QStringLiteral("表の行数または列数が小さな値に変更されました。一部のデータが失われる可能性があります。") +
                QStringLiteral("\n") + QStringLiteral("このまま続けますか？"),
            platform::vbYesNo + platform::vbExclamation);
        if (answer != platform::vbYes)
            return false;
    }
    basSpread::ReshapeSheet(rows, cols);
    gSpreadSize.EnterMove = optEnter[0]->isChecked() ? 0 : 1;
    basSpread::SaveSpreadSettings(rows, cols, gSpreadSize.EnterMove);
    txtRowCol[0]->setText(QString::number(rows));
    txtRowCol[1]->setText(QString::number(cols));
    return true;
}

void frmSpreadOption::cmdApply_Click()
{
    Hourglass wait;
    if (ApplyValues()) {
        cmdApply->setEnabled(false);
        gDialogResult = 1;
        gSpreadChanged = true;
    }
}

void frmSpreadOption::cmdOK_Click()
{
    Hourglass wait;
    if (ApplyValues()) {
        gDialogResult = 2;
        gSpreadChanged = true;
        accept();
    }
}

bool frmSpreadOption::eventFilter(QObject *watched, QEvent *event)
{
    const int index = watched == txtRowCol[0] ? 0 : watched == txtRowCol[1] ? 1 : -1;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        cmdApply->setEnabled(true);
        if (index < 0)
            break;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            NormalizeSizeBox(index);
            return true;
        }
        const QString text = key->text();
        if (platform::typesCharacter(text) && !(key->modifiers() & Qt::ControlModifier) &&
            !std::all_of(text.begin(), text.end(), isSizeCharacter))
            return true;
        break;
    }
    case QEvent::FocusIn:
        if (index >= 0)
            QTimer::singleShot(0, txtRowCol[index], &QLineEdit::selectAll);
        break;
    case QEvent::FocusOut:
        // A menu opened over the box (its paste) does not leave it.
        if (index >= 0 && !MdlMain::LentToMenu(static_cast<QFocusEvent *>(event)->reason()))
            NormalizeSizeBox(index);
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
