#pragma once

#include "platform/ColorDialogs.h"
#include "platform/FileDialogs.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/grid/SpreadGrid.h"
#include "print/data/SpreadCellTable.h"
#include "sheets/SpreadCommands.h"
#include "sheets/basSpread.h"
#include "sheets/frmSpread.h"
#include "shell/FrameFixture.h"
#include "shell/MdlMainStartup.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <functional>

namespace sheettest {

// A loaded main frame with the sheet commands installed, fresh sheet state, and scripted prompts,
// file choosers, colour chooser and modal dialogs.
class SheetTest : public shelltest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        frameCommands::setSheets(&commands);
        gSpreadFileName.clear();
        gSpreadSize = SpreadSize();
        gAppOptions.SaveMessage = false;
        gDialogResult = 0;
        folder = testsupport::TestEnvironment::freshFolder() + u'/';
        gSpreadFolder = folder;
        modals.onUnscripted = [](QDialog &d) { ADD_FAILURE() << "unscripted dialog: " << d.metaObject()->className(); };
        files.onUnscripted = [](const platform::FileDialogRequest &r) {
            ADD_FAILURE() << "unscripted file dialog: " << r.title.toStdString();
        };
        colors.onUnscripted = [](const platform::ColorDialogRequest &r) {
            ADD_FAILURE() << "unscripted colour dialog: " << r.title.toStdString();
        };
        frame = loadFrame();
    }

    void TearDown() override
    {
        frame.reset();
        flush();
        frameCommands::setSheets(nullptr);
        gSpreadChanged = gSpreadHasFile = false;
        FrameTest::TearDown();
    }

    static void flush()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The sheet window, opened and filled as its timer would.
    frmSpread *openWindow()
    {
        commands.mnuViewSpread_Click();
        frmSpread *w = frmSpread::instance();
        if (w && !w->filled())
            w->Timer1_Timer();
        QCoreApplication::processEvents();
        return frmSpread::instance();
    }

    void closeWindow()
    {
        if (frmSpread *w = frmSpread::instance())
            mdlControlform::UnloadForm(w);
        flush();
    }

    platform::SpreadGrid &grid() { return *frmSpread::instance()->ssGrid; }

    // What a user does in the grid: a cell typed and stored, a click, a key.
    void typeInto(int col, int row, const QString &text)
    {
        grid().setActiveCell(col, row);
        grid().setFocus();
        key(Qt::Key_A, Qt::NoModifier, text.left(1));
        if (QWidget *editor = grid().editor()) {
            if (auto *line = qobject_cast<QLineEdit *>(editor))
                line->setText(text);
        }
        grid().setEditMode(false);
    }

    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = QString())
    {
        QWidget *target = grid().editor() ? grid().editor() : static_cast<QWidget *>(&grid());
        QKeyEvent press(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(target, &press);
    }

    void click(int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPointF at = grid().cellRect(col, row).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, grid().viewport()->mapToGlobal(at), button, button, {});
        QApplication::sendEvent(grid().viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, grid().viewport()->mapToGlobal(at), button,
                            Qt::NoButton, {});
        QApplication::sendEvent(grid().viewport(), &release);
    }

    // Runs the next modal dialog of type D through the script.
    template <class D>
    void onDialog(std::function<int(D &)> script)
    {
        modals.script([script](QDialog &dialog) {
            auto *d = qobject_cast<D *>(&dialog);
            if (!d) {
                ADD_FAILURE() << "expected another dialog than " << dialog.metaObject()->className();
                return int(QDialog::Rejected);
            }
            return script(*d);
        });
    }

    static QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }

    // A sheet file holding text in B2 (and a grid of the given size), written by the grid's codec.
    static void writeSheet(const QString &path, const QString &text, int cols = 5, int rows = 8)
    {
        platform::grid::GridContent c;
        c.layout = basSpread::FreshSheetLayout(cols, rows);
        c.cells.setShape(cols, rows);
        c.cells.setText(2, 2, text);
        c.layout.setColWidth(2, 1500);
        platform::grid::saveGridFile(path, platform::grid::GridParts{c.layout, c.cells});
    }

    static QString textInFile(const QString &path, int col, int row)
    {
        platform::grid::GridContent c;
        if (!platform::grid::loadGridFile(path, c))
            return QStringLiteral("(unreadable)");
        return c.cells.text(col, row);
    }

    SpreadCommands commands;
    std::unique_ptr<MDIMain> frame;
    QString folder;
    platform::ScriptedModals modals;
    platform::ScopedModalRunner scopedModals{&modals};
    platform::ScriptedFileDialogs files;
    platform::ScopedFileDialogService scopedFiles{&files};
    platform::ScriptedColorDialogs colors;
    platform::ScopedColorDialogService scopedColors{&colors};
};

}  // namespace sheettest
