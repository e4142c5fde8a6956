#include "shell/frmNewSheet.h"

#include "layout/CDesignSheets.h"
#include "platform/Prompts.h"
#include "shell/MdlMainStartup.h"
#include "shell/SheetListEdits.h"
#include "shell/mdlControlform.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmNewSheet::frmNewSheet(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNewSheet"));
    setWindowTitle(QStringLiteral("ｼｰﾄの作成"));
    // No close box: the dialog ends by one of its buttons (Esc is キャンセル).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    lblMsg = new QLabel(QStringLiteral("新規シート名を入力して、[挿入]又は[追加]をｸﾘｯｸして下さい。"), this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblName = new QLabel(QStringLiteral("シート名(&S):"), this);
    txt = new QLineEdit(gDesignSheets().CreateName(), this);
    txt->setObjectName(QStringLiteral("txt"));
    txt->setMaxLength(255);
    txt->installEventFilter(this);
    lblName->setBuddy(txt);
    cmdAdd = new QPushButton(QStringLiteral("追加(&A)"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdAdd->setDefault(true);
    cmdInsert = new QPushButton(QStringLiteral("挿入(&I)"), this);
    cmdInsert->setObjectName(QStringLiteral("cmdInsert"));
    cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdAdd, &QPushButton::clicked, this, [this] { Commit(false); });
    connect(cmdInsert, &QPushButton::clicked, this, [this] { Commit(true); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        gDialogResult = 0;
        reject();
    });
    connect(this, &QDialog::rejected, this, [] { gDialogResult = 0; });

    auto *name = new QHBoxLayout;
    name->addWidget(lblName);
    name->addWidget(txt, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdInsert);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblMsg);
    layout->addLayout(name);
    layout->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(400, 0)));
    setTabOrder(txt, cmdAdd);
    setTabOrder(cmdAdd, cmdInsert);
    setTabOrder(cmdInsert, cmdCancel);
    txt->selectAll();
    mdlControlform::CenterForm(this);
}

void frmNewSheet::Commit(bool insert)
{
    const QString name = txt->text().trimmed();
    switch (SheetListEdits::CheckSheetName(gDesignSheets(), name)) {
    case SheetListEdits::NameCheck::Empty:
        platform::MsgBox(QStringLiteral("シート名を入力して下さい"), platform::vbExclamation);
        txt->setFocus();
        return;
    case SheetListEdits::NameCheck::Taken:
        platform::MsgBox(QStringLiteral("同じ名前のシートが既に存在します") + QStringLiteral("\r") +
                             QStringLiteral("別の名前にして下さい"),
                         platform::vbExclamation);
        txt->setFocus();
        return;
    case SheetListEdits::NameCheck::Accepted:
        break;
    }
    SheetListEdits::AddNewSheet(gDesignSheets(), name, insert ? std::max(1, insertPosition) : 0);
    gDialogResult = insert ? 1 : 2;
    accept();
}

bool frmNewSheet::eventFilter(QObject *watched, QEvent *event)
{
    // The whole name is selected whenever the box gets the focus, after the click that gave it.
    if (watched == txt && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txt, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}
