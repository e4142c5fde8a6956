#include "shell/ShellWindows.h"

#include "platform/widgets/Modal.h"
#include "shell/FrameCommands.h"
#include "shell/MDIMain.h"
#include "shell/frmMenu.h"
#include "shell/frmOption.h"
#include "shell/mdlControlform.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace ShellWindows {

namespace {

class Navigator : public frameCommands::NavigatorCommands {
public:
    QWidget *window() override { return loaded(); }

    void Show() override
    {
        MDIMain *frame = mdlControlform::gMainForm;
        if (!frame)
            return;
        frmMenu *menu = loaded();
        if (!menu) {
            m_menu = menu = new frmMenu;
            frame->AddChildForm(menu);
            menu->Form_Load();
        }
        if (auto *sub = qobject_cast<QMdiSubWindow *>(menu->parentWidget())) {
            if (sub->isMinimized())
                sub->showNormal();
            sub->show();
            frame->mdiArea()->setActiveSubWindow(sub);
            sub->raise();
        }
        menu->TakeKeyboard();
    }

    int SelectedDocumentPosition() override { return loaded() ? loaded()->SelectedDocumentPosition() : 0; }
    int SelectedSheetPosition() override { return loaded() ? loaded()->SelectedSheetPosition() : 0; }
    QStringList SheetNodeTexts() override { return loaded() ? loaded()->SheetNodeTexts() : QStringList(); }

    bool Close() override
    {
        frmMenu *menu = loaded();
        if (!menu)
            return true;
        QWidget *outer = menu->parentWidget() ? menu->parentWidget() : menu;
        outer->close();
        return menu->isUnloaded();
    }

    void SyncDataList(int documentIndex) override
    {
        if (frmMenu *menu = loaded())
            menu->SyncDataList(documentIndex);
    }
    void SyncList(const QString &sheetName) override
    {
        if (frmMenu *menu = loaded())
            menu->SyncList(sheetName);
    }
    void SetPrintNode(int position) override
    {
        if (frmMenu *menu = loaded())
            menu->SetPrintNode(position);
    }
    int ActivTabNo() override { return loaded() ? loaded()->ActivTabNo() : 0; }
    void UpdateList() override
    {
        if (frmMenu *menu = loaded())
            menu->UpdateList();
    }
    void InitlstSheet() override
    {
        if (frmMenu *menu = loaded())
            menu->InitlstSheet();
    }
    void StartRenameSelectedSheet() override
    {
        if (frmMenu *menu = loaded())
            menu->StartRenameSelectedSheet();
    }

private:
    frmMenu *loaded() const { return m_menu && !m_menu->isUnloaded() ? m_menu.data() : nullptr; }

    QPointer<frmMenu> m_menu;
};

class Shell : public frameCommands::ShellCommands {
public:
    void ShowOptionsDialog() override
    {
        frmOption dialog(mdlControlform::gMainForm);
        platform::execModal(dialog);
    }
};

}  // namespace

void install()
{
    static Navigator navigator;
    static Shell shell;
    frameCommands::setNavigator(&navigator);
    frameCommands::setShell(&shell);
}

}  // namespace ShellWindows
