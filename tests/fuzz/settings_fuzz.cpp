// The settings files (INI, one per title) as start-up reads them: the program's own options and the
// sheet size, and the sibling calculation product's options. Whatever a file holds, the sizes and
// counts read from it stay within their limits (the sheet 1-32,767 rows and 1-256 columns, its table
// of that very shape), numbers stay numbers, and flags stay flags.

#include "FuzzSupport.h"

#include "platform/ProgramFolder.h"
#include "platform/mdlRegControl.h"
#include "print/data/SpreadCellTable.h"
#include "sheets/basSpread.h"
#include "shell/MdlRegistory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

namespace {

const char kTarget[] = "settings";

bool put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    platform::settings::setStorageFolder(folder.filePath(QStringLiteral("settings")));
    platform::programFolder::setOverride(folder.filePath(QStringLiteral("program")));
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    for (const QString &title :
         {MdlRegistory::SettingsTitle(), MdlRegistory::CalcProductTitle(), MdlRegistory::CalcProductLiteTitle()}) {
        const QString path = platform::settings::fileForTitle(title);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!put(path, bytes))
            return 0;
    }
    gSpreadSize = SpreadSize();
    MdlRegistory::LoadSettings();
    basSpread::LoadSpreadSettings();
    MdlRegistory::LoadCalcProductSettings();

    const QString sizes = QStringLiteral("%1 x %2").arg(gSpreadSize.Rows).arg(gSpreadSize.Cols);
    FUZZ_EXPECT(kTarget, gSpreadSize.Rows >= 1 && gSpreadSize.Rows <= basSpread::MaxRows, sizes);
    FUZZ_EXPECT(kTarget, gSpreadSize.Cols >= 1 && gSpreadSize.Cols <= basSpread::MaxCols, sizes);
    FUZZ_EXPECT(kTarget, gSpreadCells.rows() == gSpreadSize.Rows && gSpreadCells.cols() == gSpreadSize.Cols, sizes);
    for (float step : {gAppOptions.KeyMvNoShift, gAppOptions.KeyMvShift, gAppOptions.KeyMvCtrl})
        FUZZ_EXPECT(kTarget, std::isfinite(step), QString::number(double(step)));
    auto flagsHeld = [](const auto &flags) {
        return std::all_of(flags.begin(), flags.end(), [](qint16 f) { return f == 0 || f == -1; });
    };
    const QdtImportSelection &s = gQdtImportSelection;
    FUZZ_EXPECT(kTarget, flagsHeld(s.Kihon) && flagsHeld(s.Sinsei) && flagsHeld(s.Eigyo) && flagsHeld(s.JVDt) &&
                             flagsHeld(s.Keisin) && flagsHeld(s.Henko) && flagsHeld(s.Meibo) && flagsHeld(s.Tax),
                QString());
    return 0;
}
