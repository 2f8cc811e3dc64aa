#pragma once
// Menu contents: items with a "~X~" hot letter, a command, an accelerator key and the
// text shown for it, separators, and sub-menus.  An item is greyed out while its command
// is disabled in the program's command set.

#include <string>
#include <vector>

#include "tui/commands.h"
#include "tui/keys.h"

namespace tui {

struct MenuItem {
    std::string name;  // empty: a separator line
    Command command = 0;
    KeyCode keyCode = kbNoKey;  // accelerator, from anywhere through the menu bar
    std::string keyText;        // shown right of the name
    std::uint16_t helpCtx = 0;
    bool isSubMenu = false;
    std::vector<MenuItem> items;  // of a sub-menu

    static MenuItem Item(std::string name, Command command, KeyCode key = kbNoKey,
                         std::string keyText = {}, std::uint16_t helpCtx = 0);
    static MenuItem SubMenu(std::string name, std::vector<MenuItem> items,
                            std::uint16_t helpCtx = 0);
    static MenuItem Separator();

    bool IsSeparator() const { return name.empty() && !isSubMenu; }
    // Sub-menus are always enabled; commands follow the command set.
    bool Enabled() const;
};

// The item (at any depth) whose accelerator is key, or nullptr.
const MenuItem* FindAccelerator(const std::vector<MenuItem>& items, KeyCode key);

}  // namespace tui
