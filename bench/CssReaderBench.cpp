// Reading and writing generated stylesheets of 1,000 and 100,000 rules. The
// time per rule must grow with nothing but the number of rules: the program
// fails when a rule of the large sheet takes more than twice as long as a
// rule of the small one.

#include "../tests/css/CssHarness.h"
#include "platform/Platform.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Answers every box with OK and offers nothing else.
class BenchPlatform : public Platform {
public:
    MsgResult MsgBox(const std::string&, MsgButtons, MsgIcon, const std::string&, int) override {
        return MsgResult::OK;
    }
    std::string InputBox(const std::string&, const std::string&, const std::string& d) override { return d; }
    FileDialogAnswer OpenFileDialog(const FileDialogRequest&) override { return {}; }
    FileDialogAnswer SaveFileDialog(const FileDialogRequest&) override { return {}; }
    std::optional<RgbColor> ChooseColor(RgbColor, std::array<RgbColor, 16>&) override { return {}; }
    std::vector<std::string> FontFamilies() override { return {}; }
    ProcessResult RunAndWait(const std::string&, const std::vector<std::string>&, int) override { return {}; }
    std::string ReadSetting(const std::string&, const std::string&, const std::string& d) override { return d; }
    void WriteSetting(const std::string&, const std::string&, const std::string&) override {}
    std::vector<AppWindow*> OpenWindows() override { return {}; }
    void SetBusyCursor(bool) override {}
    void ProcessEvents() override {}
    void SetCommandEnabled(const std::string&, bool) override {}
    bool CommandEnabled(const std::string&) override { return true; }
    void ShowMainWindow() override {}
    std::string AppPath() override { return std::filesystem::temp_directory_path().string(); }
};

// A sheet of `rules` rules as large sites write them: known and unknown
// properties, font lists, a comment now and then and a media block every
// fiftieth rule.
std::string GeneratedSheet(int rules) {
    std::string css;
    for (int i = 0; i < rules; ++i) {
        const std::string n = std::to_string(i);
        if (i % 100 == 0) css += "/* section " + n + ": a \"/*\" stays inside */\n";
        css += ".c" + n + " a:hover, .c" + n + " .item {\n  color: #" + std::to_string(100000 + i % 899999) +
               ";\n  margin: " + n + "px 0;\n  font-family: \"Open Sans\", Arial, sans-serif;\n"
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
    BenchPlatform platform;
    SetPlatform(&platform);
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
