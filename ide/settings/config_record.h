#pragma once
// The IDE's settings: eight setting groups and the current project's name, held in the
// one global record `Config`.  Each group is, byte for byte, the data record of the
// setup dialog that edits it and the image stored in "vorn.cfg" and in project files.
// The layout tables below describe the record once; the files and the dialogs use them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "ide/settings/record_fields.h"

namespace ide {

// Path and options of an outside tool, and the assembler's highlight extensions.
struct AssemblerSetup {
    FixedString<129> path;
    FixedString<129> options;
    FixedString<129> highlightExtensions;
};

// Path and options of the linker or of the debugger.
struct ToolSetup {
    FixedString<129> path;
    FixedString<129> options;
};

// The three directory lines; each non-empty one ends in "/" once its dialog closed.
struct DirectorySetup {
    FixedString<129> exeDirectory;
    FixedString<129> includeDirectories;
    FixedString<129> helpDirectories;
};

// The document compiler's page layout.
struct FormatterSetup {
    FixedString<45> pageTitle;
    Int32 linesPerPage;
    Int32 contentsWidth;
    Int32 leadingSpaces;
    Int32 indentCount;
    Int32 indexColumns;
    FixedString<3> outfileExt;  // without the dot
    Word optimizeForPrinting;   // 1 = form feeds at page breaks
};

struct PreferenceSetup {
    Word screenSize;                  // 0 = 25 lines, 1 = 43/50 lines
    FixedString<12> defaultOpenMask;  // empty: the file dialogs start with "*.asm"
};

struct EditorSetup {
    Word editorOptions;  // bit 0: the Tab key inserts a tab character
    Int32 tabSize;       // 0 .. 99 through the dialog; 0 can also come from a short file
};
// The largest tab size the Editor setup dialog takes and shows.
inline constexpr std::int32_t MaxTabSize = 99;

inline constexpr std::uint16_t StartupLoadProject = 0x0001;     // bit of startupOptions
inline constexpr std::uint16_t EditorUseTabCharacter = 0x0001;  // bit of editorOptions

struct ConfigRecord {
    FixedString<255> projectFile;  // the open project's full name; empty without one
    AssemblerSetup assembler;
    ToolSetup linker;
    ToolSetup debugger;
    DirectorySetup directories;
    FormatterSetup formatter;
    PreferenceSetup preferences;
    Word startupOptions;  // StartupLoadProject
    EditorSetup editor;
};

static_assert(sizeof(AssemblerSetup) == 390);
static_assert(sizeof(ToolSetup) == 260);
static_assert(sizeof(DirectorySetup) == 390);
static_assert(sizeof(FormatterSetup) == 72);
static_assert(sizeof(PreferenceSetup) == 15);
static_assert(sizeof(EditorSetup) == 6);

// The settings of this run.  It holds the defaults from the start of the program, so
// code that runs before "vorn.cfg" is read sees sensible values.
extern ConfigRecord Config;

// The mask the "Open a file" and "Primary file" dialogs start with: the preferences'
// default mask, or "*.asm" while that is empty.
std::string DefaultOpenMask(const ConfigRecord& record = Config);

// Sets every field to its built-in default; fields without one become zero or empty.
void ApplyDefaults(ConfigRecord& record);
inline void ApplyDefaults() {
    ApplyDefaults(Config);
}

// The bytes of a setting group, as a dialog takes them as its data.
template <typename Group>
std::span<std::uint8_t, sizeof(Group)> BytesOf(Group& group) {
    return std::span<std::uint8_t, sizeof(Group)>(reinterpret_cast<std::uint8_t*>(&group),
                                                  sizeof(Group));
}

// ---- Layout description -------------------------------------------------------------

enum class FieldKind : std::uint8_t { String, Signed32, Unsigned16 };

// One field of a setting group: its place in the group and how it is stored.  A string
// field of at most N characters has width N + 1.
struct FieldLayout {
    std::string_view name;
    std::size_t offset;
    std::size_t width;
    FieldKind kind;
};

// One setting group: its name, where it lies in the groups image (the eight groups one
// after the other, as both "vorn.cfg" and project files store them), its width, its
// fields, and where it lies inside ConfigRecord.
struct GroupLayout {
    std::string_view name;
    std::size_t imageOffset;
    std::size_t width;
    std::span<const FieldLayout> fields;
    std::size_t recordOffset;
};

inline constexpr FieldLayout AssemblerSetupFields[] = {
    {"path", 0, 130, FieldKind::String},
    {"options", 130, 130, FieldKind::String},
    {"highlightExtensions", 260, 130, FieldKind::String},
};
inline constexpr FieldLayout ToolSetupFields[] = {
    {"path", 0, 130, FieldKind::String},
    {"options", 130, 130, FieldKind::String},
};
inline constexpr FieldLayout DirectorySetupFields[] = {
    {"exeDirectory", 0, 130, FieldKind::String},
    {"includeDirectories", 130, 130, FieldKind::String},
    {"helpDirectories", 260, 130, FieldKind::String},
};
inline constexpr FieldLayout FormatterSetupFields[] = {
    {"pageTitle", 0, 46, FieldKind::String},
    {"linesPerPage", 46, 4, FieldKind::Signed32},
    {"contentsWidth", 50, 4, FieldKind::Signed32},
    {"leadingSpaces", 54, 4, FieldKind::Signed32},
    {"indentCount", 58, 4, FieldKind::Signed32},
    {"indexColumns", 62, 4, FieldKind::Signed32},
    {"outfileExt", 66, 4, FieldKind::String},
    {"optimizeForPrinting", 70, 2, FieldKind::Unsigned16},
};
inline constexpr FieldLayout PreferenceSetupFields[] = {
    {"screenSize", 0, 2, FieldKind::Unsigned16},
    {"defaultOpenMask", 2, 13, FieldKind::String},
};
inline constexpr FieldLayout StartupOptionsFields[] = {
    {"startupOptions", 0, 2, FieldKind::Unsigned16},
};
inline constexpr FieldLayout EditorSetupFields[] = {
    {"editorOptions", 0, 2, FieldKind::Unsigned16},
    {"tabSize", 2, 4, FieldKind::Signed32},
};

inline constexpr std::array<GroupLayout, 8> SettingGroups = {{
    {"assembler", 0, 390, AssemblerSetupFields, offsetof(ConfigRecord, assembler)},
    {"linker", 390, 260, ToolSetupFields, offsetof(ConfigRecord, linker)},
    {"debugger", 650, 260, ToolSetupFields, offsetof(ConfigRecord, debugger)},
    {"directories", 910, 390, DirectorySetupFields, offsetof(ConfigRecord, directories)},
    {"formatter", 1300, 72, FormatterSetupFields, offsetof(ConfigRecord, formatter)},
    {"preferences", 1372, 15, PreferenceSetupFields, offsetof(ConfigRecord, preferences)},
    {"startupOptions", 1387, 2, StartupOptionsFields, offsetof(ConfigRecord, startupOptions)},
    {"editor", 1389, 6, EditorSetupFields, offsetof(ConfigRecord, editor)},
}};

// Size of the eight groups stored one after the other.
inline constexpr std::size_t GroupsImageSize = 1395;

// Copies the eight groups of `record` into `image`, and back.
void StoreGroups(const ConfigRecord& record, std::span<std::uint8_t, GroupsImageSize> image);
void LoadGroups(std::span<const std::uint8_t, GroupsImageSize> image, ConfigRecord& record);

}  // namespace ide
