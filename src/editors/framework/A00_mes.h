#pragma once
// The key-help popup: a borderless, rounded, top-most window over the main window that shows
// the help of the key selected in the main window's key list. It vanishes as soon as the
// pointer touches it.
#include <array>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "state/context.h"

namespace pelko {

class A00_mes : public platform::Form {
public:
    explicit A00_mes(Context& ctx);

    // Fills the popup (size, title, body) for the key in CurKey without showing or moving it.
    // A name without help leaves the popup as it was, apart from the title's left edge.
    void メッセージset();

    // Lmes(0) the title, Lmes(1) the body.
    std::array<platform::Label, 2> Lmes{platform::Label{*this, "Lmes", 0}, platform::Label{*this, "Lmes", 1}};

    void Form_Load() override;
    void Form_Activate() override;
    void Form_MouseMove(int button, int shift, double x, double y) override;
    void Lmes_MouseMove(int index, int button, int shift, double x, double y);

    static constexpr int kDesignWidth = 7080;
    static constexpr int kDesignHeight = 3390;
    static constexpr int kTitleLeft = 1800;

private:
    Context& ctx_;
};

}  // namespace pelko
