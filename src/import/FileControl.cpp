#include "import/FileControl.h"

#include <QFile>

bool PassThroughFileControl::DataConvert(const QString &source, const QString &target)
{
    if (source.isEmpty() || target.isEmpty() || !QFile::exists(source))
        return false;
    // The target name may already be taken by the empty file that reserved it.
    if (QFile::exists(target) && !QFile::remove(target))
        return false;
    return QFile::copy(source, target);
}

namespace fileControl {

void RegisterStandIn()
{
    mdlCreateObject::RegisterFactory(QStringLiteral("vkcustks.FileControl"),
                                     [] { return std::make_unique<PassThroughFileControl>(); });
}

}  // namespace fileControl
