// The game index of large PGN files against plain work on the same bytes,
// measured side by side in one run, best of many (other work on the machine
// only ever slows a run down), on two texts: the benchmark's games (about 800
// bytes a game, comments on many moves) and many short games as a large real
// collection holds them (about 400 bytes a game):
// - index time: BuildGameIndex against a scan for "[" at line starts;
// - load time: LoadTextFile against one plain read() of the file into a
//   buffer of the file's size that is in memory already, as the memory that
//   the program's heap keeps for the next reading is (no figure pays for
//   memory touched for the first time);
// - peak memory: the most heap that Pgn::MakeGameList (load and index) holds
//   at once, counted by the global operator new and delete of this program,
//   against the file's size (the text itself counts as 1.0).
// Each ratio has a limit; the program prints the ratios and exits non-zero
// when one is above its limit.

#include "FuzzPlatform.h"
#include "PgnSample.h"
#include "ShortGamesPgn.h"

#include "core/Files.h"
#include "platform/HeapPolicy.h"
#include "project/Pgn.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <memory>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Heap in use and its peak, kept by the operators below.
namespace {
std::atomic<size_t> heapInUse{0};
std::atomic<size_t> heapPeak{0};

void* Counted(void* p) {
    if (!p) throw std::bad_alloc();
    const size_t size = malloc_usable_size(p);
    const size_t now = heapInUse.fetch_add(size, std::memory_order_relaxed) + size;
    size_t peak = heapPeak.load(std::memory_order_relaxed);
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
    return p;
}

void Uncounted(void* p) {
    if (!p) return;
    heapInUse.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

void* Aligned(size_t n, std::align_val_t a) {
    const size_t align = static_cast<size_t>(a);
    return Counted(std::aligned_alloc(align, (std::max<size_t>(n, 1) + align - 1) / align * align));
}
}  // namespace

void* operator new(size_t n) { return Counted(std::malloc(std::max<size_t>(n, 1))); }
void* operator new[](size_t n) { return Counted(std::malloc(std::max<size_t>(n, 1))); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    void* p = std::malloc(std::max<size_t>(n, 1));
    return p ? Counted(p) : nullptr;
}
void* operator new[](size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void* operator new(size_t n, std::align_val_t a) { return Aligned(n, a); }
void* operator new[](size_t n, std::align_val_t a) { return Aligned(n, a); }
void operator delete(void* p) noexcept { Uncounted(p); }
void operator delete[](void* p) noexcept { Uncounted(p); }
void operator delete(void* p, size_t) noexcept { Uncounted(p); }
void operator delete[](void* p, size_t) noexcept { Uncounted(p); }
void operator delete(void* p, std::align_val_t) noexcept { Uncounted(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Uncounted(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { Uncounted(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { Uncounted(p); }

namespace {

constexpr double kIndexLimit = 1.5;    // index time / line-start scan time
constexpr double kLoadLimit = 1.5;     // LoadTextFile time / plain read time
constexpr double kMemoryLimit = 1.3;   // peak heap while loading and indexing / file size

// About 50 MB of games in blocks of 2,000 with LF and CR LF line ends in turn.
const std::string& BigPgn() {
    static const std::string text = [] {
        std::string t;
        unsigned seed = 1;
        while (t.size() < 50u * 1024 * 1024) t += MakePgnSample(2000, seed % 2 ? "\r\n" : "\n", seed).text, ++seed;
        return t;
    }();
    return text;
}

// The text written to a file of its own in /tmp, removed at the end.
struct BenchFile {
    std::string path = "/tmp/kordane-index-bench-XXXXXX";
    explicit BenchFile(const std::string& text) {
        const int fd = mkstemp(path.data());
        if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            std::perror("cannot write the bench file");
            std::exit(2);
        }
        ::close(fd);
    }
    ~BenchFile() { std::remove(path.c_str()); }
};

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

// The whole file by one read() into buffer, of the file's size.
size_t PlainRead(const std::string& path, char* buffer) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    struct stat st {};
    ::fstat(fd, &st);
    const size_t size = static_cast<size_t>(st.st_size);
    size_t done = 0;
    for (ssize_t n; done < size && (n = ::read(fd, buffer + done, size - done)) > 0;) done += static_cast<size_t>(n);
    ::close(fd);
    benchmark::DoNotOptimize(buffer);
    return done;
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

template <class F>
double Seconds(F f) {
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best times of a and b, run in turn runs times.
template <class A, class B>
std::pair<double, double> BestSideBySide(int runs, A a, B b) {
    double bestA = 1e9, bestB = 1e9;
    for (int i = 0; i < runs; ++i) {
        bestA = std::min(bestA, Seconds(a));
        bestB = std::min(bestB, Seconds(b));
    }
    return {bestA, bestB};
}

bool Verdict(const char* what, double ratio, double limit) {
    const bool ok = ratio <= limit;
    std::printf("%-44s %5.2f (limit %.1f) %s\n", what, ratio, limit, ok ? "ok" : "ABOVE THE LIMIT");
    return ok;
}

// The three ratios of one text; false when one is above its limit.
bool Measure(const char* name, const std::string& text) {
    const double mb = text.size() / (1024.0 * 1024.0);
    const size_t games = BuildGameIndex(text).GameNumbers.size();
    std::printf("\n%s: %.1f MB, %zu games, %.0f bytes a game\n", name, mb, games, double(text.size()) / double(games));
    BenchFile file(text);
    bool ok = true;

    // A hundred pairs spread over a few seconds: on a virtual machine the host
    // now and then slows the index (not the scan) for a second or two.
    auto [scan, index] = BestSideBySide(
        100, [&] { benchmark::DoNotOptimize(ScanLineStarts(text)); },
        [&] { benchmark::DoNotOptimize(BuildGameIndex(text)); });
    std::printf("line-start scan %.0f MB/s, game index %.0f MB/s\n", mb / scan, mb / index);
    ok &= Verdict("index time / line-start scan time", index / scan, kIndexLimit);

    std::unique_ptr<char[]> buffer(new char[text.size()]);
    std::memset(buffer.get(), 0, text.size());
    auto [read, load] = BestSideBySide(
        20, [&] { benchmark::DoNotOptimize(PlainRead(file.path, buffer.get())); },
        [&] {
            std::string loaded;
            LoadTextFile(file.path, loaded);
            benchmark::DoNotOptimize(loaded);
        });
    buffer.reset();
    std::printf("plain read %.0f MB/s, LoadTextFile %.0f MB/s\n", mb / read, mb / load);
    ok &= Verdict("load time / plain read time", load / read, kLoadLimit);

    Pgn pgn;
    pgn.SetFilePath(file.path);
    const size_t before = heapInUse.load();
    heapPeak.store(before);
    pgn.MakeGameList();
    const double peak = static_cast<double>(heapPeak.load() - before);
    const double kept = static_cast<double>(heapInUse.load() - before);
    std::printf("MakeGameList: peak heap %.1f MB, index kept %.1f MB (%zu games)\n", peak / (1 << 20),
                kept / (1 << 20), pgn.GameNumbers().size());
    ok &= Verdict("peak memory while indexing / file size", peak / static_cast<double>(text.size()), kMemoryLimit);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    KeepFreedMemoryForReuse();   // the program's own memory policy
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    UseFuzzPlatform();
    bool ok = Measure("The benchmark's games", BigPgn());
    ok &= Measure("Many short games", ShortGamesPgn(size_t(53) << 20));
    return ok ? 0 : 1;
}
