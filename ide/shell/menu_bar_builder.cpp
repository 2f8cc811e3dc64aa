/*
 * Turns the constant menu and status tables into the framework's view objects, copying each text
 * into a std::string on the way. BuildMenuBar wraps what BuildMenus returns, and BuildMenus runs
 * BuildRows on the rows of each table entry. Nothing is kept between calls, so another primary
 * file shows only once the menus are built again.
 */
#include "ide/shell/menu_bar_builder.h"

#include <string>

#include "common/paths.h"
#include "ide/shell/menu_tree.h"
#include "ide/shell/status_line_table.h"

namespace ide {
namespace {

std::vector<tui::MenuItem> BuildRows(std::span<const MenuRow> rows, std::string_view primaryFile) {
    std::vector<tui::MenuItem> items;
    items.reserve(rows.size());
    for (const MenuRow& row : rows) {
        switch (row.kind) {
            case MenuRowKind::Item:
                items.push_back(tui::MenuItem::Item(std::string(row.text), row.command, row.keyCode,
                                                    std::string(row.keyText)));
                break;
            case MenuRowKind::Separator:
                items.push_back(tui::MenuItem::Separator());
                break;
            // Recurses with the same primaryFile, so a PrimaryFile row would also get its name
            // inside a nested menu. The Environment row of Options becomes a submenu of three
            // items this way.
            case MenuRowKind::Submenu:
                items.push_back(tui::MenuItem::SubMenu(std::string(row.text),
                                                       BuildRows(row.submenu, primaryFile)));
                break;
            // The row's text, "~P~rimary file ", ends in a blank, so the name is appended without
            // a separator.
            case MenuRowKind::PrimaryFile:
                items.push_back(
                    tui::MenuItem::Item(std::string(row.text) + common::FileNameOf(primaryFile),
                                        row.command, row.keyCode, std::string(row.keyText)));
                break;
        }
    }
    return items;
}

}  // namespace

std::vector<tui::MenuItem> BuildMenus(std::string_view primaryFile) {
    std::vector<tui::MenuItem> menus;
    menus.reserve(IdeMenus.size());
    for (const MenuSpec& menu : IdeMenus) {
        menus.push_back(
            tui::MenuItem::SubMenu(std::string(menu.title), BuildRows(menu.rows, primaryFile)));
    }
    return menus;
}

std::unique_ptr<tui::MenuBar> BuildMenuBar(const tui::Rect& bounds, std::string_view primaryFile) {
    return std::make_unique<tui::MenuBar>(bounds, BuildMenus(primaryFile));
}

std::unique_ptr<tui::StatusLine> BuildStatusLine(const tui::Rect& bounds) {
    // A single definition covers the whole range of help contexts, so the keys stay the same in
    // each.
    tui::StatusDef def;
    def.minHelpCtx = StatusFirstHelpContext;
    def.maxHelpCtx = StatusLastHelpContext;
    for (const StatusKey& key : IdeStatusKeys) {
        def.items.push_back({std::string(key.text), key.keyCode, key.command});
    }
    return std::make_unique<tui::StatusLine>(bounds, std::vector<tui::StatusDef>{def});
}

}  // namespace ide
