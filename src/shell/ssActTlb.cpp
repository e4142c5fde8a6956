#include "shell/ssActTlb.h"

#include "platform/widgets/TypingRules.h"
#include "shell/ToolIcons.h"

#include <QAction>
#include <QComboBox>
#include <QDataStream>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QToolBar>

namespace {

// Toolbar layout file: magic, format version, the frame's toolbar state, then the caption display.
constexpr quint32 LayoutMagic = 0x4F41544Bu;  // "OATK"
constexpr quint32 LayoutVersion = 1;

}  // namespace

QString ssActTlb::windowListCategory() { return QStringLiteral("ウィンドウリスト"); }

ssActTlb::ssActTlb(QMainWindow *frame) : QObject(frame), m_frame(frame)
{
    buildActions();
    buildMenus();
    buildToolbars();
}

ssActTlb::Tool *ssActTlb::tool(const QString &id)
{
    auto it = m_tools.find(id);
    return it == m_tools.end() ? nullptr : &*it;
}

const ssActTlb::Tool *ssActTlb::tool(const QString &id) const
{
    auto it = m_tools.constFind(id);
    return it == m_tools.constEnd() ? nullptr : &*it;
}

void ssActTlb::buildActions()
{
    for (const mdlTools::ToolDef &def : mdlTools::tools()) {
        Tool t;
        t.def = def;
        if (def.kind == mdlTools::ToolKind::Menu) {
            t.menu = new QMenu(m_frame);
            t.menu->setObjectName(def.id);
            t.action = t.menu->menuAction();
        } else {
            t.action = new QAction(this);
            if (def.kind == mdlTools::ToolKind::StateButton)
                t.action->setCheckable(true);
            const QString id = def.id;
            const bool grouped = !def.group.isEmpty();
            connect(t.action, &QAction::triggered, this, [this, id, grouped] {
                // A tool of a group stays pressed when clicked again.
                if (grouped)
                    setState(id, 1);
                emit toolClick(id);
            });
            // Window-wide: a text box being edited takes its own editing keys first, and a disabled
            // command lets the key through to the control.
            if (!def.shortcut.isEmpty())
                t.action->setShortcut(def.shortcut);
        }
        t.action->setObjectName(def.id);
        t.action->setStatusTip(def.statusText);
        t.action->setData(def.id);
        if (!def.icon.isEmpty())
            t.action->setIcon(ToolIcons::icon(def.icon));
        applyCaption(t);
        m_order.append(def.id);
        m_tools.insert(def.id, t);
    }
}

void ssActTlb::applyCaption(Tool &t)
{
    t.action->setText(t.def.caption);
    if (t.menu)
        t.menu->setTitle(t.def.caption);
    t.action->setToolTip(t.def.tip.isEmpty() ? mdlTools::plainCaption(t.def.caption) : t.def.tip);
    t.action->setIconText(mdlTools::plainCaption(t.def.caption));
}

void ssActTlb::fillMenu(QMenu *menu, const QString &menuId)
{
    for (const QString &item : mdlTools::menuItems(menuId)) {
        if (item == QLatin1String("-")) {
            menu->addSeparator();
            continue;
        }
        Tool *t = tool(item);
        if (!t)
            continue;
        if (t->menu) {
            // A submenu is filled once, where it first appears; later places share it.
            if (t->menu->actions().isEmpty())
                fillMenu(t->menu, item);
            menu->addMenu(t->menu);
        } else {
            menu->addAction(t->action);
        }
    }
}

void ssActTlb::buildMenus()
{
    for (const QString &id : mdlTools::menuBar()) {
        Tool *t = tool(id);
        fillMenu(t->menu, id);
        m_frame->menuBar()->addMenu(t->menu);
    }
    for (const QString &id : mdlTools::popupMenus()) {
        Tool *t = tool(id);
        fillMenu(t->menu, id);
    }
}

void ssActTlb::buildToolbars()
{
    for (const mdlTools::ToolbarDef &bar : mdlTools::toolbars()) {
        auto *tb = new QToolBar(bar.name, m_frame);
        tb->setObjectName(bar.name);
        tb->setIconSize(QSize(20, 20));
        tb->setToolButtonStyle(Qt::ToolButtonIconOnly);
        for (const QString &item : bar.items) {
            if (item == QLatin1String("-")) {
                tb->addSeparator();
                continue;
            }
            Tool *t = tool(item);
            if (!t)
                continue;
            const QString id = item;
            if (t->def.kind == mdlTools::ToolKind::ComboBox) {
                auto *box = new QComboBox(tb);
                box->setObjectName(id);
                platform::keepTypedText(box);
                box->addItems(t->def.list);
                box->setEditText(t->def.text);
                box->setToolTip(t->action->toolTip());
                box->setStatusTip(t->def.statusText);
                box->setMinimumContentsLength(id == QLatin1String("IDM_FONT") ? 14 : 4);
                box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
                t->widget = box;
                tb->addWidget(box);
            } else if (t->def.kind == mdlTools::ToolKind::EditBox) {
                auto *edit = new QLineEdit(tb);
                edit->setObjectName(id);
                edit->setPlaceholderText(t->def.caption);
                edit->setToolTip(t->def.caption);
                edit->setStatusTip(t->def.statusText);
                edit->setFixedWidth(64);
                t->widget = edit;
                tb->addWidget(edit);
            } else {
                tb->addAction(t->action);
            }
        }
        m_frame->addToolBar(Qt::TopToolBarArea, tb);
        m_toolbars.append(tb);
    }
    // Three rows: file and editing tools, the designer's page and insert tools, its format tools.
    m_frame->insertToolBarBreak(m_toolbars.at(2));
    m_frame->insertToolBarBreak(m_toolbars.at(4));
}

bool ssActTlb::exists(const QString &id) const { return m_tools.contains(id); }

QStringList ssActTlb::ids() const { return m_order; }

QAction *ssActTlb::action(const QString &id) const
{
    const Tool *t = tool(id);
    return t ? t->action : nullptr;
}

QMenu *ssActTlb::menu(const QString &id) const
{
    const Tool *t = tool(id);
    return t ? t->menu : nullptr;
}

QComboBox *ssActTlb::combo(const QString &id) const
{
    const Tool *t = tool(id);
    return t ? qobject_cast<QComboBox *>(t->widget) : nullptr;
}

QLineEdit *ssActTlb::edit(const QString &id) const
{
    const Tool *t = tool(id);
    return t ? qobject_cast<QLineEdit *>(t->widget) : nullptr;
}

bool ssActTlb::isEnabled(const QString &id) const
{
    const Tool *t = tool(id);
    return t && t->action->isEnabled();
}

void ssActTlb::setEnabled(const QString &id, bool enabled)
{
    Tool *t = tool(id);
    if (!t)
        return;
    t->action->setEnabled(enabled);
    if (t->widget)
        t->widget->setEnabled(enabled);
}

int ssActTlb::state(const QString &id) const
{
    const Tool *t = tool(id);
    return t && t->action->isChecked() ? 1 : 0;
}

void ssActTlb::setState(const QString &id, int state)
{
    Tool *t = tool(id);
    if (!t)
        return;
    {
        QSignalBlocker block(t->action);
        t->action->setChecked(state != 0);
    }
    if (state == 0 || t->def.group.isEmpty())
        return;
    for (Tool &other : m_tools) {
        if (&other != t && other.def.group == t->def.group) {
            QSignalBlocker block(other.action);
            other.action->setChecked(false);
        }
    }
}

QString ssActTlb::caption(const QString &id) const
{
    const Tool *t = tool(id);
    return t ? t->def.caption : QString();
}

void ssActTlb::setCaption(const QString &id, const QString &caption)
{
    if (Tool *t = tool(id)) {
        t->def.caption = caption;
        t->def.tip.clear();
        applyCaption(*t);
    }
}

void ssActTlb::setStatusText(const QString &id, const QString &text)
{
    if (Tool *t = tool(id)) {
        t->def.statusText = text;
        t->action->setStatusTip(text);
    }
}

QString ssActTlb::category(const QString &id) const
{
    const Tool *t = tool(id);
    return t ? t->def.category : QString();
}

int ssActTlb::tag(const QString &id) const
{
    const Tool *t = tool(id);
    return t ? t->tag : mdlTools::NoMask;
}

void ssActTlb::setTag(const QString &id, int tag)
{
    if (Tool *t = tool(id))
        t->tag = tag;
}

void ssActTlb::setAlternatePicture(const QString &id, bool alternate)
{
    Tool *t = tool(id);
    if (!t || t->def.icon.isEmpty())
        return;
    t->alternate = alternate;
    t->action->setIcon(ToolIcons::icon(t->def.icon, alternate));
}

QToolBar *ssActTlb::toolbar(const QString &name) const
{
    for (QToolBar *tb : m_toolbars)
        if (tb->objectName() == name)
            return tb;
    return nullptr;
}

void ssActTlb::removeFromToolbar(const QString &toolbarName, const QString &id)
{
    QToolBar *tb = toolbar(toolbarName);
    const Tool *t = tool(id);
    if (tb && t)
        tb->removeAction(t->action);
}

void ssActTlb::addWindowListItem(const QString &caption)
{
    if (tool(caption))
        return;
    Tool *windowMenu = tool(QStringLiteral("IDM_MNUWINDOW"));
    if (!windowMenu)
        return;
    Tool t;
    t.def.id = caption;
    t.def.caption = caption;
    t.def.kind = mdlTools::ToolKind::StateButton;
    t.def.category = windowListCategory();
    t.def.mask = 63;
    t.tag = 63;
    t.action = new QAction(caption, this);
    t.action->setObjectName(caption);
    t.action->setCheckable(true);
    t.action->setData(caption);
    connect(t.action, &QAction::triggered, this, [this, caption](bool checked) {
        // A click only brings the window forward; the tick follows the active window.
        if (Tool *self = tool(caption)) {
            QSignalBlocker block(self->action);
            self->action->setChecked(!checked);
        }
        emit toolClick(caption);
    });
    QMenu *menu = windowMenu->menu;
    menu->addAction(t.action);
    if (menu->actions().size() == 4)
        menu->insertSeparator(t.action);
    m_order.append(caption);
    m_tools.insert(caption, t);
}

void ssActTlb::tickWindowListItem(const QString &caption)
{
    for (Tool &t : m_tools) {
        if (t.def.category != windowListCategory())
            continue;
        QSignalBlocker block(t.action);
        t.action->setChecked(t.def.id == caption);
    }
}

void ssActTlb::removeTool(const QString &id)
{
    auto it = m_tools.find(id);
    if (it == m_tools.end() || it->def.category != windowListCategory())
        return;
    QAction *a = it->action;
    if (Tool *windowMenu = tool(QStringLiteral("IDM_MNUWINDOW"))) {
        QMenu *menu = windowMenu->menu;
        menu->removeAction(a);
        // The separator goes with the last entry.
        const QList<QAction *> rest = menu->actions();
        if (rest.size() == 4 && rest.last()->isSeparator())
            menu->removeAction(rest.last());
    }
    a->deleteLater();
    m_order.removeAll(id);
    m_tools.erase(it);
}

void ssActTlb::showPopup(const QString &id, const QPoint &globalPos)
{
    if (QMenu *m = menu(id))
        m->popup(globalPos);
}

void ssActTlb::setCaptionsShown(bool shown)
{
    m_captionsShown = shown;
    for (QToolBar *tb : m_toolbars)
        tb->setToolButtonStyle(shown ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    setStandardCaptions(m_standardCaptions);
}

void ssActTlb::setStandardCaptions(bool shown)
{
    m_standardCaptions = shown;
    if (QToolBar *standard = toolbar(QStringLiteral("標準")); standard && shown)
        standard->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

bool ssActTlb::saveLayout(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_6_0);
    out << LayoutMagic << LayoutVersion << m_frame->saveState(static_cast<int>(LayoutVersion))
        << m_captionsShown << m_standardCaptions;
    return out.status() == QDataStream::Ok && file.flush() && file.commit();
}

bool ssActTlb::restoreLayout(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0, version = 0;
    QByteArray state;
    bool captions = false;
    bool standardCaptions = false;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != LayoutMagic || version != LayoutVersion)
        return false;
    in >> state >> captions >> standardCaptions;
    if (in.status() != QDataStream::Ok)
        return false;
    if (!m_frame->restoreState(state, static_cast<int>(LayoutVersion)))
        return false;
    m_standardCaptions = standardCaptions;
    setCaptionsShown(captions);
    setState(QStringLiteral("IDM_MNUVIEWTLBC"), captions ? 1 : 0);
    return true;
}
