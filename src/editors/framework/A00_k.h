#pragma once
// The notice window: a small modal window on top of every other, in a list, question or
// information layout chosen by the program's flags when it loads.
#include <array>

#include "app/context.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"

namespace pelko {

class A00_k : public platform::Form {
public:
    explicit A00_k(Context& ctx);

    platform::ListBox Listコメント{*this, "Listコメント"};
    platform::Label Lm{*this, "Lm"};
    std::array<platform::CommandButton, 3> Com{platform::CommandButton{*this, "Com", 0},
                                               platform::CommandButton{*this, "Com", 1},
                                               platform::CommandButton{*this, "Com", 2}};

private:
    Context& ctx_;
};

}  // namespace pelko
