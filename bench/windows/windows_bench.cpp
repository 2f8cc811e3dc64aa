// Loading and saving the largest text an editor window holds (65,520 bytes), and a
// Replace all without prompts that changes 5,000 two-letter matches into three letters.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ide/editor/editor_core.h"
#include "ide/editor/editor_globals.h"
#include "ide/editor/editor_window.h"
#include "ide/editor/search_options.h"
#include "ide/editor/search_replace.h"
#include "platform/headless_terminal.h"
#include "tui/application.h"
#include "tui/desktop.h"

namespace ide::editor {
namespace {

// Source lines of 40 bytes, up to length bytes; every line holds `perLine` matches "ax"
// while `matches` are left to place.
std::string SourceText(int length, int matches) {
    const std::string plain = "        mov     dx, [bx+si+1234h] ; note\r\n";
    const std::string withAx = "        mov     ax, ax ; ax note ax ax\r\n";  // five "ax"
    std::string text;
    while (static_cast<int>(text.size() + plain.size()) <= length) {
        if (matches >= 5) {
            text += withAx;
            matches -= 5;
        } else {
            text += plain;
        }
    }
    text.append(static_cast<std::size_t>(length) - text.size(), ' ');
    return text;
}

class Bench {
  public:
    Bench() : term({80, 25}), app(term) {
        app.Init();
        app.ProcessPending();
        auto w = std::make_unique<EditorWindow>(app.GetDesktop()->GetExtent(), "", 1);
        window = w.get();
        app.InsertWindow(std::move(w));
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vorn-bench-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
    }
    ~Bench() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    FileTextEditor& Editor() { return *window->fileEditor; }

    platform::HeadlessTerminal term;
    tui::Application app;
    EditorWindow* window = nullptr;
    std::filesystem::path dir;
};

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

void BM_LoadLargestFile(benchmark::State& state) {
    Bench b;
    const auto path = b.dir / "big.asm";
    WriteFile(path, SourceText(MaxBufferSize, 0));
    b.Editor().fileName = path.string();
    for (auto _ : state) {
        if (!b.Editor().LoadFromFile()) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(b.Editor().TextLength());
    }
    if (b.Editor().TextLength() != MaxBufferSize) state.SkipWithError("wrong length");
}
BENCHMARK(BM_LoadLargestFile)->Unit(benchmark::kMicrosecond);

// With the backup: delete the old .BAK, rename, write anew, stamp.
void BM_SaveLargestFile(benchmark::State& state) {
    Bench b;
    const auto path = b.dir / "big.asm";
    WriteFile(path, SourceText(MaxBufferSize, 0));
    b.Editor().fileName = path.string();
    b.Editor().LoadFromFile();
    b.Editor().MoveCursor(MaxBufferSize / 2, 0);  // the gap in the middle
    for (auto _ : state) {
        b.Editor().SetModified(true);
        if (!b.Editor().WriteToFile()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveLargestFile)->Unit(benchmark::kMicrosecond);

// 5,000 matches of "ax" become "bxy": the text grows by 5,000 bytes, so it starts at
// 60,000 bytes to end within the editor's 65,520.
void BM_ReplaceAll5000(benchmark::State& state) {
    Bench b;
    const std::string text = SourceText(60000, 5000);
    FileTextEditor& ed = b.Editor();
    LastFindText = "ax";
    LastReplaceText = "bxy";
    EditorModeFlags = optReplaceAll | optReplacing | optCaseSensitive;
    for (auto _ : state) {
        state.PauseTiming();
        ed.LoadText({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        state.ResumeTiming();
        SearchAndReplace(ed);
    }
    const std::vector<std::uint8_t> result = ed.Text();
    const std::string done(result.begin(), result.end());
    std::size_t replaced = 0;
    for (std::size_t at = done.find("bxy"); at != std::string::npos; at = done.find("bxy", at + 1))
        ++replaced;
    if (replaced != 5000 || done.find("ax") != std::string::npos)
        state.SkipWithError("not every match was replaced");
    state.counters["replaced"] = static_cast<double>(replaced);
}
BENCHMARK(BM_ReplaceAll5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ide::editor
