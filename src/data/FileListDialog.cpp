#include "data/FileListDialog.h"

#include "data/FileCopy.h"
#include "data/FileNameRules.h"
#include "data/frmInputName.h"
#include "platform/Prompts.h"
#include "platform/widgets/Modal.h"
#include "shell/VKSHBF.h"
#include "shell/basFileExist.h"
#include "shell/mdlControlform.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FileListDialog::FileListDialog(const QList<FileListView::Column> &columns, const StoredValue &widthSetting,
                               bool &viewSetting, const QString &extension, QWidget *parent)
    : QDialog(parent), m_viewSetting(viewSetting), m_extension(extension)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    lblFolder = new QLabel(this);
    lblFolder->setObjectName(QStringLiteral("lblFolder"));
    txtFolder = makeFolderBox(this);
    cmdChange = new QPushButton(QStringLiteral("場所変更(&F)..."), this);
    cmdChange->setObjectName(QStringLiteral("cmdChange"));
    lvFile = new FileListView(columns, widthSetting, this);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("ファイルの選択をキャンセルします"));
    chkView = new QCheckBox(QStringLiteral("次回からこの画面を表示しない(&V)"), this);
    chkView->setObjectName(QStringLiteral("chkView"));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

FileListDialog::~FileListDialog()
{
    lvFile->SaveColumnWidths();
}

QLineEdit *FileListDialog::makeFolderBox(QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("txtFolder"));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    QPalette grey = box->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    box->setPalette(grey);
    connect(box, &QLineEdit::textChanged, box, [box] { box->setCursorPosition(int(box->text().size())); });
    return box;
}

void FileListDialog::setFolder(const QString &folder)
{
    m_folder = basFileExist::AddBackslash(folder);
    txtFolder->setText(QDir::toNativeSeparators(QDir::cleanPath(m_folder)));
}

void FileListDialog::ChangeFolder(const QString &title, QString &setting)
{
    VKSHBF::CSHBF browser;
    browser.Title = title;
    browser.flags = 65;
    browser.RootID = -1;
    QString start = txtFolder->text();
    while (start.size() > 1 && (start.endsWith(u'/') || start.endsWith(u'\\')))
        start.chop(1);
    browser.Path = start;
    const QString chosen = browser.Show(this);
    if (chosen.isEmpty())
        return;
    setting = basFileExist::AddBackslash(chosen);
    ListFiles();
}

void FileListDialog::Confirm(int selectType, const QString &selectFile)
{
    SelectType = selectType;
    SelectFile = selectFile;
    Canceled = false;
    if (chkView->isChecked())
        m_viewSetting = false;
    accept();
}

void FileListDialog::OpenSelected()
{
    QTreeWidgetItem *row = lvFile->selectedRow();
    if (!row) {
        platform::MsgBox(QStringLiteral("ファイルが選択されていません。開くファイルを選択してください。"),
                         platform::vbExclamation);
        return;
    }
    Confirm(0, m_folder + row->text(0));
}

void FileListDialog::AfterFill(QPushButton *open, QPushButton *del)
{
    m_open = open;
    m_del = del;
    const bool any = lvFile->topLevelItemCount() > 0;
    open->setEnabled(any);
    del->setEnabled(any);
    if (any) {
        lvFile->selectFirst();
        ShowFileInfo(lvFile->topLevelItem(0));
    } else {
        ShowFileInfo(nullptr);
    }
}

void FileListDialog::CopySelected()
{
    const QTreeWidgetItem *row = lvFile->selectedRow();
    if (!row)
        return;
    // Only the name is kept across the name prompt (see DeleteSelected).
    const QString source = row->text(0);
    frmInputName input(this);
    input.setFormCaption(QStringLiteral("ファイル名入力"));
    input.setLabelCaption(QStringLiteral("ファイル名を入力して下さい"));
    input.setFileName(source);
    for (;;) {
        if (platform::execModal(input) != QDialog::Accepted || input.Canceled())
            return;
        const QString name = FileNameRules::CheckCopyName(input.FileName(), m_folder, lvFile->names(), m_extension);
        if (name.isEmpty())
            continue;
        const MdlErrTrap::ErrorInfo error = FileCopy::Copy(m_folder + source, m_folder + name);
        if (error.isError())
            MdlErrTrap::ShowError(error);
        ListFiles();
        return;
    }
}

void FileListDialog::DeleteSelected()
{
    const QTreeWidgetItem *selected = lvFile->selectedRow();
    if (!selected)
        return;
    // No row is held across the question: the list may change while it is open (a data dialog
    // drops a damaged file's row as soon as it finds one), so the row is found again by name.
    const QString name = selected->text(0);
    const int answer = platform::MsgBox(name + QStringLiteral("を削除します。よろしいですか？"),
                                        platform::vbOKCancel + platform::vbExclamation + platform::vbDefaultButton2);
    if (answer != platform::vbOK)
        return;
    const MdlErrTrap::ErrorInfo error = FileCopy::Remove(m_folder + name);
    if (error.isError()) {
        MdlErrTrap::ShowError(error);
        return;
    }
    qDeleteAll(lvFile->findItems(name, Qt::MatchExactly, 0));
    if (m_open && m_del)
        AfterFill(m_open, m_del);
}
