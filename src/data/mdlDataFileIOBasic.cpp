#include "data/mdlDataFileIOBasic.h"

#include "shell/MdlRegistory.h"
#include "shell/basFileExist.h"

#include <QFileInfo>
#include <vector>

namespace mdlDataFileIOBasic {

void ResetMeiboOrder(RecordSet &set)
{
    set.gMeiboCount = qint32(set.gMeiboList.size());
    set.gMeiboOrder.clear();
    set.gMeiboOrder.reserve(set.gMeiboList.size());
    for (int i = 0; i < set.gMeiboList.size(); ++i)
        set.gMeiboOrder.append(i);
}

void ResetMeiboOrder()
{
    ResetMeiboOrder(gRecordSet);
}

void ApplyMeiboOrder(RecordSet &set)
{
    const qsizetype n = set.gMeiboList.size();
    std::vector<bool> placed(size_t(n), false);
    QList<MeiboRecord> ordered;
    ordered.reserve(n);
    for (const int index : std::as_const(set.gMeiboOrder)) {
        if (index < 0 || index >= n || placed[size_t(index)])
            continue;
        placed[size_t(index)] = true;
        ordered.append(std::move(set.gMeiboList[index]));
    }
    for (qsizetype i = 0; i < n; ++i) {
        if (!placed[size_t(i)])
            ordered.append(std::move(set.gMeiboList[i]));
    }
    set.gMeiboList = std::move(ordered);
    ResetMeiboOrder(set);
}

void ApplyMeiboOrder()
{
    ApplyMeiboOrder(gRecordSet);
}

QString AddPathSeparator(const QString &path)
{
    return basFileExist::AddBackslash(path);
}

QString DataFolder()
{
    const QString stored = basFileExist::LocalPath(gAppOptions.DataPath);
    if (!stored.trimmed().isEmpty() && QFileInfo(stored).isDir())
        return AddPathSeparator(stored);
    return basFileExist::LocalPath(AddPathSeparator(MdlRegistory::DefaultDataPath()));
}

QString GetNewFileName()
{
    const QString folder = DataFolder();
    for (int n = 1;; ++n) {
        const QString candidate = folder + QStringLiteral("書類%1.qns").arg(n);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

}  // namespace mdlDataFileIOBasic
