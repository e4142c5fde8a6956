#include "print/PrintWindowFixture.h"

#include "print/frmPrintDlg.h"
#include "print/frmSelectReceiver.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>

namespace printtest {

void PrintWindowTest::scriptPrintDialog(int copies, bool collate, int from, int to)
{
    modals.script([=](QDialog &d) {
        auto &dialog = dynamic_cast<frmPrintDlg &>(d);
        if (from > 0) {
            dialog.optPages->setChecked(true);
            dialog.txtFrom->setValue(from);
            dialog.txtTo->setValue(to);
        }
        dialog.txtCopies->setValue(copies);
        dialog.chkCollate->setChecked(collate);
        dialog.OK();
        return d.result();
    });
}

void PrintWindowTest::scriptStatusWindow()
{
    modals.script([](QDialog &d) {
        dynamic_cast<frmPrtStatus &>(d).Form_Activate();
        return d.result();
    });
}

void PrintWindowTest::scriptReceiver(bool batch)
{
    modals.script([batch](QDialog &d) {
        auto &dialog = dynamic_cast<frmSelectReceiver &>(d);
        (batch ? dialog.optMulti : dialog.optSingle)->setChecked(true);
        d.accept();
        return int(QDialog::Accepted);
    });
}

std::shared_ptr<CDesignSheet> PrintWindowTest::addDestinationSheet(const QString &name)
{
    auto sheet = layout.add(name);
    sheet->ShType = 0;
    sheet->MainShNo = 0;
    auto field = sheet->DPages->Item(1)->Datas->Add();
    field->shNo = 0;
    field->DtNo = 12;
    field->Right = 3000;
    field->Bottom = 400;
    field->prt = 0;
    return sheet;
}

std::shared_ptr<CDesignSheet> PrintWindowTest::addLabelledSheet(const QString &name, int pages, bool twoUp)
{
    auto sheet = layout.add(name);
    labelPages(*sheet, pages);
    sheet->PrtMode = twoUp ? 1 : 0;
    return sheet;
}

void PrintWindowTest::setDestinations(const QList<bool> &checked)
{
    const QStringList bodies = {QStringLiteral("A市"), QStringLiteral("B県"), QStringLiteral("C町"), QStringLiteral("D村")};
    gTeiList.clear();
    for (int i = 0; i < bodies.size(); ++i) {
        TeiData t;
        t.Kikan = bodies[i];
        t.Daihyo = bodies[i] + QStringLiteral("長");
        t.Selected = checked.value(i) ? -1 : 0;
        gTeiList.append(t);
    }
    gTeiCount = int(gTeiList.size());
    gSinseiData.Shinseisaki = bodies[1];
}

}  // namespace printtest
