#pragma once

#include "platform/widgets/grid/SpreadGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

// Qt's entry for mouse input from the window system (what its own test library clicks through).
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow *window, const QPointF &local, const QPointF &global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
// And its entry for the shortcuts of a key (menu-bar letters, window commands), which the window
// system offers before the key reaches the focused control; true when a shortcut took the key.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject *o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString &text, bool autorep, ushort count);
QT_END_NAMESPACE

// Keys and clicks as the user gives them, for the entry-window tests: each goes to the widget that
// has the focus (a grid's cell editor while one is open).
namespace windowinput {

inline void key(int k, const QString &text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(target, &press);
    QWidget *now = QApplication::focusWidget();
    QKeyEvent release(QEvent::KeyRelease, k, mods, text);
    QApplication::sendEvent(now ? now : target, &release);
}

// A key as the window system delivers it: the shortcuts first (Alt+F opens the file menu, Ctrl+W
// closes the document window), then the focused control (an open menu, when one has the keyboard).
inline void systemKey(int k, const QString &text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget();
    if (QWidget *popup = QApplication::activePopupWidget())
        target = popup->focusWidget() ? popup->focusWidget() : popup;
    ASSERT_NE(target, nullptr);
    static ulong timestamp = 0;
    timestamp += 100;
    if (!qt_sendShortcutOverrideEvent(target, timestamp, k, mods, text, false, 1)) {
        QKeyEvent press(QEvent::KeyPress, k, mods, text);
        QApplication::sendEvent(target, &press);
    }
    QWidget *now = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
    QKeyEvent release(QEvent::KeyRelease, k, mods, text);
    QApplication::sendEvent(now ? now : target, &release);
}

// An input method's commit of text (a conversion the user accepted) into the control with the keyboard.
inline void commit(const QString &text)
{
    QWidget *target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(target, &event);
}

inline void type(const QString &text)
{
    for (QChar c : text) {
        int k = Qt::Key_A;
        if (c.isDigit())
            k = Qt::Key_0 + c.digitValue();
        else if (c.isLetter())
            k = Qt::Key_A + (c.toUpper().unicode() - u'A');
        key(k, QString(c));
    }
}

// Makes a cell of a grid active, types into it and ends with a key (Enter unless told).
inline void typeInto(platform::SpreadGrid *grid, int col, int row, const QString &text, int endKey = Qt::Key_Return)
{
    grid->setFocus();
    grid->setActiveCell(col, row);
    type(text);
    key(endKey);
}

inline void click(QWidget *viewport, const QPointF &at, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
}

// A left click as the window system delivers it: press and release come in through the window, so a
// pop-up opened by the press (a drop-down list) receives the release, as it does on a desktop.
inline void systemClick(QWidget *widget, const QPoint &at)
{
    QWindow *window = widget->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint global = widget->mapToGlobal(at);
    const QPointF local = window->mapFromGlobal(global);
    // Clicks far apart in time, so that two of them never make a double click.
    static int timestamp = 0;
    timestamp += 10000;
    qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, timestamp);
    qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, timestamp + 50);
}

// The paste item of a box's own context menu, opened over the box as a right click opens it (over a
// multi-line box, on its viewport).
inline void pasteFromMenu(QWidget *box)
{
    const QPoint at(4, box->height() / 2);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &menuEvent);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction *paste = nullptr;
    for (QAction *item : menu->actions())
        if (item->objectName() == QLatin1String("edit-paste") || item->text().startsWith(QLatin1String("&Paste")))
            paste = item;
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
}

// The ways the user pastes into a grid cell's editor: the paste key, and the frame's paste command
// (the toolbar's or the menu's), which reaches the window as its fncPaste.
using PasteWays = std::vector<std::pair<const char *, std::function<void()>>>;
inline PasteWays cellPasteWays(const std::function<bool()> &fncPaste)
{
    return {
        {"Ctrl+V", [] { key(Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier); }},
        {"the paste command", [fncPaste] { EXPECT_TRUE(fncPaste()); }},
    };
}

// Opens the editor of a multi-line cell with F2, pastes text over its whole text and ends the edit
// with Enter.
inline void pasteOverCellLines(platform::SpreadGrid *grid, int col, int row, const QString &text,
                               const std::function<void()> &paste)
{
    grid->setFocus();
    grid->setActiveCell(col, row);
    key(Qt::Key_F2);
    auto *area = qobject_cast<QPlainTextEdit *>(grid->editor());
    ASSERT_NE(area, nullptr);
    area->selectAll();
    QGuiApplication::clipboard()->setText(text);
    paste();
    key(Qt::Key_Return);
}

// The ways a text reaches a grid cell: pasted over it at rest by the paste key or by the window's
// paste command, and pasted or committed by an input method over the whole text of its editor (F2),
// then Enter.
enum class CellWay { KeyAtRest, CommandAtRest, EditorPaste, EditorCommit };
inline const char *nameOf(CellWay way)
{
    switch (way) {
    case CellWay::KeyAtRest: return "Ctrl+V at rest";
    case CellWay::CommandAtRest: return "the paste command at rest";
    case CellWay::EditorPaste: return "Ctrl+V into the editor";
    case CellWay::EditorCommit: return "a commit into the editor";
    }
    return "";
}
inline constexpr CellWay AllCellWays[] = {CellWay::KeyAtRest, CellWay::CommandAtRest, CellWay::EditorPaste,
                                          CellWay::EditorCommit};

inline void bringIntoCell(platform::SpreadGrid *grid, int col, int row, const QString &text, CellWay way,
                          const std::function<bool()> &fncPaste)
{
    grid->setFocus();
    grid->clearSelection();
    grid->setActiveCell(col, row);
    QGuiApplication::clipboard()->setText(text);
    switch (way) {
    case CellWay::KeyAtRest:
        key(Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
        break;
    case CellWay::CommandAtRest:
        EXPECT_TRUE(fncPaste());
        break;
    case CellWay::EditorPaste:
    case CellWay::EditorCommit:
        key(Qt::Key_F2);
        ASSERT_TRUE(grid->editMode());
        if (auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget()); combo && combo->lineEdit())
            combo->lineEdit()->selectAll();
        else if (auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            line->selectAll();
        else if (auto *area = qobject_cast<QPlainTextEdit *>(QApplication::focusWidget()))
            area->selectAll();
        if (way == CellWay::EditorPaste)
            key(Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
        else
            commit(text);
        key(Qt::Key_Return);
        break;
    }
    EXPECT_FALSE(grid->editMode()) << nameOf(way);
}

inline void clickCell(platform::SpreadGrid *grid, int col, int row)
{
    grid->showCell(col, row);
    click(grid->viewport(), grid->cellRect(col, row).center());
}

// One click on the drop-down button drawn at the right edge of a grid's cell, as the window system
// delivers it.
inline void clickListButton(platform::SpreadGrid *grid, int col, int row)
{
    const QRect cell = grid->cellRect(col, row);
    systemClick(grid->viewport(), QPoint(cell.right() - 4, cell.center().y()));
}

// The caption of a label or button, and whether it shows a letter in brackets, "(D)", that is no
// access key of its own (no & before it).
inline QString captionOf(QWidget *control)
{
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    return {};
}

inline bool showsALetterWithoutItsKey(const QString &caption)
{
    static const QRegularExpression bracketed(QStringLiteral("[^&]([A-Z])\\)"));
    return bracketed.match(caption).hasMatch();
}

}  // namespace windowinput
