#include "layout/mdlDesignFileIO.h"

#include "layout/DesignFileRecords.h"

namespace mdlDesignFileIO {

DesignFileResult LoadDesignFile(const QString &path)
{
    return DesignFileRecords::loadLayoutFile(path, DesignFileRecords::RecordVersion::V40);
}

DesignFileResult readDesignFile(QIODevice &device, CDesignSheets &out)
{
    return DesignFileRecords::readLayoutFile(device, DesignFileRecords::RecordVersion::V40, out);
}

}  // namespace mdlDesignFileIO
