#pragma once

#include "layout/CDesignSheets.h"
#include "layout/DesignFileResult.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// Reader of layout files of versions 8.0 and 8.1 and the writer (always 8.1).
namespace mdlDesign2005FileIO {

// Replaces gDesignSheets with the layout set stored at path; minor is 0 for 8.0 and 1 for 8.1, as
// the probe found it. A failed read leaves gDesignSheets as it was.
DesignFileResult LoadDesignFile(const QString &path, int minor);
// The same from a device, into out (given empty); gDesignSheets is not touched.
DesignFileResult readDesignFile(QIODevice &device, int minor, CDesignSheets &out);

// Writes gDesignSheets to path as version 8.1. The new file replaces the old one only once it is
// complete; a failure leaves the old file as it was. A read-only file whose attribute cannot be
// cleared is refused with the read-only message.
DesignFileResult SaveDesignFile(const QString &path);
DesignFileResult SaveDesignFile(const QString &path, const CDesignSheets &sheets);
// The bytes of a version 8.1 file of sheets; on failure the result says which member could not be
// stored and the bytes are not to be used.
DesignFileResult writeDesignFile(const CDesignSheets &sheets, QByteArray &bytes);

QString readOnlyMessage();
QString readOnlyTitle();

}  // namespace mdlDesign2005FileIO
