#include "ide/settings/config_record.h"

#include <algorithm>

namespace ide {

namespace {

// The layout tables must describe the structs exactly: checked here once, at compile time.
constexpr bool GroupsAreContiguous() {
    // Each offset must equal the sum of the widths before it. The assembler fields give 130 + 130
    // + 130 = 390, where the linker group has to start; the last group ends at 1389 + 6 = 1395.
    std::size_t next = 0;
    for (const GroupLayout& group : SettingGroups) {
        if (group.imageOffset != next) return false;
        std::size_t field = 0;
        for (const FieldLayout& f : group.fields) {
            if (f.offset != field) return false;
            field += f.width;
        }
        if (field != group.width) return false;
        next += group.width;
    }
    return next == GroupsImageSize;
}
static_assert(GroupsAreContiguous());

// The copies below move group.width bytes, so a width above the struct's size would run past it.
static_assert(SettingGroups[0].width == sizeof(AssemblerSetup));
static_assert(SettingGroups[1].width == sizeof(ToolSetup));
static_assert(SettingGroups[2].width == sizeof(ToolSetup));
static_assert(SettingGroups[3].width == sizeof(DirectorySetup));
static_assert(SettingGroups[4].width == sizeof(FormatterSetup));
static_assert(SettingGroups[5].width == sizeof(PreferenceSetup));
static_assert(SettingGroups[6].width == sizeof(Word));
static_assert(SettingGroups[7].width == sizeof(EditorSetup));

// Matching totals do not prove that the members lie where the table says, so offsets are compared
// too.
static_assert(offsetof(AssemblerSetup, highlightExtensions) == AssemblerSetupFields[2].offset);
static_assert(offsetof(DirectorySetup, helpDirectories) == DirectorySetupFields[2].offset);
static_assert(offsetof(FormatterSetup, linesPerPage) == FormatterSetupFields[1].offset);
static_assert(offsetof(FormatterSetup, indexColumns) == FormatterSetupFields[5].offset);
static_assert(offsetof(FormatterSetup, outfileExt) == FormatterSetupFields[6].offset);
static_assert(offsetof(FormatterSetup, optimizeForPrinting) == FormatterSetupFields[7].offset);
static_assert(offsetof(PreferenceSetup, defaultOpenMask) == PreferenceSetupFields[1].offset);
static_assert(offsetof(EditorSetup, tabSize) == EditorSetupFields[1].offset);

ConfigRecord DefaultConfig() {
    ConfigRecord record;
    ApplyDefaults(record);
    return record;
}

}  // namespace

ConfigRecord Config = DefaultConfig();

void ApplyDefaults(ConfigRecord& record) {
    // Clears everything first, so old values cannot survive in fields that get no default below.
    record = ConfigRecord{};
    record.assembler.highlightExtensions = ".ASM;.MRK;.8;.INC;.MAC";
    record.formatter.linesPerPage = 63;
    record.formatter.contentsWidth = 68;
    record.formatter.leadingSpaces = 3;
    record.formatter.indentCount = 4;
    record.formatter.indexColumns = 2;
    record.formatter.outfileExt = "DOC";
    record.formatter.optimizeForPrinting = 0;
    record.startupOptions = StartupLoadProject;
    record.editor.tabSize = 8;
}

std::string DefaultOpenMask(const ConfigRecord& record) {
    std::string mask = record.preferences.defaultOpenMask.Str();
    return mask.empty() ? std::string("*.asm") : mask;
}

void StoreGroups(const ConfigRecord& record, std::span<std::uint8_t, GroupsImageSize> image) {
    const auto* base = reinterpret_cast<const std::uint8_t*>(&record);
    // The record's projectFile is in no group, so neither copy touches it; the file code stores
    // and reads that name separately.
    for (const GroupLayout& group : SettingGroups)
        std::copy_n(base + group.recordOffset, group.width, image.data() + group.imageOffset);
}

void LoadGroups(std::span<const std::uint8_t, GroupsImageSize> image, ConfigRecord& record) {
    auto* base = reinterpret_cast<std::uint8_t*>(&record);
    for (const GroupLayout& group : SettingGroups) {
        std::copy_n(image.data() + group.imageOffset, group.width, base + group.recordOffset);
        // A zero byte inside a text only comes from a damaged file.  The system would end
        // the text there, so a path, mask or directory would name something other than
        // what the dialog shows; such a field reads as empty.
        for (const FieldLayout& f : group.fields) {
            if (f.kind != FieldKind::String) continue;
            std::uint8_t* field = base + group.recordOffset + f.offset;
            const std::size_t length = std::min<std::size_t>(field[0], f.width - 1);
            if (std::find(field + 1, field + 1 + length, 0) != field + 1 + length) field[0] = 0;
        }
    }
}

}  // namespace ide
