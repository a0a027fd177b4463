#pragma once
// The main window as the editor framework sees it: those of its controls that the editors, the
// notice window and the key-help popup work on. They are the main window's own controls (the
// catalogue grid, the large value labels, the disable mark, the grid-height bar, the major-item
// list and the two labels that cover it, the button and picture the notice window is placed by,
// and the value-set button, whose state the write window's question follows); the main window
// (app/A00_MAIN) derives from this class and binds each reference to its control of the same
// name. The framework finds it among the loaded forms
// (forms.find<MainWindow>()), so nothing below app/ includes the main window itself.
#include <array>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"

namespace pelko {

class MainWindow {
public:
    virtual ~MainWindow() = default;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    platform::Form& window;
    platform::FlexGrid& MSFlexGrid1;
    platform::Label& L既定値;
    platform::Label& L書出値;
    platform::CheckBox& Ch無効;
    platform::HScrollBar& HScroll1;
    platform::ListBox& List1;
    std::array<platform::Label, 2>& LLL;
    platform::CommandButton& Com情報;
    platform::Image& Image1;
    platform::CommandButton& Cm値セット;

protected:
    MainWindow(platform::Form& window, platform::FlexGrid& grid, platform::Label& readValue, platform::Label& writeValue,
               platform::CheckBox& disableMark, platform::HScrollBar& gridHeight, platform::ListBox& majorItems,
               std::array<platform::Label, 2>& majorItemCover, platform::CommandButton& information,
               platform::Image& picture, platform::CommandButton& valueSet)
        : window(window),
          MSFlexGrid1(grid),
          L既定値(readValue),
          L書出値(writeValue),
          Ch無効(disableMark),
          HScroll1(gridHeight),
          List1(majorItems),
          LLL(majorItemCover),
          Com情報(information),
          Image1(picture),
          Cm値セット(valueSet) {}
};

}  // namespace pelko
