// Where each part of the IDE joins the application frame: its start-up and shutdown steps
// and the handler of its command group.  A part that is not built into vorn yet has no
// entry here, so its steps do nothing and its menu items have no effect.

#include "ide/shell/install_parts.h"

namespace ide {

IdeHooks InstallParts() {
    IdeHooks hooks;
    return hooks;
}

}  // namespace ide
