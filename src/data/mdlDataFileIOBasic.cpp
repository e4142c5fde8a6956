#include "data/mdlDataFileIOBasic.h"

#include "data/RecordStep.h"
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
    // from[p]: the record that goes to position p.
    std::vector<qsizetype> from;
    from.reserve(size_t(n));
    std::vector<bool> placed(size_t(n), false);
    for (const int index : std::as_const(set.gMeiboOrder)) {
        if (index < 0 || index >= n || placed[size_t(index)])
            continue;
        placed[size_t(index)] = true;
        from.push_back(index);
    }
    for (qsizetype i = 0; i < n; ++i) {
        if (!placed[size_t(i)])
            from.push_back(i);
    }

    // The records are moved in place: a roster of thousands of staff is not copied into a second list.
    const RecordMoves moves{n, std::move(from)};
    moves.reorder(set.gMeiboList);
    ResetMeiboOrder(set);
    // A step back kept in an open window finds its members where the save put them.
    RecordStep::Moved(set, &RecordSet::gMeiboList, moves);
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
    return basFileExist::LocalPath(AddPathSeparator(MdlRegistory::DerivedDataPath()));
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
