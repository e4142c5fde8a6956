#include "designer/DesignerUi.h"

#include "designer/frmDesign.h"
#include "platform/Prompts.h"
#include "platform/widgets/TypingRules.h"
#include "shell/MDIMain.h"
#include "shell/MdlMainFocus.h"
#include "shell/MdlMainStartup.h"
#include "shell/mdlControlform.h"
#include "shell/mdlTools.h"
#include "shell/ssActTlb.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace designerUi {

ssActTlb *tools() { return mdlControlform::MainTools(); }

// The designer changes tools without holding the toolbar's redraw: the changes are painted together
// at the next turn of the event loop anyway, and releasing the hold repaints the whole main window,
// which costs more than a drag of the selection.
void applyTools(const QList<ToolState> &states)
{
    ssActTlb *t = tools();
    if (!t)
        return;
    for (const ToolState &s : states)
        t->setEnabled(s.id, s.enabled);
}

void showOutcome(const DesignOutcome &out)
{
    for (const DesignNotice &n : out.notices)
        platform::MsgBox(n.text, n.stop ? platform::vbCritical : platform::vbExclamation,
                         n.title.isEmpty() ? gAppTitle : n.title);
    applyTools(out.tools);
    if (out.refreshProperty)
        refreshProperty();
}

mdlInitializeDesign::ToolbarFont toolbarFont()
{
    mdlInitializeDesign::ToolbarFont font{QStringLiteral("ＭＳ 明朝"), QStringLiteral("10.5"), false, false, false};
    ssActTlb *t = tools();
    if (!t)
        return font;
    if (QComboBox *name = t->combo(QStringLiteral("IDM_FONT")); name && !name->currentText().isEmpty())
        font.name = name->currentText();
    if (QComboBox *size = t->combo(QStringLiteral("IDM_FONTSIZE")); size && !size->currentText().isEmpty())
        font.sizeText = size->currentText();
    font.bold = t->state(QStringLiteral("IDM_BOLD")) != 0;
    font.italic = t->state(QStringLiteral("IDM_ITALIC")) != 0;
    font.underline = t->state(QStringLiteral("IDM_UNDERLINE")) != 0;
    return font;
}

frmDesign *activeDesign() { return qobject_cast<frmDesign *>(gActiveDesignForm.data()); }

void refreshProperty()
{
    if (mdlControlform::gPropertyShow)
        mdlControlform::ShowPropertyWindow();
}

void clearObjectTools()
{
    DesignerState &d = gDesigner();
    d.gSelSource = DesignObject();
    d.gSelKind = 0;
    ssActTlb *t = tools();
    if (!t)
        return;
    for (const char *box : {"IDM_MNUCTRLX", "IDM_MNUCTRLY", "IDM_MNUCTRLW", "IDM_MNUCTRLH"}) {
        const QString id = QString::fromLatin1(box);
        if (const mdlTools::ToolDef *def = mdlTools::find(id))
            t->setCaption(id, def->caption);
        if (QLineEdit *edit = t->edit(id))
            edit->clear();
        t->setEnabled(id, false);
    }
}

namespace {

class BoxFilter : public QObject {
public:
    BoxFilter(QLineEdit *box, BoxRules rules) : QObject(box), m_box(box), m_rules(std::move(rules)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Selected a moment later, after the click that gave the focus has placed the caret.
        if (m_rules.selectAllOnFocus)
            MdlMain::SelectOnFocus(m_box, event, true);
        switch (event->type()) {
        case QEvent::FocusOut:
            // A menu opened over the box (its paste) does not leave it.
            if (m_rules.onLeave && !m_leaving &&
                !MdlMain::LentToMenu(static_cast<QFocusEvent *>(event)->reason())) {
                m_leaving = true;
                const bool ok = m_rules.onLeave();
                m_leaving = false;
                if (!ok)
                    QTimer::singleShot(0, m_box, [box = m_box] { box->setFocus(); });
            }
            break;
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (m_rules.onEnter) {
                    m_rules.onEnter();
                    return true;
                }
                // Enter is then the window's (its Enter button's): the box is left first, so that
                // the value the window reads is the one the box's rule makes of it.
                return m_rules.onLeave && !m_rules.onLeave();
            }
            const QString text = key->text();
            if (!m_rules.allowed.isEmpty() && platform::typesCharacter(text) &&
                !key->modifiers().testFlag(Qt::ControlModifier) &&
                !std::all_of(text.begin(), text.end(), [this](QChar c) { return m_rules.allowed.contains(c); }))
                return true;
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit *m_box;
    BoxRules m_rules;
    bool m_leaving = false;
};

}  // namespace

void setBoxRules(QLineEdit *box, BoxRules rules)
{
    if (!rules.allowed.isEmpty())
        platform::setAcceptedCharacters(box, [allowed = rules.allowed](QChar c) { return allowed.contains(c); });
    box->installEventFilter(new BoxFilter(box, std::move(rules)));
}



void ensureColorToolbar()
{
    MDIMain *frame = mdlControlform::gMainForm;
    ssActTlb *t = tools();
    const QString name = QStringLiteral("色設定ツールバー");
    if (!frame || !t || frame->findChild<QToolBar *>(name))
        return;
    auto *bar = new QToolBar(name, frame);
    bar->setObjectName(name);
    for (int i = 0; i <= 47; ++i) {
        QAction *a = t->action(QStringLiteral("IDM_COLOR%1").arg(i, 2, 10, QLatin1Char('0')));
        if (!a)
            continue;
        if (a->icon().isNull()) {
            // Six shades of eight hues.
            QPixmap swatch(16, 16);
            swatch.fill(QColor::fromHsv((i % 8) * 45, i / 8 == 0 ? 0 : 255, 255 - (i / 8) * 30));
            QPainter(&swatch).drawRect(0, 0, 15, 15);
            a->setIcon(QIcon(swatch));
        }
        bar->addAction(a);
    }
    frame->addToolBar(Qt::TopToolBarArea, bar);
    bar->hide();
    QAction *color = t->action(QStringLiteral("IDM_COLOR"));
    for (QToolBar *holder : t->toolbars()) {
        auto *button = color ? qobject_cast<QToolButton *>(holder->widgetForAction(color)) : nullptr;
        if (!button)
            continue;
        auto *menu = new QMenu(button);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
        QObject::connect(menu, &QMenu::aboutToShow, bar, [bar, menu] {
            bar->show();
            QTimer::singleShot(0, menu, &QMenu::close);
        });
    }
}

}  // namespace designerUi
