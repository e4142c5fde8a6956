#include "shell/frmOption.h"

#include "layout/CDesignSheets.h"
#include "layout/mdlDesignFileIOBasic.h"
#include "platform/FileDialogs.h"
#include "platform/Prompts.h"
#include "platform/widgets/LineBreakLabel.h"
#include "platform/widgets/TypingRules.h"
#include "shell/Hourglass.h"
#include "shell/MdlErrTrap.h"
#include "shell/MdlMainFocus.h"
#include "shell/MdlMainHelpers.h"
#include "shell/MdlMainStartup.h"
#include "shell/MdlRegistory.h"
#include "shell/VKSHBF.h"
#include "shell/basFileExist.h"
#include "shell/basHtmlHelp.h"
#include "shell/mdlControlform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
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
#include <cmath>

using namespace OptionSettings;

namespace {

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The characters of a sheet's margin, which may be negative, and of a move step.
bool isMarginCharacter(QChar c)
{
    return isAsciiDigit(c) || c == u'-' || c == u'.';
}

bool isMoveStepCharacter(QChar c)
{
    return isAsciiDigit(c) || c == u'.';
}

// accepts: the characters of the box's number, which a paste brings whole or not at all (the keys a
// box refuses are its own rule, in eventFilter).
QLineEdit *numberBox(QWidget *parent, const QString &name, bool (*accepts)(QChar) = nullptr)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(72);
    if (accepts)
        platform::setAcceptedCharacters(box, accepts);
    return box;
}

// A folder as the labels show it: with a separator at its end.
QString folderText(const QString &folder)
{
    return basFileExist::AddBackslash(folder);
}

bool isFolder(const QString &path)
{
    return !path.trimmed().isEmpty() && QFileInfo(basFileExist::LocalPath(path)).isDir();
}

// Two spellings of one folder: full form, letter case ignored.
bool sameFolder(const QString &a, const QString &b)
{
    auto full = [](const QString &path) {
        QFileInfo info(basFileExist::LocalPath(path));
        QString text = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
        return text.toUpper();
    };
    return full(a) == full(b);
}

const QString LayoutFilter = QStringLiteral("Talvor入札印刷書式(*.stn);;全てのファイル(*.*)");

}  // namespace

frmOption::frmOption(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(QStringLiteral("オプション"));
    Hourglass wait;
    buildPages();
    mdlControlform::CenterForm(this);
    m_working = WorkingCopy::FromCurrent();
    FillOptionControls();
    ArrangeOptionPages();
}

void frmOption::buildPages()
{
    tabOpt = new QTabWidget(this);
    tabOpt->setObjectName(QStringLiteral("tabOpt"));
    const QString titles[6] = {QStringLiteral("全般"),   QStringLiteral("印刷種類"),     QStringLiteral("印刷位置"),
                               QStringLiteral("デザイン"), QStringLiteral("データの場所"), QStringLiteral("編集")};
    for (int i = 0; i < 6; ++i) {
        fraTabPage[i] = new QWidget;
        fraTabPage[i]->setObjectName(QStringLiteral("fraTabPage%1").arg(i));
        tabOpt->addTab(fraTabPage[i], titles[i]);
    }

    // 全般
    {
        QWidget *page = fraTabPage[0];
        chkEasySpr = checkBox(page, "chkEasySpr", QStringLiteral("表簡易作成時にメッセージを表示する(&M)"));
        chkDblClick = checkBox(page, "chkDblClick",
                               QStringLiteral("メニュー画面のデータ入力でダブルクリックしたときに入力画面を表示する(&D)"));
        chkStartUp = checkBox(page, "chkStartUp",
                              QStringLiteral("起動時に旧ファイルコピーとスタイルファイルの設定画面を表示する(&V)"));
        chkNashiMode = checkBox(page, "chkNashiMode",
                                QStringLiteral("空欄の部分で「なし」の記載が必要な部分に「なし」を印刷する(&N)"));
        chkSaveMsg = checkBox(page, "chkSaveMsg", QStringLiteral("ファイル保存完了メッセージを表示する(&F)"));
        // The longest caption wraps, as it always did in its box.
        chkShowSelEachPrintDlg = checkBox(
            page, "chkShowSelEachPrintDlg",
            QStringLiteral("「書類入力・印刷」メニューから印刷プレビューを表示する際に、書類の候補が１種類の時は、\n"
                           "書類の選択画面を表示せずに直接プレビューを表示する(&P)"));
        chkKihonSansyoCheck = checkBox(page, "chkKihonSansyoCheck",
                                       QStringLiteral("基本情報の内容と書類データの内容との整合をチェックする(&P)"));
        auto *v = new QVBoxLayout(page);
        for (QCheckBox *box : {chkEasySpr, chkDblClick, chkStartUp, chkNashiMode, chkSaveMsg, chkShowSelEachPrintDlg,
                               chkKihonSansyoCheck})
            v->addWidget(box);
        v->addStretch();
    }

    // 印刷種類
    {
        QWidget *page = fraTabPage[1];
        fraPrtType = new QGroupBox(QStringLiteral("印刷の種類"), page);
        const QString texts[4] = {QStringLiteral("全て(&E)"), QStringLiteral("データのみ(&D)"),
                                  QStringLiteral("データ以外(&I)"), QStringLiteral("ユーザー設定(&U)")};
        auto *types = new QVBoxLayout(fraPrtType);
        for (int i = 0; i < 4; ++i) {
            optPrtType[i] = new QRadioButton(texts[i], fraPrtType);
            optPrtType[i]->setObjectName(QStringLiteral("optPrtType%1").arg(i));
            types->addWidget(optPrtType[i]);
            connect(optPrtType[i], &QRadioButton::clicked, this, [this] { cmdApply->setEnabled(true); });
        }
        chkAutoZoom = checkBox(page, "chkAutoZoom", QStringLiteral("用紙に合わせて倍率を変更する(&Z)"));
        chkPrtBack = checkBox(page, "chkPrtBack", QStringLiteral("背景の画像も印刷する(&B)"));
        for (QCheckBox *box : {chkAutoZoom, chkPrtBack})
            connect(box, &QCheckBox::clicked, this, [this] { cmdApply->setEnabled(true); });
        auto *v = new QVBoxLayout(page);
        v->addWidget(fraPrtType);
        v->addWidget(chkAutoZoom);
        v->addWidget(chkPrtBack);
        v->addStretch();
    }

    // 印刷位置
    {
        QWidget *page = fraTabPage[2];
        lblSheetName = new QLabel(QStringLiteral("印刷シート(&S)："), page);
        cboSheetName = new QComboBox(page);
        cboSheetName->setObjectName(QStringLiteral("cboSheetName"));
        lblSheetName->setBuddy(cboSheetName);
        connect(cboSheetName, &QComboBox::activated, this, &frmOption::SelectSheet);

        fraMargin = new QGroupBox(QStringLiteral("印刷位置"), page);
        auto *margins = new QGridLayout(fraMargin);
        const QString marginTexts[2] = {QStringLiteral("縦(&V):"), QStringLiteral("横(&C):")};
        for (int i = 0; i < 2; ++i) {
            txtMargin[i] = numberBox(fraMargin, QStringLiteral("txtMargin%1").arg(i), isMarginCharacter);
            auto *label = new QLabel(marginTexts[i], fraMargin);
            label->setBuddy(txtMargin[i]);
            margins->addWidget(label, i, 0);
            margins->addWidget(txtMargin[i], i, 1);
            margins->addWidget(new QLabel(QStringLiteral("mm"), fraMargin), i, 2);
        }
        margins->setRowStretch(2, 1);

        picBack = new QFrame(page);
        picBack->setObjectName(QStringLiteral("picBack"));
        picBack->setFrameShape(QFrame::StyledPanel);
        picBack->setFrameShadow(QFrame::Sunken);
        picBack->setFixedSize(150, 150);
        picBack->setAutoFillBackground(true);
        QPalette grey = picBack->palette();
        grey.setColor(QPalette::Window, QColor(128, 128, 128));
        picBack->setPalette(grey);
        picSheet = new QFrame(picBack);
        picSheet->setObjectName(QStringLiteral("picSheet"));
        picSheet->setAutoFillBackground(true);
        QPalette white = picSheet->palette();
        white.setColor(QPalette::Window, Qt::white);
        picSheet->setPalette(white);
        picSheet->setFrameShape(QFrame::Box);
        shCenter = new QFrame(picSheet);
        shCenter->setObjectName(QStringLiteral("shCenter"));
        shCenter->setAutoFillBackground(true);
        shCenter->setPalette(grey);
        shCenter->resize(7, 7);
        shAfterMove = new QFrame(picSheet);
        shAfterMove->setObjectName(QStringLiteral("shAfterMove"));
        shAfterMove->setAutoFillBackground(true);
        QPalette blue = shAfterMove->palette();
        blue.setColor(QPalette::Window, Qt::blue);
        shAfterMove->setPalette(blue);
        shAfterMove->resize(7, 7);

        chkPrtMode = checkBox(page, "chkPrtMode", QStringLiteral("1ページに2ページ分印刷する(&P)"));
        connect(chkPrtMode, &QCheckBox::clicked, this, &frmOption::PrtModeClicked);
        fraPrtPosi = new QGroupBox(QStringLiteral("2ページ目の書出(ずらし)位置"), page);
        auto *posi = new QGridLayout(fraPrtPosi);
        const QString posiTexts[2] = {QStringLiteral("右(&R):"), QStringLiteral("下(&B):")};
        for (int i = 0; i < 2; ++i) {
            // Typed text is not filtered here; a paste is a number of these characters or nothing.
            txtPrtPosi[i] = numberBox(fraPrtPosi, QStringLiteral("txtPrtPosi%1").arg(i), isMarginCharacter);
            auto *label = new QLabel(posiTexts[i], fraPrtPosi);
            label->setBuddy(txtPrtPosi[i]);
            posi->addWidget(label, 0, i * 3);
            posi->addWidget(txtPrtPosi[i], 0, i * 3 + 1);
            posi->addWidget(new QLabel(QStringLiteral("mm"), fraPrtPosi), 0, i * 3 + 2);
        }

        auto *sheetRow = new QHBoxLayout;
        sheetRow->addWidget(lblSheetName);
        sheetRow->addWidget(cboSheetName, 1);
        auto *middle = new QHBoxLayout;
        middle->addWidget(fraMargin, 1);
        middle->addWidget(picBack);
        auto *v = new QVBoxLayout(page);
        v->addLayout(sheetRow);
        v->addLayout(middle);
        v->addWidget(chkPrtMode);
        v->addWidget(fraPrtPosi);
        v->addStretch();
    }

    // デザイン
    {
        QWidget *page = fraTabPage[3];
        fraCtrlMove = new QGroupBox(QStringLiteral("コントロール移動(&A)"), page);
        auto *grid = new QGridLayout(fraCtrlMove);
        const QString texts[3] = {QStringLiteral("矢印キーのみ(&V)："), QStringLiteral("矢印キー＋Shift(&S)："),
                                  QStringLiteral("矢印キー＋Ctrl(&C)：")};
        for (int i = 0; i < 3; ++i) {
            txtCtrlMove[i] = numberBox(fraCtrlMove, QStringLiteral("txtCtrlMove%1").arg(i), isMoveStepCharacter);
            auto *label = new QLabel(texts[i], fraCtrlMove);
            label->setBuddy(txtCtrlMove[i]);
            grid->addWidget(label, i, 0);
            grid->addWidget(txtCtrlMove[i], i, 1);
            grid->addWidget(new QLabel(QStringLiteral("mm"), fraCtrlMove), i, 2);
        }
        grid->setColumnStretch(3, 1);
        auto *v = new QVBoxLayout(page);
        v->addWidget(fraCtrlMove);
        v->addStretch();
    }

    // データの場所
    {
        QWidget *page = fraTabPage[4];
        auto *grid = new QGridLayout;
        const QString captions[3] = {QStringLiteral("よく使うデータファイルの保存場所(&D)："),
                                     QStringLiteral("よく使う書式ファイルの保存場所(&D)："),
                                     QStringLiteral("既定の書式ファイル(&S)：")};
        for (int i = 0; i < 3; ++i) {
            cmdChange[i] = new QPushButton(QStringLiteral("参照..."), page);
            cmdChange[i]->setObjectName(QStringLiteral("cmdChange%1").arg(i));
        }
        auto pathLabel = [page](const QString &name) {
            auto *label = new QLabel(page);
            label->setObjectName(name);
            label->setFrameShape(QFrame::StyledPanel);
            label->setFrameShadow(QFrame::Sunken);
            label->setMinimumWidth(320);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            return label;
        };
        lblDefault[0] = pathLabel(QStringLiteral("lblDefault0"));
        lblDefault[1] = pathLabel(QStringLiteral("lblDefault1"));
        lblDefaultStyle = pathLabel(QStringLiteral("lblDefaultStyle"));
        QLabel *shown[3] = {lblDefault[0], lblDefaultStyle, lblDefault[1]};
        const int captionOf[3] = {0, 2, 1};
        const int buttonOf[3] = {0, 2, 1};
        for (int row = 0; row < 3; ++row) {
            auto *caption = new QLabel(captions[captionOf[row]], page);
            caption->setBuddy(cmdChange[buttonOf[row]]);
            grid->addWidget(caption, row * 2, 0, 1, 2);
            grid->addWidget(shown[row], row * 2 + 1, 0);
            grid->addWidget(cmdChange[buttonOf[row]], row * 2 + 1, 1);
        }
        grid->setColumnStretch(0, 1);
        connect(cmdChange[0], &QPushButton::clicked, this, [this] { ChooseFolder(0); });
        connect(cmdChange[1], &QPushButton::clicked, this, [this] { ChooseFolder(1); });
        connect(cmdChange[2], &QPushButton::clicked, this, &frmOption::ChooseDefaultLayout);
        chkOpenDlg = checkBox(page, "chkOpenDlg", QStringLiteral("データファイルを開く時にファイル選択ダイアログを表示する(&O)"));
        chkSaveDlg = checkBox(page, "chkSaveDlg", QStringLiteral("データを保存する時にファイル選択ダイアログを表示する(&S)"));
        chkOpenDlgStyle = checkBox(page, "chkOpenDlgStyle",
                                   QStringLiteral("書式ファイルを開く時に書式ファイル選択ダイアログを表示する(&O)"));
        chkSaveDlgStyle = checkBox(page, "chkSaveDlgStyle",
                                   QStringLiteral("書式ファイルを保存する時に書式ファイル選択ダイアログを表示する(&S)"));
        chkUseDefStyle = checkBox(page, "chkUseDefStyle", QStringLiteral("システム起動時は必ず既定の書式ファイルを参照する(&D)"));
        auto *v = new QVBoxLayout(page);
        v->addLayout(grid);
        v->addSpacing(6);
        for (QCheckBox *box : {chkOpenDlg, chkSaveDlg, chkOpenDlgStyle, chkSaveDlgStyle, chkUseDefStyle})
            v->addWidget(box);
        v->addStretch();
    }

    // 編集
    {
        QWidget *page = fraTabPage[5];
        auto *instruction = new platform::LineBreakLabel(
            QStringLiteral("リストから名前を変更する項目を選択し、新しい項目名を入力して下さい。［変更］をクリックすると名前が変更されます。"),
            page);
        auto *grid = new QGridLayout;
        grid->addWidget(new QLabel(QStringLiteral("変更する項目"), page), 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("新しい項目名"), page), 0, 2);
        const QString rows[4] = {QStringLiteral("入札参加資格申請書(&S):"), QStringLiteral("営業所一覧表(&E):"),
                                 QStringLiteral("参加申請書変更届(&K):"), QStringLiteral("名簿(&M):")};
        for (int i = 0; i < 4; ++i) {
            cboKoumoku[i] = new QComboBox(page);
            cboKoumoku[i]->setObjectName(QStringLiteral("cboKoumoku%1").arg(i));
            cboKoumoku[i]->setMinimumWidth(150);
            txtKoumoku[i] = new QLineEdit(page);
            txtKoumoku[i]->setObjectName(QStringLiteral("txtKoumoku%1").arg(i));
            txtKoumoku[i]->setMaxLength(CaptionLength);
            auto *label = new QLabel(rows[i], page);
            label->setBuddy(cboKoumoku[i]);
            grid->addWidget(label, i + 1, 0);
            grid->addWidget(cboKoumoku[i], i + 1, 1);
            grid->addWidget(txtKoumoku[i], i + 1, 2);
            connect(cboKoumoku[i], &QComboBox::currentIndexChanged, this, [this, i](int k) {
                if (k <= 0)
                    txtKoumoku[i]->clear();
                else if (k - 1 < m_working.captions[size_t(i)].size())
                    txtKoumoku[i]->setText(m_working.captions[size_t(i)].at(k - 1));
            });
        }
        cmdChangeName = new QPushButton(QStringLiteral("変更(&C)"), page);
        cmdChangeName->setObjectName(QStringLiteral("cmdChangeName"));
        connect(cmdChangeName, &QPushButton::clicked, this, &frmOption::ChangeName);
        auto *button = new QHBoxLayout;
        button->addStretch();
        button->addWidget(cmdChangeName);
        auto *v = new QVBoxLayout(page);
        v->addWidget(instruction);
        v->addLayout(grid);
        v->addLayout(button);
        v->addStretch();
    }

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdApply = new QPushButton(QStringLiteral("適用(&A)"), this);
    cmdApply->setObjectName(QStringLiteral("cmdApply"));
    cmdApply->setEnabled(false);
    cmdHelp = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        Hourglass wait;
        if (ApplyOptions())
            accept();
    });
    connect(cmdApply, &QPushButton::clicked, this, [this] {
        Hourglass wait;
        if (ApplyOptions())
            cmdApply->setEnabled(false);
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, &frmOption::Help);
    connect(tabOpt, &QTabWidget::currentChanged, this, &frmOption::PageChanged);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {cmdOK, cmdCancel, cmdApply, cmdHelp})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabOpt);
    layout->addLayout(buttons);

    // Every key counts as an edit for Apply; the number and name boxes filter and select.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

void frmOption::FillOptionControls()
{
    const float steps[3] = {gAppOptions.KeyMvNoShift, gAppOptions.KeyMvShift, gAppOptions.KeyMvCtrl};
    for (int i = 0; i < 3; ++i)
        txtCtrlMove[i]->setText(TwipsAsMillimetres(steps[i], 1));

    if (gAppOptions.PrtType < 4)
        optPrtType[gAppOptions.PrtType]->setChecked(true);
    chkEasySpr->setChecked(gAppOptions.EasySprflg);
    chkDblClick->setChecked(gAppOptions.ShowDataDblClick == 1);
    chkStartUp->setChecked(gAppOptions.StartUpDlg);
    chkNashiMode->setChecked(gAppOptions.PrtNashiMode);
    chkSaveMsg->setChecked(gAppOptions.SaveMessage);
    chkShowSelEachPrintDlg->setChecked(gAppOptions.ShowEachPrintSheet);
    chkAutoZoom->setChecked(gAppOptions.PrtAutoZoom);
    chkPrtBack->setChecked(gAppOptions.PrtBack);
    chkOpenDlg->setChecked(gAppOptions.OpenDlg);
    chkSaveDlg->setChecked(gAppOptions.SaveDlg);
    chkOpenDlgStyle->setChecked(gAppOptions.OpenDlgStyle);
    chkSaveDlgStyle->setChecked(gAppOptions.SaveDlgStyle);
    chkUseDefStyle->setChecked(gAppOptions.SubSystemUseDefStyle);
    chkKihonSansyoCheck->setChecked(MdlMain::TextToLong(MdlRegistory::Read(SettingValues::CompareKihon)) == 1);

    lblDefaultStyle->setText(gAppOptions.DefStyleFile);

    // Folders that are gone go back to the defaults at once, whatever the dialog ends with.
    if (!isFolder(gAppOptions.DataPath)) {
        platform::MsgBox(QStringLiteral("指定された既定のパスが存在しないため、初期のパスに戻します。"),
                         platform::vbExclamation);
        gAppOptions.DataPath = MdlRegistory::DerivedDataPath();
    }
    if (!isFolder(gAppOptions.StylePath))
        gAppOptions.StylePath = MdlMain::GetAppPath();
    lblDefault[0]->setText(gAppOptions.DataPath);
    lblDefault[1]->setText(gAppOptions.StylePath);

    cboSheetName->clear();
    for (const SheetPrint &sheet : m_working.sheets)
        cboSheetName->addItem(sheet.name);
    const bool hasSheets = !m_working.sheets.isEmpty();
    for (QWidget *w : std::initializer_list<QWidget *>{cboSheetName, txtMargin[0], txtMargin[1], txtPrtPosi[0],
                                                       txtPrtPosi[1], chkPrtMode, picBack})
        w->setEnabled(hasSheets);
    if (hasSheets) {
        cboSheetName->setCurrentIndex(0);
        SelectSheet(0);
    }

    for (int set = 0; set < CaptionSetCount; ++set) {
        QComboBox *combo = cboKoumoku[set];
        const QSignalBlocker quiet(combo);
        combo->clear();
        combo->addItem(QString());
        combo->addItems(m_working.captions[size_t(set)]);
        combo->setCurrentIndex(0);
        txtKoumoku[set]->clear();
    }
}

void frmOption::ArrangeOptionPages()
{
    // Only the page shown takes the keyboard.
    for (int i = 0; i < 6; ++i)
        fraTabPage[i]->setEnabled(i == 0);
    tabOpt->setCurrentIndex(0);
    m_page = 0;
}

void frmOption::PageChanged(int index)
{
    if (m_page >= 0 && m_page < 6)
        fraTabPage[m_page]->setEnabled(false);
    if (index >= 0 && index < 6)
        fraTabPage[index]->setEnabled(true);
    m_page = index;
}

void frmOption::TurnPage(int step)
{
    const int count = tabOpt->count();
    tabOpt->setCurrentIndex(((tabOpt->currentIndex() + step) % count + count) % count);
    QWidget *page = tabOpt->currentWidget();
    QWidget *focus = QApplication::focusWidget();
    if (focus && page->isAncestorOf(focus))
        return;
    // The control last used on the page, else its first; of a group of options, the chosen one.
    QWidget *target = page->focusWidget();
    if (!target || !target->isVisibleTo(page) || !target->isEnabled()) {
        target = nullptr;
        for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
            if (page->isAncestorOf(w) && w->isVisibleTo(page) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                target = w;
                break;
            }
        }
    }
    if (auto *option = qobject_cast<QRadioButton *>(target); option && option->autoExclusive() && !option->isChecked())
        for (QRadioButton *other : option->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
            if (other->isChecked() && other->isEnabled())
                target = other;
    if (target)
        target->setFocus(Qt::TabFocusReason);
}

SheetPrint *frmOption::selectedSheet()
{
    return cboSheetName->currentIndex() >= 0 ? m_working.sheet(cboSheetName->currentText()) : nullptr;
}

void frmOption::SelectSheet(int index)
{
    if (index < 0)
        return;
    SheetPrint *sheet = selectedSheet();
    if (!sheet)
        return;
    txtMargin[0]->setText(TwipsAsMillimetres(sheet->marginY, 2));
    txtMargin[1]->setText(TwipsAsMillimetres(sheet->marginX, 2));
    DrawOffsetPreview();
    // Showing a sheet only shows its two-up setting; the offsets it proposes are for a user's click.
    chkPrtMode->setChecked(sheet->prtMode == 1);
    txtPrtPosi[0]->setText(TwipsAsMillimetres(sheet->posiX, 2));
    txtPrtPosi[1]->setText(TwipsAsMillimetres(sheet->posiY, 2));
}

void frmOption::PrtModeClicked()
{
    SheetPrint *sheet = selectedSheet();
    if (!sheet)
        return;
    sheet->prtMode = chkPrtMode->isChecked() ? 1 : 0;
    if (chkPrtMode->isChecked()) {
        if (const auto layoutSheet = gDesignSheets().Item(sheet->name))
            SetTwoUpDefaults(*sheet, *layoutSheet);
        txtPrtPosi[0]->setText(TwipsAsMillimetres(sheet->posiX, 2));
        txtPrtPosi[1]->setText(TwipsAsMillimetres(sheet->posiY, 2));
    }
}

void frmOption::ApplyMoveStep(int index)
{
    if (index >= 0 && index < 3)
        txtCtrlMove[index]->setText(MoveStepText(txtCtrlMove[index]->text()));
}

void frmOption::ApplySheetMargin(int index)
{
    SheetPrint *sheet = selectedSheet();
    if (!sheet || index < 0 || index > 1)
        return;
    const float twips = MarginTwips(txtMargin[index]->text());
    if (index == 0)
        sheet->marginY = twips;
    else
        sheet->marginX = twips;
    txtMargin[index]->setText(TwipsAsMillimetres(twips, 2));
    DrawOffsetPreview();
}

void frmOption::ApplySecondPageOffset(int index)
{
    SheetPrint *sheet = selectedSheet();
    if (!sheet || index < 0 || index > 1)
        return;
    // Within the sheet: the second page moves at most one sheet-width right or one sheet-height down.
    const auto layoutSheet = gDesignSheets().Item(sheet->name);
    const double limit = layoutSheet && layoutSheet->SIZE
                             ? (index == 0 ? layoutSheet->SIZE->cx : layoutSheet->SIZE->cy)
                             : 0.0;
    const double twips = SecondPageTwips(txtPrtPosi[index]->text(), limit);
    if (index == 0)
        sheet->posiX = twips;
    else
        sheet->posiY = twips;
    txtPrtPosi[index]->setText(TwipsAsMillimetres(twips, 2));
}

void frmOption::DrawOffsetPreview()
{
    const SheetPrint *sheet = selectedSheet();
    const auto layoutSheet = sheet ? gDesignSheets().Item(sheet->name) : nullptr;
    if (!layoutSheet || !layoutSheet->SIZE)
        return;
    const double cx = layoutSheet->SIZE->cx;
    const double cy = layoutSheet->SIZE->cy;
    const double inner = picBack->contentsRect().height();
    if (cx <= 0 || cy <= 0 || inner <= 0)
        return;
    const double s = std::max(cx, cy) / (0.9 * inner);
    const QRect area = picBack->contentsRect();
    const int w = int(std::lround(cx / s));
    const int h = int(std::lround(cy / s));
    picSheet->setGeometry(area.left() + (area.width() - w) / 2, area.top() + (area.height() - h) / 2, w, h);
    const int centreX = (w - shCenter->width()) / 2;
    const int centreY = (h - shCenter->height()) / 2;
    shCenter->move(centreX, centreY);
    shAfterMove->move(centreX + int(std::lround(sheet->marginX / s)), centreY + int(std::lround(sheet->marginY / s)));
}

void frmOption::ChangeName()
{
    for (int set = 0; set < CaptionSetCount; ++set) {
        QComboBox *combo = cboKoumoku[set];
        const int k = combo->currentIndex();
        QStringList &captions = m_working.captions[size_t(set)];
        if (k < 1 || k - 1 >= captions.size())
            continue;
        const QString name = txtKoumoku[set]->text().left(CaptionLength);
        captions[k - 1] = name;
        combo->setItemText(k, name);
        combo->setCurrentIndex(0);
    }
    cmdApply->setEnabled(true);
}

void frmOption::ChooseDefaultLayout()
{
    platform::FileDialogRequest request;
    request.kind = platform::FileDialogRequest::OpenFile;
    request.title = QStringLiteral("既定の印刷書式ファイルの選択");
    request.filter = LayoutFilter;
    request.filterIndex = 0;
    request.folder = basFileExist::LocalPath(MdlMain::GetPathFolder(gAppOptions.DefStyleFile));
    request.fileName = basFileExist::LocalPath(gAppOptions.DefStyleFile);
    const platform::FileDialogResult chosen = platform::chooseFile(request);
    if (!chosen.accepted)
        return;
    const QString path = chosen.path;

    if (mdlDesignFileIOBasic::GetDesignFileVersion(path).code == mdlDesignFileIOBasic::DesignFormatNone) {
        platform::MsgBox(path + QStringLiteral("は存在しないか有効な書式ファイルではありません。") +
                             QStringLiteral("\r\n\r\n") + QStringLiteral("詳しくは弊社サポートセンターまでお問合せ下さい。"),
                         platform::vbExclamation);
        return;
    }

    const QString program = MdlMain::GetAppPath();
    if (sameFolder(MdlMain::GetPathFolder(path), program)) {
        lblDefaultStyle->setText(path);
        cmdApply->setEnabled(true);
        return;
    }

    QString target = program + basFileExist::GetFileName(path);
    const bool replacing = basFileExist::FileExists(target);
    const QString question =
        replacing ? QStringLiteral("既に同じ名前のファイルが存在します。上書きしますか？") + QStringLiteral("\r\n") +
                        QStringLiteral("上書きして変更[はい]/上書きしないで変更[いいえ]/変更しない[キャンセル]")
                  : QStringLiteral("選択されている書式ファイルをインストールします。よろしいですか？") + QStringLiteral("\r\n") +
                        QStringLiteral("インストールして変更[はい]/インストールしないで変更[いいえ]/変更しない[キャンセル]");
    const int answer = platform::MsgBox(question, platform::vbYesNoCancel + platform::vbExclamation);
    if (answer == platform::vbCancel)
        return;
    if (answer == platform::vbYes) {
        Hourglass wait;
        // A new file replaces the old one only once it is complete: a failed copy keeps the old file.
        const MdlErrTrap::ErrorInfo error = basFileExist::CopyFileReplacing(path, target, objectName());
        if (error.isError()) {
            MdlErrTrap::ShowError(error);
            return;
        }
    } else {
        target = path;
    }
    lblDefaultStyle->setText(target);
    cmdApply->setEnabled(true);
}

void frmOption::ChooseFolder(int index)
{
    if (index < 0 || index > 1)
        return;
    VKSHBF::CSHBF browser;
    browser.Title = index == 0 ? QStringLiteral("よく使うデータファイルの保存場所を選択してください")
                               : QStringLiteral("よく使う書式ファイルの保存場所を選択してください");
    browser.flags = 65;
    QString start = lblDefault[index]->text();
    start.chop(1);
    browser.Path = start;
    QString chosen = browser.Show(this);
    if (chosen.isEmpty())
        return;
    chosen = folderText(chosen);
    if (chosen.size() > 1)
        lblDefault[index]->setText(chosen);
}

void frmOption::CommitFocusedBox()
{
    QWidget *focus = focusWidget();
    for (int i = 0; i < 3; ++i)
        if (focus == txtCtrlMove[i])
            ApplyMoveStep(i);
    for (int i = 0; i < 2; ++i) {
        if (focus == txtMargin[i])
            ApplySheetMargin(i);
        if (focus == txtPrtPosi[i])
            ApplySecondPageOffset(i);
    }
}

bool frmOption::ApplyOptions()
{
    CommitFocusedBox();

    gAppOptions.KeyMvNoShift = MoveStepTwips(txtCtrlMove[0]->text());
    gAppOptions.KeyMvShift = MoveStepTwips(txtCtrlMove[1]->text());
    gAppOptions.KeyMvCtrl = MoveStepTwips(txtCtrlMove[2]->text());

    for (int i = 0; i < 4; ++i)
        if (optPrtType[i]->isChecked())
            gAppOptions.PrtType = quint8(i);

    gAppOptions.EasySprflg = chkEasySpr->isChecked();
    gAppOptions.ShowDataDblClick = chkDblClick->isChecked() ? 1 : 0;
    gAppOptions.StartUpDlg = chkStartUp->isChecked();
    gAppOptions.PrtNashiMode = chkNashiMode->isChecked();
    gAppOptions.SaveMessage = chkSaveMsg->isChecked();
    gAppOptions.ShowEachPrintSheet = chkShowSelEachPrintDlg->isChecked();
    gAppOptions.PrtAutoZoom = chkAutoZoom->isChecked();
    gAppOptions.PrtBack = chkPrtBack->isChecked();
    gAppOptions.OpenDlg = chkOpenDlg->isChecked();
    gAppOptions.SaveDlg = chkSaveDlg->isChecked();
    gAppOptions.OpenDlgStyle = chkOpenDlgStyle->isChecked();
    gAppOptions.SaveDlgStyle = chkSaveDlgStyle->isChecked();
    gAppOptions.SubSystemUseDefStyle = chkUseDefStyle->isChecked();
    MdlRegistory::Write(SettingValues::CompareKihon,
                        chkKihonSansyoCheck->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));

    gAppOptions.DefStyleFile = lblDefaultStyle->text();
    gAppOptions.DataPath = lblDefault[0]->text();
    gAppOptions.StylePath = lblDefault[1]->text();

    for (QLineEdit *box : txtKoumoku) {
        if (!box->text().isEmpty()) {
            ChangeName();
            break;
        }
    }
    m_working.Store();
    return true;
}

void frmOption::Help()
{
    basHtmlHelp::ShowHelpTopic(1000 + tabOpt->currentIndex());
}

bool frmOption::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        cmdApply->setEnabled(true);
        auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl+Tab and Ctrl+Shift+Tab turn the page from any control of the dialog, and the keyboard
        // goes into the new page.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            (key->modifiers() & Qt::ControlModifier) && !(key->modifiers() & Qt::AltModifier)) {
            TurnPage(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier) ? -1 : 1);
            return true;
        }
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const QString text = key->text();
        const bool printable = text.size() == 1 && text[0] >= u' ' &&
                               !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        for (int i = 0; i < 2; ++i) {
            if (watched != txtMargin[i])
                continue;
            if (enter) {
                ApplySheetMargin(i);
                return true;
            }
            if (printable && !isMarginCharacter(text[0]))
                return true;
        }
        for (int i = 0; i < 3; ++i) {
            if (watched != txtCtrlMove[i])
                continue;
            if (enter) {
                ApplyMoveStep(i);
                return true;
            }
            if (printable && !isMoveStepCharacter(text[0]))
                return true;
        }
    } else if (event->type() == QEvent::Show) {
        // A page is enabled as it is shown, before the tab control looks in it for the control
        // that takes over the keyboard from the page before.
        for (QWidget *page : fraTabPage)
            if (watched == page)
                page->setEnabled(true);
    } else if (event->type() == QEvent::FocusIn) {
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::FocusOut &&
               !MdlMain::LentToMenu(static_cast<QFocusEvent *>(event)->reason())) {
        // A box is left: a menu opened over it (its paste) leaves it where it is.
        for (int i = 0; i < 3; ++i)
            if (watched == txtCtrlMove[i])
                ApplyMoveStep(i);
        for (int i = 0; i < 2; ++i) {
            if (watched == txtMargin[i])
                ApplySheetMargin(i);
            if (watched == txtPrtPosi[i])
                ApplySecondPageOffset(i);
        }
        for (QLineEdit *box : txtKoumoku)
            if (watched == box && box->text().size() > CaptionLength)
                box->setText(box->text().left(CaptionLength));
    }
    return QDialog::eventFilter(watched, event);
}
