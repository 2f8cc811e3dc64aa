#pragma once
// The headless terminal, keeping the text of every frame it was shown, so that a modal
// box that came and went (closed when the test input ran dry) can still be found.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless_terminal.h"

namespace tuitest {

class RecordingTerminal : public platform::TerminalBackend {
  public:
    explicit RecordingTerminal(platform::ScreenSize size = {80, 25}) : inner(size) {}

    platform::ScreenSize Size() const override { return inner.Size(); }
    void Present(std::span<const platform::ScreenCell> cells, int x, int y,
                 platform::CursorShape cursor) override {
        inner.Present(cells, x, y, cursor);
        std::string text;
        for (int row = 0; row < inner.Size().rows; ++row)
            text += inner.RowText(row) + "\n";
        frames.push_back(std::move(text));
    }
    std::optional<platform::InputEvent> ReadInput(int timeoutMs) override {
        return inner.ReadInput(timeoutMs);
    }
    void Suspend() override { inner.Suspend(); }
    void Resume() override { inner.Resume(); }
    void RequestRows(int rows) override { inner.RequestRows(rows); }
    void Beep() override { inner.Beep(); }

    // Whether any frame so far held the text.
    bool EverShown(std::string_view text) const {
        for (const auto& frame : frames)
            if (frame.find(text) != std::string::npos) return true;
        return false;
    }
    // The first frame holding the text, or an empty one.
    std::string FrameWith(std::string_view text) const {
        for (const auto& frame : frames)
            if (frame.find(text) != std::string::npos) return frame;
        return {};
    }

    platform::HeadlessTerminal inner;
    std::vector<std::string> frames;
};

}  // namespace tuitest
