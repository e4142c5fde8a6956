// Writing and reading a company data file with a roster of 10,000 staff, every text filled.
// Run: build/tests/data/ostrel_data_bench

#include "BigRoster.h"
#include "data/mdlData2007FileIO.h"
#include "data/mdlInitialize.h"

#include <QBuffer>
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

RecordSet bigRoster()
{
    RecordSet set;
    bigroster::Fill(set);
    return set;
}

void BM_WriteRoster10000(benchmark::State &state)
{
    const RecordSet original = bigRoster();
    for (auto _ : state) {
        state.PauseTiming();
        RecordSet set = original;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        state.ResumeTiming();
        const DataFileResult r = mdlData2007FileIO::SaveDataFile2007(buffer, set);
        if (!r.ok())
            state.SkipWithError("save failed");
        benchmark::DoNotOptimize(buffer.data().size());
        state.PauseTiming();
        set = RecordSet();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WriteRoster10000)->Unit(benchmark::kMillisecond);

void BM_ReadRoster10000(benchmark::State &state)
{
    RecordSet set = bigRoster();
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    mdlData2007FileIO::SaveDataFile2007(out, set);
    const QByteArray bytes = out.data();
    state.counters["bytes"] = double(bytes.size());
    for (auto _ : state) {
        QBuffer in;
        in.setData(bytes);
        in.open(QIODevice::ReadOnly);
        auto fresh = std::make_unique<RecordSet>();
        const DataFileResult r = mdlData2007FileIO::LoadDataFile2007(in, 2, *fresh);
        if (!r.ok() || fresh->gMeiboList.size() != 10000)
            state.SkipWithError("load failed");
        // Freeing the records read is not part of reading them.
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadRoster10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
