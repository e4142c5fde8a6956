#include "sheets/frmSpreadOpenDlg.h"

#include "platform/Prompts.h"
#include "platform/widgets/Modal.h"
#include "sheets/frmSpreadImport.h"
#include "shell/MdlRegistory.h"
#include "shell/basFileExist.h"
#include "shell/mdlControlform.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmSpreadOpenDlg::frmSpreadOpenDlg(QWidget *parent)
    : SpreadFileDialog(QStringLiteral("選択しているフォルダ："), parent)
{
    setObjectName(QStringLiteral("frmSpreadOpenDlg"));
    setWindowTitle(QStringLiteral("都道府県特殊入力データファイルを開く"));

    lblMessage = new QLabel(QStringLiteral("ファイルを選択し、［開く］をクリックしてください。"), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    auto button = [this](const char *name, const QString &caption, const QString &tip) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        return b;
    };
    cmdOpen = button("cmdOpen", QStringLiteral("開く(&O)"), QStringLiteral("選択しているファイルを開きます"));
    cmdOpen->setDefault(true);
    cmdCancel = button("cmdCancel", QStringLiteral("キャンセル"), QStringLiteral("このダイアログを閉じます"));
    cmdNew = button("cmdNew", QStringLiteral("新規(&N)"), QStringLiteral("新規ファイルを作成します"));
    cmdDelete = button("cmdDelete", QStringLiteral("削除(&D)"), QStringLiteral("選択しているファイルを削除します"));
    cmdBrowse = button("cmdBrowse", QStringLiteral("参照(&C)..."), QStringLiteral("別のフォルダを指定してファイルを開きます"));
    cmdImport = button("cmdImport", QStringLiteral("ディスクから読み込む(&I)..."),
                       QStringLiteral("フロッピーディスクからデータファイルを読込みます"));
    cmdFolder->setToolTip(QStringLiteral("選択しているフォルダを変更します"));
    cmdSort->setToolTip(QStringLiteral("ファイルリストの並べ替えを行います"));

    connect(cmdOpen, &QPushButton::clicked, this, &frmSpreadOpenDlg::cmdOpen_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdNew, &QPushButton::clicked, this, [this] { finish(New); });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { finish(Browse); });
    connect(cmdDelete, &QPushButton::clicked, this, &frmSpreadOpenDlg::cmdDelete_Click);
    connect(cmdImport, &QPushButton::clicked, this, &frmSpreadOpenDlg::cmdImport_Click);
    connect(lvwFile, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (cmdOpen->isEnabled())
            cmdOpen_Click();
    });
    lvwFile->installEventFilter(this);

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(imgFolder);
    folderRow->addWidget(lblFolder);
    folderRow->addWidget(txtFolder, 1);
    folderRow->addWidget(cmdFolder);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdOpen);
    buttons->addWidget(cmdCancel);
    buttons->addSpacing(16);
    buttons->addWidget(cmdNew);
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdBrowse);
    buttons->addWidget(cmdSort);
    buttons->addStretch();
    buttons->addWidget(cmdImport);
    auto *body = new QHBoxLayout;
    body->addWidget(lvwFile, 1);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage);
    layout->addLayout(folderRow);
    layout->addLayout(body, 1);

    setTabOrder(lvwFile, cmdOpen);
    setTabOrder(cmdOpen, cmdCancel);
    setTabOrder(cmdCancel, cmdNew);
    setTabOrder(cmdNew, cmdDelete);
    setTabOrder(cmdDelete, cmdBrowse);
    setTabOrder(cmdBrowse, cmdSort);
    setTabOrder(cmdSort, cmdImport);
    setTabOrder(cmdImport, cmdFolder);

    resize(640, 400);
    mdlControlform::CenterForm(this);
    FillFileList();
    lvwFile->setFocus();
}

void frmSpreadOpenDlg::finish(Button button)
{
    m_btnType = button;
    accept();
}

void frmSpreadOpenDlg::cmdOpen_Click()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    m_selFileName = name;
    finish(Open);
}

void frmSpreadOpenDlg::cmdDelete_Click()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    if (platform::MsgBox(name + QStringLiteral("を削除します。よろしいですか？"),
                         platform::vbOKCancel + platform::vbExclamation) != platform::vbOK)
        return;
    // A file that cannot be deleted stays on disk but leaves the list. Its row is found by name, not
    // taken as whatever is selected once the question is answered.
    QFile::remove(basFileExist::LocalPath(gSpreadFolder + name));
    removeEntry(name);
}

void frmSpreadOpenDlg::cmdImport_Click()
{
    {
        frmSpreadImport wizard(this);
        wizard.setSavePath(gSpreadFolder);
        platform::execModal(wizard);
    }
    FillFileList();
}

void frmSpreadOpenDlg::listChanged()
{
    const bool any = lvwFile->topLevelItemCount() > 0;
    cmdOpen->setEnabled(any);
    cmdDelete->setEnabled(any);
}

bool frmSpreadOpenDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lvwFile && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        if (cmdDelete->isEnabled())
            cmdDelete_Click();
        return true;
    }
    return SpreadFileDialog::eventFilter(watched, event);
}
