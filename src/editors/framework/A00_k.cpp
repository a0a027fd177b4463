#include "editors/framework/A00_k.h"

namespace pelko {

A00_k::A00_k(Context& ctx) : Form(ctx.forms, "A00_k"), ctx_(ctx) {
    (void)ctx_;
}

}  // namespace pelko
