#include "shell/mdlDesign.h"

#include "layout/CDesignSheets.h"
#include "shell/MDIMain.h"
#include "shell/mdlControlform.h"

namespace mdlDesign {

bool ExistSheetName(const QString &name)
{
    return gDesignSheets().Exists(name);
}

bool ExistFormTag(const QString &tag)
{
    QList<QWidget *> forms = mdlControlform::LoadedForms();
    if (MDIMain *frame = mdlControlform::gMainForm)
        forms.prepend(frame);
    for (const QWidget *form : forms)
        if (mdlControlform::FormTag(form).compare(tag, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace mdlDesign
