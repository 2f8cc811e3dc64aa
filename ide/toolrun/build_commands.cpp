#include "ide/toolrun/build_commands.h"

#include <string>

#include "common/paths.h"
#include "common/text.h"
#include "ide/editor/editor_globals.h"
#include "ide/editor/editor_messages.h"
#include "ide/project/project_state.h"
#include "ide/settings/config_record.h"
#include "ide/toolrun/editor_windows.h"
#include "ide/toolrun/program_files.h"
#include "ide/toolrun/tool_run.h"
#include "platform/program_run.h"

namespace ide {
namespace {

using platform::FileNameForCommandTail;
using platform::QuoteForCommandTail;

std::string AssemblerTail(const std::string& source) {
    return Config.assembler.options.Str() + " " + FileNameForCommandTail(source);
}

// Every registered window saved, in table order.
void SaveAll() {
    for (NumberedEditorWindow* w : EditorWindowsInSlotOrder())
        SaveWindow(*w);
}

void ProjectMake(tui::Application& app, bool wait) {
    // The saves come before the screen is left, so that the name dialog of an untitled
    // window shows on the IDE's screen.
    SaveAll();
    ToolRun run(app);
    const std::string assembler = Config.assembler.path.Str();
    std::string objects;
    for (const std::string& member : ProjectMembers.Names()) {
        const std::string ext = common::LowerStr(common::SplitPath(member).extension);
        const bool linkOnly = ext == ".obj" || ext == ".lib";
        const std::string linkName = linkOnly ? member : common::WithExtension(member, ".obj");
        objects += " " + FileNameForCommandTail(common::FileNameOf(linkName));
        if (!linkOnly && !assembler.empty()) run.Start(assembler, AssemblerTail(member));
    }
    const std::string linkTail = objects + "," + QuoteForCommandTail(common::NameOf(PrimaryFile));
    if (!Config.linker.path.Empty())
        run.Start(Config.linker.path.Str(), Config.linker.options.Str() + " " + linkTail);
    run.Finish(wait);
}

}  // namespace

void AssembleCommand(tui::Application& app, bool wait) {
    std::string target;
    const NumberedEditorWindow* current = CurrentEditorWindow();
    for (NumberedEditorWindow* w : EditorWindowsInSlotOrder()) {
        if (PrimaryFileSet) SaveWindow(*w);
        if (w == current || TitleOf(*w) == PrimaryFile) {
            SaveWindow(*w);
            target = TitleOf(*w);
        }
    }
    if (target.empty()) return;
    ToolRun run(app);
    run.Start(Config.assembler.path.Str(), AssemblerTail(target));
    run.Finish(wait);
}

void MakeCommand(tui::Application& app, bool wait) {
    if (!ProjectMode) {
        SingleFileMake(app, wait);
    } else if (PrimaryFile.empty()) {
        editor::EditorMessageHook(editor::dlgNoPrimaryFile, nullptr);
    } else if (ProjectMembers.Empty()) {
        SingleFileMake(app, wait);
    } else {
        ProjectMake(app, wait);
    }
}

void SingleFileMake(tui::Application& app, bool wait) {
    std::string target;
    const NumberedEditorWindow* current = CurrentEditorWindow();
    for (NumberedEditorWindow* w : EditorWindowsInSlotOrder()) {
        if (PrimaryFileSet) {
            SaveWindow(*w);
        } else if (w == current || TitleOf(*w) == PrimaryFile) {
            SaveWindow(*w);
            target = TitleOf(*w);
        }
    }
    if (PrimaryFileSet) target = PrimaryFile;
    if (target.empty() || Config.assembler.path.Empty()) return;

    ToolRun run(app);
    run.Start(Config.assembler.path.Str(), AssemblerTail(target));
    std::string object = common::WithExtension(target, ".obj");
    if (!common::FileExists(object))
        object = CurrentDirectoryWithSlash() + common::NameOf(target) + ".obj";
    if (!Config.linker.path.Empty())
        run.Start(Config.linker.path.Str(),
                  Config.linker.options.Str() + " " + FileNameForCommandTail(object));
    run.Finish(wait);
}

}  // namespace ide
