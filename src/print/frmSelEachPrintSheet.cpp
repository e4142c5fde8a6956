#include "print/frmSelEachPrintSheet.h"

#include "layout/CDesignSheets.h"
#include "platform/Prompts.h"
#include "shell/MdlRegistory.h"
#include "shell/mdlControlform.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

void fillList(QListWidget *list, const QStringList &names)
{
    list->clear();
    list->addItems(names);
    if (list->count() > 0)
        list->setCurrentRow(0);
}

// Makes the entry equal to name current, when the list has one.
void follow(QListWidget *list, const QString &name)
{
    const auto found = list->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty())
        list->setCurrentItem(found.first());
}

}  // namespace

frmSelEachPrintSheet::frmSelEachPrintSheet(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelEachPrintSheet"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    lblDescription = new QLabel(this);
    lblDescription->setWordWrap(true);
    lblListTitle = new QLabel(this);
    optView0 = new QRadioButton(QStringLiteral("抽出表示"), this);
    optView1 = new QRadioButton(QStringLiteral("全て表示"), this);
    stkList = new QStackedWidget(this);
    lstSheet0 = new QListWidget(stkList);
    lstSheet0->setObjectName(QStringLiteral("lstSheet0"));
    lstSheet1 = new QListWidget(stkList);
    lstSheet1->setObjectName(QStringLiteral("lstSheet1"));
    stkList->addWidget(lstSheet0);
    stkList->addWidget(lstSheet1);
    chkShowEach = new QCheckBox(
        QStringLiteral("書類の候補が１種類の時は、このダイアログを表示せずに直接プレビューを表示する"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdDesign = new QPushButton(QStringLiteral("書式デザイン"), this);
    connect(optView0, &QRadioButton::toggled, this, &frmSelEachPrintSheet::viewChanged);
    connect(lstSheet0, &QListWidget::itemDoubleClicked, this, &frmSelEachPrintSheet::OK);
    connect(lstSheet1, &QListWidget::itemDoubleClicked, this, &frmSelEachPrintSheet::OK);
    connect(chkShowEach, &QCheckBox::toggled, this, [](bool on) { gAppOptions.ShowEachPrintSheet = on; });
    connect(cmdOK, &QPushButton::clicked, this, &frmSelEachPrintSheet::OK);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdDesign, &QPushButton::clicked, this, [this] {
        m_showDesign = true;
        m_cancel = true;
        reject();
    });

    auto *views = new QHBoxLayout;
    views->addWidget(lblListTitle);
    views->addStretch();
    views->addWidget(optView0);
    views->addWidget(optView1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdDesign);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblDescription);
    layout->addLayout(views);
    layout->addWidget(stkList, 1);
    layout->addWidget(chkShowEach);
    layout->addLayout(buttons);

    setTabOrder(optView0, optView1);
    setTabOrder(optView1, lstSheet0);
    setTabOrder(lstSheet0, lstSheet1);
    setTabOrder(lstSheet1, chkShowEach);
    setTabOrder(chkShowEach, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, cmdDesign);

    setViewType(1);
    chkShowEach->setChecked(gAppOptions.ShowEachPrintSheet);
    QStringList all;
    for (const auto &sheet : gDesignSheets()) {
        if (sheet)
            all << sheet->Name;
    }
    fillList(lstSheet1, all);
    optView0->setChecked(true);
    viewChanged();
    resize(540, 400);
    mdlControlform::CenterForm(this);
}

void frmSelEachPrintSheet::setViewType(int type)
{
    if (type != 0) {
        setWindowTitle(QStringLiteral("プレビューする書類の選択"));
        lblDescription->setText(QStringLiteral("どの書類をプレビューするか一覧から選択して、「OK」をクリックしてください。"));
        lblListTitle->setText(QStringLiteral("プレビューする書類の候補："));
    } else {
        setWindowTitle(QStringLiteral("印刷する書類の選択"));
        lblDescription->setText(QStringLiteral("どの書類を印刷するか一覧から選択して、「OK」をクリックしてください。"));
        lblListTitle->setText(QStringLiteral("印刷する書類の候補："));
    }
}

void frmSelEachPrintSheet::SetSheetNameList(const QStringList &names) { fillList(lstSheet0, names); }

QListWidget *frmSelEachPrintSheet::visibleList() const { return optView1->isChecked() ? lstSheet1 : lstSheet0; }

QString frmSelEachPrintSheet::SelSheetName() const
{
    const QListWidget *list = visibleList();
    if (list->count() == 0)
        return QString();
    const QListWidgetItem *item = list->currentItem() ? list->currentItem() : list->item(0);
    return item->text();
}

void frmSelEachPrintSheet::setSelSheetName(const QString &name) { follow(visibleList(), name); }

void frmSelEachPrintSheet::viewChanged()
{
    // The chosen sheet follows the user from one view to the other.
    if (optView0->isChecked()) {
        if (lstSheet1->currentItem())
            follow(lstSheet0, lstSheet1->currentItem()->text());
        stkList->setCurrentWidget(lstSheet0);
    } else {
        if (lstSheet0->currentItem())
            follow(lstSheet1, lstSheet0->currentItem()->text());
        stkList->setCurrentWidget(lstSheet1);
    }
}

void frmSelEachPrintSheet::OK()
{
    if (visibleList()->count() == 0) {
        platform::MsgBox(QStringLiteral("用紙が選択されていません"), platform::vbExclamation);
        return;
    }
    m_cancel = false;
    accept();
}

void frmSelEachPrintSheet::closeEvent(QCloseEvent *event)
{
    // No close box: Alt+F4 and the like do nothing.
    event->ignore();
}
