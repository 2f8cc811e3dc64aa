// The keys the README and the editor's help document name are keys vorn really binds:
// each key with Ctrl, Alt or Shift and each function key named there reaches a command
// of the editor's key maps, a menu accelerator, a menu's hot letter, the status line, or
// the framework's window keys.  A typo or a key dropped from the maps fails here.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "ide/editor/key_maps.h"
#include "ide/shell/menu_tree.h"
#include "ide/shell/status_line_table.h"
#include "tui/hot_letter.h"
#include "tui/keys.h"

namespace ide {
namespace {

struct Key {
    tui::KeyCode code;
    bool shift = false;
};

// Every key name the documents may use, written out with its PC key code.
const std::map<std::string, Key>& KeyNames() {
    static const std::map<std::string, Key> names = [] {
        std::map<std::string, Key> m = {
            {"F1", {tui::kbF1}},
            {"F2", {tui::kbF2}},
            {"F3", {tui::kbF3}},
            {"F4", {tui::kbF4}},
            {"F5", {tui::kbF5}},
            {"F6", {tui::kbF6}},
            {"F7", {tui::kbF7}},
            {"F8", {tui::kbF8}},
            {"F9", {tui::kbF9}},
            {"F10", {tui::kbF10}},
            {"Shift+F6", {tui::kbShiftF6}},
            {"Ctrl+F4", {tui::kbCtrlF4}},
            {"Ctrl+F5", {tui::kbCtrlF5}},
            {"Ctrl+F7", {tui::kbCtrlF7}},
            {"Ctrl+F9", {tui::kbCtrlF9}},
            {"Ctrl+F10", {tui::kbCtrlF10}},
            {"Alt+F3", {tui::kbAltF3}},
            {"Alt+F5", {tui::kbAltF5}},
            {"Alt+F9", {tui::kbAltF9}},
            {"Alt+Backspace", {tui::kbAltBack}},
            {"Shift+Del", {tui::kbShiftDel}},
            {"Shift+Ins", {tui::kbShiftIns}},
            {"Ctrl+Ins", {tui::kbCtrlIns}},
            {"Ctrl+Del", {tui::kbCtrlDel}},
            {"Ctrl+Left", {tui::kbCtrlLeft}},
            {"Ctrl+Right", {tui::kbCtrlRight}},
            {"Ctrl+PgUp", {tui::kbCtrlPgUp}},
            {"Ctrl+PgDn", {tui::kbCtrlPgDn}},
            {"Shift+Left", {tui::kbLeft, true}},
            {"Shift+Right", {tui::kbRight, true}},
            {"Shift+Up", {tui::kbUp, true}},
            {"Shift+Down", {tui::kbDown, true}},
            {"Shift+Home", {tui::kbHome, true}},
            {"Shift+End", {tui::kbEnd, true}},
            {"Shift+PgUp", {tui::kbPgUp, true}},
            {"Shift+PgDn", {tui::kbPgDn, true}},
        };
        const tui::KeyCode ctrl[] = {
            tui::kbCtrlA, tui::kbCtrlB, tui::kbCtrlC, tui::kbCtrlD, tui::kbCtrlE, tui::kbCtrlF,
            tui::kbCtrlG, tui::kbCtrlH, tui::kbCtrlI, tui::kbCtrlJ, tui::kbCtrlK, tui::kbCtrlL,
            tui::kbCtrlM, tui::kbCtrlN, tui::kbCtrlO, tui::kbCtrlP, tui::kbCtrlQ, tui::kbCtrlR,
            tui::kbCtrlS, tui::kbCtrlT, tui::kbCtrlU, tui::kbCtrlV, tui::kbCtrlW, tui::kbCtrlX,
            tui::kbCtrlY, tui::kbCtrlZ};
        for (char c = 'A'; c <= 'Z'; ++c) {
            m[std::string("Ctrl+") + c] = {ctrl[c - 'A']};
            m[std::string("Alt+") + c] = {tui::AltCodeOf(c)};
        }
        const tui::KeyCode alt[] = {tui::kbAlt1, tui::kbAlt2, tui::kbAlt3, tui::kbAlt4, tui::kbAlt5,
                                    tui::kbAlt6, tui::kbAlt7, tui::kbAlt8, tui::kbAlt9};
        for (char c = '1'; c <= '9'; ++c)
            m[std::string("Alt+") + c] = {alt[c - '1']};
        return m;
    }();
    return names;
}

// The keys that reach a command without the editor, a menu or the status line: the
// framework selects windows 1 .. 9 by number and moves back through a dialog's controls.
bool FrameworkKey(tui::KeyCode code) {
    return (code >= tui::kbAlt1 && code <= tui::kbAlt9) || code == tui::kbShiftTab;
}

bool MenuAccelerator(std::span<const MenuRow> rows, tui::KeyCode code) {
    for (const MenuRow& row : rows)
        if ((row.keyCode == code && code != tui::kbNoKey) || MenuAccelerator(row.submenu, code))
            return true;
    return false;
}

// Whether the key (or the prefix key and then the letter) is bound somewhere.
bool Bound(const Key& key, char second) {
    std::uint16_t prefix = 0;
    editor::KeyConversion c = editor::ConvertKeyCode(prefix, key.code, key.shift);
    if (second != 0) {
        if (c.kind != editor::KeyConversion::Kind::Prefix) return false;
        c = editor::ConvertKeyCode(prefix, static_cast<std::uint16_t>(second), false);
    }
    if (c.kind == editor::KeyConversion::Kind::Command) return true;
    if (second != 0 || c.kind == editor::KeyConversion::Kind::Prefix) return second == 0;
    for (const MenuSpec& menu : IdeMenus)
        if (MenuAccelerator(menu.rows, key.code) ||
            tui::AltCodeOf(tui::HotLetter(menu.title)) == key.code)
            return true;
    for (const StatusKey& s : IdeStatusKeys)
        if (s.keyCode == key.code) return true;
    return FrameworkKey(key.code);
}

std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Named {
    std::string name;  // "Ctrl+K B", "F9", ...
    Key key;
    char second = 0;
};

// Every key the text names.  "Ctrl+K B" and "Ctrl+Q F" are a prefix and a letter; the
// lists "Ctrl+S D E X" and "Ctrl+Q S / D / R" go on with the same modifier or prefix.
// Keys of the terminal ("Ctrl+Shift+V") and mouse actions ("Shift+click") are not vorn's.
std::vector<Named> KeysIn(const std::string& text, std::vector<std::string>& unknown) {
    static const std::regex pattern(
        R"(\b((?:(?:Ctrl|Alt|Shift)\+)+)([A-Za-z0-9]+)((?:(?: ?/ ?| )[A-Z]\b)*))");
    static const std::regex fkey(R"((^|[^+\w])(F[0-9]{1,2})\b)");
    std::vector<Named> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it) {
        const std::string modifiers = (*it)[1];
        const std::string base = (*it)[2];
        if (modifiers.find("Ctrl+Shift+") != std::string::npos) continue;
        if (std::islower(static_cast<unsigned char>(base[0]))) continue;
        const std::string name = modifiers + base;
        const auto k = KeyNames().find(name);
        if (k == KeyNames().end()) {
            unknown.push_back(name);
            continue;
        }
        std::string letters;
        for (char ch : std::string((*it)[3]))
            if (ch >= 'A' && ch <= 'Z') letters.push_back(ch);
        const bool prefix = name == "Ctrl+K" || name == "Ctrl+Q";
        if (prefix && letters.empty()) {
            found.push_back({name, k->second});
        } else if (prefix) {
            for (char l : letters)
                found.push_back({name + " " + l, k->second, l});
        } else {
            found.push_back({name, k->second});
            for (char l : letters) {
                const std::string more = modifiers + l;
                const auto m = KeyNames().find(more);
                if (m != KeyNames().end()) found.push_back({more, m->second});
            }
        }
    }
    for (auto it = std::sregex_iterator(text.begin(), text.end(), fkey);
         it != std::sregex_iterator(); ++it) {
        const auto k = KeyNames().find((*it)[2]);
        if (k == KeyNames().end())
            unknown.push_back((*it)[2]);
        else
            found.push_back({(*it)[2], k->second});
    }
    return found;
}

TEST(DocumentedKeys, EveryKeyNamedIsBound) {
    for (const char* file : {"README.md", "docs/help/editor.doc"}) {
        const std::string text = ReadFile(std::string(VORN_SOURCE_DIR) + "/" + file);
        ASSERT_FALSE(text.empty()) << file;
        std::vector<std::string> unknown;
        const std::vector<Named> keys = KeysIn(text, unknown);
        EXPECT_GT(keys.size(), 30u) << file;
        EXPECT_TRUE(unknown.empty()) << file << " names " << unknown.front();
        for (const Named& k : keys)
            EXPECT_TRUE(Bound(k.key, k.second)) << file << " names " << k.name;
    }
}

// The checker itself: it finds keys in the notations the documents use, and a key that
// nothing binds fails.
TEST(DocumentedKeys, CheckerReadsTheNotationsAndCatchesUnboundKeys) {
    std::vector<std::string> unknown;
    std::set<std::string> names;
    for (const Named& k : KeysIn("| Ctrl+S D E X, Ctrl+Q S / D / R, Ctrl+K B | F9, Alt+F9 "
                                 "Shift+click Ctrl+Shift+V Ctrl+Foo",
                                 unknown))
        names.insert(k.name);
    EXPECT_EQ(names, (std::set<std::string>{"Ctrl+S", "Ctrl+D", "Ctrl+E", "Ctrl+X", "Ctrl+Q S",
                                            "Ctrl+Q D", "Ctrl+Q R", "Ctrl+K B", "F9", "Alt+F9"}));
    EXPECT_EQ(unknown, std::vector<std::string>{"Ctrl+Foo"});

    EXPECT_TRUE(Bound({tui::kbCtrlY}, 0));
    EXPECT_TRUE(Bound({tui::kbCtrlK}, 'B'));
    EXPECT_TRUE(Bound({tui::kbAltF9}, 0));         // a menu accelerator
    EXPECT_TRUE(Bound({tui::AltCodeOf('H')}, 0));  // the Help menu's hot letter
    EXPECT_FALSE(Bound({tui::kbCtrlK}, 'Z'));      // no such block command
    EXPECT_FALSE(Bound({tui::kbCtrlW}, 0));
    EXPECT_FALSE(Bound({tui::kbF4}, 0));
    EXPECT_TRUE(Bound({tui::kbCtrlQ}, 0));  // the prefix of Ctrl+Q F and the rest
}

}  // namespace
}  // namespace ide
