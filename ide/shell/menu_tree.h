#pragma once
// The IDE's menu tree as data: eleven menus, their items with key texts, accelerators and
// commands.  The menu bar view is built from this table (menu_bar_builder.h), so the
// table is the one place where a menu item is defined.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "ide/shell/commands.h"

namespace ide {

// DOS key codes (scan code << 8 | character) of the accelerators in the menu tree and the
// status line.
namespace key {
inline constexpr std::uint16_t None = 0;
inline constexpr std::uint16_t CtrlIns = 0x0400;
inline constexpr std::uint16_t ShiftIns = 0x0500;
inline constexpr std::uint16_t CtrlDel = 0x0600;
inline constexpr std::uint16_t ShiftDel = 0x0700;
inline constexpr std::uint16_t AltBackspace = 0x0800;
inline constexpr std::uint16_t AltX = 0x2D00;
inline constexpr std::uint16_t F1 = 0x3B00;
inline constexpr std::uint16_t F2 = 0x3C00;
inline constexpr std::uint16_t F3 = 0x3D00;
inline constexpr std::uint16_t F5 = 0x3F00;
inline constexpr std::uint16_t F6 = 0x4000;
inline constexpr std::uint16_t F8 = 0x4200;
inline constexpr std::uint16_t F9 = 0x4300;
inline constexpr std::uint16_t F10 = 0x4400;
inline constexpr std::uint16_t ShiftF6 = 0x5900;
inline constexpr std::uint16_t CtrlF4 = 0x6100;
inline constexpr std::uint16_t CtrlF5 = 0x6200;
inline constexpr std::uint16_t CtrlF7 = 0x6400;
inline constexpr std::uint16_t CtrlF9 = 0x6600;
inline constexpr std::uint16_t CtrlF10 = 0x6700;
inline constexpr std::uint16_t AltF3 = 0x6A00;
inline constexpr std::uint16_t AltF5 = 0x6C00;
inline constexpr std::uint16_t AltF9 = 0x7000;
}  // namespace key

enum class MenuRowKind : std::uint8_t {
    Item,         // issues its command
    Separator,    // a line between groups of items
    Submenu,      // opens the rows in `submenu`
    PrimaryFile,  // an item whose text is followed by the primary file's name
};

struct MenuRow {
    MenuRowKind kind = MenuRowKind::Item;
    std::string_view text;              // "~"-marked hot letter
    std::string_view keyText;           // shown right of the item; may be empty
    std::uint16_t keyCode = key::None;  // accelerator; None when there is none
    Command command = 0;
    std::span<const MenuRow> submenu;
};

struct MenuSpec {
    std::string_view title;
    std::span<const MenuRow> rows;
};

namespace menu_rows {

constexpr MenuRow Item(std::string_view text, Command command, std::string_view keyText = {},
                       std::uint16_t keyCode = key::None) {
    return {MenuRowKind::Item, text, keyText, keyCode, command, {}};
}
inline constexpr MenuRow Separator{MenuRowKind::Separator, {}, {}, key::None, 0, {}};

inline constexpr std::array File{
    Item("~N~ew", cmNew),
    Item("~O~pen...", cmOpen, "F3", key::F3),
    Item("~S~ave", cmSave, "F2", key::F2),
    Item("S~a~ve as...", cmSaveAs),
    Item("Save a~l~l", cmSaveAll),
    Separator,
    Item("~C~hange dir...", cmChangeDir),
    Item("~D~OS shell", cmDosShell),
    Item("E~x~it", cmQuit, "Alt+X", key::AltX),
};

inline constexpr std::array Edit{
    Item("~U~ndo", cmUndo, "", key::AltBackspace),
    Separator,
    Item("Cu~t~", cmCut, "Shift+Del", key::ShiftDel),
    Item("~C~opy", cmCopy, "Ctrl+Ins", key::CtrlIns),
    Item("~P~aste", cmPaste, "Shift+Ins", key::ShiftIns),
    Item("C~l~ear", cmClear, "Ctrl+Del", key::CtrlDel),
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
    Item("~R~un", cmRun, "Ctrl+F9", key::CtrlF9),
    Item("~P~arameters...", cmParameters),
};

inline constexpr std::array Debug{
    Item("De~b~ug", cmDebug, "F8", key::F8),
    Item("~U~ser screen", cmUserScreen, "Alt+F5", key::AltF5),
};

inline constexpr std::array Make{
    Item("~A~ssemble", cmAssemble, "Alt+F9", key::AltF9),
    Item("~M~ake", cmMake, "F9", key::F9),
};

inline constexpr std::array Project{
    Item("~N~ew", cmNewProject),
    Item("~O~pen", cmOpenProject),
    Item("C~l~ose", cmCloseProject),
    Item("~V~iew", cmViewProject, "Ctrl+F4", key::CtrlF4),
    Separator,
    MenuRow{MenuRowKind::PrimaryFile, "~P~rimary file ", {}, key::None, cmPrimaryFile, {}},
    Item("~C~lear primary file", cmClearPrimaryFile),
};

inline constexpr std::array Tools{
    Item("~A~SCII Chart", cmAsciiChart),
    Item("~C~alculator", cmCalculator),
    Item("D~o~c compiler", cmDocCompiler, "Ctrl+F7", key::CtrlF7),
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
    MenuRow{MenuRowKind::Submenu, "~E~nvironment", {}, key::None, 0, Environment},
    Item("~V~ideo mode", cmVideoMode, "Ctrl+F10", key::CtrlF10),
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
    Item("~S~ize/Move", cmResize, "Ctrl+F5", key::CtrlF5),
    Item("~Z~oom", cmZoom, "F5", key::F5),
    Item("~N~ext", cmNext, "F6", key::F6),
    Item("~P~revious", cmPrev, "Shift+F6", key::ShiftF6),
    Item("~C~lose", cmClose, "Alt+F3", key::AltF3),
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
    Item("~V~ORN documentation", cmHelpDocumentation, "F1", key::F1),
    Item("~W~hatsnew", cmHelpWhatsNew),
    Separator,
    Item("~T~ASM options", cmHelpAssemblerOptions),
    Item("T~L~INK options", cmHelpLinkerOptions),
    Separator,
    Item("~A~bout", cmAbout),
};

}  // namespace menu_rows

// The menu bar, left to right.
inline constexpr std::array<MenuSpec, 11> IdeMenus{{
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
}};

}  // namespace ide
