#include "data/frmSort.h"
#include "platform/widgets/Modal.h"
#include "resources/StringTable.h"
#include "shell/DocumentFormMembers.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// A window that records the sorts it is asked for.
struct SortedWindow : DocumentFormMembers {
    bool fncSort(qint16 k1, qint16 k2, qint16 k3, qint16 o1, qint16 o2, qint16 o3) override
    {
        calls.append({k1, k2, k3, o1, o2, o3});
        return true;
    }
    QList<std::array<int, 6>> calls;
};

// The roster's captions, as the roster window fills the lists.
QStringList rosterCaptions()
{
    QStringList captions;
    for (int id = 17000; id <= 17057; ++id)
        captions.append(LoadResString(id));
    return captions;
}

}  // namespace

TEST(frmSort, ChosenRowsSortTheTargetWithPackedKeys)
{
    SortedWindow window;
    frmSort form(&window);
    form.setKeyItems(rosterCaptions());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("並べ替え"));
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(form.cboKey[row]->count(), 59);
        EXPECT_EQ(form.cboKey[row]->currentIndex(), 0);
        EXPECT_TRUE(form.optAsc[row]->isChecked());
    }
    ASSERT_EQ(form.cboKey[1]->itemText(36), QStringLiteral("職種"));
    form.cboKey[1]->setCurrentIndex(36);
    form.optDesc[1]->setChecked(true);
    form.cboKey[2]->setCurrentIndex(1);
    form.cmdOK->click();

    ASSERT_EQ(window.calls.size(), 1);
    EXPECT_EQ(window.calls[0], (std::array<int, 6>{40, 1, 0, 2, 1, 0}));
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST(frmSort, NoKeyOrCancelSortsNothing)
{
    SortedWindow window;
    platform::ScriptedModals modals;
    platform::ScopedModalRunner runner(&modals);
    modals.script([](QDialog &d) {
        dynamic_cast<frmSort &>(d).cmdOK->click();
        return d.result();
    });
    EXPECT_FALSE(ShowSortDialog(rosterCaptions(), &window).any());
    modals.script([](QDialog &d) {
        auto &form = dynamic_cast<frmSort &>(d);
        form.cboKey[0]->setCurrentIndex(2);
        form.cmdCancel->click();
        return d.result();
    });
    EXPECT_FALSE(ShowSortDialog(rosterCaptions(), &window).any());
    EXPECT_TRUE(window.calls.isEmpty());

    // A window that offers no sort ignores the call.
    DocumentFormMembers plain;
    modals.script([](QDialog &d) {
        auto &form = dynamic_cast<frmSort &>(d);
        form.cboKey[0]->setCurrentIndex(2);
        form.cmdOK->click();
        return d.result();
    });
    EXPECT_EQ(ShowSortDialog(rosterCaptions(), &plain).key[0], 2);
}
