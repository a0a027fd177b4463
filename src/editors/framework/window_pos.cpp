/*
 * Moves a window between its saved place and the shared program state. The form name picks the
 * line. FormPosLoad and FormPosSave carry top and left between the state and the file. A failed
 * file step is reported with the ini path, and the window goes on.
 */
#include "editors/framework/window_pos.h"

#include "jwf/form_pos.h"
#include "platform/forms/form.h"
#include "state/context.h"
#include "state/messages.h"

namespace pelko {

void restoreWindowPos(Context& ctx, platform::Form& form) {
    ProgramState& st = ctx.state;
    st.FormPosName = form.name();
    if (auto r = FormPosLoad(st); !r.ok) reportFileError(ctx.backend, st.RuVIniPath.string(), r.error);
    form.setTop(st.FormPosTop);
    form.setLeft(st.FormPosLeft);
}

void keepWindowPos(Context& ctx, const platform::Form& form) {
    ProgramState& st = ctx.state;
    st.FormPosName = form.name();
    st.FormPosTop = form.top();
    st.FormPosLeft = form.left();
    if (auto r = FormPosSave(st); !r.ok) reportFileError(ctx.backend, st.RuVIniPath.string(), r.error);
}

}  // namespace pelko
