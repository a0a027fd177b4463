/*
 * Translates the control model's values into Qt's: face names, fonts, keys, modifiers, mouse
 * buttons, grid alignments, texts and caret positions. mapFontFamily feeds toQFont, and the
 * text-aware toQFont and fittedFont then narrow that font through its stretch factor, each
 * starting from the stretch already set. Key and modifier translation yields classic virtual-key
 * codes and shift and button masks. The text helpers cut UTF-8 at character ends and convert
 * between code-point counts and UTF-16 positions; the functions share no state beyond two
 * function-local statics.
 */
#include "platform/qt/qt_util.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/qt/fontconfig_fonts.h"

namespace platform::qt {

QString mapFontFamily(const std::string& name) {
    static const std::pair<const char*, const char*> kFaces[] = {
        {"ＭＳ ゴシック", "IPAGothic"},   {"MS Gothic", "IPAGothic"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS PGothic", "IPAPGothic"},
        {"MS UI Gothic", "IPAPGothic"},   {"ＭＳ 明朝", "IPAMincho"},
        {"MS Mincho", "IPAMincho"},       {"ＭＳ Ｐ明朝", "IPAPMincho"},
        {"MS PMincho", "IPAPMincho"},
    };
    const QString n = qs(name).trimmed();
    for (const auto& [designed, installed] : kFaces)
        if (n.compare(QString::fromUtf8(designed), Qt::CaseInsensitive) == 0) return QString::fromLatin1(installed);
    // An unmatched name comes back trimmed, so isDesignedFace can detect a mapping by plain
    // inequality.
    return n;
}

QFont toQFont(const Font& f) {
    QFont font(mapFontFamily(f.name));
    // A size of zero or less falls back to 9 points.
    font.setPointSizeF(f.size > 0 ? f.size : 9.0);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

bool isDesignedFace(const Font& f) { return mapFontFamily(f.name) != qs(f.name).trimmed(); }

// Empty text, "-" or "." alone returns false, because no digit was counted; "+12.5" passes, while
// "1.2.3" and "1-2" fail at the second point or the inner sign.
bool isNumberText(const QString& text) {
    int digits = 0;
    bool point = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') ++digits;
        else if (c == u'.' && !point) point = true;
        else if (!((c == u'-' || c == u'+') && i == 0)) return false;
    }
    return digits > 0;
}

QFont toQFont(const Font& f, const QString& text) {
    QFont font = toQFont(f);
    // Only a designed Japanese face promises half-width digits.
    if (!isNumberText(text) || !isDesignedFace(f)) return font;
    const QFontMetricsF metrics(font);
    // Half the advance of the ideographic space U+3000 is the half-width target; with 12 px for
    // U+3000 and 7.5 px for '0', the stretch becomes floor(100 * 6 / 7.5) = 80.
    const double halfWidth = metrics.horizontalAdvance(QChar(0x3000)) / 2;
    const double digit = metrics.horizontalAdvance(QLatin1Char('0'));
    // The font is only ever narrowed: digits already at or under half width keep stretch 100.
    if (halfWidth > 0 && digit > halfWidth) font.setStretch(static_cast<int>(std::floor(100 * halfWidth / digit)));
    return font;
}

QFont buttonCaptionFont(const QFont& font, const QString& caption, double room) {
    return fittedFont(font, stripMnemonic(caption), room);
}

namespace {

// Room beside the title for the frame's buttons.
constexpr int kFrameButtonsPx = 130;
// How much larger the title's face is than the window's.
constexpr double kTitleScale = 1.25;

}  // namespace

int titleWidthPx(const QFont& windowFont, const QString& title) {
    QFont font = windowFont;
    font.setBold(true);
    // A pixel-sized font reports no point size and is therefore not scaled.
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * kTitleScale);
    return QFontMetrics(font).horizontalAdvance(title) + kFrameButtonsPx;
}

int titleWidthBoundPx(const QFont& windowFont, double dpiY, const QString& title) {
    // Full-width characters are one em wide, half-width ones about 0.6 em, and the widest
    // Latin letters of a bold face a few hundredths over one em; a character outside the basic
    // plane takes two code units, so twice the room.
    constexpr double kWidestEm = 1.1;
    // A 9 pt font at 96 dpi is 12 px, so the em is 15 px; a 10-unit title gives ceil(10 * 15 *
    // 1.1) + 130 = 295.
    const double emPx =
        kTitleScale * (windowFont.pixelSize() > 0 ? windowFont.pixelSize() : windowFont.pointSizeF() * dpiY / 72.0);
    // title.size() counts UTF-16 units, so a character outside the basic plane counts twice.
    return static_cast<int>(std::ceil(static_cast<double>(title.size()) * emPx * kWidestEm)) + kFrameButtonsPx;
}

QFont fittedFont(const QFont& font, const QString& text, double room) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    auto widest = [&](const QFont& f) {
        const QFontMetricsF metrics(f);
        double w = 0;
        for (const QString& line : lines) w = std::max(w, metrics.horizontalAdvance(line));
        return w;
    };
    const double width = widest(font);
    // A room of zero or less means no limit.
    if (room <= 0 || width <= room) return font;
    QFont condensed = font;
    constexpr int kNarrowest = 50;
    // A font condensed already (a number's digits) narrows on from its own stretch.
    const int base = font.stretch() > 0 ? font.stretch() : 100;
    // Width 200 in room 150 from stretch 100 starts at floor(100 * 150 / 200) = 75; the start
    // never goes below 50.
    int stretch = std::max(kNarrowest, static_cast<int>(std::floor(base * room / width)));
    condensed.setStretch(stretch);
    // Glyph advances round: narrow on until the caption really fits.
    while (stretch > kNarrowest && widest(condensed) > room) condensed.setStretch(--stretch);
    return condensed;
}

int virtualKey(int key, Qt::KeyboardModifiers mods) {
    // Qt's letter keys carry the upper-case ASCII codes 65..90.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // same codes as the virtual keys
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Keypad digits become 96..105, so they stay distinct from the main-row digits.
        if (mods & Qt::KeypadModifier) return 96 + (key - Qt::Key_0);
        return key;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    // The keypad operators are checked here, before the main switch, because Key_Plus, Key_Minus,
    // Key_Period and Key_Slash also appear there with the main block's codes.
    if (mods & Qt::KeypadModifier) {
        switch (key) {
            case Qt::Key_Asterisk: return 106;
            case Qt::Key_Plus: return 107;
            case Qt::Key_Minus: return 109;
            case Qt::Key_Period: return 110;
            case Qt::Key_Slash: return 111;
            default: break;
        }
    }
    switch (key) {
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
        case Qt::Key_Clear: return 12;
        case Qt::Key_Return: case Qt::Key_Enter: return 13;
        case Qt::Key_Shift: return 16;
        case Qt::Key_Control: return 17;
        case Qt::Key_Alt: return 18;
        case Qt::Key_Pause: return 19;
        case Qt::Key_CapsLock: return 20;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Space: return 32;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Print: return 44;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Delete: return 46;
        case Qt::Key_Meta: return 91;
        case Qt::Key_Menu: return 93;
        case Qt::Key_NumLock: return 144;
        case Qt::Key_ScrollLock: return 145;
        // The punctuation keys of the main block, shifted or not.
        case Qt::Key_Semicolon: case Qt::Key_Colon: return 186;
        case Qt::Key_Equal: case Qt::Key_Plus: return 187;
        case Qt::Key_Comma: case Qt::Key_Less: return 188;
        case Qt::Key_Minus: case Qt::Key_Underscore: return 189;
        case Qt::Key_Period: case Qt::Key_Greater: return 190;
        case Qt::Key_Slash: case Qt::Key_Question: return 191;
        case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: case Qt::Key_At: return 192;
        case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 219;
        case Qt::Key_Backslash: case Qt::Key_Bar: case Qt::Key_yen: return 220;
        case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 221;
        case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: case Qt::Key_AsciiCircum: return 222;
        // Shifted symbols on the digit row return the code of the digit key they share.
        case Qt::Key_Exclam: return 49;
        case Qt::Key_NumberSign: return 51;
        case Qt::Key_Dollar: return 52;
        case Qt::Key_Percent: return 53;
        case Qt::Key_Ampersand: return 54;
        case Qt::Key_ParenLeft: return 56;
        case Qt::Key_ParenRight: return 57;
        // Any key not listed gives 0.
        default: return 0;
    }
}

// Each modifier adds its own bit, so Shift+Ctrl yields kShiftMask | kCtrlMask.
int shiftState(Qt::KeyboardModifiers mods) {
    int s = kNoShift;
    if (mods & Qt::ShiftModifier) s |= kShiftMask;
    if (mods & Qt::ControlModifier) s |= kCtrlMask;
    if (mods & Qt::AltModifier) s |= kAltMask;
    return s;
}

int mouseButtons(Qt::MouseButtons buttons) {
    int b = kNoButton;
    if (buttons & Qt::LeftButton) b |= kLeftButton;
    if (buttons & Qt::RightButton) b |= kRightButton;
    if (buttons & Qt::MiddleButton) b |= kMiddleButton;
    return b;
}

// Values 0..8 fix the alignment; 9 or any other value looks at the text.
Qt::Alignment gridAlignment(int value, const QString& text) {
    switch (value) {
        case 0: return Qt::AlignLeft | Qt::AlignTop;
        case 1: return Qt::AlignLeft | Qt::AlignVCenter;
        case 2: return Qt::AlignLeft | Qt::AlignBottom;
        case 3: return Qt::AlignHCenter | Qt::AlignTop;
        case 4: return Qt::AlignHCenter | Qt::AlignVCenter;
        case 5: return Qt::AlignHCenter | Qt::AlignBottom;
        case 6: return Qt::AlignRight | Qt::AlignTop;
        case 7: return Qt::AlignRight | Qt::AlignVCenter;
        case 8: return Qt::AlignRight | Qt::AlignBottom;
        default: {
            bool number = false;
            const QString t = text.trimmed();
            // Trimmed text that parses as a double, such as " 42 ", goes right; empty or
            // non-numeric text goes left, and vertical centring holds either way.
            if (!t.isEmpty()) t.toDouble(&number);
            return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        }
    }
}

QString textPrefix(std::string_view utf8, std::size_t maxChars) {
    std::size_t end = 0;
    // Each pass takes one lead byte plus its continuation bytes; with maxChars 0 the result is
    // empty.
    for (std::size_t chars = 0; end < utf8.size() && chars < maxChars; ++chars) {
        ++end;
        // Continuation bytes belong to the character before them.
        while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
    }
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(end));
}

QString displayText(const std::string& s, std::size_t maxChars) {
    // A string with no more bytes than maxChars cannot hold more characters than that, so only
    // longer strings are cut; the default npos never cuts.
    QString t = maxChars < s.size() ? textPrefix(s, maxChars) : qs(s);
    // CR LF is replaced first so it becomes one line feed, not two; lone CRs are converted after.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

const QFont& latinDialogFont() {
    // The static is initialised once, at the first call, so later changes to the application font
    // are not seen here.
    static const QFont font = [] {
        QFont f = QGuiApplication::font();
        f.setFamily(qs(fontconfigLatinFamily(ss(f.family()))));
        return f;
    }();
    return font;
}

// "&&&x" yields "&x": the first pair gives one "&", the lone "&" before x is dropped, and so is a
// trailing "&".
QString stripMnemonic(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('&')) {
            if (i + 1 < s.size() && s[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += s[i];
    }
    return out;
}

// A surrogate pair counts as one character; in "a😀b", 2 characters give position 3, and a count
// past the end stops at s.size().
int qtPosFromChars(const QString& s, int chars) {
    int pos = 0;
    for (int n = 0; n < chars && pos < s.size(); ++n)
        pos += (s[pos].isHighSurrogate() && pos + 1 < s.size()) ? 2 : 1;
    return pos;
}

// A position inside a surrogate pair counts the whole pair: position 2 in "a😀b" gives 2
// characters.
int charsFromQtPos(const QString& s, int pos) {
    int chars = 0;
    for (int i = 0; i < pos && i < s.size(); ++chars)
        i += (s[i].isHighSurrogate() && i + 1 < s.size()) ? 2 : 1;
    return chars;
}

}  // namespace platform::qt
