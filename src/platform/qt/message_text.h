#pragma once
// The text of a message box as the box shows it. Lines break where text breaks (after a blank,
// between Japanese characters), and a part too long for a line of its own (a Windows path, as
// Zo_dov names a file, which holds no such break) breaks where the line is full: a path longer
// than the box is wide shows whole, the file's name included, instead of being one word that the
// box cuts at its edge.
//
// Japanese text breaks as Japanese is broken, never inside a phrase: where ICU's line-break
// iterator for Japanese (by phrases, with its rules that no line starts with 。、」 or a small
// kana) allows it, and never inside a run of hiragana, of katakana or of kanji, nor before
// hiragana (an inflection, a particle) but after 、。, nor at the blank between a word of Latin
// letters and the particle after it ("wine は"). The layout is told so by a word joiner
// (U+2060, which shows as nothing) between the characters that must stay together, and by a
// no-break space for the blank before a particle; a phrase longer than a line still breaks where
// the line is full.
//
// Nothing else goes into the text for the breaks, and neither leaves the box: what the
// user selects and copies from it is the text as it is, a path the path itself, which Zo_dov's
// read dialog then reads. The box's own label keeps the text too, hidden behind this one.
#include <QTextEdit>

class QMessageBox;

namespace platform::qt {

// The text with a word joiner between each two characters of Japanese text that a line must not
// break between, and a no-break space for a blank it must not break at; and the text without the
// joiners (a plain text of the document already gives the no-break spaces as blanks).
QString withJapaneseLineBreaks(const QString& text);
QString withoutLineJoiners(QString text);

class MessageText : public QTextEdit {
public:
    explicit MessageText(const QString& text, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The object name it goes by in the box.
    static constexpr const char* kObjectName = "pelko_msgbox_text";

protected:
    // A copy, a drag or the selection the X server offers holds the text without the joiners.
    QMimeData* createMimeDataFromSelection() const override;

private:
    // The widest line of the text, unbroken, and the room round the text.
    int naturalWidth() const;
    int chromeWidth() const;
    // The width up to which a box grows before its text breaks, as Qt's own boxes grow.
    int softLimit() const;
};

// Shows the box's text through a MessageText in the place of the box's own label, taking over
// the label's margins and the ways the user may select its text. Called once the box is set up,
// before it shows.
void showThroughMessageText(QMessageBox& box);

}  // namespace platform::qt
