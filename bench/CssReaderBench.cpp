// Reading and writing generated stylesheets of 1,000 and 100,000 rules. The
// time per rule must grow with nothing but the number of rules: the program
// fails when a rule of the large sheet takes more than twice as long as a
// rule of the small one.

#include "CssHarness.h"
#include "FuzzPlatform.h"
#include "platform/HeapPolicy.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// A sheet of `rules` rules as large sites write them: known and unknown
// properties, a prefixed fallback before its property, font lists, a comment
// now and then and a media block every fiftieth rule.
std::string GeneratedSheet(int rules) {
    std::string css;
    for (int i = 0; i < rules; ++i) {
        const std::string n = std::to_string(i);
        if (i % 100 == 0) css += "/* section " + n + ": a \"/*\" stays inside */\n";
        css += ".c" + n + " a:hover, .c" + n + " .item {\n  color: #" + std::to_string(100000 + i % 899999) +
               ";\n  margin: " + n + "px 0;\n  position: -webkit-sticky;\n  position: sticky;\n  font-family: \"Open Sans\", Arial, sans-serif;\n"
               "  -webkit-transition: color .2s;\n  border-top: 1px solid #ccc;\n  content: \"}\";\n}\n";
        if (i % 50 == 49) css += "@media (max-width: 600px) { .c" + n + " { margin: 0 } }\n";
    }
    return css;
}

struct Sample {
    std::string path;
    int rules;
};

const Sample& SampleOf(int rules) {
    static std::vector<std::unique_ptr<Sample>> samples;
    for (const auto& s : samples)
        if (s->rules == rules) return *s;
    auto sample = std::make_unique<Sample>();
    sample->rules = rules;
    sample->path = (std::filesystem::temp_directory_path() /
                    ("kordane-bench-" + std::to_string(rules) + ".css")).string();
    std::ofstream(sample->path, std::ios::binary) << GeneratedSheet(rules);
    samples.push_back(std::move(sample));
    return *samples.back();
}

// Reads the sample into a new sheet and writes it; false when either fails.
bool ReadAndWrite(const Sample& sample) {
    Iframe sheet;
    sheet.HandleCss(sample.path);
    return !sheet.ReadFailed() && sheet.WriteNewCss() && sheet.Count() == sample.rules + 1;
}

void BM_ReadAndWrite(benchmark::State& state) {
    const Sample& sample = SampleOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (!ReadAndWrite(sample)) state.SkipWithError("the sample did not read and write");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadAndWrite)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The best of several runs: other work on the machine only ever slows a run down.
double BestSecondsPerRule(int rules, int runs) {
    const Sample& sample = SampleOf(rules);
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (!ReadAndWrite(sample)) return 1e9;
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best / rules;
}

}  // namespace

int main(int argc, char** argv) {
    KeepFreedMemoryForReuse();   // the program's own memory policy
    // Every box answered with its default, as the fuzz targets run.
    UseFuzzPlatform();
    OpenStyleForReading("Bench");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double small = BestSecondsPerRule(1000, 20);
    const double large = BestSecondsPerRule(100000, 6);
    std::printf("per rule: %.2f us at 1,000 rules, %.2f us at 100,000 rules, ratio %.2f (limit 2)\n",
                small * 1e6, large * 1e6, large / small);
    return large / small <= 2.0 ? 0 : 1;
}
