#pragma once
// The IDE's menu tree as data: eleven menus, their items with key texts, accelerators and
// commands.  The menu bar view is built from this table (menu_bar_builder.h), so the
// table is the one place where a menu item is defined.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "ide/commands/commands.h"
#include "tui/keys.h"

namespace ide {

enum class MenuRowKind : std::uint8_t {
    Item,         // issues its command
    Separator,    // a line between groups of items
    Submenu,      // opens the rows in `submenu`
    PrimaryFile,  // an item whose text is followed by the primary file's name
};

struct MenuRow {
    MenuRowKind kind = MenuRowKind::Item;
    std::string_view text;                // "~"-marked hot letter
    std::string_view keyText;             // shown right of the item; may be empty
    tui::KeyCode keyCode = tui::kbNoKey;  // accelerator; kbNoKey when there is none
    Command command = 0;
    std::span<const MenuRow> submenu;
};

struct MenuSpec {
    std::string_view title;
    std::span<const MenuRow> rows;
};

namespace menu_rows {

constexpr MenuRow Item(std::string_view text, Command command, std::string_view keyText = {},
                       tui::KeyCode keyCode = tui::kbNoKey) {
    return {MenuRowKind::Item, text, keyText, keyCode, command, {}};
}
inline constexpr MenuRow Separator{MenuRowKind::Separator, {}, {}, tui::kbNoKey, 0, {}};

inline constexpr std::array File{
    Item("~N~ew", cmNew),
    Item("~O~pen...", cmOpen, "F3", tui::kbF3),
    Item("~S~ave", cmSave, "F2", tui::kbF2),
    Item("S~a~ve as...", cmSaveAs),
    Item("Save a~l~l", cmSaveAll),
    Separator,
    Item("~C~hange dir...", cmChangeDir),
    Item("~D~OS shell", cmDosShell),
    Item("E~x~it", cmQuit, "Alt+X", tui::kbAltX),
};

inline constexpr std::array Edit{
    Item("~U~ndo", cmUndo, "", tui::kbAltBack),
    Separator,
    Item("Cu~t~", cmCut, "Shift+Del", tui::kbShiftDel),
    Item("~C~opy", cmCopy, "Ctrl+Ins", tui::kbCtrlIns),
    Item("~P~aste", cmPaste, "Shift+Ins", tui::kbShiftIns),
    Item("C~l~ear", cmClear, "Ctrl+Del", tui::kbCtrlDel),
};

// Ctrl+L has no accelerator here: the editor's own key map turns it into ecFindAgain.
inline constexpr std::array Search{
    Item("~F~ind...", ecFind),
    Item("~R~eplace...", ecReplace),
    Item("Search ~a~gain", ecFindAgain, "Ctrl+L"),
    Separator,
    Item("~G~o to line number...", ecGotoLine),
};

inline constexpr std::array Run{
    Item("~R~un", cmRun, "Ctrl+F9", tui::kbCtrlF9),
    Item("~P~arameters...", cmParameters),
};

inline constexpr std::array Debug{
    Item("De~b~ug", cmDebug, "F8", tui::kbF8),
    Item("~U~ser screen", cmUserScreen, "Alt+F5", tui::kbAltF5),
};

inline constexpr std::array Make{
    Item("~A~ssemble", cmAssemble, "Alt+F9", tui::kbAltF9),
    Item("~M~ake", cmMake, "F9", tui::kbF9),
};

inline constexpr std::array Project{
    Item("~N~ew", cmNewProject),
    Item("~O~pen", cmOpenProject),
    Item("C~l~ose", cmCloseProject),
    Item("~V~iew", cmViewProject, "Ctrl+F4", tui::kbCtrlF4),
    Separator,
    MenuRow{MenuRowKind::PrimaryFile, "~P~rimary file ", {}, tui::kbNoKey, cmPrimaryFile, {}},
    Item("~C~lear primary file", cmClearPrimaryFile),
};

inline constexpr std::array Tools{
    Item("~A~SCII Chart", cmAsciiChart),
    Item("~C~alculator", cmCalculator),
    Item("D~o~c compiler", cmDocCompiler, "Ctrl+F7", tui::kbCtrlF7),
};

inline constexpr std::array Environment{
    Item("~P~references...", cmPreferences),
    Item("~S~tartup...", cmStartupSetup),
    Item("~E~ditor...", cmEditorSetup),
};

inline constexpr std::array Options{
    Item("~A~ssembler...", cmAssemblerSetup),
    Item("~L~inker...", cmLinkerSetup),
    Item("De~b~ugger...", cmDebuggerSetup),
    Item("~D~irectories...", cmDirectoriesSetup),
    Item("D~o~c compiler...", cmFormatterSetup),
    MenuRow{MenuRowKind::Submenu, "~E~nvironment", {}, tui::kbNoKey, 0, Environment},
    Item("~V~ideo mode", cmVideoMode, "Ctrl+F10", tui::kbCtrlF10),
    Separator,
    Item("~C~olor setup...", cmColorSetup),
    Item("~S~ave colors", cmSaveColors),
    Item("De~f~ault colors", cmDefaultColors),
};

inline constexpr std::array Window{
    Item("~T~ile", cmTile),
    Item("C~a~scade", cmCascade),
    Item("Cl~o~se all", cmCloseAll),
    Separator,
    Item("~S~ize/Move", cmResize, "Ctrl+F5", tui::kbCtrlF5),
    Item("~Z~oom", cmZoom, "F5", tui::kbF5),
    Item("~N~ext", cmNext, "F6", tui::kbF6),
    Item("~P~revious", cmPrev, "Shift+F6", tui::kbShiftF6),
    Item("~C~lose", cmClose, "Alt+F3", tui::kbAltF3),
    Separator,
    Item("C~l~ipboard", cmShowClipboard),
};

inline constexpr std::array Help{
    Item("~1~ Allgemeines", cmHelpChapter1),
    Item("~2~ Grundlagen zur Sprache", cmHelpChapter2),
    Item("~3~ Zahlensysteme & Arithmetik", cmHelpChapter3),
    Item("~4~ MERK-eigene Erweiterungen", cmHelpChapter4),
    Item("~5~ Direktiven", cmHelpChapter5),
    Item("~6~ Makros & bed. Assemblierung", cmHelpChapter6),
    Item("~7~ Fehlermeldungen", cmHelpChapter7),
    Separator,
    Item("~E~ditor hotkeys", cmHelpEditorKeys),
    Item("~V~ORN documentation", cmHelpDocumentation, "F1", tui::kbF1),
    Item("~W~hatsnew", cmHelpWhatsNew),
    Separator,
    Item("~T~ASM options", cmHelpAssemblerOptions),
    Item("T~L~INK options", cmHelpLinkerOptions),
    Separator,
    Item("~A~bout", cmAbout),
};

}  // namespace menu_rows

// The menu bar, left to right.
inline constexpr auto IdeMenus = std::to_array<MenuSpec>({
    {"~F~ile", menu_rows::File},
    {"~E~dit", menu_rows::Edit},
    {"~S~earch", menu_rows::Search},
    {"~R~un", menu_rows::Run},
    {"~D~ebug", menu_rows::Debug},
    {"~M~ake", menu_rows::Make},
    {"~P~roject", menu_rows::Project},
    {"~T~ools", menu_rows::Tools},
    {"~O~ptions", menu_rows::Options},
    {"~W~indow", menu_rows::Window},
    {"~H~elp", menu_rows::Help},
});

}  // namespace ide
