#include "shell/basComboBox.h"
#include "shell/mdlIMEModeWidget.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

TEST(mdlIMEMode, ModesOnAFieldAndModesThatChangeNothing)
{
    QLineEdit field;
    field.setInputMethodHints(Qt::ImhDigitsOnly);
    const bool enabledBefore = field.testAttribute(Qt::WA_InputMethodEnabled);
    for (int mode : {0, 9, -1}) {
        mdlIMEMode::SetIMEMode(&field, mode);
        EXPECT_EQ(field.testAttribute(Qt::WA_InputMethodEnabled), enabledBefore) << mode;
        EXPECT_EQ(field.inputMethodHints(), Qt::ImhDigitsOnly) << mode;
    }
    mdlIMEMode::SetIMEMode(&field, 3);
    EXPECT_FALSE(field.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_EQ(field.inputMethodHints(), Qt::ImhDigitsOnly);
    mdlIMEMode::SetIMEMode(&field, 1);
    EXPECT_TRUE(field.testAttribute(Qt::WA_InputMethodEnabled));
    mdlIMEMode::SetIMEMode(&field, 8);
    EXPECT_TRUE(field.inputMethodHints().testFlag(Qt::ImhPreferLatin));
    mdlIMEMode::SetIMEMode(nullptr, 3);
}

TEST(basComboBox, DropDownRowsAndWidth)
{
    QWidget form;
    form.resize(400, 300);
    auto *combo = new QComboBox(&form);
    combo->resize(120, combo->sizeHint().height());
    basComboBox::SetDropDownRows(combo, 20);
    EXPECT_EQ(combo->maxVisibleItems(), 20);
    basComboBox::SetDropDownRows(combo, 0);
    EXPECT_EQ(combo->maxVisibleItems(), 20);

    // No items: nothing; short items: as wide as the combo; a long one: wider, within the form.
    basComboBox::FitDropDownWidth(combo, &form);
    EXPECT_EQ(combo->view()->minimumWidth(), 0);
    combo->addItems({QStringLiteral("A"), QStringLiteral("BB")});
    basComboBox::FitDropDownWidth(combo, &form);
    EXPECT_EQ(combo->view()->minimumWidth(), 120);
    combo->addItem(QString(80, QChar(u'監')));
    basComboBox::FitDropDownWidth(combo, &form);
    EXPECT_EQ(combo->view()->minimumWidth(), 400);
    combo->setItemText(2, QStringLiteral("監理技術者資格者証"));
    basComboBox::FitDropDownWidth(combo, &form);
    EXPECT_GT(combo->view()->minimumWidth(), combo->fontMetrics().horizontalAdvance(combo->itemText(2)));
    EXPECT_LT(combo->view()->minimumWidth(), 400);
}
