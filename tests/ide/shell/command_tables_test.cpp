// The IDE's constant tables against the published menu tree, status line, start-up
// command groups, dispatch groups and default colours, written out here independently.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ide/commands/commands.h"
#include "ide/shell/app_palette.h"
#include "ide/shell/menu_tree.h"
#include "ide/shell/startup_commands.h"
#include "ide/shell/status_line_table.h"

namespace ide {
namespace {

// The tests flatten the nested menu tables into rows and compare them, in order, with a
// hand-written list, then do the same for the status keys, the start-up command groups, the
// command dispatch and the palette. The expected side uses bare numbers for keys, commands and
// colours instead of the named constants, so a changed constant shows up as a mismatch. Menu paths
// keep their tilde marks, since they are built from the raw titles. Table lengths are asserted
// before a loop indexes two tables with one counter. The tests only read the tables, so they need
// no set-up and can run in any order.
struct ExpectedRow {
    const char* menu;  // "Options/~E~nvironment" for the submenu
    const char* text;  // nullptr: separator
    const char* keyText;
    std::uint16_t key;
    Command command;
};

// The menu tree as published, row by row.
const std::vector<ExpectedRow> kMenuTree = {
    {"~F~ile", "~N~ew", "", 0, 30},
    {"~F~ile", "~O~pen...", "F3", 0x3D00, 31},
    {"~F~ile", "~S~ave", "F2", 0x3C00, 32},
    {"~F~ile", "S~a~ve as...", "", 0, 33},
    {"~F~ile", "Save a~l~l", "", 0, 34},
    {"~F~ile", nullptr, "", 0, 0},
    {"~F~ile", "~C~hange dir...", "", 0, 35},
    {"~F~ile", "~D~OS shell", "", 0, 36},
    {"~F~ile", "E~x~it", "Alt+X", 0x2D00, 1},
    {"~E~dit", "~U~ndo", "", 0x0800, 23},
    {"~E~dit", nullptr, "", 0, 0},
    {"~E~dit", "Cu~t~", "Shift+Del", 0x0700, 20},
    {"~E~dit", "~C~opy", "Ctrl+Ins", 0x0400, 21},
    {"~E~dit", "~P~aste", "Shift+Ins", 0x0500, 22},
    {"~E~dit", "C~l~ear", "Ctrl+Del", 0x0600, 24},
    {"~S~earch", "~F~ind...", "", 0, 82},
    {"~S~earch", "~R~eplace...", "", 0, 83},
    {"~S~earch", "Search ~a~gain", "Ctrl+L", 0, 84},
    {"~S~earch", nullptr, "", 0, 0},
    {"~S~earch", "~G~o to line number...", "", 0, 110},
    {"~R~un", "~R~un", "Ctrl+F9", 0x6600, 170},
    {"~R~un", "~P~arameters...", "", 0, 171},
    {"~D~ebug", "De~b~ug", "F8", 0x4200, 175},
    {"~D~ebug", "~U~ser screen", "Alt+F5", 0x6C00, 176},
    {"~M~ake", "~A~ssemble", "Alt+F9", 0x7000, 180},
    {"~M~ake", "~M~ake", "F9", 0x4300, 182},
    {"~P~roject", "~N~ew", "", 0, 130},
    {"~P~roject", "~O~pen", "", 0, 131},
    {"~P~roject", "C~l~ose", "", 0, 132},
    {"~P~roject", "~V~iew", "Ctrl+F4", 0x6100, 133},
    {"~P~roject", nullptr, "", 0, 0},
    {"~P~roject", "~P~rimary file ", "", 0, 124},
    {"~P~roject", "~C~lear primary file", "", 0, 125},
    {"~T~ools", "~A~SCII Chart", "", 0, 1080},
    {"~T~ools", "~C~alculator", "", 0, 1082},
    {"~T~ools", "D~o~c compiler", "Ctrl+F7", 0x6400, 173},
    {"~O~ptions", "~A~ssembler...", "", 0, 140},
    {"~O~ptions", "~L~inker...", "", 0, 142},
    {"~O~ptions", "De~b~ugger...", "", 0, 144},
    {"~O~ptions", "~D~irectories...", "", 0, 146},
    {"~O~ptions", "D~o~c compiler...", "", 0, 147},
    {"~O~ptions", "~E~nvironment", "", 0, 0},
    {"~O~ptions/~E~nvironment", "~P~references...", "", 0, 160},
    {"~O~ptions/~E~nvironment", "~S~tartup...", "", 0, 156},
    {"~O~ptions/~E~nvironment", "~E~ditor...", "", 0, 158},
    {"~O~ptions", "~V~ideo mode", "Ctrl+F10", 0x6700, 148},
    {"~O~ptions", nullptr, "", 0, 0},
    {"~O~ptions", "~C~olor setup...", "", 0, 150},
    {"~O~ptions", "~S~ave colors", "", 0, 154},
    {"~O~ptions", "De~f~ault colors", "", 0, 152},
    {"~W~indow", "~T~ile", "", 0, 25},
    {"~W~indow", "C~a~scade", "", 0, 26},
    {"~W~indow", "Cl~o~se all", "", 0, 37},
    {"~W~indow", nullptr, "", 0, 0},
    {"~W~indow", "~S~ize/Move", "Ctrl+F5", 0x6200, 6},
    {"~W~indow", "~Z~oom", "F5", 0x3F00, 5},
    {"~W~indow", "~N~ext", "F6", 0x4000, 7},
    {"~W~indow", "~P~revious", "Shift+F6", 0x5900, 8},
    {"~W~indow", "~C~lose", "Alt+F3", 0x6A00, 4},
    {"~W~indow", nullptr, "", 0, 0},
    {"~W~indow", "C~l~ipboard", "", 0, 190},
    {"~H~elp", "~1~ Allgemeines", "", 0, 201},
    {"~H~elp", "~2~ Grundlagen zur Sprache", "", 0, 202},
    {"~H~elp", "~3~ Zahlensysteme & Arithmetik", "", 0, 203},
    {"~H~elp", "~4~ MERK-eigene Erweiterungen", "", 0, 204},
    {"~H~elp", "~5~ Direktiven", "", 0, 205},
    {"~H~elp", "~6~ Makros & bed. Assemblierung", "", 0, 206},
    {"~H~elp", "~7~ Fehlermeldungen", "", 0, 207},
    {"~H~elp", nullptr, "", 0, 0},
    {"~H~elp", "~E~ditor hotkeys", "", 0, 208},
    {"~H~elp", "~V~ORN documentation", "F1", 0x3B00, 209},
    {"~H~elp", "~W~hatsnew", "", 0, 210},
    {"~H~elp", nullptr, "", 0, 0},
    {"~H~elp", "~T~ASM options", "", 0, 211},
    {"~H~elp", "T~L~INK options", "", 0, 212},
    {"~H~elp", nullptr, "", 0, 0},
    {"~H~elp", "~A~bout", "", 0, 200},
};

// Walks the tree depth first: a submenu's own row goes out first, then its children, and only then
// its next sibling. That is why the three rows under "~O~ptions/~E~nvironment" stand between
// Environment and Video mode in the expected list. `out` and `paths` grow by one entry each for
// every row, so the same index serves both.
void Flatten(const std::string& path, std::span<const MenuRow> rows, std::vector<ExpectedRow>& out,
             std::vector<std::string>& paths) {
    for (const MenuRow& row : rows) {
        // The path is kept in a vector of strings because it is assembled during the walk. A
        // `const char*` into it would dangle once the temporary is gone, so the `menu` field of
        // the flattened row stays null.
        paths.push_back(path);
        // A separator is recorded with a null text, the same mark the expected list uses, whatever
        // text the table row carries.
        const bool separator = row.kind == MenuRowKind::Separator;
        // The strings live in the constexpr table, so the pointers stay valid.
        out.push_back({nullptr, separator ? nullptr : row.text.data(), row.keyText.data(),
                       row.keyCode, row.command});
        // The submenu's title is added with its tildes: "~O~ptions" and "~E~nvironment" give
        // "~O~ptions/~E~nvironment". Deeper nesting would add one more part per level.
        if (row.kind == MenuRowKind::Submenu) {
            Flatten(path + "/" + std::string(row.text), row.submenu, out, paths);
        }
    }
}

TEST(MenuTree, MatchesThePublishedTreeRowByRow) {
    std::vector<ExpectedRow> rows;
    std::vector<std::string> paths;
    for (const MenuSpec& menu : IdeMenus)
        Flatten(std::string(menu.title), menu.rows, rows, paths);

    // A missing or extra row ends the test here, because the loop below indexes both lists with
    // `i` and would otherwise run past the shorter one.
    ASSERT_EQ(rows.size(), kMenuTree.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ExpectedRow& want = kMenuTree[i];
        const ExpectedRow& got = rows[i];
        SCOPED_TRACE(std::string(want.menu) + " row " + std::to_string(i) + " " +
                     (want.text ? want.text : "separator"));
        EXPECT_EQ(paths[i], want.menu);
        // For a separator only the path and the null text are compared; the key and command
        // columns of such a row are not looked at.
        if (want.text == nullptr) {
            EXPECT_EQ(got.text, nullptr);
            continue;
        }
        // A separator where an item is expected means that the two lists are out of step, so the
        // test stops at that row.
        ASSERT_NE(got.text, nullptr);
        EXPECT_STREQ(got.text, want.text);
        // A default-constructed `string_view` has a null `data()`, so a row without key text may
        // arrive as a null pointer. It is mapped to "" to match the expected column.
        EXPECT_STREQ(got.keyText ? got.keyText : "", want.keyText);
        EXPECT_EQ(got.key, want.key);
        EXPECT_EQ(got.command, want.command);
    }
}

// The tilde marks the hot letter, and two rows of one menu that share a letter would leave one of
// them out of reach by that letter.
TEST(MenuTree, HotLettersAreUniqueWithinEachMenu) {
    // A lambda cannot name itself, so it receives itself as `self` in order to recurse. The `void`
    // return type is spelled out because `ASSERT_NE` leaves the function with a plain return,
    // which ends only the current call.
    auto check = [](std::string_view title, std::span<const MenuRow> rows, auto& self) -> void {
        // Each call has its own set, so a submenu does not compete with its parent: E may mark
        // Environment in the Options menu and Editor inside the Environment submenu.
        std::set<char> letters;
        for (const MenuRow& row : rows) {
            if (row.kind == MenuRowKind::Separator) continue;
            const auto tilde = row.text.find('~');
            // Without this check a row lacking a tilde would give `npos + 1`, which wraps to 0,
            // and the first character would pass as its hot letter.
            ASSERT_NE(tilde, std::string_view::npos) << title << ": " << row.text;
            // Case is folded so that "De~b~ug" counts as B and would clash with "~B~". Digits, as
            // in "~1~ Allgemeines", stay as they are.
            const char letter = static_cast<char>(std::toupper(row.text[tilde + 1]));
            EXPECT_TRUE(letters.insert(letter).second) << title << ": " << row.text;
            if (row.kind == MenuRowKind::Submenu) self(row.text, row.submenu, self);
        }
    };
    std::set<char> barLetters;
    for (const MenuSpec& menu : IdeMenus) {
        // Index 1 is the hot letter only because a bar title starts with a tilde: "~F~ile" gives
        // F. A title marked further in, like "E~x~it", would need the search used for the rows.
        EXPECT_TRUE(barLetters.insert(menu.title[1]).second) << menu.title;
        check(menu.title, menu.rows, check);
    }
}

TEST(StatusLine, OneVisibleItemAndTheHiddenWindowKeys) {
    struct Expected {
        const char* text;
        std::uint16_t key;
        Command command;
    };
    // Alt+X stands twice, once with the visible text and once as a hidden entry, both for command
    // 1. The other hidden keys repeat accelerators of the menu tree with the same commands, except
    // 0x4400 with command 3, which has no menu row.
    const Expected expected[] = {
        {"~Alt-X~ Exit", 0x2D00, 1},
        {"", 0x2D00, 1},
        {"", 0x4400, 3},
        {"", 0x6A00, 4},
        {"", 0x3F00, 5},
        {"", 0x6200, 6},
        {"", 0x4000, 7},
        {"", 0x5900, 8},
    };
    ASSERT_EQ(IdeStatusKeys.size(), std::size(expected));
    for (std::size_t i = 0; i < IdeStatusKeys.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(IdeStatusKeys[i].text, expected[i].text);
        EXPECT_EQ(IdeStatusKeys[i].keyCode, expected[i].key);
        EXPECT_EQ(IdeStatusKeys[i].command, expected[i].command);
    }
    // The bounds cover every 16-bit help context from 0 to 65535.
    EXPECT_EQ(StatusFirstHelpContext, 0);
    EXPECT_EQ(StatusLastHelpContext, 65535);
}

TEST(StartupCommands, TwoGroupsInOrder) {
    // Comparing vectors checks the order as well as the content, so reordering the table fails
    // even when the set of commands is the same.
    const std::vector<Command> first = {20, 21, 22,  23,  24,  25,  26,  32,  33,  34,  37, 82,
                                        83, 84, 110, 132, 133, 170, 173, 175, 180, 182, 190};
    // Only part of the Help menu is in this group: 208, 209, 211 and 212 are absent from both
    // lists.
    const std::vector<Command> second = {201, 202, 203, 204, 205, 206, 207, 210};
    EXPECT_EQ(std::vector<Command>(DisabledAtStartup.begin(), DisabledAtStartup.end()), first);
    EXPECT_EQ(std::vector<Command>(HelpDisabledForever.begin(), HelpDisabledForever.end()), second);
}

TEST(CommandGroups, EachDispatchedCommandReachesItsGroup) {
    struct Row {
        std::vector<Command> commands;
        CommandGroup group;
    };
    // Command 151 is dispatched with the colour commands although no row of the menu tree carries
    // it.
    const Row rows[] = {
        {{30, 31, 34, 37, 190}, CommandGroup::WindowRegistry},
        {{35}, CommandGroup::ChangeDir},
        {{124, 125, 130, 131, 132, 133}, CommandGroup::Project},
        {{140, 142, 144, 146, 147, 156, 158}, CommandGroup::Setup},
        {{160}, CommandGroup::Preferences},
        {{148}, CommandGroup::VideoMode},
        {{150, 151, 152, 154}, CommandGroup::Colours},
        {{170, 171, 175, 176}, CommandGroup::ToolRun},
        {{173}, CommandGroup::DocCompiler},
        {{180, 182}, CommandGroup::Build},
        {{200}, CommandGroup::About},
        {{201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212}, CommandGroup::HelpDocument},
        {{1080}, CommandGroup::AsciiChart},
        {{1082}, CommandGroup::Calculator},
    };
    // Collects the commands checked above, so that the sweep below can demand that the rest have
    // no group.
    std::set<Command> dispatched;
    for (const Row& row : rows) {
        for (Command c : row.commands) {
            SCOPED_TRACE(c);
            // `GroupOf` returns an optional; an empty one never equals a group, so a command
            // without a group fails here too.
            EXPECT_EQ(GroupOf(c), row.group);
            dispatched.insert(c);
        }
    }
    // Everything else, the framework's own commands included, is not dispatched.
    for (unsigned c = 0; c <= 0xFFFF; ++c) {
        // The counter is `unsigned` because a 16-bit one would wrap from 0xFFFF to 0 and never end
        // the loop. Save, command 32, is an example of a menu command that must come out without a
        // group.
        if (dispatched.count(static_cast<Command>(c))) continue;
        // The assertion stops at the first stray command instead of reporting possibly thousands
        // of them.
        ASSERT_FALSE(GroupOf(static_cast<Command>(c)).has_value()) << c;
    }
}

TEST(DefaultPalette, GroupsHoldThePublishedColours) {
    struct Group {
        const char* name;
        std::size_t first;  // entry number, from 1
        std::vector<std::uint8_t> values;
    };
    const Group groups[] = {
        {"desktop", 1, {0x1B}},
        {"menus", 2, {0x1B, 0x10, 0x1C, 0x3B, 0x38, 0x34}},
        {"blue window", 8, {0x17, 0x1F, 0x1B, 0x31, 0x31, 0x1E, 0x71, 0x1F}},
        {"cyan window", 16, {0x37, 0x3F, 0x3A, 0x13, 0x13, 0x3E, 0x21, 0x3F}},
        {"gray window", 24, {0x70, 0x7F, 0x7B, 0x13, 0x13, 0x70, 0x7F, 0x7E}},
        {"gray dialog", 32, {0x70, 0x4F, 0x4F, 0x13, 0x13, 0x4E, 0x70, 0x7F, 0x7E, 0x1B, 0x1E,
                             0x1F, 0x08, 0x1C, 0x40, 0x30, 0x3F, 0x3E, 0x1F, 0x2F, 0x1A, 0x20,
                             0x72, 0x31, 0x31, 0x30, 0x2F, 0x3E, 0x31, 0x13, 0x38, 0x00}},
        {"blue dialog", 64, {0x17, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x3F, 0x1F, 0x1C, 0x20, 0x2B,
                             0x2F, 0x78, 0x2E, 0x10, 0x30, 0x3F, 0x3E, 0x70, 0x2F, 0x7A, 0x20,
                             0x12, 0x31, 0x31, 0x1F, 0x3F, 0x1F, 0x31, 0x13, 0x38, 0x00}},
        {"cyan dialog", 96, {0x37, 0x3F, 0x3B, 0x13, 0x13, 0x30, 0x30, 0x3E, 0x3E, 0x1B, 0x1E,
                             0x1F, 0x08, 0x1C, 0x30, 0x70, 0x7F, 0x7E, 0x1F, 0x7F, 0x1B, 0x70,
                             0x77, 0x31, 0x71, 0x70, 0x1F, 0x7E, 0x71, 0x13, 0x38, 0x00}},
    };
    std::size_t covered = 0;
    for (const Group& g : groups) {
        SCOPED_TRACE(g.name);
        for (std::size_t i = 0; i < g.values.size(); ++i) {
            // Entry numbers start at 1 and the array at 0. The menus group starts at entry 2, so
            // its six values are read from indexes 1 to 6.
            EXPECT_EQ(DefaultPalette[g.first - 1 + i], g.values[i]) << "entry " << g.first + i;
        }
        covered += g.values.size();
    }
    // The groups follow one another without gaps, 1 + 6 + 8 + 8 + 8 + 32 + 32 + 32 = 127 entries,
    // so an equal total means that no palette entry went unchecked.
    EXPECT_EQ(covered, AppPaletteSize);
    // The palette in use must start out as the default one. This holds only while nothing earlier
    // in the same process has changed `AppPalette`.
    EXPECT_EQ(AppPalette, DefaultPalette);
}

}  // namespace
}  // namespace ide
