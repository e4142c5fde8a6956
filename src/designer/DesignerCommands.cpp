#include "designer/DesignerCommands.h"

#include "data/RecordSet.h"
#include "designer/DesignerUi.h"
#include "designer/FormatToolbar.h"
#include "designer/frmDesign.h"
#include "designer/frmFukusha.h"
#include "designer/frmMoveBar.h"
#include "platform/widgets/ToolWindow.h"
#include "designer/frmPictureProperty.h"
#include "designer/frmProperty.h"
#include "platform/widgets/grid/FlexGrid.h"
#include "designer/frmTip.h"
#include "designer/mdlChangeFont.h"
#include "designer/mdlDesign.h"
#include "layout/CDesignSheets.h"
#include "platform/FileDialogs.h"
#include "platform/mdlRegControl.h"
#include "platform/widgets/Modal.h"
#include "print/data/mdlDtFunction.h"
#include "shell/FrameCommands.h"
#include "shell/Hourglass.h"
#include "shell/MDIMain.h"
#include "shell/MdlErrTrap.h"
#include "shell/MdlMainStartup.h"
#include "shell/mdlControlform.h"
#include "shell/ssActTlb.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>

namespace designerCommands {

namespace {

DesignFormMembers *activeMembers()
{
    MDIMain *frame = mdlControlform::gMainForm;
    return frame ? dynamic_cast<DesignFormMembers *>(frame->ActiveForm()) : nullptr;
}

frmDesign *findDesign(const QString &sheetName)
{
    for (QWidget *form : mdlControlform::LoadedForms())
        if (auto *d = qobject_cast<frmDesign *>(form); d && d->sheetName().compare(sheetName, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

void repaintActive()
{
    if (frmDesign *d = designerUi::activeDesign())
        d->Refresh();
}

class Commands : public frameCommands::DesignerCommands {
public:
    void mnuAlignLeft_Click() override { align(&DesignFormMembers::fncAlignLeft); }
    void mnuAlignRight_Click() override { align(&DesignFormMembers::fncAlignRight); }
    void mnuAlignTop_Click() override { align(&DesignFormMembers::fncAlignTop); }
    void mnuAlignBottom_Click() override { align(&DesignFormMembers::fncAlignBottom); }
    void mnuAlignHeight_Click() override { align(&DesignFormMembers::fncAlignHeight); }
    void mnuAlignWidth_Click() override { align(&DesignFormMembers::fncAlignWidth); }
    void mnuOrderBringToFront_Click() override
    {
        if (DesignFormMembers *d = activeMembers())
            d->ChangeZOrder(0);
    }
    void mnuOrderSendToBack_Click() override
    {
        if (DesignFormMembers *d = activeMembers())
            d->ChangeZOrder(1);
    }

    void ShowSelectedSheetDesign() override
    {
        if (gDesignSheets().Count() == 0)
            return;
        const int position = frameCommands::navigator().SelectedSheetPosition();
        const QStringList texts = frameCommands::navigator().SheetNodeTexts();
        if (position >= 1 && position <= texts.size())
            ShowDesignForm(texts.at(position - 1));
    }

    void ShowDesignForm(const QString &sheetName) override
    {
        MDIMain *frame = mdlControlform::gMainForm;
        if (!frame || !gDesignSheets().Item(sheetName))
            return;
        mdlDtFunction::BuildKyokaList();
        designerUi::ensureColorToolbar();
        gCurrentSheetName = sheetName;
        const bool side =
            mdlRegControl::GetSetting(gAppTitle, QStringLiteral("Others"), QStringLiteral("ShowMenuSideSheet"),
                                      QStringLiteral("1"))
                .trimmed()
                .toInt() == 1;
        frmDesign *design = findDesign(sheetName);
        QMdiSubWindow *sub = nullptr;
        if (!design) {
            design = new frmDesign(sheetName);
            sub = frame->AddChildForm(design);
            // A new window's keyboard is on its page, for the arrow keys and Delete.
            design->surface()->setFocus(Qt::OtherFocusReason);
        } else {
            sub = qobject_cast<QMdiSubWindow *>(design->parentWidget());
        }
        design->setMenuSide(side);
        if (!sub)
            return;
        if (side && frameCommands::navigator().window()) {
            mdlControlform::PlaceNavigatorAtLeft();
            mdlControlform::PlaceBesideNavigator(design);
        } else if (sub->isMinimized()) {
            sub->showNormal();
        } else {
            sub->showMaximized();
        }
        // In front with the keyboard, which the navigator that asked for it keeps otherwise.
        mdlControlform::BringToFront(design);
        design->Form_Activate();
    }

    bool IsDesignWindowOpen(const QString &sheetName) override { return findDesign(sheetName) != nullptr; }

    void SheetRenamed(const QString &oldName, const QString &newName) override
    {
        if (frmDesign *d = findDesign(oldName))
            d->SheetRenamed(newName);
    }

    void ShowPictureProperty() override
    {
        frmDesign *design = designerUi::activeDesign();
        if (!design)
            return;
        frmPictureProperty dialog(design, mdlControlform::gMainForm);
        platform::execModal(dialog);
        design->Refresh();
    }

    void SelectBackPicture() override
    {
        frmDesign *design = designerUi::activeDesign();
        if (!design)
            return;
        MDIMain *frame = mdlControlform::gMainForm;
        platform::FileDialogRequest request;
        request.title = QStringLiteral("挿入する図の選択");
        request.folder = frame ? frame->cdlOpenPicture.folder : QString();
        request.filter = QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp);;アイコン ファイル (*.ico);;メタファイル (*.wmf *.emf);;"
                                        "GIF ファイル (*.gif);;JPEG ファイル (*.jpg);;全てのﾌｧｲﾙ (*)");
        const platform::FileDialogResult chosen = platform::chooseFile(request);
        // Cancelling keeps the background the page has.
        if (!chosen.accepted)
            return;
        Hourglass wait;
        design->setBackPicture(chosen.path);
    }

    void mnuFormatLockControl_Click() override
    {
        ssActTlb *tools = designerUi::tools();
        mdlDesign::mnuFormatLockControl_Click(tools && tools->state(QStringLiteral("IDM_MNUFMTROCK")) != 0);
        repaintActive();
    }

    void ApplyFontName(const QString &name) override
    {
        frmDesign *design = designerUi::activeDesign();
        if (!design || design->mboolDisp())
            return;
        mdlChangeFont::ChangeFontName(&design->view(), name);
        design->Refresh();
        if (mdlControlform::gPropertyShow)
            design->ChangePropertyDt(QStringLiteral("ID0112"), name);
    }

    void ApplyFontSize(const QString &size) override
    {
        // The window filling its own size box applies nothing.
        frmDesign *design = designerUi::activeDesign();
        if (!design || design->mboolDisp())
            return;
        bool ok = false;
        const double value = size.trimmed().toDouble(&ok);
        if (!ok)
            return;
        mdlChangeFont::ChangeFontSize(&design->view(), value);
        design->Refresh();
        if (mdlControlform::gPropertyShow)
            design->ChangePropertyDt(QStringLiteral("ID0113"), size);
    }

    bool CommitPositionBox(const QString &toolId, double centimetres) override
    {
        frmDesign *design = designerUi::activeDesign();
        const auto box = FormatToolbar::boxOf(toolId);
        if (!design || !box)
            return false;
        const FormatToolbar::PositionCommit commit = FormatToolbar::CommitPositionBox(design->view(), *box, centimetres);
        if (!commit.ok) {
            designerUi::showOutcome([&] {
                DesignOutcome out;
                out.notice(commit.refusal.text, commit.refusal.title);
                return out;
            }());
            return false;
        }
        design->Refresh();
        if (ssActTlb *tools = designerUi::tools())
            if (QLineEdit *edit = tools->edit(toolId))
                edit->setText(commit.text);
        if (mdlControlform::gPropertyShow)
            design->ChangePropertyDt(commit.propertyKey, commit.text);
        return true;
    }

    void ApplyFontBold() override { toggle("IDM_BOLD", "ID0114", mdlChangeFont::ChangeFontBold); }
    void ApplyFontItalic() override { toggle("IDM_ITALIC", "ID0115", mdlChangeFont::ChangeFontItalic); }
    void ApplyFontUnderline() override { toggle("IDM_UNDERLINE", "ID0116", mdlChangeFont::ChangeFontUnderline); }

    void ShowFukusha() override
    {
        frmDesign *design = designerUi::activeDesign();
        if (!design)
            return;
        frmFukusha dialog(design, mdlControlform::gMainForm);
        platform::execModal(dialog);
    }

    void ShowMoveBar() override
    {
        if (!m_moveBar) {
            frmDesign *design = designerUi::activeDesign();
            m_moveBar = new frmMoveBar(design, mdlControlform::gMainForm);
            platform::placeBeside(*m_moveBar, design, mdlControlform::gMainForm);
        }
        platform::showWithKeyboard(m_moveBar);
    }

    void CloseMoveBar() override
    {
        if (m_moveBar)
            m_moveBar->close();
    }

    void ShowTip() override
    {
        frmTip tip(mdlControlform::gMainForm);
        platform::execModal(tip);
    }

    void ShowPropertyWindow() override
    {
        auto *window = qobject_cast<frmProperty *>(mdlControlform::gPropertyForm.data());
        if (!window) {
            window = new frmProperty(mdlControlform::gMainForm);
            mdlControlform::gPropertyForm = window;
            // Its first rows decide how wide it opens.
            window->ShowProperty();
            window->placeOnOpen();
        }
        window->show();
        window->ShowProperty();
        mdlControlform::gPropertyShow = true;
    }

    void UnloadPropertyWindow() override
    {
        // What the window's editor still shows was left unapplied by the user (refused, or given up).
        if (auto *window = qobject_cast<frmProperty *>(mdlControlform::gPropertyForm.data()))
            window->faProperty()->cancelEdit();
        if (QWidget *window = mdlControlform::gPropertyForm)
            window->close();
        mdlControlform::gPropertyShow = false;
    }

private:
    void align(void (DesignFormMembers::*member)())
    {
        if (DesignFormMembers *d = activeMembers())
            (d->*member)();
        gDesignChanged = true;
    }
    void toggle(const char *tool, const char *key, void (*change)(DesignView *, bool))
    {
        frmDesign *design = designerUi::activeDesign();
        if (!design || design->mboolDisp())
            return;
        ssActTlb *tools = designerUi::tools();
        const int state = tools ? tools->state(QString::fromLatin1(tool)) : 0;
        change(&design->view(), state == 1);
        design->Refresh();
        if (mdlControlform::gPropertyShow)
            design->ChangePropertyDt(QString::fromLatin1(key), QString::number(state));
    }

    QPointer<frmMoveBar> m_moveBar;
};

}  // namespace

void install()
{
    static Commands commands;
    frameCommands::setDesigner(&commands);
}

}  // namespace designerCommands
