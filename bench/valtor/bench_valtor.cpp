// Both passes over a full 63,487-byte image, in memory: the disassembler's own speed
// without process start and file system.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "valtor/console.h"
#include "valtor/disassembler.h"
#include "valtor/listing_sink.h"
#include "valtor/memory_image.h"

namespace {

// Keeps the byte count so the listing cannot be optimised away.
class CountingSink final : public valtor::ListingSink {
  public:
    bool Write(std::string_view text) override {
        bytes += text.size();
        return true;
    }
    std::size_t bytes = 0;
};

void BM_DisassembleFullImage(benchmark::State& state) {
    std::mt19937 random(6510);
    std::vector<std::uint8_t> program(valtor::MaxImageBytes);
    for (std::uint8_t& b : program)
        b = static_cast<std::uint8_t>(random());
    auto image = std::make_unique<valtor::MemoryImage>();
    std::size_t written = 0;
    for (auto _ : state) {
        image->Load(program);
        valtor::StringConsole console;
        valtor::ProgressCounter progress(console);
        valtor::AnalyseImage(*image, progress);
        CountingSink sink;
        valtor::WriteListing(*image, progress, sink);
        written = sink.bytes;
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * valtor::MaxImageBytes);
    state.counters["listing_bytes"] = static_cast<double>(written);
}
BENCHMARK(BM_DisassembleFullImage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
