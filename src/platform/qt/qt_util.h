#pragma once
// Conversions between the control model and Qt: strings, colours, fonts, keys, mouse buttons,
// grid alignments and caret positions.
#include <QColor>
#include <QFont>
#include <QString>
#include <Qt>
#include <string>
#include <string_view>

#include "platform/forms/common.h"

namespace platform::qt {

inline QString qs(const std::string& s) { return QString::fromStdString(s); }
inline std::string ss(const QString& s) { return s.toStdString(); }

inline QColor toQColor(Color c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }
inline Color fromQColor(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

// The installed family that stands in for a designed face name; other names pass through.
QString mapFontFamily(const std::string& name);
// The face mapped, the size in points (fractions kept) and unhinted layout, so that texts laid
// out in fixed cells keep their columns.
QFont toQFont(const Font& f);
// The font a text is shown in: as above, but a number alone (ASCII digits with an optional sign
// and decimal point) in a designed Japanese face whose stand-in has digits wider than half a
// full-width character (IPAPGothic's are a quarter wider) is condensed until they are half, as
// the designed faces' digits are, so that a four-digit number keeps the margin of the label
// sized for it. Other texts keep the stand-in's own proportions.
QFont toQFont(const Font& f, const QString& text);
// Whether the face name is a designed Japanese face that an installed one stands in for.
bool isDesignedFace(const Font& f);
// The font a text is shown in when its widest line (lines split at line feeds) may be at most
// `room` pixels wide: a text wider than that is condensed until it fits, so that it shows whole
// instead of being cut; at most to half its width, which stays readable.
QFont fittedFont(const QFont& font, const QString& text, double room);
// The same for a button, check box or option button's caption, its "&" markers resolved: the
// room is what lies inside a button's border, or right of a check box's or option button's
// indicator.
QFont buttonCaptionFont(const QFont& font, const QString& caption, double room);
// The width in pixels a window needs for the window manager to show its title whole: the title
// in a bold face a size up from the window's, as the window managers draw it, and room for the
// frame's buttons.
int titleWidthPx(const QFont& windowFont, const QString& title);
// A width at least titleWidthPx's, found without loading the title's face (a face of its own,
// a few million instructions at a window's first showing): no character of the title is taken
// to be wider than 1.1 em. dpiY is the window's logical resolution.
int titleWidthBoundPx(const QFont& windowFont, double dpiY, const QString& title);
// A number alone: ASCII digits, at most one decimal point, after an optional sign.
bool isNumberText(const QString& text);

// The classic virtual-key code of a Qt key (letters 65.., digits 48.., F1 112.., ...); 0 when
// the key has none.
int virtualKey(int qtKey, Qt::KeyboardModifiers mods);
int shiftState(Qt::KeyboardModifiers mods);
int mouseButtons(Qt::MouseButtons buttons);

// Qt alignment of a grid alignment value 0..9; "general" (9) puts numbers right and texts left.
Qt::Alignment gridAlignment(int value, const QString& text);

// At most maxChars characters of a UTF-8 text, cut at a character's end. A cell or a label
// shows no more of a value than its room holds, and laying a long value out whole at every paint
// would stall the window for as long as the value is long.
QString textPrefix(std::string_view utf8, std::size_t maxChars);

// The most characters a label shows of its caption: many times what the largest label of any
// window holds at its font.
inline constexpr std::size_t kLabelShownChars = 4096;

// Texts with CR LF line ends as the forms keep them, shown with plain line feeds; at most
// maxChars characters of them.
QString displayText(const std::string& s, std::size_t maxChars = std::string::npos);

// The face of the program's message boxes and file dialogs: the application's font with the
// family fontconfig matches for Latin text, the same in every locale. Under a Japanese locale
// the application's family goes to a Japanese face whose underscore at a dialog's size is a
// hairline below the line ("S_COMM_0" reads "S COMM 0"); Japanese characters still come from
// the Japanese faces. Matched at the first use, not at the start, which asks no font of
// fontconfig that its first window does not need.
const QFont& latinDialogFont();

// A label caption with its "&" markers resolved: "&&" shows one "&", a single "&" is dropped.
QString stripMnemonic(const QString& s);

// Caret positions: the model counts characters (code points), Qt counts UTF-16 units.
int qtPosFromChars(const QString& s, int chars);
int charsFromQtPos(const QString& s, int pos);

}  // namespace platform::qt
