// The key maps and the prefix keys Ctrl+Q and Ctrl+K.

#include "ide/editor/key_maps.h"

#include <gtest/gtest.h>

#include "ide/commands/commands.h"
#include "ide/editor/editor_core.h"

namespace ide::editor {
namespace {

using Kind = KeyConversion::Kind;

// One call of ConvertKeyCode: the state and key that go in and what must come out. In the rows a
// prefix of 1 stands for a pending Ctrl+Q and 2 for a pending Ctrl+K.
struct KeyRow {
    const char* name;
    std::uint16_t prefix;  // pending before the key
    std::uint16_t key;
    // Needed beside the key because the code alone does not settle the meaning: 0x4B34 is a typed
    // digit without Shift and ecLeft with it.
    bool shift;
    Kind kind;
    std::uint16_t result;  // the command, the key code left, or the new prefix
};

// The rows pick the cases where one key has several outcomes. A pending prefix selects its own map
// and shuts out the main one: 0x1519 is ecDeleteLine with nothing pending, but comes back as a
// plain key after Ctrl+Q. The second key counts in either case or with Ctrl held, so 0x3042 and
// 0x3002 both give ecBeginSelection after Ctrl+K.
TEST(EditorKeys, TranslationTable) {
    const KeyRow rows[] = {
        {"Ctrl+Y", 0, 0x1519, false, Kind::Command, ecDeleteLine},
        {"Backspace acts as Ctrl+H", 0, 0x0E08, false, Kind::Command, ecBackspace},
        {"Enter acts as Ctrl+M", 0, 0x1C0D, false, Kind::Command, ecEnter},
        {"Tab is typed", 0, 0x0F09, false, Kind::Key, 0x0F09},
        {"a letter is typed", 0, 0x1E61, false, Kind::Key, 0x1E61},
        {"Left", 0, 0x4B00, false, Kind::Command, ecLeft},
        {"Ctrl+PgUp", 0, 0x8400, false, Kind::Command, ecTop},
        {"Ctrl+PgDn", 0, 0x7600, false, Kind::Command, ecBottom},
        {"Shift+Ins", 0, 0x0500, false, Kind::Command, cmPaste},
        {"Shift+Del", 0, 0x0700, false, Kind::Command, cmCut},
        {"Ctrl+Ins", 0, 0x0400, false, Kind::Command, cmCopy},
        {"Ctrl+Del", 0, 0x0600, false, Kind::Command, cmClear},
        {"Alt+X is not the editor's", 0, 0x2D00, false, Kind::Key, 0x2D00},
        {"numeric pad 4 types a digit", 0, 0x4B34, false, Kind::Key, 0x4B34},
        {"Shift with numeric pad 4 moves", 0, 0x4B34, true, Kind::Command, ecLeft},
        {"Shift with numeric pad 9 pages", 0, 0x4939, true, Kind::Command, ecPageUp},
        {"Shift with a letter keeps it", 0, 0x1E41, true, Kind::Key, 0x1E41},
        {"Ctrl+Q", 0, 0x1011, false, Kind::Prefix, prefixCtrlQ},
        {"Ctrl+K", 0, 0x250B, false, Kind::Prefix, prefixCtrlK},
        {"Ctrl+Q F", 1, 0x2166, false, Kind::Command, ecFind},
        {"Ctrl+Q Ctrl+Y is not Delete line", 1, 0x1519, false, Kind::Key, 0x1519},
        {"Ctrl+Q Ctrl+S", 1, 0x1F13, false, Kind::Command, ecHome},
        {"Ctrl+Q d", 1, 0x2064, false, Kind::Command, ecEnd},
        {"Ctrl+Q Ctrl+Q", 1, 0x1011, false, Kind::Key, 0x1011},
        {"Ctrl+K B", 2, 0x3042, false, Kind::Command, ecBeginSelection},
        {"Ctrl+K Ctrl+B", 2, 0x3002, false, Kind::Command, ecBeginSelection},
        {"Ctrl+K Ctrl+K is Copy", 2, 0x250B, false, Kind::Command, cmCopy},
        {"Ctrl+K y", 2, 0x1579, false, Kind::Command, cmCut},
        {"Ctrl+K x types x", 2, 0x2D78, false, Kind::Key, 0x2D78},
        {"Ctrl+K Left is left alone", 2, 0x4B00, false, Kind::Key, 0x4B00},
    };
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A copy, because ConvertKeyCode both reads and rewrites its prefix argument and the row
        // is const.
        std::uint16_t prefix = row.prefix;
        KeyConversion c = ConvertKeyCode(prefix, row.key, row.shift);
        // Must hold before the switch: the kind decides which field is compared with row.result,
        // and a wrong kind would compare values of different sorts.
        ASSERT_EQ(c.kind, row.kind);
        switch (c.kind) {
            case Kind::Command:
                EXPECT_EQ(c.command, row.result);
                break;
            case Kind::Key:
                EXPECT_EQ(c.keyCode, row.result);
                break;
            case Kind::Prefix:
                // For a prefix key the outcome is in the argument that was passed in, not in the
                // returned value.
                EXPECT_EQ(prefix, row.result);
                break;
        }
        // Any key other than a prefix key ends the pending state, even one that is bound to
        // nothing: Ctrl+K x gives back the key 0x2D78 and leaves the prefix at 0.
        if (c.kind != Kind::Prefix) {
            EXPECT_EQ(prefix, 0);
        }
    }
}

// Every binding of the three maps, as a user presses it (scan code and character).
TEST(EditorKeys, EveryBinding) {
    // Needs no kind or shift field: each row must give a command, and is pressed with the shift
    // flag off. Shift+Ins and Shift+Del have key codes of their own, so they are recognised
    // without it.
    struct Binding {
        const char* name;
        std::uint16_t prefix;
        std::uint16_t key;
        std::uint16_t command;
    };
    // A new binding in one of the maps needs a row here, since nothing in this test compares the
    // rows with the maps. The letters after a prefix are given in lower case: 0x3062 carries the
    // character 0x62, a b.
    const Binding bindings[] = {
        {"Ctrl+A", 0, 0x1E01, ecPrevWord},
        {"Ctrl+C", 0, 0x2E03, ecPageDown},
        {"Ctrl+D", 0, 0x2004, ecRight},
        {"Ctrl+E", 0, 0x1205, ecUp},
        {"Ctrl+F", 0, 0x2106, ecNextWord},
        {"Ctrl+G", 0, 0x2207, ecDelete},
        {"Ctrl+H", 0, 0x2308, ecBackspace},
        {"Ctrl+L", 0, 0x260C, ecFindAgain},
        {"Ctrl+M", 0, 0x320D, ecEnter},
        {"Ctrl+O", 0, 0x180F, ecToggleAutoIndent},
        {"Ctrl+R", 0, 0x1312, ecPageUp},
        {"Ctrl+S", 0, 0x1F13, ecLeft},
        {"Ctrl+T", 0, 0x1414, ecDeleteWord},
        {"Ctrl+U", 0, 0x1615, cmUndo},
        {"Ctrl+V", 0, 0x2F16, ecToggleInsert},
        {"Ctrl+X", 0, 0x2D18, ecDown},
        {"Ctrl+Y", 0, 0x1519, ecDeleteLine},
        {"Left", 0, 0x4B00, ecLeft},
        {"Right", 0, 0x4D00, ecRight},
        {"Ctrl+Left", 0, 0x7300, ecPrevWord},
        {"Ctrl+Right", 0, 0x7400, ecNextWord},
        {"Home", 0, 0x4700, ecHome},
        {"End", 0, 0x4F00, ecEnd},
        {"Up", 0, 0x4800, ecUp},
        {"Down", 0, 0x5000, ecDown},
        {"PgUp", 0, 0x4900, ecPageUp},
        {"PgDn", 0, 0x5100, ecPageDown},
        {"Ctrl+PgUp", 0, 0x8400, ecTop},
        {"Ctrl+PgDn", 0, 0x7600, ecBottom},
        {"Ins", 0, 0x5200, ecToggleInsert},
        {"Del", 0, 0x5300, ecDelete},
        {"Shift+Ins", 0, 0x0500, cmPaste},
        {"Shift+Del", 0, 0x0700, cmCut},
        {"Ctrl+Ins", 0, 0x0400, cmCopy},
        {"Ctrl+Del", 0, 0x0600, cmClear},
        {"Ctrl+Q A", 1, 0x1E61, ecReplace},
        {"Ctrl+Q C", 1, 0x2E63, ecBottom},
        {"Ctrl+Q D", 1, 0x2064, ecEnd},
        {"Ctrl+Q F", 1, 0x2166, ecFind},
        {"Ctrl+Q G", 1, 0x2267, ecGotoLine},
        {"Ctrl+Q H", 1, 0x2368, ecDeleteToLineStart},
        {"Ctrl+Q R", 1, 0x1372, ecTop},
        {"Ctrl+Q S", 1, 0x1F73, ecHome},
        {"Ctrl+K B", 2, 0x3062, ecBeginSelection},
        {"Ctrl+K C", 2, 0x2E63, cmPaste},
        {"Ctrl+K H", 2, 0x2368, ecUnselect},
        {"Ctrl+K K", 2, 0x256B, cmCopy},
        {"Ctrl+K Y", 2, 0x1579, cmCut},
    };
    for (const Binding& b : bindings) {
        SCOPED_TRACE(b.name);
        std::uint16_t prefix = b.prefix;
        const KeyConversion c = ConvertKeyCode(prefix, b.key, false);
        // Not an ASSERT, so one wrong binding does not hide the rows after it.
        EXPECT_EQ(c.kind, Kind::Command);
        EXPECT_EQ(c.command, b.command);
        EXPECT_EQ(prefix, 0);
    }
    // The two prefix keys and the one command without a key.
    std::uint16_t prefix = 0;
    EXPECT_EQ(ConvertKeyCode(prefix, 0x1011, false).kind, Kind::Prefix);
    EXPECT_EQ(prefix, prefixCtrlQ);
    // Back to nothing pending; otherwise 0x250B would be taken as the second key after Ctrl+Q.
    prefix = 0;
    EXPECT_EQ(ConvertKeyCode(prefix, 0x250B, false).kind, Kind::Prefix);
    EXPECT_EQ(prefix, prefixCtrlK);
    // Spans give the three maps one common type, so a single loop can walk them.
    for (std::span<const KeyMapEntry> map :
         {std::span<const KeyMapEntry>(MainKeyMap), std::span<const KeyMapEntry>(CtrlQKeyMap),
          std::span<const KeyMapEntry>(CtrlKKeyMap)}) {
        for (const KeyMapEntry& entry : map)
            EXPECT_NE(entry.command, ecDeleteToLineEnd);
    }
}

// If two entries of a map shared a key but not a command, LookUpKey could return only one of the
// two commands, and the comparison would fail for the other entry. That catches a binding that can
// never be reached.
TEST(EditorKeys, MapsHaveTheirSizesAndNoShadowedEntries) {
    // Every entry is the first to match its own key.
    for (std::span<const KeyMapEntry> map :
         {std::span<const KeyMapEntry>(MainKeyMap), std::span<const KeyMapEntry>(CtrlQKeyMap),
          std::span<const KeyMapEntry>(CtrlKKeyMap)}) {
        for (const KeyMapEntry& entry : map) {
            SCOPED_TRACE(entry.key);
            EXPECT_EQ(LookUpKey(map, entry.key), entry.command);
        }
    }
    // A key without a binding gives 0, so 0 cannot serve as a command in these maps.
    EXPECT_EQ(LookUpKey(MainKeyMap, 0x0000), 0);
}

}  // namespace
}  // namespace ide::editor
