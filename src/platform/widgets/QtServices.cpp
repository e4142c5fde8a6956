#include "platform/widgets/QtServices.h"

#include "platform/ColorDialogs.h"
#include "platform/FileDialogs.h"
#include "platform/Prompts.h"
#include "platform/widgets/MessageWindow.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/PictureWait.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace platform {

namespace {

class WidgetPrompts : public PromptService {
public:
    int show(const PromptRequest &request) override
    {
        MessageWindow box(request, dialogOwner());
        runModal(box);
        return box.answer();
    }
};

class WidgetFileDialogs : public FileDialogService {
public:
    FileDialogResult choose(const FileDialogRequest &request) override
    {
        QFileDialog dialog(dialogOwner(), request.title, request.folder, request.filter);
        setUpFileDialog(dialog, request);
        FileDialogResult result;
        if (runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return result;
        result.accepted = true;
        result.path = dialog.selectedFiles().constFirst();
        result.filterIndex = int(dialog.nameFilters().indexOf(dialog.selectedNameFilter()));
        return result;
    }
};

class WidgetColorDialogs : public ColorDialogService {
public:
    ColorDialogResult choose(const ColorDialogRequest &request) override
    {
        QColorDialog dialog(QColor::fromRgba(request.initial), dialogOwner());
        dialog.setWindowTitle(request.title);
        ColorDialogResult result;
        if (runModal(dialog) != QDialog::Accepted)
            return result;
        result.accepted = true;
        result.color = dialog.selectedColor().rgba();
        return result;
    }
};

}  // namespace

void setUpFileDialog(QFileDialog &dialog, const FileDialogRequest &request)
{
    switch (request.kind) {
    case FileDialogRequest::OpenFile:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileDialogRequest::SaveFile:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!request.overwritePrompt)
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        break;
    case FileDialogRequest::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    const QStringList filters = dialog.nameFilters();
    if (request.filterIndex >= 0 && request.filterIndex < filters.size())
        dialog.selectNameFilter(filters.at(request.filterIndex));
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // Qt's own chooser sizes its type column for English words; the Japanese ones are wider.
    constexpr int TypeColumn = 2;
    auto *list = dialog.findChild<QTreeView *>();
    if (!list || list->header()->count() <= TypeColumn)
        return;
    const int wide = list->fontMetrics().horizontalAdvance(QStringLiteral("フォルダー")) + 24;
    if (list->header()->sectionSize(TypeColumn) < wide)
        list->header()->resizeSection(TypeColumn, wide);
}

void installWidgetServices(QWidget *parent)
{
    static WidgetPrompts prompts;
    static WidgetFileDialogs files;
    static WidgetColorDialogs colors;
    setDialogOwner(parent);
    setPromptService(&prompts);
    setFileDialogService(&files);
    setColorDialogService(&colors);
    installPictureWait();
}

void setDialogParent(QWidget *parent)
{
    setDialogOwner(parent);
}

}  // namespace platform
