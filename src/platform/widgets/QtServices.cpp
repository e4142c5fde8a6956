#include "platform/widgets/QtServices.h"

#include "platform/ColorDialogs.h"
#include "platform/FileDialogs.h"
#include "platform/Prompts.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/PictureWait.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

class WidgetPrompts : public PromptService {
public:
    int show(const PromptRequest &request) override
    {
        QMessageBox box(dialogOwner());
        box.setWindowTitle(request.title);
        // Messages join their lines with CR alone as often as with CR LF; both break the line here.
        QString text = request.text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        box.setText(text);
        box.setTextFormat(Qt::PlainText);
        switch (request.icon()) {
        case vbCritical:
            box.setIcon(QMessageBox::Critical);
            break;
        case vbQuestion:
            box.setIcon(QMessageBox::Question);
            break;
        case vbExclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case vbInformation:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
        }
        struct Button {
            QString text;
            QMessageBox::ButtonRole role;
            int result;
        };
        QList<Button> buttons;
        switch (request.buttons()) {
        case vbOKCancel:
            buttons = {{QStringLiteral("OK"), QMessageBox::AcceptRole, vbOK},
                       {QStringLiteral("キャンセル"), QMessageBox::RejectRole, vbCancel}};
            break;
        case vbAbortRetryIgnore:
            buttons = {{QStringLiteral("中止(&A)"), QMessageBox::RejectRole, vbAbort},
                       {QStringLiteral("再試行(&R)"), QMessageBox::AcceptRole, vbRetry},
                       {QStringLiteral("無視(&I)"), QMessageBox::DestructiveRole, vbIgnore}};
            break;
        case vbYesNoCancel:
            buttons = {{QStringLiteral("はい(&Y)"), QMessageBox::YesRole, vbYes},
                       {QStringLiteral("いいえ(&N)"), QMessageBox::NoRole, vbNo},
                       {QStringLiteral("キャンセル"), QMessageBox::RejectRole, vbCancel}};
            break;
        case vbYesNo:
            buttons = {{QStringLiteral("はい(&Y)"), QMessageBox::YesRole, vbYes},
                       {QStringLiteral("いいえ(&N)"), QMessageBox::NoRole, vbNo}};
            break;
        case vbRetryCancel:
            buttons = {{QStringLiteral("再試行(&R)"), QMessageBox::AcceptRole, vbRetry},
                       {QStringLiteral("キャンセル"), QMessageBox::RejectRole, vbCancel}};
            break;
        default:
            buttons = {{QStringLiteral("OK"), QMessageBox::AcceptRole, vbOK}};
            break;
        }
        QList<QPushButton *> made;
        for (const Button &b : buttons)
            made.append(box.addButton(b.text, b.role));
        const int def = qBound(0, request.defaultButtonIndex(), int(made.size()) - 1);
        box.setDefaultButton(made.at(def));
        {
            ActiveWindowKept kept(dialogOwner());
            box.exec();
        }
        for (qsizetype i = 0; i < made.size(); ++i) {
            if (box.clickedButton() == made.at(i))
                return buttons.at(i).result;
        }
        return dismissAnswer(request.style);
    }
};

class WidgetFileDialogs : public FileDialogService {
public:
    FileDialogResult choose(const FileDialogRequest &request) override
    {
        QFileDialog dialog(dialogOwner(), request.title, request.folder, request.filter);
        setUpFileDialog(dialog, request);
        FileDialogResult result;
        ActiveWindowKept kept(dialogOwner());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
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
        ActiveWindowKept kept(dialogOwner());
        if (dialog.exec() != QDialog::Accepted)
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
