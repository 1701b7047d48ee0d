// The time per item of the readers that once grew quadratic: the player
// import, the configuration, settings and catalogue line readers on lines
// without "=", and the help index. Run by hand; linear readers show about the
// same time per item at 1,000 and at 100,000 items (the items_per_second column).

#include "FuzzPlatform.h"

#include "core/Config.h"
#include "core/SharedState.h"
#include "main/HelpIndex.h"
#include "project/Pgn.h"
#include "styles/Layout.h"
#include "styles/StyleFiles.h"
#include "styles/Styles.h"

#include <benchmark/benchmark.h>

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

void PlayerImport(benchmark::State& state) {
    UseFuzzPlatform();
    const int n = static_cast<int>(state.range(0));
    const std::string path = platform().AppPath() + "/players.pgn";
    WriteFuzzFile(path, PlayersPgn(n / 2));
    for (auto _ : state) {
        Pgn pgn;
        pgn.SetFilePath(path);
        pgn.MakeGameList();
        pgn.MakePlayerList();
        for (int i = 0; i < n; ++i) pgn.Players().ParsePlayerInfo(Name(i) + ":GM:2500:DEN");
        benchmark::DoNotOptimize(pgn.Players().Count());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void ConfigLines(benchmark::State& state) {
    UseFuzzPlatform();
    const int n = static_cast<int>(state.range(0));
    WriteFuzzFile(CfgPath(), LinesWithoutEquals(n) + "sPathVantrel=/usr/bin/vantrel\r\n");
    for (auto _ : state) benchmark::DoNotOptimize(ReadCfg(CfgPath()));
    state.SetItemsProcessed(state.iterations() * n);
}

void SettingsLines(benchmark::State& state) {
    UseFuzzPlatform();
    const int n = static_cast<int>(state.range(0));
    const std::string text = LinesWithoutEquals(n) + "pcsize = 24\r\n";
    for (auto _ : state) {
        Layout layout;
        layout.ReadIniValues(text);
        benchmark::DoNotOptimize(layout.Ini1().Value(0));
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void CatalogueLines(benchmark::State& state) {
    UseFuzzPlatform();
    const int n = static_cast<int>(state.range(0));
    WriteFuzzFile(ResourcePath("layouts.lst"), LinesWithoutEquals(n));
    for (auto _ : state) {
        cStyles = std::make_shared<Styles>();
        cStyles->ReadLayoutList();
        benchmark::DoNotOptimize(cStyles->Count());
    }
    cStyles.reset();
    state.SetItemsProcessed(state.iterations() * n);
}

void HelpTopics(benchmark::State& state) {
    UseFuzzPlatform();
    const int n = static_cast<int>(state.range(0));
    std::string text;
    for (int i = 0; i < n; ++i) text += std::string(i == 0 ? "1" : "2") + ";Topic " + std::to_string(i) + ";page.htm;;\r\n";
    for (auto _ : state) {
        HelpIndex index("/app/help", "/", false);
        index.Read(text);
        benchmark::DoNotOptimize(index.BuildTree().size());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(PlayerImport)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(ConfigLines)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(SettingsLines)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(CatalogueLines)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(HelpTopics)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
