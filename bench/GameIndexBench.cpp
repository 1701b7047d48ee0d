// Throughput of the game index of a large PGN file, beside a plain scan of
// the same bytes for "[" at line starts. The index must stay within three
// times the scan's time; the program says so at the end and fails otherwise.

#include "PgnSample.h"

#include "project/Pgn.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const std::string& BigPgn() {
    static const std::string text = [] {
        std::string t;
        unsigned seed = 1;
        while (t.size() < 50u * 1024 * 1024) t += MakePgnSample(2000, seed % 2 ? "\r\n" : "\n", seed).text, ++seed;
        return t;
    }();
    return text;
}

// Counts the lines that begin with "[".
size_t ScanLineStarts(const std::string& text) {
    size_t count = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    if (p < end && *p == '[') ++count;
    while (p < end) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', end - p));
        if (!lf) break;
        p = lf + 1;
        if (p < end && *p == '[') ++count;
    }
    return count;
}

void BM_LineStartScan(benchmark::State& state) {
    const std::string& text = BigPgn();
    for (auto _ : state) benchmark::DoNotOptimize(ScanLineStarts(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LineStartScan)->Unit(benchmark::kMillisecond);

void BM_GameIndex(benchmark::State& state) {
    const std::string& text = BigPgn();
    size_t games = 0;
    for (auto _ : state) {
        GameIndex index = BuildGameIndex(text);
        games = index.GameNumbers.size();
        benchmark::DoNotOptimize(index);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["games"] = static_cast<double>(games);
}
BENCHMARK(BM_GameIndex)->Unit(benchmark::kMillisecond);

// The best of many runs: other work on the machine only ever slows a run down.
template <class F>
double BestSeconds(F f) {
    double best = 1e9;
    for (int i = 0; i < 20; ++i) {
        auto start = std::chrono::steady_clock::now();
        f();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("PGN text: %.1f MB\n", BigPgn().size() / (1024.0 * 1024.0));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const std::string& text = BigPgn();
    double scan = BestSeconds([&] { benchmark::DoNotOptimize(ScanLineStarts(text)); });
    double index = BestSeconds([&] { benchmark::DoNotOptimize(BuildGameIndex(text)); });
    double mb = text.size() / (1024.0 * 1024.0);
    std::printf("line-start scan: %.0f MB/s, game index: %.0f MB/s, index/scan time: %.2f (limit 3)\n",
                mb / scan, mb / index, index / scan);
    return index / scan <= 3.0 ? 0 : 1;
}
