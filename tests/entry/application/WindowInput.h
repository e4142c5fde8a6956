#pragma once

#include "platform/widgets/grid/SpreadGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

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

inline void clickCell(platform::SpreadGrid *grid, int col, int row)
{
    grid->showCell(col, row);
    click(grid->viewport(), grid->cellRect(col, row).center());
}

}  // namespace windowinput
