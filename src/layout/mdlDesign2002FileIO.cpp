#include "layout/mdlDesign2002FileIO.h"

#include "layout/DesignFileRecords.h"

namespace mdlDesign2002FileIO {

DesignFileResult LoadDesignFile(const QString &path)
{
    return DesignFileRecords::loadLayoutFile(path, DesignFileRecords::RecordVersion::V50);
}

DesignFileResult readDesignFile(QIODevice &device, CDesignSheets &out)
{
    return DesignFileRecords::readLayoutFile(device, DesignFileRecords::RecordVersion::V50, out);
}

}  // namespace mdlDesign2002FileIO
