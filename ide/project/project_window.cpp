/*
 * Shows the project's member files in a list and lets the user open, add and remove them. Buttons,
 * keys and double clicks meet in ProjectWindow::HandleEvent, which calls the matching private
 * method; the methods that change the global ProjectMembers then call MemberListView::Refresh. The
 * list keeps no copy of the names, only a range, so each change to ProjectMembers needs that call.
 * ProjectMembersChanged makes it from outside the window and redraws the title as well.
 */
#include "ide/project/project_window.h"

#include <memory>

#include "common/paths.h"
#include "ide/commands/commands.h"
#include "ide/project/project_state.h"
#include "ide/settings/config_record.h"
#include "ide/settings/run_dialog.h"
#include "tui/application.h"
#include "tui/button.h"
#include "tui/file_dialog.h"
#include "tui/frame.h"
#include "tui/scroll_bar.h"

namespace ide {

namespace {

std::string MemberTooLongText() {
    return "\x03Not added to the project: the name is longer than " +
           std::to_string(MemberNameMaxLength) + " characters.";
}

int MemberCount() {
    return static_cast<int>(ProjectMembers.Size());
}

}  // namespace

std::string MemberListView::GetText(int item, int maxLength) const {
    if (item < 0 || item >= MemberCount() || maxLength <= 0) return {};
    // A name wider than the list shows its end, where the file's own name is.
    const std::string& name = ProjectMembers[static_cast<std::size_t>(item)];
    const auto width = static_cast<std::size_t>(maxLength);
    // With 80 characters and a maxLength of 74 the text starts at index 6.
    return name.size() > width ? name.substr(name.size() - width) : name;
}

void MemberListView::Refresh() {
    SetRange(MemberCount());
    DrawView();
}

ProjectWindow::ProjectWindow(ProjectHost& host)
    : Dialog(tui::Rect(0, 0, ProjectWindowWidth, ProjectWindowHeight), std::string()), host_(host) {
    flags = tui::window::Move | tui::window::Close;
    number = tui::window::NoNumber;
    dialogColors = tui::DialogColors::Cyan;
    // The scroll bar comes first because the list's constructor takes a pointer to it.
    auto* bar = Insert(std::make_unique<tui::ScrollBar>(tui::Rect(75, 1, 76, 11)));
    memberList_ = Insert(std::make_unique<MemberListView>(tui::Rect(1, 1, 75, 11), bar));
    Insert(std::make_unique<tui::Button>(tui::Rect(2, 12, 14, 14), "~E~dit", cmProjectEdit,
                                         tui::buttonflag::Default));
    Insert(std::make_unique<tui::Button>(tui::Rect(15, 12, 27, 14), "Ins", cmProjectAdd,
                                         tui::buttonflag::Normal));
    Insert(std::make_unique<tui::Button>(tui::Rect(28, 12, 40, 14), "Del", cmProjectDelete,
                                         tui::buttonflag::Normal));
    memberList_->SetRange(MemberCount());
    memberList_->Select();
}

ProjectWindow::~ProjectWindow() {
    // The pointer stays when it names another window, for example one created after this one.
    if (CurrentProjectWindow == this) CurrentProjectWindow = nullptr;
}

std::string ProjectWindow::Title(int maxLength) const {
    // Built from Config.projectFile on each call, so a new project name shows as soon as the frame
    // is drawn again.
    std::string title = "Project overview (" + common::NameOf(Config.projectFile.View()) + ")";
    // A negative maxLength means no limit. The cut drops the end: the fixed part takes 18
    // characters, so a limit of 20 leaves two of the name.
    if (maxLength >= 0 && title.size() > static_cast<std::size_t>(maxLength))
        title.resize(static_cast<std::size_t>(maxLength));
    return title;
}

void ProjectWindow::HandleEvent(tui::Event& event) {
    if (event.what == tui::evKeyDown) {
        switch (event.key.keyCode) {
            case tui::kbIns:
                // Posts the command that the Ins button carries, so key and button both end in
                // AddMembers through the switch below.
                PutEvent(tui::Event::Message(tui::evCommand, cmProjectAdd));
                ClearEvent(event);
                return;
            case tui::kbDel:
                PutEvent(tui::Event::Message(tui::evCommand, cmProjectDelete));
                ClearEvent(event);
                return;
            case tui::kbEsc:
                if (CurrentProjectWindow)
                    tui::Message(CurrentProjectWindow, tui::evCommand, tui::cmClose);
                ClearEvent(event);
                return;
            default:
                break;
        }
    }
    Dialog::HandleEvent(event);
    // Only commands and broadcasts carry a message.command to switch on.
    if (event.what != tui::evCommand && event.what != tui::evBroadcast) return;
    switch (event.message.command) {
        case tui::cmReceivedFocus:
            if (event.what != tui::evBroadcast) return;
            // Each time the window receives the focus, the list goes back to its first member.
            memberList_->FocusItem(0);
            memberList_->DrawView();
            break;
        case tui::cmListItemSelected:
            // A double click on a member opens it, as Edit does.
            if (event.what != tui::evBroadcast || event.message.infoPtr != memberList_) return;
            EditMember();
            break;
        case cmFindProjectWindow:
            if (event.what != tui::evBroadcast) return;
            // Nothing to do but clear the broadcast below, which marks it as answered by an
            // existing project window.
            break;
        case cmProjectEdit:
            EditMember();
            break;
        case cmProjectAdd:
            AddMembers();
            break;
        case cmProjectDelete:
            DeleteMember();
            break;
        default:
            // Returns without clearing, so a command not handled here stays available to other
            // views.
            return;
    }
    ClearEvent(event);
}

void ProjectWindow::EditMember() {
    if (ProjectMembers.Empty()) return;
    const auto index = static_cast<std::size_t>(memberList_->Focused());
    // The range test also covers a negative focus, which becomes a huge index in the cast.
    if (index < ProjectMembers.Size()) host_.OpenEditor(std::string(ProjectMembers[index]));
}

void ProjectWindow::AddMembers() {
    // One dialog for the whole round, so it stays in the directory the user went to.
    tui::FileDialog dialog("*.*", "Add to project", "~N~ame", tui::fd::AddButton,
                           AddToProjectHistory);
    while (ExecOnDesktop(dialog) != tui::cmCancel) {
        // The result is not needed: a refused name has already been reported, and the dialog
        // simply comes up again.
        AddProjectMember(dialog.FileName(), host_);
        memberList_->Refresh();
    }
}

void ProjectWindow::DeleteMember() {
    if (ProjectMembers.Empty()) return;
    ProjectMembers.Remove(static_cast<std::size_t>(memberList_->Focused()));
    memberList_->Refresh();
}

void ProjectMembersChanged() {
    if (!CurrentProjectWindow) return;
    CurrentProjectWindow->MemberList()->Refresh();
    // The title is drawn by the frame, not by the list, so it needs its own redraw.
    if (tui::Frame* frame = CurrentProjectWindow->GetFrame()) frame->DrawView();
}

bool AddProjectMember(std::string_view fullName, ProjectHost& host) {
    // A name of 128 characters still fits, since the record has 129 bytes with the length byte;
    // 129 characters are refused.
    if (fullName.size() > MemberNameMaxLength) {
        host.ShowError(MemberTooLongText());
        return false;
    }
    // No redraw happens here; the caller refreshes the list, as AddMembers does.
    ProjectMembers.Insert(fullName);
    return true;
}

}  // namespace ide
