#pragma once
// Helpers shared by the editor tests: texts as strings, and a message hook that records.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ide/editor/editor_core.h"
#include "ide/editor/editor_messages.h"

namespace ide::editor::testing {

inline std::span<const std::uint8_t> Bytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

inline std::string TextOf(const EditorCore& e) {
    std::vector<std::uint8_t> t = e.Text();
    return {t.begin(), t.end()};
}

inline void Load(EditorCore& e, std::string_view text) {
    e.LoadText(Bytes(text));
}

inline void Insert(EditorCore& e, std::string_view text) {
    e.InsertBytes(Bytes(text).data(), static_cast<int>(text.size()), Inserted::Unselected);
}

// Installs a hook that records the codes it is asked to show; restores the old one.
class RecordingHook {
  public:
    RecordingHook() : old_(EditorMessageHook) {
        codes().clear();
        EditorMessageHook = [](std::int16_t code, void*) -> std::uint16_t {
            codes().push_back(code);
            return answerOk;
        };
    }
    ~RecordingHook() { EditorMessageHook = old_; }
    static std::vector<std::int16_t>& codes() {
        static std::vector<std::int16_t> list;
        return list;
    }

  private:
    EditorMessageFunction old_;
};

// Makes an editor the clipboard for the lifetime of the object.
class ClipboardScope {
  public:
    explicit ClipboardScope(EditorCore* clipboard) : old_(ClipboardEditor) {
        ClipboardEditor = clipboard;
    }
    ~ClipboardScope() { ClipboardEditor = old_; }

  private:
    EditorCore* old_;
};

}  // namespace ide::editor::testing
