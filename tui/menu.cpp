#include "tui/menu.h"

#include "tui/view.h"

namespace tui {

MenuItem MenuItem::Item(std::string name, Command command, KeyCode key, std::string keyText,
                        std::uint16_t helpCtx) {
    MenuItem item;
    item.name = std::move(name);
    item.command = command;
    item.keyCode = key;
    item.keyText = std::move(keyText);
    item.helpCtx = helpCtx;
    return item;
}

MenuItem MenuItem::SubMenu(std::string name, std::vector<MenuItem> items, std::uint16_t helpCtx) {
    MenuItem item;
    item.name = std::move(name);
    item.isSubMenu = true;
    item.items = std::move(items);
    item.helpCtx = helpCtx;
    return item;
}

MenuItem MenuItem::Separator() {
    return MenuItem{};
}

bool MenuItem::Enabled() const {
    if (isSubMenu) return true;
    if (IsSeparator()) return false;
    return View::CommandEnabled(command);
}

const MenuItem* FindAccelerator(const std::vector<MenuItem>& items, KeyCode key) {
    // Items without an accelerator hold kbNoKey themselves, so a search for it would return the
    // first of them.
    if (key == kbNoKey) return nullptr;
    for (const MenuItem& item : items) {
        if (item.isSubMenu) {
            if (const MenuItem* found = FindAccelerator(item.items, key)) return found;
        } else if (!item.IsSeparator() && item.keyCode == key) {
            return &item;
        }
    }
    return nullptr;
}

}  // namespace tui
