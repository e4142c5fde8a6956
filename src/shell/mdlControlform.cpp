#include "shell/mdlControlform.h"

#include "platform/ProgramFolder.h"
#include "platform/widgets/ScreenFit.h"
#include "platform/Prompts.h"
#include "platform/mdlRegControl.h"
#include "resources/StringTable.h"
#include "shell/DesignFormMembers.h"
#include "shell/DocumentFormMembers.h"
#include "shell/FrameCommands.h"
#include "shell/MDIMain.h"
#include "shell/MdlMainStartup.h"
#include "shell/MdlRegistory.h"
#include "shell/WorkspaceGeometry.h"
#include "shell/frmMenu.h"
#include "layout/mdlDesignFileIOBasic.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVariant>

namespace mdlControlform {

QPointer<MDIMain> gMainForm;
QPointer<QWidget> gMenuForm;
QPointer<QWidget> gPropertyForm;
DocumentSlot gDocumentForms[DocumentCount];
bool gPropertyShow = false;

namespace {

FormFactory gFactories[DocumentCount];

const char *const TagProperty = "Tag";

bool isFrameTag(const QString &tag)
{
    return tag.compare(QLatin1String("MAIN"), Qt::CaseInsensitive) == 0 ||
           tag.compare(QLatin1String("MENU"), Qt::CaseInsensitive) == 0 ||
           tag.compare(QLatin1String("SPREAD"), Qt::CaseInsensitive) == 0;
}

QWidget *frameOf(QWidget *form)
{
    QWidget *parent = form->parentWidget();
    return parent && parent->inherits("QMdiSubWindow") ? parent : form;
}

}  // namespace

ssActTlb *MainTools() { return gMainForm ? gMainForm->ssActTlb() : nullptr; }

void registerDocumentWindow(int index, FormFactory factory)
{
    if (index >= 0 && index < DocumentCount)
        gFactories[index] = std::move(factory);
}

QString FormTag(const QWidget *form) { return form ? form->property(TagProperty).toString() : QString(); }

void setFormTag(QWidget *form, const QString &tag)
{
    if (form)
        form->setProperty(TagProperty, tag);
}

QString DocumentTag(int index)
{
    static const char *const tags[DocumentCount] = {"SINSEI", "KOJIUTI",   "OYAKO",  "SIKAKU",
                                                    "KIBOU",  "TAISYOKU",  "EIGYOU", "JVTYOUSYO",
                                                    "HENKOU", "HENKOUBETU", "MEIBOMASTER"};
    return index >= 0 && index < DocumentCount ? QString::fromLatin1(tags[index]) : QString();
}

void RegisterForms(MDIMain *frame)
{
    gMainForm = frame;
    gMenuForm = frameCommands::navigator().window();
    for (int i = 0; i < DocumentCount; ++i)
        gDocumentForms[i].create = gFactories[i];
}

QWidget *MenuForm()
{
    // The navigator is made after the frame has registered its windows, and may be unloaded and made
    // again: ask for it each time.
    gMenuForm = frameCommands::navigator().window();
    return gMenuForm;
}

QList<QWidget *> LoadedForms()
{
    QList<QWidget *> forms;
    if (!gMainForm)
        return forms;
    for (QMdiSubWindow *sub : gMainForm->mdiArea()->subWindowList(QMdiArea::CreationOrder))
        if (sub->widget())
            forms << sub->widget();
    return forms;
}

void UnloadForm(QWidget *form)
{
    if (!form)
        return;
    QWidget *frame = frameOf(form);
    frame->close();
    // A window that refused to close is let go all the same: unloading is not a request.
    if (QPointer<QWidget> still = frame; still && still->isVisible())
        still->deleteLater();
}

bool ShowDocumentForm(int index)
{
    if (index < 0 || index >= DocumentCount)
        return false;
    DocumentSlot &slot = gDocumentForms[index];
    if (!slot.create || !gMainForm) {
        platform::MsgBox(LoadResString(2502), platform::vbExclamation, gAppTitle);
        return false;
    }
    const int side = MdlRegistory::Read(SettingValues::ShowMenuSide, QStringLiteral("1")).toInt();
    UnloadOtherDocuments();

    QWidget *form = slot.create();
    if (!form) {
        platform::MsgBox(LoadResString(2502), platform::vbExclamation, gAppTitle);
        return false;
    }
    if (FormTag(form).isEmpty())
        setFormTag(form, DocumentTag(index));
    slot.form = form;
    QMdiSubWindow *sub = gMainForm->AddChildForm(form);
    if (side == 1) {
        PlaceNavigatorAtLeft();
    } else if (sub->isMinimized()) {
        sub->showNormal();
    } else {
        sub->showMaximized();
    }
    if (auto *members = dynamic_cast<DocumentFormMembers *>(form))
        members->setMenuSide(side == 1);
    BringToFront(form);
    return true;
}

void UnloadOtherDocuments()
{
    for (QWidget *form : LoadedForms()) {
        if (isFrameTag(FormTag(form)) || form == MenuForm() || dynamic_cast<DesignFormMembers *>(form))
            continue;
        UnloadForm(form);
    }
}

void CloseDocuments(bool all, int flags)
{
    CommitDocumentInput();
    if (AskToSaveDocuments(flags))
        UnloadDocuments(flags);
}

void CommitDocumentInput()
{
    for (QWidget *form : LoadedForms())
        if (auto *members = dynamic_cast<DocumentFormMembers *>(form))
            members->CommitInput();
}

bool AskToSaveDocuments(int flags)
{
    using platform::MsgBox;
    const int style = platform::vbYesNoCancel + platform::vbExclamation;
    if ((flags & 1) && gDataChanged) {
        const int answer = MsgBox(gCurrentDataFile + QStringLiteral("は変更されています。") + QStringLiteral("\r\n") +
                                      QStringLiteral("変更を保存しますか？") + QStringLiteral("\r\n\r\n") +
                                      QStringLiteral("保存して閉じる[はい]/保存せずに閉じる[いいえ]/閉じない[ｷｬﾝｾﾙ]"),
                                  style, gAppTitle);
        if (answer == platform::vbCancel)
            return false;
        if (answer == platform::vbYes) {
            frameCommands::dataFiles().mnuFileOverWrite_Click();
            if (gDataChanged)
                return false;
        }
    }

    if ((flags & 2) && gDesignChanged) {
        const QString styleFile = mdlDesignFileIOBasic::GetStyleFileName();
        const QString text = styleFile.isEmpty()
                                 ? QStringLiteral("現在の書式は変更されています。保存しますか?")
                                 : styleFile + QStringLiteral("は変更されています。") + QStringLiteral("\r\n") +
                                       QStringLiteral("保存しますか?");
        const int answer = MsgBox(text, style, gAppTitle);
        if (answer == platform::vbCancel) {
            if (gCurrentDataFile.isEmpty()) {
                gCurrentDataFile = frameCommands::dataFiles().GetNewFileName();
                if (gMainForm)
                    gMainForm->setWindowTitle(MDIMain::MainCaption(gCurrentDataFile, styleFile));
            }
            return false;
        }
        if (answer == platform::vbYes) {
            const QString defaultLayout = platform::programFolder::file(QStringLiteral("Default.stn"));
            if (styleFile.isEmpty() || styleFile.compare(defaultLayout, Qt::CaseInsensitive) == 0)
                frameCommands::layoutFiles().mnuStyleSave_Click();
            else
                frameCommands::layoutFiles().mnuStyleOverWrite_Click();
            if (gDesignChanged)
                return false;
        }
    }
    return true;
}

void UnloadDocuments(int flags)
{
    for (QWidget *form : LoadedForms()) {
        if (isFrameTag(FormTag(form)) || form == MenuForm())
            continue;
        UnloadForm(form);
    }
    // Whatever a window stored as it went was committed before the questions were answered.
    if (flags & 1)
        gDataChanged = false;
    if (flags & 2)
        gDesignChanged = false;
}

void ReleaseForms()
{
    for (DocumentSlot &slot : gDocumentForms) {
        slot.create = nullptr;
        slot.form = nullptr;
    }
    gMainForm = nullptr;
    gMenuForm = nullptr;
    gPropertyForm = nullptr;
}

void CenterForm(QWidget *form)
{
    if (form)
        platform::centreOnScreen(*form);
}

QRect Workspace()
{
    return gMainForm ? QRect(QPoint(0, 0), gMainForm->mdiArea()->viewport()->size()) : QRect();
}

QWidget *PlaceNavigatorAtLeft()
{
    if (!gMainForm)
        return nullptr;
    if (!MenuForm())
        frameCommands::navigator().Show();
    QWidget *menu = MenuForm();
    if (!menu)
        return nullptr;
    QWidget *menuFrame = frameOf(menu);
    // A navigator maximized with a document (the roster opens so) first gets back its own size.
    if (menuFrame->isMaximized() || menuFrame->isMinimized())
        menuFrame->showNormal();
    menuFrame->setGeometry(
        WorkspaceGeometry::Navigator(0, menuFrame->width(), Workspace(), frmMenu::px(frmMenu::MinWidthTwips)));
    return menuFrame;
}

void PlaceBesideNavigator(QWidget *form)
{
    QWidget *menu = MenuForm();
    if (!form || !menu || !gMainForm)
        return;
    QWidget *frame = frameOf(form);
    if (frame->isMinimized() || frame->isMaximized())
        frame->showNormal();
    frame->setGeometry(WorkspaceGeometry::BesideNavigator(frameOf(menu)->geometry(), Workspace(),
                                                          frmMenu::px(frmMenu::MinWidthTwips)));
}

void MakeUsable(QWidget *form)
{
    if (!form || !gMainForm)
        return;
    QWidget *frame = frameOf(form);
    const QRect workspace = Workspace();
    if (frame->isMaximized() || frame->isMinimized() || workspace.isEmpty())
        return;
    frame->setGeometry(WorkspaceGeometry::Usable(frame->geometry(), workspace));
}

void BringToFront(QWidget *form)
{
    auto *sub = form ? qobject_cast<QMdiSubWindow *>(form->parentWidget()) : nullptr;
    if (!sub || !gMainForm)
        return;
    if (sub->isMinimized())
        sub->showNormal();
    sub->show();
    gMainForm->mdiArea()->setActiveSubWindow(sub);
    sub->raise();
    // The keyboard goes with the window in front: a focus left in the window that asked for this
    // one (a button of the navigator) would make that window the active one again, now or when the
    // program's window is next activated. A window that took the keyboard as it became active
    // keeps its choice.
    QWidget *current = QApplication::focusWidget();
    if (!current)
        current = gMainForm->focusWidget();
    if (current && form->isAncestorOf(current))
        return;
    GiveKeyboardTo(form);
}

void GiveKeyboardTo(QWidget *form)
{
    if (!form)
        return;
    QWidget *focus = form->focusWidget();
    if (!focus || !focus->isVisible() || !focus->isEnabled()) {
        focus = nullptr;
        for (QWidget *w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain()) {
            if (form->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                focus = w;
                break;
            }
        }
    }
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    else if (auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        sub->setFocus(Qt::OtherFocusReason);
    else
        form->setFocus(Qt::OtherFocusReason);
}

void ShowPropertyWindow()
{
    frameCommands::designer().ShowPropertyWindow();
    gPropertyShow = true;
}

void ApplyPrintDialogSettings()
{
    frameCommands::print().ApplyPrintDialogSettings();
}

}  // namespace mdlControlform
