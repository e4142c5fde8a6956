/*
 * Builds the qualification picker: one tab per SikakuCodeTable tab, each holding a check list of
 * that tab's entries, below a find row. An entry is addressed everywhere by its table index k.
 * TabOf and TabEntries turn k into a tab and a row of that tab's list, and EntryAt turns a tab and
 * row back into k. Find steps through the table from the position kept in m_search, brings the
 * hit's tab forward and makes the entry current. In list mode, OK passes every tick, by k, to
 * StoreListMode; single mode only accepts.
 */
#include "entry/roster/frmSikakuSel.h"

#include "data/DataChangeScope.h"
#include "data/RecordSet.h"
#include "entry/roster/CodeCheckList.h"
#include "platform/Prompts.h"
#include "shell/DocumentFormMembers.h"
#include "shell/Hourglass.h"
#include "shell/basHtmlHelp.h"
#include "shell/mdlControlform.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int HelpTopic = 3001;

}  // namespace

frmSikakuSel::frmSikakuSel(QWidget *parent) : QDialog(parent)
{
    Hourglass wait;
    setObjectName(QStringLiteral("frmSikakuSel"));
    setWindowTitle(QStringLiteral("資格選択"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lblFind = new QLabel(QStringLiteral("検索する文字列(&F):"), this);
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    lblFind->setBuddy(txtFind);
    cmdFind = new QPushButton(QStringLiteral("次を検索(&N)"), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    lblNote = new QLabel(QStringLiteral("検索する資格名に含まれる文字列を入力して下さい"), this);

    tabSikaku = new QTabWidget(this);
    tabSikaku->setObjectName(QStringLiteral("tabSikaku"));
    for (int t = 0; t < SikakuCodeTable::TabCount; ++t) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("fraTabPage%1").arg(t));
        auto *list = new CodeCheckList(page);
        list->setObjectName(QStringLiteral("lstSikaku%1").arg(t));
        for (int k : SikakuCodeTable::TabEntries(t))
            list->addEntry(SikakuCodeTable::EntryText(k));
        auto *box = new QVBoxLayout(page);
        box->setContentsMargins(4, 4, 4, 4);
        box->addWidget(list);
        fraTabPage[size_t(t)] = page;
        lstSikaku[size_t(t)] = list;
        tabSikaku->addTab(page, SikakuCodeTable::TabCaption(t));
        tabSikaku->tabBar()->setTabData(t, SikakuCodeTable::TabKey(t));
    }
    fraInfomation = new QLabel(QStringLiteral("記入する資格名にチェックをつけて下さい"), this);
    fraInfomation->setObjectName(QStringLiteral("fraInfomation"));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    // Enter searches; Esc cancels.
    cmdFind->setDefault(true);
    for (QPushButton *b : {cmdOK, cmdCancel, cmdHelp})
        b->setAutoDefault(false);

    auto *find = new QGridLayout;
    find->addWidget(lblFind, 0, 0);
    find->addWidget(txtFind, 0, 1);
    find->addWidget(cmdFind, 0, 2);
    find->addWidget(lblNote, 1, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(find);
    layout->addWidget(fraInfomation);
    layout->addWidget(tabSikaku, 1);
    layout->addLayout(buttons);

    connect(cmdFind, &QPushButton::clicked, this, &frmSikakuSel::cmdFind_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmSikakuSel::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSikakuSel::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmSikakuSel::cmdHelp_Click);

    // Tab order is set explicitly so that focus runs from the search field through the find button
    // and the tabs to the three buttons, in the order the layout shows them.
    setTabOrder(txtFind, cmdFind);
    setTabOrder(cmdFind, tabSikaku);
    setTabOrder(tabSikaku, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, cmdHelp);
    // Wide enough for the nine tab captions side by side.
    resize(std::max(720, tabSikaku->tabBar()->sizeHint().width() + 40), 560);
    mdlControlform::CenterForm(this);
    tabSikaku->setCurrentIndex(0);
}

void frmSikakuSel::SikakuCodeChk(int k)
{
    // A k that TabOf places on no tab (a negative result) leaves every list untouched.
    const int t = SikakuCodeTable::TabOf(k);
    if (t < 0)
        return;
    // The row ticked is k's position within its own tab's entry list, not k itself. For example,
    // if tab t lists entries {40, 41, 45}, then k = 45 ticks row 2.
    lstSikaku[size_t(t)]->setTicked(int(SikakuCodeTable::TabEntries(t).indexOf(k)), true);
}

bool frmSikakuSel::SikakuCode(int k) const
{
    const int t = SikakuCodeTable::TabOf(k);
    // A k on no tab reads as not ticked, and no list is consulted.
    return t >= 0 && lstSikaku[size_t(t)]->isTicked(int(SikakuCodeTable::TabEntries(t).indexOf(k)));
}

QList<bool> frmSikakuSel::Ticks() const
{
    QList<bool> ticks;
    // The result has one element per k from 0 to Count - 1, so its index is k whatever tab k sits
    // on.
    for (int k = 0; k < SikakuCodeTable::Count; ++k)
        ticks << SikakuCode(k);
    return ticks;
}

int frmSikakuSel::EntryAt(int tab, int row) const
{
    const QList<int> entries = SikakuCodeTable::TabEntries(tab);
    // A row outside the tab's list gives -1 instead of indexing past it.
    return row >= 0 && row < entries.size() ? entries[row] : -1;
}

bool frmSikakuSel::SelSikakuHiLight(const QString &text)
{
    // m_search is handed to FindNext on every call, so the position kept in the dialog, not a
    // fresh one, decides where this step starts. When nothing is found, the current tab and entry
    // stay as they are.
    const std::optional<SikakuCodeTable::SearchHit> hit = SikakuCodeTable::FindNext(text, m_search);
    if (!hit)
        return false;
    tabSikaku->setCurrentIndex(hit->tab);
    CodeCheckList *list = lstSikaku[size_t(hit->tab)];
    list->setCurrentRow(hit->entry);
    // The hit is made current and scrolled into view, but its tick is left as it was.
    list->scrollToItem(list->item(hit->entry));
    return true;
}

void frmSikakuSel::cmdFind_Click()
{
    // An empty field is refused with a message, and focus returns to the field so the user can
    // type straight away.
    if (txtFind->text().isEmpty()) {
        platform::MsgBox(QStringLiteral("検索する文字列を入力して下さい　"), platform::vbExclamation,
                         QStringLiteral("エラー"));
        txtFind->setFocus();
        return;
    }
    // The search uses the trimmed text. A false result from the step ends the search with a
    // notice.
    if (!SelSikakuHiLight(txtFind->text().trimmed()))
        platform::MsgBox(QStringLiteral("検索が終了しました　"), platform::vbOKOnly, QStringLiteral("検索終了"));
}

void frmSikakuSel::cmdOK_Click()
{
    Hourglass wait;
    if (!m_singleForm) {
        DataChangeScope changes;
        if (DocumentFormMembers *members = PickerTarget(m_target))
            SikakuCodeTable::StoreListMode(*members, Ticks());
    }
    m_cancel = false;
    accept();
}

void frmSikakuSel::cmdCancel_Click()
{
    m_cancel = true;
    // The base reject is called directly because reject() is overridden to come here, and calling
    // it would loop.
    QDialog::reject();
}

void frmSikakuSel::reject() { cmdCancel_Click(); }

void frmSikakuSel::closeEvent(QCloseEvent *event)
{
    // Leaving by the close box counts as a cancel.
    m_cancel = true;
    QDialog::closeEvent(event);
}

void frmSikakuSel::cmdHelp_Click() { basHtmlHelp::ShowHelpTopic(HelpTopic); }
