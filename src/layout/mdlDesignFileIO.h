#pragma once

#include "layout/CDesignSheets.h"
#include "layout/DesignFileResult.h"

#include <QString>

class QIODevice;

// Reader of layout files of version 4.0 (pages without circles).
namespace mdlDesignFileIO {

// Replaces gDesignSheets with the layout set stored at path, references renumbered; a failed read
// leaves gDesignSheets as it was.
DesignFileResult LoadDesignFile(const QString &path);
DesignFileResult readDesignFile(QIODevice &device, CDesignSheets &out);

}  // namespace mdlDesignFileIO
