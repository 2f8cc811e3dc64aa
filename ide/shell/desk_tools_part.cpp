/*
 * Registers handlers for the two desk tool groups. Each call makes a fresh window and passes its
 * ownership to the application, so several charts or calculators can be open together.
 */
#include "ide/shell/desk_tools_part.h"

#include <memory>

#include "ide/desktools/ascii_chart_window.h"
#include "ide/desktools/calculator_window.h"
#include "ide/shell/ide_application.h"

namespace ide {

void InstallDeskTools(IdeHooks& hooks) {
    hooks.On(CommandGroup::AsciiChart) = [](IdeApplication& app, Command) {
        app.InsertWindow(std::make_unique<desktools::AsciiChartWindow>());
    };
    hooks.On(CommandGroup::Calculator) = [](IdeApplication& app, Command) {
        app.InsertWindow(std::make_unique<desktools::CalculatorWindow>());
    };
}

}  // namespace ide
