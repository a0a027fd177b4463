#pragma once
// The notice window: a small modal window on top of every other, in a list, question or
// information layout chosen by the program's flags when it loads.
//
// List layout (InfoMode and AskMode false): the caller touches Listコメント (which loads the
// window), adds the lines, sets the caption and shows it modally; a mouse button going down on
// the list closes it. Question layout (AskMode, with AskCancel for the third button): the
// answer comes back in AskAnswer (0 はい, 1 いいえ, 2 キャンセル; 2 also when the window closed
// any other way). Information layout (InfoMode): the window composes its own text.
#include <array>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "state/context.h"

namespace pelko {

class A00_k : public platform::Form {
public:
    explicit A00_k(Context& ctx);

    platform::ListBox Listコメント{*this, "Listコメント"};
    platform::Label Lm{*this, "Lm"};
    std::array<platform::CommandButton, 3> Com{platform::CommandButton{*this, "Com", 0},
                                               platform::CommandButton{*this, "Com", 1},
                                               platform::CommandButton{*this, "Com", 2}};

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    // A click on the window's background (mouse up on the background).
    void Form_MouseUp(int button, int shift, double x, double y) override;
    void Form_Click();
    // The list follows the window's height in the list layout. The control model raises no
    // resize event, so the window's own size changes call it, as does the backend when the
    // user resizes the window.
    void Form_Resize() override;
    void Com_Click(int index);
    void Listコメント_MouseDown(int button, int shift, double x, double y);
    void Lm_Click();

    // The lines of the information layout, as the window shows them.
    static std::vector<std::string> informationLines(Context& ctx);

private:
    void askLayout();
    void infoLayout();
    // Lm sizes itself to its text.
    void setLmText(const std::vector<std::string>& lines);
    // The program folder's path followed by its words, on as many lines as the screen's width
    // needs; the lines' count then fits its height.
    std::vector<std::string> folderLines(const platform::ScreenArea& screen);

    // The question and information layouts place the window and its text themselves (the
    // layout is chosen once, at load); only the list layout's list follows the window's height.
    enum class Layout { List, Question, Information };

    Context& ctx_;
    ProgramState& st_;
    Layout layout_ = Layout::List;
    // Up while Form_Resize lays the list out, so that a Resize it raises leaves the list alone.
    bool resizing_ = false;
    // The list layout places the window at its first activation; when the user comes back to it
    // from another program, it stays where the user moved it and as tall as the user made it.
    bool listPlaced_ = false;
};

}  // namespace pelko
