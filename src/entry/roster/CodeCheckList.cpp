#include "entry/roster/CodeCheckList.h"

#include "shell/DocumentFormMembers.h"
#include "shell/MDIMain.h"
#include "shell/mdlControlform.h"

#include <QMouseEvent>

CodeCheckList::CodeCheckList(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A change of a mark during a click tells that the click hit the box, which toggled it already.
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (m_pressed && item == m_pressed)
            m_toggledByBox = true;
    });
}

void CodeCheckList::addEntry(const QString &text)
{
    auto *item = new QListWidgetItem(text, this);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

bool CodeCheckList::isTicked(int row) const
{
    const QListWidgetItem *entry = item(row);
    return entry && entry->checkState() == Qt::Checked;
}

void CodeCheckList::setTicked(int row, bool ticked)
{
    if (QListWidgetItem *entry = item(row))
        entry->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

bool CodeCheckList::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_pressed = itemAt(mouse->position().toPoint());
            m_toggledByBox = false;
        }
    }
    const bool handled = QListWidget::viewportEvent(event);
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        QListWidgetItem *released = itemAt(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && released && released == m_pressed && !m_toggledByBox)
            released->setCheckState(released->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        m_pressed = nullptr;
        m_toggledByBox = false;
    }
    return handled;
}

DocumentFormMembers *PickerTarget(DocumentFormMembers *given)
{
    if (given)
        return given;
    MDIMain *frame = mdlControlform::gMainForm;
    return frame ? dynamic_cast<DocumentFormMembers *>(frame->ActiveForm()) : nullptr;
}
