#pragma once

// A loaded main frame with the designer's commands installed, one A4 sheet and its design window.

#include "designer/DesignerCommands.h"
#include "designer/frmDesign.h"
#include "designer/frmProperty.h"
#include "designer/frmRotate.h"
#include "layout/CDesignSheets.h"
#include "layout/basDgUndoFileIO.h"
#include "platform/FileDialogs.h"
#include "platform/Scanner.h"
#include "platform/widgets/Modal.h"
#include "shell/FrameFixture.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>

namespace designertest {

class DesignWindowTest : public shelltest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        modals.onUnscripted = [](QDialog &d) {
            ADD_FAILURE() << "unscripted modal dialog: " << d.metaObject()->className();
        };
        gDesigner().reset();
        gDesignSheets().clear();
        gUndoFile.clear();
        sheet = gDesignSheets().Add(nullptr, 0, sheetName, sheetName);
        frame = loadFrame();
        designerCommands::install();
        gAppOptions.KeyMvNoShift = 283.5f;
        gAppOptions.KeyMvShift = 5.67f;
        gAppOptions.KeyMvCtrl = 5.67f;
    }
    void TearDown() override
    {
        frameCommands::designer().UnloadPropertyWindow();
        frame.reset();
        gDesignSheets().clear();
        gDesigner().reset();
        FrameTest::TearDown();
    }

    frmDesign *open(const QString &name = QString())
    {
        frameCommands::designer().ShowDesignForm(name.isEmpty() ? sheetName : name);
        return qobject_cast<frmDesign *>(gActiveDesignForm.data());
    }
    std::shared_ptr<CDesignPage> page() const { return sheet->DPages->Item(1); }

    // The property window, shown.
    static frmProperty *propertyWindow()
    {
        mdlControlform::ShowPropertyWindow();
        return qobject_cast<frmProperty *>(mdlControlform::gPropertyForm.data());
    }
    // The picture row's load button, answered as the user who loads the file at path: "from a file"
    // in the way dialog, then the file in the file dialog.
    void loadPictureFile(frmProperty &w, const QString &path)
    {
        platform::ScriptedFileDialogs files;
        platform::ScopedFileDialogService filesScope(&files);
        files.answer(path);
        modals.script([](QDialog &dialog) {
            static_cast<frmSelLoadWay &>(dialog).cmdOK_Click();
            return int(QDialog::Accepted);
        });
        w.cmdLoad_Click();
    }

    // Mouse events on the page surface, at page twips.
    static void mouse(frmDesign *d, QEvent::Type type, double x, double y, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const double z = d->view().msngZoom;
        const QPointF at(x * z / d->twipsPerPixel(), y * z / d->twipsPerPixel());
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, d->surface()->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                          held, mods);
        QApplication::sendEvent(d->surface(), &event);
    }
    static void click(frmDesign *d, double x, double y, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        mouse(d, QEvent::MouseButtonPress, x, y, Qt::LeftButton, mods);
        mouse(d, QEvent::MouseButtonRelease, x, y, Qt::LeftButton, mods);
    }

public:
    // Keys and clicks as the user gives them.
    static void keyClick(QWidget *w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(w, &release);
    }
    static void keyClicks(QWidget *w, const QString &text)
    {
        for (QChar c : text)
            keyClick(w, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    }
    static void mouseClick(QWidget *w, QPoint at)
    {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(w, &event);
        }
    }

protected:
    const QString sheetName = QStringLiteral("様式テスト");
    std::shared_ptr<CDesignSheet> sheet;
    std::unique_ptr<MDIMain> frame;
    platform::ScriptedModals modals;
    platform::ScopedModalRunner scopedModals{&modals};
};

}  // namespace designertest
