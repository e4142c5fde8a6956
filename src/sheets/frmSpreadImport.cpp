#include "sheets/frmSpreadImport.h"

#include "platform/Prompts.h"
#include "platform/widgets/Modal.h"
#include "sheets/SheetFiles.h"
#include "sheets/frmSpreadImportMsg.h"
#include "shell/Hourglass.h"
#include "shell/ToolIcons.h"
#include "shell/VKSHBF.h"
#include "shell/basDriveInfo.h"
#include "shell/basFileExist.h"
#include "shell/basGetSpecialFolder.h"
#include "shell/mdlControlform.h"

#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString Caption = QStringLiteral("都道府県特殊入力データファイルの読み込み");
const QString CommentPage1 = QStringLiteral(
    "フロッピーディスクに保存されている都道府県特殊入力データファイルを読み込みます。"
    "フロッピーディスク以外の場所からもデータを読み込むことができます。");
const QString CommentPage2 = QStringLiteral(
    "選択されたディスク、またはフォルダに保存されている都道府県特殊入力データが一覧で表示されます。"
    "読み込むデータにチェックをして、「取り込み」をクリックします。");

frmSpreadImport::Drives &drives()
{
    static frmSpreadImport::Drives d;
    return d;
}

QStringList logicalDrives()
{
    return drives().logicalDrives ? drives().logicalDrives() : basDriveInfo::GetLogicalDrives();
}
QString driveRoot(const QString &path) { return drives().root ? drives().root(path) : basDriveInfo::GetDriveRoot(path); }
int driveKind(const QString &root) { return drives().kind ? drives().kind(root) : basDriveInfo::GetDriveKind(root); }
bool driveReady(const QString &root)
{
    return drives().ready ? drives().ready(root) : basDriveInfo::IsVolumeReady(root);
}

void warn(const QString &text) { platform::MsgBox(text, platform::vbExclamation, Caption); }

QLabel *wrapped(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

void frmSpreadImport::setDrives(const Drives &d) { drives() = d; }

QString frmSpreadImport::DefaultSource()
{
    for (const QString &root : logicalDrives())
        if (driveKind(root) == basDriveInfo::DriveRemovable)
            return basFileExist::AddBackslash(root);
    return basFileExist::AddBackslash(basGetSpecialFolder::GetSpecialFolder(basGetSpecialFolder::CSIDL_PERSONAL));
}

frmSpreadImport::frmSpreadImport(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSpreadImport"));
    setWindowTitle(Caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowIcon(ToolIcons::icon(QStringLiteral("menu")));

    // The white band at the top.
    auto *band = new QFrame(this);
    band->setObjectName(QStringLiteral("fraHeader"));
    band->setAutoFillBackground(true);
    QPalette white = band->palette();
    white.setColor(QPalette::Window, Qt::white);
    band->setPalette(white);
    lblTitle = new QLabel(Caption, band);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    lblComment = wrapped(CommentPage1, band);
    lblComment->setObjectName(QStringLiteral("lblComment"));
    auto *bandLayout = new QVBoxLayout(band);
    bandLayout->addWidget(lblTitle);
    auto *commentRow = new QHBoxLayout;
    commentRow->setContentsMargins(16, 0, 0, 0);
    commentRow->addWidget(lblComment);
    bandLayout->addLayout(commentRow);
    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    pages = new QStackedWidget(this);
    auto *page1 = new QWidget(pages);
    lblSelect = wrapped(QStringLiteral("都道府県特殊入力データファイルを読み込むディスク、またはフォルダを選択してください。"), page1);
    lblNext = wrapped(QStringLiteral("「読み込み元」に表示されている場所でよろしければ、「次へ」をクリックしてください。"), page1);
    lblSource = new QLabel(QStringLiteral("読み込み元："), page1);
    txtSource = new QLineEdit(page1);
    txtSource->setObjectName(QStringLiteral("txtSource"));
    txtSource->setReadOnly(true);
    cmdSelect = new QPushButton(QStringLiteral("選択(&S)..."), page1);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    auto *sourceRow = new QHBoxLayout;
    sourceRow->addWidget(lblSource);
    sourceRow->addWidget(txtSource, 1);
    sourceRow->addWidget(cmdSelect);
    auto *page1Layout = new QVBoxLayout(page1);
    page1Layout->addWidget(lblSelect);
    page1Layout->addSpacing(8);
    page1Layout->addLayout(sourceRow);
    page1Layout->addSpacing(8);
    page1Layout->addWidget(lblNext);
    page1Layout->addStretch();

    auto *page2 = new QWidget(pages);
    lblFound = wrapped(QStringLiteral("選択したディスク、またはフォルダから以下の都道府県特殊入力データファイルが検出されました。"
                                      "読み込むデータファイルにチェックをして、「取り込む」をクリックしてください。"),
                       page2);
    lblList = new QLabel(QStringLiteral("データファイル一覧(&L)："), page2);
    lstFiles = new QListWidget(page2);
    lstFiles->setObjectName(QStringLiteral("lstFiles"));
    lblList->setBuddy(lstFiles);
    cmdAll = new QPushButton(QStringLiteral("すべて選択(&S)"), page2);
    cmdAll->setObjectName(QStringLiteral("cmdAll"));
    cmdNone = new QPushButton(QStringLiteral("すべて解除(&R)"), page2);
    cmdNone->setObjectName(QStringLiteral("cmdNone"));
    auto *listButtons = new QVBoxLayout;
    listButtons->addWidget(cmdAll);
    listButtons->addWidget(cmdNone);
    listButtons->addStretch();
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(lstFiles, 1);
    listRow->addLayout(listButtons);
    auto *page2Layout = new QVBoxLayout(page2);
    page2Layout->addWidget(lblFound);
    page2Layout->addWidget(lblList);
    page2Layout->addLayout(listRow, 1);
    pages->addWidget(page1);
    pages->addWidget(page2);

    cmdBack = new QPushButton(QStringLiteral("<< 戻る(&B)"), this);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    cmdNext = new QPushButton(QStringLiteral("次へ(&N) >>"), this);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdNext->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdBack);
    bottom->addWidget(cmdNext);
    bottom->addSpacing(12);
    bottom->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(band);
    layout->addWidget(rule);
    auto *middle = new QVBoxLayout;
    middle->setContentsMargins(16, 8, 16, 8);
    middle->addWidget(pages, 1);
    layout->addLayout(middle, 1);
    auto *bottomRow = new QHBoxLayout;
    bottomRow->setContentsMargins(16, 0, 16, 0);
    bottomRow->addLayout(bottom);
    layout->addLayout(bottomRow);

    connect(cmdSelect, &QPushButton::clicked, this, &frmSpreadImport::cmdSelect_Click);
    connect(cmdBack, &QPushButton::clicked, this, &frmSpreadImport::cmdBack_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmSpreadImport::cmdNext_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstFiles, &QListWidget::itemChanged, this, &frmSpreadImport::updateNext);
    connect(cmdAll, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < lstFiles->count(); ++i)
            lstFiles->item(i)->setCheckState(Qt::Checked);
    });
    connect(cmdNone, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < lstFiles->count(); ++i)
            lstFiles->item(i)->setCheckState(Qt::Unchecked);
    });

    setTabOrder(cmdSelect, cmdBack);
    setTabOrder(cmdBack, cmdNext);
    setTabOrder(cmdNext, cmdCancel);
    setTabOrder(cmdCancel, lstFiles);
    setTabOrder(lstFiles, cmdAll);
    setTabOrder(cmdAll, cmdNone);

    resize(560, 400);
    mdlControlform::CenterForm(this);
    txtSource->setText(DefaultSource());
    showPage(1);
}

void frmSpreadImport::setSavePath(const QString &path) { m_savePath = basFileExist::AddBackslash(path); }

void frmSpreadImport::showPage(int page)
{
    mintPage = page;
    pages->setCurrentIndex(page - 1);
    lblComment->setText(page == 1 ? CommentPage1 : CommentPage2);
    cmdBack->setEnabled(page == 2);
    cmdNext->setText(page == 1 ? QStringLiteral("次へ(&N) >>") : QStringLiteral("取り込む(&I)"));
    if (page == 1)
        cmdNext->setEnabled(true);
    else
        updateNext();
}

void frmSpreadImport::updateNext()
{
    if (mintPage != 2)
        return;
    bool any = false;
    for (int i = 0; i < lstFiles->count() && !any; ++i)
        any = lstFiles->item(i)->checkState() == Qt::Checked;
    cmdNext->setEnabled(any);
}

void frmSpreadImport::cmdSelect_Click()
{
    VKSHBF::CSHBF browser;
    browser.Title = SheetFiles::BrowseTitle;
    browser.Path = txtSource->text().chopped(txtSource->text().isEmpty() ? 0 : 1);
    const QString chosen = browser.Show(this);
    if (chosen.isEmpty())
        return;
    const QString source = basFileExist::AddBackslash(chosen);
    if (source.compare(m_savePath, Qt::CaseInsensitive) == 0) {
        warn(QStringLiteral("読み込み元と保存先のパスが同じです。"));
        return;
    }
    txtSource->setText(source);
}

void frmSpreadImport::cmdBack_Click() { showPage(1); }

void frmSpreadImport::cmdNext_Click()
{
    if (mintPage == 2) {
        importTicked();
        return;
    }
    if (findFiles())
        showPage(2);
}

bool frmSpreadImport::findFiles()
{
    const QString source = txtSource->text();
    const QString root = driveRoot(source);
    const int kind = driveKind(root);
    if (kind == basDriveInfo::DriveUnknown || kind == basDriveInfo::DriveNoRootDir) {
        warn(QStringLiteral("指定されたドライブからは読み込めません。"));
        return false;
    }
    if (kind == basDriveInfo::DriveRemovable && !driveReady(root)) {
        warn(QStringLiteral("指定されたドライブの準備ができていません。ディスクを挿入して下さい。"));
        return false;
    }
    const QStringList names = SheetFiles::SheetFileNames(source);
    if (names.isEmpty()) {
        warn(QStringLiteral("選択されたディスク、またはフォルダに都道府県特殊入力データファイル（Spr ファイル）は見つかりませんでした。　"));
        return false;
    }
    lstFiles->blockSignals(true);
    lstFiles->clear();
    for (const QString &name : names) {
        auto *item = new QListWidgetItem(ToolIcons::icon(QStringLiteral("hyou")), name, lstFiles);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    lstFiles->blockSignals(false);
    if (lstFiles->count() > 0)
        lstFiles->setCurrentRow(0);
    return true;
}

void frmSpreadImport::importTicked()
{
    const QString source = basFileExist::AddBackslash(txtSource->text());
    QStringList notCopied;
    for (int i = 0; i < lstFiles->count(); ++i) {
        const QListWidgetItem *item = lstFiles->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        const QString name = item->text();
        const QString from = source + name;
        const QString to = m_savePath + name;
        if (!basFileExist::PathExists(to)) {
            Hourglass wait;
            if (!QFile::copy(basFileExist::LocalPath(from), basFileExist::LocalPath(to)))
                notCopied << name;
            continue;
        }
        frmSpreadImportMsg conflict(this);
        conflict.setSrcFileName(from);
        conflict.setSaveFilePath(m_savePath);
        platform::execModal(conflict);
        if (conflict.Outcome() == frmSpreadImportMsg::CopyFailed)
            notCopied << name;
    }
    // One message at the end instead of a copy that fails unnoticed.
    if (!notCopied.isEmpty())
        warn(SheetFiles::NotImportedMessage(notCopied));
    accept();
}
