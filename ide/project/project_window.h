#pragma once
// ProjectWindow: "Project overview (NAME)", the list of the project's members with the
// buttons Edit (open the member in an editor window), Ins (add files) and Del (remove the
// focused member), and the keys Ins, Del and Esc.  Not modal; at most one exists at a
// time (CurrentProjectWindow), and its list always shows ProjectMembers.

#include <string>

#include "ide/project/project_host.h"
#include "tui/dialog.h"
#include "tui/list_viewer.h"

namespace ide {

// The window's size; it opens at the top-left corner of the desktop.
inline constexpr int ProjectWindowWidth = 77;
inline constexpr int ProjectWindowHeight = 15;
inline constexpr std::uint8_t AddToProjectHistory = 100;

// The member list: its entries are ProjectMembers itself.
class MemberListView : public tui::ListViewer {
  public:
    using ListViewer::ListViewer;
    std::string GetText(int item, int maxLength) const override;
    // Sets the range to the member count and redraws.
    void Refresh();
};

class ProjectWindow : public tui::Dialog {
  public:
    explicit ProjectWindow(ProjectHost& host);
    ~ProjectWindow() override;

    // "Project overview (" + the project file's name without directory and extension + ")".
    std::string Title(int maxLength) const override;
    void HandleEvent(tui::Event& event) override;

    MemberListView* MemberList() const { return memberList_; }

  private:
    void EditMember();
    void AddMembers();
    void DeleteMember();

    ProjectHost& host_;
    MemberListView* memberList_ = nullptr;
};

// Brings an open project window's list and title up to date with ProjectMembers and
// Config.projectFile; nothing when no project window is open.
void ProjectMembersChanged();

// Adds the file to ProjectMembers; a name longer than a member record is refused with an
// error box (a cut name would be another file).  False when it was not added.
bool AddProjectMember(std::string_view fullName, ProjectHost& host);

}  // namespace ide
