#include "platform/widgets/grid/FlexGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

using platform::FlexGrid;

TEST(FlexGrid, EditorsOpenAfterBeforeEditAndStayWhileValidationRefuses)
{
    FlexGrid grid;
    grid.resize(300, 200);
    grid.setRows(3);
    grid.setCols(2);
    grid.setTextMatrix(1, 1, QStringLiteral("old"));
    int changes = 0, afters = 0;
    QObject::connect(&grid, &FlexGrid::rowColChange, [&] { ++changes; });
    QObject::connect(&grid, &FlexGrid::afterEdit, [&](int, int) { ++afters; });
    bool cancelNext = true;
    QObject::connect(&grid, &FlexGrid::beforeEdit, [&](int row, int, bool *cancel) { *cancel = row == 0; });
    QObject::connect(&grid, &FlexGrid::validateEdit, [&](int, int, const QString &text, bool *cancel) {
        *cancel = cancelNext && text == QStringLiteral("bad");
    });

    grid.setCurrentCell(0, 1);
    grid.editCell();
    EXPECT_FALSE(grid.isEditing()) << "a cancelled beforeEdit opens no editor";

    grid.setCurrentCell(1, 1);
    EXPECT_EQ(changes, 2);
    grid.editCell();
    ASSERT_TRUE(grid.isEditing());
    EXPECT_EQ(grid.editText(), QStringLiteral("old"));
    grid.setEditText(QStringLiteral("bad"));
    EXPECT_FALSE(grid.commitEdit());
    EXPECT_TRUE(grid.isEditing());
    EXPECT_EQ(grid.textMatrix(1, 1), QStringLiteral("old"));
    grid.setEditText(QStringLiteral("good"));
    EXPECT_TRUE(grid.commitEdit());
    EXPECT_EQ(grid.textMatrix(1, 1), QStringLiteral("good"));
    EXPECT_EQ(afters, 1);
}

TEST(FlexGrid, ListsAreDropDownsThatTakeTypedTextWhenTheyBeginWithABar)
{
    FlexGrid grid;
    grid.setRows(1);
    grid.setCols(1);
    grid.setCurrentCell(0, 0);
    QString list;
    QObject::connect(&grid, &FlexGrid::beforeEdit, [&](int, int, bool *) { grid.setComboList(list); });
    struct Case {
        const char *list;
        bool editable;
        int entries;
    };
    for (const Case k : {Case{"0 - する|1 - しない", false, 2}, Case{"|2|3|4", true, 3}}) {
        list = QString::fromUtf8(k.list);
        grid.editCell();
        auto *combo = qobject_cast<QComboBox *>(grid.editor());
        ASSERT_NE(combo, nullptr) << k.list;
        EXPECT_EQ(combo->isEditable(), k.editable) << k.list;
        EXPECT_EQ(combo->count(), k.entries) << k.list;
        grid.cancelEdit();
    }
    list.clear();
    grid.editCell();
    EXPECT_NE(qobject_cast<QLineEdit *>(grid.editor()), nullptr);
    grid.cancelEdit();
}
