#pragma once
// Value types shared by every form and control: colours, fonts, the error a control raises
// for a value it does not accept, and the mouse and key constants of the forms environment.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

// Colours are 0x00BBGGRR, as the forms environment stores them.
using Color = std::uint32_t;

constexpr Color rgb(int r, int g, int b) {
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int redOf(Color c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(Color c) { return static_cast<int>((c >> 16) & 0xFF); }

// The sixteen classic console colours, 0 black to 15 white.
Color qbColor(int n);

constexpr Color kWhite = rgb(255, 255, 255);
constexpr Color kBlack = rgb(0, 0, 0);
// System colours of controls that set none of their own.
constexpr Color kButtonFace = rgb(240, 240, 240);
constexpr Color kWindowBack = rgb(255, 255, 255);

struct Font {
    std::string name = "MS UI Gothic";
    double size = 9.0;
    bool bold = false;
    bool italic = false;
    bool operator==(const Font&) const = default;
};

// Character sets a font is asked for, numbered as the font mapper numbers them.
constexpr int kAnsiCharset = 0;
constexpr int kShiftJisCharset = 128;

// Thrown when code gives a control a value it refuses (a scroll value outside Min..Max,
// a check value other than 0, 1, 2, a list index beyond the list, a grid cell outside the grid).
struct InvalidValue : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Mouse buttons and shift state as the mouse and key events report them.
enum MouseButton : int { kNoButton = 0, kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };
enum ShiftState : int { kNoShift = 0, kShiftMask = 1, kCtrlMask = 2, kAltMask = 4 };
// The key codes of KeyDown that answer a form's default and cancel buttons.
enum DialogKey : int { kKeyReturn = 13, kKeyEscape = 27 };

// Why a form is being unloaded, passed to its query-unload handler.
enum UnloadMode : int {
    kUnloadControlMenu = 0,  // the user closed the window from its frame
    kUnloadFormCode = 1,     // code asked for the unload
    kUnloadAppWindows = 2,   // the session is ending
    kUnloadTaskManager = 3,
};

// Drag state of a drag-over event.
enum DragState : int { kDragEnter = 0, kDragLeave = 1, kDragOver = 2 };

// Twips per inch; geometry is kept in twips throughout.
constexpr int kTwipsPerInch = 1440;

}  // namespace platform
