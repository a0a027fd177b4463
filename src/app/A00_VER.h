#pragma once
// The version window: the program's version over a picture, a bouncing dot and a countdown
// after which the window closes itself, with a small hidden-picture game under a black cover.
#include <string>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "state/context.h"

namespace pelko {

class A00_VER : public platform::Form {
public:
    explicit A00_VER(Context& ctx);

    // Declared bottom to top: the picture under everything, the small closing picture on top.
    platform::Image Image1{*this, "Image1"};
    platform::Label LLL{*this, "LLL"};
    platform::Label Lm{*this, "Lm"};
    platform::Label Lver{*this, "Lver"};
    platform::Label Lmm{*this, "Lmm"};
    platform::Label L1{*this, "L1"};
    platform::Image Image3{*this, "Image3"};
    platform::Timer Timer1{*this, "Timer1"};

    // "右上", "左上", "右下" or "左下": where the dot moves at the next tick.
    std::string DotDirection;

    void Form_Load() override;
    void Form_Activate() override;
    void Timer1_Timer();
    void L1_Click();
    void LLL_MouseMove(int button, int shift, double x, double y);

    static constexpr int kWidth = 6300;   // the picture's size in twips
    static constexpr int kHeight = 6000;
    static constexpr int kStep = 100;     // the dot's move per tick in each axis, twips
    static constexpr short kTicks = 1200; // ticks until the window closes itself
    static constexpr const char* kPicture = "pelko_ver.png";
    static constexpr const char* kClosePicture = "pelko_ver_close.png";
    // The cover's tooltips: what the picture shows, before and after the game is solved.
    static constexpr const char* kCoverCaption = "夜空の下、黒い幕の向こうに何かが隠れています";
    static constexpr const char* kCoverCaptionSolved = "幕の向こうには、復活祭の色とりどりの卵がありました";
    static constexpr const char* kHintNear = "おしい！、でもここじゃない。もっと意外な場所、意外な方法なんだ～。(^o^)";
    static constexpr const char* kHintIdle = " 復活祭の卵（イースターエッグ）在り升。Let's Enjoy(^^;)";
    static constexpr const char* kHintSolved =
        "正解です。仕掛けをよく見つけましたね。掲示板でみんなにヒント教えてあげてね。";

private:
    // A click on the picture, the version text, the cover or the small picture closes the window.
    void close();

    Context& ctx_;
    int storedWidth_ = kWidth;
    int storedHeight_ = kHeight;
    bool colourToggle_ = false;
};

}  // namespace pelko
