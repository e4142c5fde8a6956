#pragma once

#include "data/RecordSet.h"
#include "data/mdlData2007FileIO.h"
#include "data/mdlInitialize.h"

#include <QFile>
#include <optional>

namespace samples {

// The current records as 上書き保存 writes them into path, read back from the file as it was written;
// nothing when the save or the read fails.
inline std::optional<RecordSet> SavedAndReadBack(const QString &path)
{
    if (!mdlData2007FileIO::SaveDataFile2007(path))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    RecordSet saved;
    mdlInitialize::InitAllData(saved);
    if (!mdlData2007FileIO::LoadDataFile2007(file, 2, saved))
        return std::nullopt;
    return saved;
}

}  // namespace samples
