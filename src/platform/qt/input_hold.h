#pragma once
// The input hold. While the program waits on Zo_dov, its windows keep painting, moving and
// answering the window manager, but no click, key, close request or drop of the user's reaches
// a form, as none reaches a disabled window: a click meanwhile would start a second apply or a
// write, or close a window under the one waiting. The pointer over the program's windows is the
// wait cursor for as long as the hold lasts, so that the held clicks do not go unexplained.
//
// Holds nest: the first to begin puts the event filter and the cursor in place, the last to end
// takes them away. A wait made of several (a look for Zo_dov, its read, its coming forward)
// runs inside one hold of its caller's, so that the cursor stays steady and no click slips
// through between them. The backend begins and ends them (Backend::holdInput, HeldInput); used
// on the program's thread only.
//
// The hold keeps the user from every window of the program, a message box, a dialog or a modal
// window opened under it included: so none opens while it runs (backend.h), since nobody could
// answer it.
#include <QObject>

namespace platform::qt {

class InputHold : public QObject {
public:
    InputHold() = default;
    // Ends a hold still running: the filter and the cursor go with the backend.
    ~InputHold() override;
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

    void begin();
    void end();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    int depth_ = 0;
};

}  // namespace platform::qt
