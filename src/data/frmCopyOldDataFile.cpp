#include "data/frmCopyOldDataFile.h"

#include "data/FileCopy.h"
#include "data/FrameFiles.h"
#include "platform/FileDialogs.h"
#include "platform/Prompts.h"
#include "shell/Hourglass.h"
#include "shell/MdlErrTrap.h"
#include "shell/MdlRegistory.h"
#include "shell/ToolIcons.h"
#include "shell/basFileExist.h"
#include "shell/mdlControlform.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One folder compared with another: both in their canonical form when they exist, so that two
// spellings of one folder (letter case aside, links, "..") count as the same.
QString folderKey(const QString &folder)
{
    const QFileInfo info(basFileExist::LocalPath(folder));
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

}  // namespace

frmCopyOldDataFile::frmCopyOldDataFile(QWidget *parent) : QDialog(parent)
{
    Hourglass wait;
    setObjectName(QStringLiteral("frmCopyOldDataFile"));
    setWindowTitle(QStringLiteral("旧データファイルのコピー"));
    setWindowIcon(ToolIcons::appIcon());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lblTitle = new QLabel(QStringLiteral("以前のバージョンのシステムで作成されたデータファイルをコピーします"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    lblExplain = new QLabel(
        QStringLiteral("以前のシステムで作成されたデータファイルを、本バージョンでよく使うデータファイルの保存場所にコピーします。"
                       "フォルダを選択後、「コピー」をクリックしてください。　今回初めてシステムをお使いになる方は、"
                       "「閉じる」をクリックしてこの作業をスキップしてください。"),
        this);
    lblExplain->setWordWrap(true);
    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("picBand"));
    band->setAutoFillBackground(true);
    QPalette bandColours = band->palette();
    bandColours.setColor(QPalette::Window, QColor(214, 228, 246));
    band->setPalette(bandColours);
    auto *bandLayout = new QHBoxLayout(band);
    auto *picture = new QLabel(band);
    picture->setPixmap(ToolIcons::icon(QStringLiteral("QNS2007")).pixmap(32, 32));
    auto *bandText = new QVBoxLayout;
    bandText->addWidget(lblTitle);
    bandText->addWidget(lblExplain);
    bandLayout->addWidget(picture, 0, Qt::AlignTop);
    bandLayout->addLayout(bandText, 1);

    const QStringList captions = {QStringLiteral("以前のバージョンの入札データファイルの保存場所："),
                                  QStringLiteral("よく使う入札データファイルの保存場所：")};
    const QStringList tips = {QStringLiteral("Talvor旧計算データ保存場所を変更します"),
                              QStringLiteral("既定のデータフォルダを変更します")};
    auto *folders = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        lblFolderCaption[size_t(i)] = new QLabel(captions[i], this);
        lblFolder[size_t(i)] = new QLabel(this);
        lblFolder[size_t(i)]->setObjectName(QStringLiteral("lblFolder%1").arg(i));
        lblFolder[size_t(i)]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        lblFolder[size_t(i)]->setMinimumHeight(24);
        lblFolder[size_t(i)]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        cmdFolder[size_t(i)] = new QPushButton(QStringLiteral("別の場所を選択..."), this);
        cmdFolder[size_t(i)]->setObjectName(QStringLiteral("cmdFolder%1").arg(i));
        cmdFolder[size_t(i)]->setToolTip(tips[i]);
        folders->addWidget(lblFolderCaption[size_t(i)], i * 2, 0, 1, 2);
        folders->addWidget(lblFolder[size_t(i)], i * 2 + 1, 0);
        folders->addWidget(cmdFolder[size_t(i)], i * 2 + 1, 1);
        connect(cmdFolder[size_t(i)], &QPushButton::clicked, this, [this, i] { ChooseFolder(i); });
    }
    folders->setColumnStretch(0, 1);

    lblList = new QLabel(QStringLiteral("見つかった入札データファイル"), this);
    lstFile = new QListWidget(this);
    lstFile->setObjectName(QStringLiteral("lstFile"));
    lstFile->setSelectionMode(QAbstractItemView::NoSelection);
    lblList->setBuddy(lstFile);
    lblHint = new QLabel(QStringLiteral("データの保存場所が正しいことを確認して、「データファイルをコピー」ボタンをクリックしてください。"), this);
    lblHint->setWordWrap(true);
    cmdCopy = new QPushButton(QStringLiteral("データファイルをコピー(&C)"), this);
    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    cmdCopy->setFont(bold);
    cmdCopy->setToolTip(QStringLiteral("Talvor旧計算データを既定のデータフォルダにコピーします"));
    cmdClose = new QPushButton(QStringLiteral("閉じる(&S)"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setToolTip(QStringLiteral("このダイアログを閉じます"));
    cmdClose->setDefault(true);
    chk = new QCheckBox(QStringLiteral("次回からこの画面を表示しない(&V)"), this);
    chk->setObjectName(QStringLiteral("chk"));
    connect(cmdCopy, &QPushButton::clicked, this, &frmCopyOldDataFile::CopyFiles);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chk);
    buttons->addStretch();
    buttons->addWidget(cmdCopy);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 9);
    layout->addWidget(band);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(9, 0, 9, 0);
    body->addLayout(folders);
    body->addWidget(lblList);
    body->addWidget(lstFile, 1);
    body->addWidget(lblHint);
    body->addLayout(buttons);
    layout->addLayout(body, 1);
    resize(620, 520);

    setTabOrder(cmdFolder[0], cmdFolder[1]);
    setTabOrder(cmdFolder[1], lstFile);
    setTabOrder(lstFile, cmdCopy);
    setTabOrder(cmdCopy, cmdClose);
    setTabOrder(cmdClose, chk);
    mdlControlform::CenterForm(this);
}

void frmCopyOldDataFile::setShowMode(int mode)
{
    m_showMode = mode;
    InitFolders();
}

QString frmCopyOldDataFile::SourceFolder() const { return lblFolder[0]->text(); }

QString frmCopyOldDataFile::DestinationFolder() const { return lblFolder[1]->text(); }

void frmCopyOldDataFile::setFolder(int index, const QString &folder)
{
    lblFolder[size_t(index)]->setText(folder.isEmpty() ? QString() : basFileExist::AddBackslash(folder));
    if (index == 0)
        ListOldFiles(SourceFolder());
}

void frmCopyOldDataFile::InitFolders()
{
    // Only the older editions' folders the settings name are searched; there is no default one here.
    setFolder(0, MdlRegistory::FindOldVersionFolder(0));
    setFolder(1, gAppOptions.DataPath);
    chk->setVisible(m_showMode != 1);
}

void frmCopyOldDataFile::ListOldFiles(const QString &folder)
{
    lstFile->hide();
    lstFile->clear();
    const QString local = basFileExist::LocalPath(folder);
    if (!folder.isEmpty() && QFileInfo(local).isDir()) {
        const QStringList names = QDir(local).entryList(QDir::Files | QDir::Hidden, QDir::NoSort);
        for (const QString &name : names) {
            if (name.right(4).toUpper() == QLatin1String(".QNS"))
                lstFile->addItem(name);
        }
    }
    lstFile->show();
}

void frmCopyOldDataFile::ChooseFolder(int index)
{
    platform::FileDialogRequest request;
    request.kind = platform::FileDialogRequest::Folder;
    request.title = QStringLiteral("データファイルの保存場所を選択してください");
    request.folder = basFileExist::LocalPath(lblFolder[size_t(index)]->text());
    const platform::FileDialogResult chosen = platform::chooseFile(request);
    if (!chosen.accepted || chosen.path.isEmpty())
        return;
    if (!QFileInfo(chosen.path).isDir()) {
        MdlErrTrap::ShowError(MdlErrTrap::MakeError(MdlErrTrap::errPathNotFound, platform::defaultPromptTitle()));
        setFolder(index, QString());
        return;
    }
    setFolder(index, chosen.path);
}

bool frmCopyOldDataFile::copyOne(const QString &from, const QString &to)
{
    if (FileCopy::Copy(from, to).isError()) {
        m_failed << basFileExist::GetFileName(from);
        return false;
    }
    return true;
}

void frmCopyOldDataFile::CopyFiles()
{
    const QString source = SourceFolder();
    const QString destination = DestinationFolder();
    gAppOptions.DataPath = destination;
    if (!source.isEmpty() && folderKey(source) == folderKey(destination)) {
        platform::MsgBox(QStringLiteral("ファイルの保存場所が同じです。コピーは行いません。"), platform::vbExclamation);
        return;
    }

    m_failed.clear();
    const QString from = basFileExist::LocalPath(source);
    const QString to = basFileExist::LocalPath(destination);
    if (lstFile->count() > 0 && (destination.isEmpty() || !QFileInfo(to).isDir())) {
        MdlErrTrap::ShowError(MdlErrTrap::MakeError(MdlErrTrap::errPathNotFound, platform::defaultPromptTitle()));
        return;
    }
    for (int i = 0; i < lstFile->count(); ++i) {
        const QString name = lstFile->item(i)->text();
        if (!QFileInfo::exists(to + name)) {
            copyOne(from + name, to + name);
            continue;
        }
        const int answer = platform::MsgBox(
            destination + QStringLiteral(" に ' ") + name + QStringLiteral(" ' と同名のファイルが存在します。") +
                QStringLiteral("\r\n") + QStringLiteral("上書き保存してよろしいですか?") + QStringLiteral("\r\n\r\n") +
                QStringLiteral("上書き保存[はい]/別名を付けて保存[いいえ]/保存しない[キャンセル]"),
            platform::vbYesNoCancel + platform::vbExclamation);
        if (answer == platform::vbYes) {
            copyOne(from + name, to + name);
        } else if (answer == platform::vbNo) {
            const FrameFiles::ChosenFile chosen =
                FrameFiles::ChooseFile(true, QStringLiteral("名前を付けてファイルの保存"), to, name,
                                       QStringLiteral("Ostrel (*.qns)|*.qns|全てのファイル (*.*)|*.*"), QStringLiteral(".qns"));
            if (chosen.accepted)
                copyOne(from + name, chosen.path);
        }
    }
    if (m_failed.isEmpty()) {
        platform::MsgBox(QStringLiteral("旧データファイルのコピーは完了しました。"), platform::vbInformation);
    } else {
        platform::MsgBox(QStringLiteral("次のファイルはコピーできませんでした。") + QStringLiteral("\r\n\r\n") +
                             m_failed.join(QStringLiteral("\r\n")),
                         platform::vbExclamation);
    }
}

void frmCopyOldDataFile::done(int result)
{
    if (m_showMode == 0 && chk->isChecked())
        gAppOptions.StartUpDlg = false;
    QDialog::done(result);
}
