#include "print/basPrintSet.h"

#include "print/VKPrintDlg.h"
#include "print/mdlPrintJob.h"

namespace basPrintSet {

int ShowPrintDialog(QWidget *owner, int flags, int fromPage, int toPage, int maxPage)
{
    VKPrintDlg::PrintDlg &dialog = VKPrintDlg::pdlg();
    dialog.PageFrom = fromPage;
    dialog.PageTo = toPage;
    dialog.PageMin = 1;
    dialog.PageMax = maxPage;
    dialog.Settings.Copies = 1;
    const int result = dialog.ShowPrinter(flags, owner);
    if (result != 0) {
        const int copies = dialog.Settings.Copies;
        // The job prints the copies itself.
        dialog.Settings.Copies = 1;
        mdlPrintJob::StoreDialogRange(gPrintRange, dialog.PageFrom, dialog.PageTo, copies);
    }
    return result;
}

}  // namespace basPrintSet
