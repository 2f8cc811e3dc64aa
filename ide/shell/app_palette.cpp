/*
 * Holds the one changeable palette, which starts as the built-in colours.
 */
#include "ide/shell/app_palette.h"

namespace ide {

PaletteBytes AppPalette = DefaultPalette;

}  // namespace ide
