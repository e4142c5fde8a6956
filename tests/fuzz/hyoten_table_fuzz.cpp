// An evaluation table file (Sinhyo.dat, Sinhyo2006.dat) read for either calculation method. A file
// that reads holds only values the calculation can take; written again it reads back as the same
// tables, and the W calculation runs on them for a spread of answers without undefined behaviour.
// A file that does not read is refused as a whole.

#include "FuzzSupport.h"

#include "import/HyotenTable.h"
#include "import/QdtRecords.h"
#include "import/mdlCalcP.h"
#include "shell/MdlRegistory.h"

namespace {

const char kTarget[] = "hyoten_table";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    for (int method : {0, 1}) {
        HyotenTables tables;
        if (!hyotentable::Decode(bytes, method, tables))
            continue;
        FUZZ_EXPECT(kTarget, hyotentable::ValuesFit(tables), QString());
        HyotenTables again;
        FUZZ_EXPECT(kTarget, hyotentable::Decode(hyotentable::Encode(tables, method), method, again), QString());
        FUZZ_EXPECT(kTarget, again == tables, QStringLiteral("written tables read back different"));

        gKeishinCalcWay = method;
        gHyotenTables = tables;
        gHyotenTablesMethod = method;
        const std::array<std::array<quint8, 7>, 4> answers = {{
            {0, 0, 0, 0, 0, 0, 0},
            {1, 1, 255, 1, 1, 1, 1},
            {2, 0, 7, 1, 2, 0, 1},
            {1, 0, 1, 0, 1, 0, 2},
        }};
        for (const auto &a : answers) {
            gQdtRecords.gQdtShinsa[0].RoudouFukushi = a;
            mdlCalcP::CalcW();
            FUZZ_EXPECT(kTarget, std::isfinite(mdlCalcP::gWFukushi), QString());
        }
    }
    return 0;
}
