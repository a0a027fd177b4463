#pragma once
// The key-help popup: a borderless, rounded, top-most window beside the main window that shows
// the help of the key selected in the main window's key list.
#include "app/context.h"
#include "platform/forms/form.h"

namespace pelko {

class A00_mes : public platform::Form {
public:
    explicit A00_mes(Context& ctx);

    // Fills the popup (size, title, body) for the key in CurKey.
    void メッセージset();

private:
    Context& ctx_;
};

}  // namespace pelko
