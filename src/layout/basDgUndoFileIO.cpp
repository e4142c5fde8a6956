#include "layout/basDgUndoFileIO.h"

#include "layout/CDesignSheets.h"
#include "layout/DesignFileRecords.h"
#include "platform/BinaryCodec.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <filesystem>
#include <system_error>

QString gUndoFile;

namespace basDgUndoFileIO {

QString UndoFilePath() { return platform::programFolder::file(QStringLiteral("UndoDesignFile.und")); }

namespace {

DesignFileResult noSheet(const QString &key)
{
    return DesignFileResult::failure(designfile::ErrPathFileAccess,
                                     QStringLiteral("シート「%1」が見つかりません。").arg(key));
}

}  // namespace

DesignFileResult writeUndoSheet(const CDesignSheet &sheet, QByteArray &bytes)
{
    platform::BinaryWriter w;
    const DesignFileResult r = DesignFileRecords::writeSheet(w, sheet);
    bytes = r ? w.data() : QByteArray();
    return r;
}

DesignFileResult readUndoSheet(const QByteArray &bytes, CDesignSheet &fresh)
{
    platform::BinaryReader in(bytes);
    return DesignFileRecords::readSheet(in, DesignFileRecords::RecordVersion::V81, fresh);
}

DesignFileResult SaveUndoSheet(const QString &path, const QString &sheetKey)
{
    const auto sheet = gDesignSheets().Item(sheetKey);
    if (!sheet)
        return noSheet(sheetKey);
    QByteArray bytes;
    const DesignFileResult built = writeUndoSheet(*sheet, bytes);
    if (!built)
        return built;
    // The new snapshot is written whole beside the old one and then takes its place, so a write that
    // fails part-way (a full disk) leaves the previous snapshot to undo with. It is a scratch file
    // written at every edit: not synced to disk (a sync costs milliseconds a drag, and the file is of
    // no use after a crash anyway).
    const QString fresh = path + QStringLiteral(".new");
    QFile file(fresh);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size()
                   && file.flush();
    file.close();
    written = written && file.error() == QFileDevice::NoError;
    std::error_code replaced;
    if (written)
        std::filesystem::rename(std::filesystem::path(fresh.toStdU16String()),
                                std::filesystem::path(path.toStdU16String()), replaced);
    if (!written || replaced) {
        QFile::remove(fresh);
        return DesignFileResult::failure(designfile::ErrPathFileAccess,
                                         QStringLiteral("復元ファイルを保存できませんでした。\n%1").arg(path));
    }
    return DesignFileResult::success();
}

DesignFileResult LoadUndoSheet(const QString &path, const QString &sheetKey)
{
    const auto sheet = gDesignSheets().Item(sheetKey);
    if (!sheet)
        return noSheet(sheetKey);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return DesignFileRecords::openFailure(path, file);
    const QByteArray bytes = file.readAll();

    CDesignSheet fresh;
    const DesignFileResult r = readUndoSheet(bytes, fresh);
    if (!r)
        return r;
    if (!layout::sameKey(fresh.Name, sheetKey) && !layout::sameKey(fresh.Name, sheet->Name))
        return DesignFileResult::failure(designfile::ErrPathFileAccess,
                                         QStringLiteral("復元ファイルは別のシート「%1」のものです。").arg(fresh.Name));

    sheet->SizeNo = fresh.SizeNo;
    if (!sheet->SIZE)
        sheet->SIZE = std::make_shared<CSize>();
    *sheet->SIZE = *fresh.SIZE;
    sheet->ShType = fresh.ShType;
    sheet->MainShNo = fresh.MainShNo;
    sheet->MaxPage = fresh.MaxPage;
    if (!sheet->Margin)
        sheet->Margin = std::make_shared<CPoint>();
    *sheet->Margin = *fresh.Margin;
    sheet->Orientation = fresh.Orientation;
    sheet->PrtMode = fresh.PrtMode;
    sheet->PrtPosiX = fresh.PrtPosiX;
    sheet->PrtPosiY = fresh.PrtPosiY;
    if (!sheet->DPages)
        sheet->DPages = std::make_shared<CDesignPages>();
    sheet->DPages->clear();
    for (const auto &page : *fresh.DPages)
        sheet->DPages->insert(page);
    return DesignFileResult::success();
}

}  // namespace basDgUndoFileIO
