#include "editors/framework/A00_mes.h"

namespace pelko {

A00_mes::A00_mes(Context& ctx) : Form(ctx.forms, "A00_mes"), ctx_(ctx) {}

void A00_mes::メッセージset() { (void)ctx_; }

}  // namespace pelko
