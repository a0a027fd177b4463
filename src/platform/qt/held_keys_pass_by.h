#pragma once
// The held-key filter of the program's modal windows: its message boxes, file dialogs and
// modal forms (the notice window's questions, the editors, the write window). A key the X
// server holds down as such a window (the box) comes up (the Return or Escape still held from
// what asked, one a program left down when it ended) repeats into the box once it has the
// keyboard, and would answer a question the user never saw. While the filter lives, the presses
// of such a key pass the box by until the key has really gone up (x11::keysDown); a key pressed
// afresh answers the box as ever.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <set>

struct _XDisplay;

namespace platform::qt {

class HeldKeysPassBy : public QObject {
public:
    // Takes note of the keys down now; without an X server, or with none down, it filters nothing.
    explicit HeldKeysPassBy(QWidget& box);
    ~HeldKeysPassBy() override;
    HeldKeysPassBy(const HeldKeysPassBy&) = delete;
    HeldKeysPassBy& operator=(const HeldKeysPassBy&) = delete;

    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void keepThoseStillDown();

    // The box may go while it asks (with the window it belongs to): then no key is its any more.
    QPointer<QWidget> box_;
    _XDisplay* display_ = nullptr;
    std::set<quint32> held_;
};

}  // namespace platform::qt
