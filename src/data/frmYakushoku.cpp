#include "data/frmYakushoku.h"

#include "data/mdlMaster.h"
#include "platform/Prompts.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/ToolWindow.h"
#include "shell/mdlControlform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

const QString NewTitle = QStringLiteral("新しい役職名");

QIcon dotIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0x60, 0xA0));
    p.drawEllipse(QRectF(5, 5, 6, 6));
    return QIcon(pixmap);
}

bool withoutModifiers(const QKeyEvent *e)
{
    return (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
}

}  // namespace

// Hands the end of an in-place edit to the dialog, which cuts or refuses the text.
class YakushokuDelegate : public QStyledItemDelegate {
public:
    explicit YakushokuDelegate(frmYakushoku *form) : QStyledItemDelegate(form), m_form(form) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        m_editor = editor;
        m_form->m_editing = true;
        return editor;
    }
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        if (m_editor == editor)
            m_form->m_editing = false;
        QStyledItemDelegate::destroyEditor(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        // A refusal is shown once the editor has closed.
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            m_form->m_refusal = m_form->storeEdit(index.row(), line->text());
    }
    // Ends an edit in progress as if the user had confirmed it.
    void commitOpenEditor()
    {
        if (QWidget *editor = m_editor; editor && m_form->m_editing) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

private:
    frmYakushoku *m_form;
    mutable QPointer<QWidget> m_editor;
};

frmYakushoku::frmYakushoku(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmYakushoku"));
    setWindowTitle(QStringLiteral("職名マスタ"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lblHint = new QLabel(QStringLiteral("※職名リストに表示する職名を編集します。"), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setAutoFillBackground(true);
    lblHint->setFrameShape(QFrame::Box);
    lblHint->setMargin(6);
    QPalette yellow = lblHint->palette();
    yellow.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    yellow.setColor(QPalette::WindowText, Qt::black);
    lblHint->setPalette(yellow);

    lblList = new QLabel(QStringLiteral("役職一覧(&L):"), this);
    lvwList = new QListWidget(this);
    lvwList->setObjectName(QStringLiteral("lvwList"));
    lblList->setBuddy(lvwList);
    lvwList->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwList->setEditTriggers(QAbstractItemView::SelectedClicked);
    lvwList->setMinimumSize(240, 300);
    auto *delegate = new YakushokuDelegate(this);
    lvwList->setItemDelegate(delegate);
    // After the list has closed the editor: a refused text is explained now, when no editor can lose
    // the focus to the message.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this] {
        m_editing = false;
        if (!m_refusal.isEmpty()) {
            const QString text = std::exchange(m_refusal, QString());
            platform::MsgBox(text, platform::vbExclamation, windowTitle());
        }
    });

    auto button = [this](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->installEventFilter(this);
        return b;
    };
    cmdOK = button(QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = button(QStringLiteral("cmdCancel"), QStringLiteral("キャンセル"));
    cmdAdd = button(QStringLiteral("cmdAdd"), QStringLiteral("追加(&A)..."));
    cmdEdit = button(QStringLiteral("cmdEdit"), QStringLiteral("編集(&E)..."));
    cmdDelete = button(QStringLiteral("cmdDelete"), QStringLiteral("削除(&D)"));
    cmdUp = button(QStringLiteral("cmdUp"), QStringLiteral("上へ(&U)"));
    cmdDown = button(QStringLiteral("cmdDown"), QStringLiteral("下へ(&W)"));
    cmdReset = button(QStringLiteral("cmdReset"), QStringLiteral("リセット(&R)"));
    lvwList->installEventFilter(this);

    connect(cmdOK, &QPushButton::clicked, this, &frmYakushoku::OK);
    connect(cmdCancel, &QPushButton::clicked, this, &frmYakushoku::Cancel);
    connect(cmdAdd, &QPushButton::clicked, this, &frmYakushoku::Add);
    connect(cmdEdit, &QPushButton::clicked, this, &frmYakushoku::EditSelected);
    connect(cmdDelete, &QPushButton::clicked, this, &frmYakushoku::Remove);
    connect(cmdUp, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { Move(1); });
    connect(cmdReset, &QPushButton::clicked, this, &frmYakushoku::Reset);
    connect(lvwList, &QListWidget::itemSelectionChanged, this, &frmYakushoku::SetButtons);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addSpacing(16);
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdEdit);
    buttons->addWidget(cmdDelete);
    buttons->addSpacing(16);
    buttons->addWidget(cmdUp);
    buttons->addWidget(cmdDown);
    buttons->addSpacing(16);
    buttons->addWidget(cmdReset);
    buttons->addStretch();
    auto *grid = new QGridLayout(this);
    grid->addWidget(lblHint, 0, 0, 1, 2);
    grid->addWidget(lblList, 1, 0);
    grid->addWidget(lvwList, 2, 0);
    grid->addLayout(buttons, 2, 1);

    setTabOrder(lvwList, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, cmdAdd);
    setTabOrder(cmdAdd, cmdEdit);
    setTabOrder(cmdEdit, cmdDelete);
    setTabOrder(cmdDelete, cmdUp);
    setTabOrder(cmdUp, cmdDown);
    setTabOrder(cmdDown, cmdReset);
    // A button reached with Tab takes Return itself, as Space does.
    platform::pressEveryButtonWithReturn(this);

    fill(gSyokuList.mid(0, gSyokuCount));
    select(0);
    setFixedSize(sizeHint());
    mdlControlform::CenterForm(this);
}

QStringList frmYakushoku::titles() const
{
    QStringList out;
    for (int i = 0; i < lvwList->count(); ++i)
        out.append(lvwList->item(i)->text());
    return out;
}

QString frmYakushoku::storeEdit(int row, const QString &text)
{
    QListWidgetItem *item = lvwList->item(row);
    if (!item)
        return QString();
    const QString cut = mdlMaster::CutTitle(text);
    const QString refusal = mdlMaster::TitleRefusal(cut);
    if (refusal.isEmpty())
        item->setText(cut);
    return refusal;
}

void frmYakushoku::addItem(const QString &title)
{
    static const QIcon dot = dotIcon();
    auto *item = new QListWidgetItem(dot, title, lvwList);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
}

void frmYakushoku::fill(const QStringList &titles)
{
    lvwList->clear();
    for (const QString &title : titles)
        addItem(title);
}

void frmYakushoku::select(int row)
{
    if (row >= 0 && row < lvwList->count()) {
        lvwList->setCurrentRow(row);
        lvwList->scrollToItem(lvwList->item(row));
    }
    SetButtons();
}

int frmYakushoku::selectedRow() const
{
    const QList<QListWidgetItem *> chosen = lvwList->selectedItems();
    return chosen.isEmpty() ? -1 : lvwList->row(chosen.constFirst());
}

void frmYakushoku::SetButtons()
{
    const mdlMaster::SyokuButtons b = mdlMaster::SyokuButtonStates(lvwList->count(), selectedRow());
    cmdEdit->setEnabled(b.edit);
    cmdDelete->setEnabled(b.remove);
    cmdUp->setEnabled(b.up);
    cmdDown->setEnabled(b.down);
}

void frmYakushoku::Add()
{
    addItem(NewTitle);
    select(lvwList->count() - 1);
    lvwList->editItem(lvwList->item(lvwList->count() - 1));
}

void frmYakushoku::EditSelected()
{
    const int row = selectedRow();
    if (row < 0) {
        platform::MsgBox(QStringLiteral("役職名が選択されていません。"), platform::vbExclamation, windowTitle());
        return;
    }
    lvwList->setFocus();
    lvwList->editItem(lvwList->item(row));
}

void frmYakushoku::Remove()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    delete lvwList->takeItem(row);
    select(lvwList->currentRow());
}

void frmYakushoku::Move(int step)
{
    const int row = selectedRow();
    const int other = row + step;
    if (row < 0 || other < 0 || other >= lvwList->count())
        return;
    // The item itself moves, with everything it carries.
    QListWidgetItem *item = lvwList->takeItem(row);
    lvwList->insertItem(other, item);
    select(other);
}

void frmYakushoku::Reset()
{
    const int answer = platform::MsgBox(QStringLiteral("登録内容を初期値に戻してもよろしいですか?"),
                                        platform::vbQuestion + platform::vbOKCancel + platform::vbDefaultButton2,
                                        windowTitle());
    if (answer != platform::vbOK)
        return;
    fill(mdlMaster::ResetTitles());
    select(0);
}

void frmYakushoku::OK()
{
    static_cast<YakushokuDelegate *>(lvwList->itemDelegate())->commitOpenEditor();
    gSyokuList = titles();
    gSyokuCount = qint32(gSyokuList.size());
    m_edit = true;
    accept();
}

void frmYakushoku::Cancel()
{
    m_edit = false;
    reject();
}

bool frmYakushoku::handleKey(QKeyEvent *e)
{
    const bool plain = withoutModifiers(e);
    auto press = [](QPushButton *b) {
        if (b->isEnabled())
            b->click();
        return b->isEnabled();
    };
    switch (e->key()) {
    case Qt::Key_Insert:
        return plain && press(cmdAdd);
    case Qt::Key_F2:
        return plain && press(cmdEdit);
    case Qt::Key_Delete:
        return plain && press(cmdDelete);
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (plain)
            return false;
        press(e->key() == Qt::Key_Up ? cmdUp : cmdDown);
        return true;
    case Qt::Key_Escape:
        if (!plain)
            return false;
        // An edit in progress ends in its own editor; here nothing is being edited.
        Cancel();
        return true;
    default:
        return false;
    }
}

bool frmYakushoku::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && !m_editing && handleKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmYakushoku::keyPressEvent(QKeyEvent *event)
{
    if (!m_editing && handleKey(event))
        return;
    // Return that ends an edit comes up from the editor: the edit ends, the dialog stays.
    if (m_editing && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        return;
    QDialog::keyPressEvent(event);
}

bool ShowSyokuMasterDialog(QWidget *owner)
{
    frmYakushoku dialog(owner);
    platform::execModal(dialog);
    return dialog.Edit();
}
