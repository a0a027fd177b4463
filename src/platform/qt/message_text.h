#pragma once
// The text of a message box as the box shows it. Lines break where text breaks (after a blank,
// between Japanese characters), and a part too long for a line of its own (a Windows path, as
// Zo_dov names a file, which holds no such break) breaks where the line is full: a path longer
// than the box is wide shows whole, the file's name included, instead of being one word that the
// box cuts at its edge.
//
// Nothing goes into the text for the breaks: what the user selects and copies from the box is
// the text as it is, a path the path itself, which Zo_dov's read dialog then reads. The box's own
// label keeps the text too, hidden behind this one.
#include <QTextEdit>

class QMessageBox;

namespace platform::qt {

class MessageText : public QTextEdit {
public:
    explicit MessageText(const QString& text, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The object name it goes by in the box.
    static constexpr const char* kObjectName = "pelko_msgbox_text";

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
