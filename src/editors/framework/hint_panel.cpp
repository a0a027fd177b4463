/*
 * Applies a HintPanelDesign to the form's frame and label once, at construction. After that only
 * the frame's top changes, and the label moves with it because it sits inside the frame.
 */
#include "editors/framework/hint_panel.h"

namespace pelko {

HintPanel::HintPanel(platform::Frame& frame, platform::Label& text, const HintPanelDesign& design)
    : frame_(frame), text_(text), shownTop_(design.shownTop), parkedTop_(design.parkedTop) {
    frame_.move(design.frame.left, design.frame.top, design.frame.width, design.frame.height);
    frame_.setBorder(false);
    frame_.setBackColor(design.back);
    // Set before the label's move, so that the text box coordinates count within the frame.
    text_.setContainer(&frame_);
    text_.move(design.text.left, design.text.top, design.text.width, design.text.height);
    text_.setBackColor(design.back);
    text_.setForeColor(platform::kWhite);
}

void HintPanel::show() { frame_.setTop(shownTop_); }

void HintPanel::show(std::string note) {
    text_.setCaption(std::move(note));
    show();
}

void HintPanel::park() { frame_.setTop(parkedTop_); }

bool HintPanel::shown() const { return frame_.top() != parkedTop_; }

}  // namespace pelko
