#include "shell/basComboBox.h"

#include "shell/basDeviceBits.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace basComboBox {

void SetDropDownRows(QComboBox *combo, int rows)
{
    if (!combo || rows < 1)
        return;
    combo->setMaxVisibleItems(rows);
}

void FitDropDownWidth(QComboBox *combo, QWidget *form)
{
    if (!combo || !form || combo->count() == 0)
        return;
    const float twipsPerPixel = TwipsPerPixelX();
    const int margin = int(std::lround(120.0 / (twipsPerPixel > 0 ? twipsPerPixel : 15.0f)));
    // The list draws its items in the combo box's font, so that is the font they are measured in.
    const QFontMetrics metrics(combo->font());
    int width = combo->width();
    for (int i = 0; i < combo->count(); ++i)
        width = std::max(width, metrics.horizontalAdvance(combo->itemText(i)) + margin);
    width = std::min(width, form->width());
    combo->view()->setMinimumWidth(width);
}

}  // namespace basComboBox
