/*
 * Builds the small Yes/No question boxes and runs them modally. ShapeOf turns a kind into sizes,
 * text and default button, MakeWarningBox builds a dialog from that, and WarningBox executes it
 * and hands back the closing command.
 */
#include "ide/settings/warning_box.h"

#include "ide/settings/run_dialog.h"
#include "tui/button.h"
#include "tui/static_text.h"

namespace ide {

namespace {

// What differs between the boxes; textBounds is relative to the box and its right and bottom edges
// are exclusive.
struct BoxShape {
    int width;
    int height;
    const char* text;
    tui::Rect textBounds;
    bool yesIsDefault;
    std::uint16_t helpCtx;
};

// The text must fit its one-row rectangle: the 37 characters of the DirectoryMissing question sit
// in columns 4 to 41, 38 cells.
BoxShape ShapeOf(WarningKind kind) {
    switch (kind) {
        case WarningKind::FileMissing:
            return {27, 5, "File not found.", {6, 2, 25, 3}, false, hcFileMissing};
        case WarningKind::DirectoryMissing:
            return {45,
                    5,
                    "Directory not found. Create it? (Y/n)",
                    {4, 2, 42, 3},
                    true,
                    hcDirectoryMissing};
        case WarningKind::CreationFailed:
            return {39, 5, "Unable to create directory.", {6, 2, 34, 3}, true, hcCreationFailed};
    }
    // Reached only by a value outside the enum; gives an empty box without help context.
    return {27, 5, "", {0, 0, 0, 0}, false, 0};
}

}  // namespace

std::unique_ptr<tui::Dialog> MakeWarningBox(WarningKind kind) {
    const BoxShape shape = ShapeOf(kind);
    auto box = std::make_unique<tui::Dialog>(tui::Rect(0, 0, shape.width, shape.height), "");
    box->dialogColors = tui::DialogColors::Gray;
    box->flags = static_cast<std::uint8_t>(box->flags & ~tui::window::Close);
    box->options |= tui::option::Centered;
    box->helpCtx = shape.helpCtx;
    box->Insert(std::make_unique<tui::StaticText>(shape.textBounds, shape.text));
    // The empty rectangle leaves nothing to draw, yet the button still takes its hot key. As
    // default it also answers Enter.
    box->Insert(std::make_unique<tui::Button>(
        tui::Rect(0, 0, 0, 0), "~Y~es", tui::cmYes,
        shape.yesIsDefault ? tui::buttonflag::Default : tui::buttonflag::Normal));
    box->Insert(std::make_unique<tui::Button>(tui::Rect(0, 0, 0, 0), "~N~o", tui::cmNo,
                                              tui::buttonflag::Normal));
    box->FocusFirst();
    return box;
}

tui::Command WarningBox(WarningKind kind) {
    auto box = MakeWarningBox(kind);
    return ExecOnDesktop(*box);
}

}  // namespace ide
