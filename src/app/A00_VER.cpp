/*
 * Runs the version window, a borderless, top-most picture centred on the main window. A dot (L1)
 * bounces inside the picture on each Timer1 tick, and a countdown shown in Lmm unloads the window
 * at zero. Form_Load takes its size from the picture, gives the dot a random start and direction,
 * and resets VerCountdown and VerGameSolved in the shared state; Timer1_Timer then moves the dot,
 * changes its colour at each bounce and counts down. Clicking any picture or label but the dot
 * closes the window, clicking the dot hides Lm, and two hot spots over LLL resize Lm until
 * VerGameSolved is kTrue.
 */
#include "app/A00_VER.h"

#include <chrono>
#include <cmath>
#include <random>

#include "app/A00_MAIN.h"
#include "editors/framework/highlight.h"

namespace pelko {

using platform::rgb;

namespace {
// Width and height of the square L1 dot label.
constexpr int kDotSize = 165;

// A count in the "0000" pattern: at least four digits, a minus sign in front when negative.
std::string fourDigits(int n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    // For example, 7 gives "0007", -12 gives "-0012" and 12345 stays "12345".
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return n < 0 ? "-" + digits : digits;
}
}  // namespace

A00_VER::A00_VER(Context& ctx) : Form(ctx.forms, "A00_VER"), ctx_(ctx) {
    setBorderStyle(platform::BorderStyle::None);
    setControlBox(false);
    setShowInTaskbar(false);
    setWidth(kWidth);
    setHeight(kHeight);
    setBackColor(platform::kBlack);

    Image1.move(0, 0, kWidth, kHeight);
    Image1.setStretch(true);
    LLL.setTransparent(true);
    LLL.setToolTipText(kHintIdle);
    Lm.move(1740, 720, 2445, 4980);
    Lm.setBackColor(platform::kBlack);
    Lver.move(300, 150, 5700, 400);
    Lver.setAlignment(platform::Alignment::Center);
    Lver.setFont({"ＭＳ Ｐ明朝", 12, false});
    Lver.setForeColor(platform::kWhite);
    Lver.setTransparent(true);
    Lmm.move(4800, 5580, 1300, 300);
    Lmm.setAlignment(platform::Alignment::Center);
    Lmm.setForeColor(rgb(255, 255, 192));
    Lmm.setTransparent(true);
    L1.move(0, 0, kDotSize, kDotSize);
    L1.setCaption("●");
    L1.setTransparent(true);
    L1.setVisible(false);
    Image3.move(5880, 120, 300, 300);
    Image3.setStretch(true);
    // The real timer cannot tick every millisecond; 16 ms keeps 1200 ticks near twenty seconds.
    Timer1.setInterval(16);

    // Every click closes the window except a click on the dot, which runs L1_Click.
    Image1.onClick = [this] { close(); };
    Image3.onClick = [this] { close(); };
    LLL.onClick = [this] { close(); };
    Lm.onClick = [this] { close(); };
    Lver.onClick = [this] { close(); };
    L1.onClick = [this] { L1_Click(); };
    LLL.onMouseMove = [this](int b, int s, double x, double y) { LLL_MouseMove(b, s, x, y); };
    Timer1.onTimer = [this] { Timer1_Timer(); };
}

void A00_VER::Form_Load() {
    ProgramState& st = ctx_.state;
    Image1.setPicture((st.programDir / kPicture).string());
    Image3.setPicture((st.programDir / kClosePicture).string());
    // The form takes the loaded picture's size, replacing the kWidth and kHeight set in the
    // constructor.
    setWidth(Image1.width());
    setHeight(Image1.height());

    // Centred on the main window, above every other window.
    if (auto* main = ctx_.forms.find<A00_MAIN>()) {
        // For example, a main window at left 1000 with width 8000 and a form 6000 wide gives a
        // left of 1000 + 4000 - 3000 = 2000.
        move(static_cast<int>(std::lround(main->left() + main->width() / 2.0 - width() / 2.0)),
             static_cast<int>(std::lround(main->top() + main->height() / 2.0 - height() / 2.0)));
    }
    setTopMost(true);

    // The stored size gives Timer1_Timer its walls. LLL covers the whole form so it receives every
    // mouse move.
    storedHeight_ = height();
    storedWidth_ = width();
    LLL.move(0, 0, storedWidth_, storedHeight_);
    st.VerCountdown = kTicks;

    L1.setForeColor(rgb(200, 200, 100));
    std::mt19937 rnd(static_cast<std::mt19937::result_type>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // The unit draw lies in [0, 1), so with a height of 6000 and a dot of 165 the top falls
    // between 0 and 5835 after truncation.
    L1.setTop(static_cast<int>((storedHeight_ - L1.height() + 1) * unit(rnd)));
    L1.setLeft(static_cast<int>((storedWidth_ - L1.width() + 1) * unit(rnd)));
    // The dot always starts moving up, to the right or to the left at even odds.
    DotDirection = unit(rnd) < 0.5 ? "右上" : "左上";
    L1.setVisible(true);

    Lver.setCaption(A00_MAIN::kVersion);
    Lm.setToolTipText(kCoverCaption);
    st.VerGameSolved = kFalse;
}

void A00_VER::Form_Activate() { CloseKeyHelp(ctx_); }

// Moves the dot kStep along each axis in DotDirection, whose first character picks left or right
// and second up or down, then turns it at the first wall it meets.
void A00_VER::Timer1_Timer() {
    const std::string before = DotDirection;
    const bool left = before == "左上" || before == "左下";
    const bool up = before == "左上" || before == "右上";
    L1.move(L1.left() + (left ? -kStep : kStep), L1.top() + (up ? -kStep : kStep), L1.width(), L1.height());

    // The side walls are tested before the floor and the ceiling.
    const int rightWall = storedWidth_ - L1.width() - kStep;
    const int floor = storedHeight_ - L1.height();
    if (before == "左上") {
        if (L1.left() <= 0) DotDirection = "右上";
        else if (L1.top() <= 0) DotDirection = "左下";
    } else if (before == "右上") {
        if (L1.left() >= rightWall) DotDirection = "左上";
        else if (L1.top() <= 0) DotDirection = "右下";
    } else if (before == "右下") {
        if (L1.left() >= rightWall) DotDirection = "左下";
        else if (L1.top() >= floor) DotDirection = "右上";
    } else if (before == "左下") {
        if (L1.left() <= 0) DotDirection = "右下";
        else if (L1.top() >= floor) DotDirection = "左上";
    }
    // At each turn the colour alternates between the two colours, and colourToggle_ records which
    // one is next.
    if (DotDirection != before) {
        const bool wasSet = colourToggle_;
        colourToggle_ = !wasSet;
        L1.setForeColor(wasSet ? rgb(250, 0, 0) : rgb(128, 128, 255));
    }

    // The count lives in the shared state, so the reference makes the decrement stick. From kTicks
    // the display runs down, for example to "0001" and then "0000", where the window unloads.
    short& countdown = ctx_.state.VerCountdown;
    --countdown;
    Lmm.setCaption(fourDigits(countdown));
    if (countdown <= 0) unload();
}

void A00_VER::L1_Click() { Lm.setVisible(false); }

// Over the row with y between 3000 and 3100, x between 350 and 450 shortens Lm to 2700 and x
// between 5600 and 5700 narrows it to 1900. Anywhere else both sizes are restored and the idle
// hint returns.
void A00_VER::LLL_MouseMove(int, int, double x, double y) {
    if (ctx_.state.VerGameSolved == kTrue) return;
    const bool hintRow = y > 3000 && y < 3100;
    if (hintRow && x > 350 && x < 450) {
        Lm.setHeight(2700);
        LLL.setToolTipText(kHintNear);
        return;
    }
    Lm.setHeight(5100);
    if (hintRow && x > 5600 && x < 5700) {
        Lm.setWidth(1900);
        LLL.setToolTipText(kHintNear);
    } else {
        Lm.setWidth(2440);
        LLL.setToolTipText(kHintIdle);
    }
}

void A00_VER::close() { unload(); }

}  // namespace pelko
