#include "layout/standard/StandardLayouts.h"

namespace standardLayouts {

const QList<SheetSource> &sheetSources()
{
    static const QList<SheetSource> sources = {
        {{0}, {0}, sinseiSheet},
        {{1}, {1}, kankoSheet},
        {{2}, {}, kojiUtiSheet},
        {{3}, {2}, gyotaiSheet},
        {{4}, {}, sikakuSheet},
        {{5}, {}, kibouSheet},
        {{23}, {14}, taisyokuSheet},
        {{6}, {3}, eigyoSheet},
        {{7}, {}, [] { return jvSheet(0); }},
        {{8}, {}, [] { return jvSheet(1); }},
        {{9}, {4}, henkouSheet},
        {{10}, {}, betuSheet},
        {{11}, {5}, meiboSheet},
        {{12}, {6}, gijutuMeiboSheet},
        {{20}, {}, taxSheet},
        {{21}, {15}, prefectureSheet},
    };
    return sources;
}

void buildStandardSheets(CDesignSheets &out)
{
    out.clear();
    for (const SheetSource &source : sheetSources()) {
        const Form form = source.build();
        const auto sheet = form.sheet();
        out.insert(sheet, 0, sheet->Name);
    }
}

QStringList fileNames() { return {QStringLiteral("Default.stn"), QStringLiteral("統一様式.stn")}; }

}  // namespace standardLayouts
