#pragma once
// HintPanel: the dark panel with a longer note that several editors keep below their visible
// area and slide into view when the pointer reaches a control that needs the note. It is a
// borderless frame holding a label in white on the frame's dark ground; showing the panel moves
// the frame up to its shown top, parking it moves it back down. The frame and the label stay the
// form's own controls, named as the form names them; the panel gives them their design values.
#include <string>

#include "platform/forms/control.h"

namespace pelko {

struct HintPanelDesign {
    struct Box {
        int left = 0, top = 0, width = 0, height = 0;
    };
    Box frame;          // in the form; frame.top is the design top, where the panel starts
    Box text;           // the label, within the frame
    int shownTop = 0;   // the frame's top while the panel is in view
    int parkedTop = 0;  // the frame's top while it is parked below the visible area
    platform::Color back = platform::kBlack;
};

class HintPanel {
public:
    HintPanel(platform::Frame& frame, platform::Label& text, const HintPanelDesign& design);

    void show();
    // Puts the note into the label, then brings the panel into view.
    void show(std::string note);
    void park();
    // Anywhere but at the parked top; a panel still at its design top counts as shown.
    bool shown() const;

private:
    platform::Frame& frame_;
    platform::Label& text_;
    int shownTop_, parkedTop_;
};

}  // namespace pelko
