// The time per item of the readers that once grew quadratic: the player
// import, the configuration, settings and catalogue line readers on lines
// without "=", and the help index. Run by hand. After the benchmark table the
// program compares the best time per item at 100,000 items with that at 1,000
// for each reader and fails when one is more than twice as long.

#include "FuzzPlatform.h"

#include "core/Config.h"
#include "core/SharedState.h"
#include "main/HelpIndex.h"
#include "platform/HeapPolicy.h"
#include "project/Pgn.h"
#include "styles/Layout.h"
#include "styles/StyleFiles.h"
#include "styles/Styles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {

std::string Name(int i) { return "Player " + std::to_string(i); }

// One game per player pair, so n games bring n White and n Black names.
std::string PlayersPgn(int n) {
    std::string text;
    for (int i = 0; i < n; ++i)
        text += "[White \"" + Name(2 * i) + "\"]\n[Black \"" + Name(2 * i + 1) + "\"]\n\n1. e4 1-0\n\n";
    return text;
}

// n lines of ten characters without "=" after a first line.
std::string LinesWithoutEquals(int n) {
    std::string text = "%\r\n";
    for (int i = 0; i < n; ++i) text += "abcdefgh\r\n";
    return text;
}

// Prepares the input of n items and returns one reading of it.
using Run = std::function<void()>;

Run PlayerImport(int n) {
    const std::string path = platform().AppPath() + "/players.pgn";
    WriteFuzzFile(path, PlayersPgn(n / 2));
    return [path, n] {
        Pgn pgn;
        pgn.SetFilePath(path);
        pgn.MakeGameList();
        pgn.MakePlayerList();
        for (int i = 0; i < n; ++i) pgn.Players().ParsePlayerInfo(Name(i) + ":GM:2500:DEN");
        benchmark::DoNotOptimize(pgn.Players().Count());
    };
}

Run ConfigLines(int n) {
    WriteFuzzFile(CfgPath(), LinesWithoutEquals(n) + "sPathVantrel=/usr/bin/vantrel\r\n");
    return [] { benchmark::DoNotOptimize(ReadCfg(CfgPath())); };
}

Run SettingsLines(int n) {
    return [text = LinesWithoutEquals(n) + "pcsize = 24\r\n"] {
        Layout layout;
        layout.ReadIniValues(text);
        benchmark::DoNotOptimize(layout.Ini1().Value(0));
    };
}

Run CatalogueLines(int n) {
    WriteFuzzFile(ResourcePath("layouts.lst"), LinesWithoutEquals(n));
    return [] {
        cStyles = std::make_shared<Styles>();
        cStyles->ReadLayoutList();
        benchmark::DoNotOptimize(cStyles->Count());
        cStyles.reset();
    };
}

Run HelpTopics(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += std::string(i == 0 ? "1" : "2") + ";Topic " + std::to_string(i) + ";page.htm;;\r\n";
    return [text] {
        HelpIndex index("/app/help", "/", false);
        index.Read(text);
        benchmark::DoNotOptimize(index.BuildTree().size());
    };
}

const struct Reader {
    const char* name;
    Run (*prepare)(int n);
} kReaders[] = {
    {"PlayerImport", PlayerImport}, {"ConfigLines", ConfigLines},       {"SettingsLines", SettingsLines},
    {"CatalogueLines", CatalogueLines}, {"HelpTopics", HelpTopics},
};

// The best time per item of several readings: other work on the machine
// only ever slows a reading down.
double BestSecondsPerItem(const Reader& reader, int n, int runs) {
    const Run run = reader.prepare(n);
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best / n;
}

}  // namespace

int main(int argc, char** argv) {
    // The program's own memory policy, so the readings measure what it does.
    KeepFreedMemoryForReuse();
    UseFuzzPlatform();
    for (const Reader& reader : kReaders)
        for (int n : {1000, 10000, 100000})
            benchmark::RegisterBenchmark((std::string(reader.name) + "/" + std::to_string(n)).c_str(),
                                         [&reader, n](benchmark::State& state) {
                                             const Run run = reader.prepare(n);
                                             for (auto _ : state) run();
                                             state.SetItemsProcessed(state.iterations() * n);
                                         })
                ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    bool linear = true;
    for (const Reader& reader : kReaders) {
        const double small = BestSecondsPerItem(reader, 1000, 200);
        const double large = BestSecondsPerItem(reader, 100000, 10);
        std::printf("%-15s per item: %.3f us at 1,000, %.3f us at 100,000, ratio %.2f (limit 2)\n", reader.name,
                    small * 1e6, large * 1e6, large / small);
        linear = linear && large / small <= 2.0;
    }
    return linear ? 0 : 1;
}
