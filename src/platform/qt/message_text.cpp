#include "platform/qt/message_text.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QScreen>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace platform::qt {

namespace {

constexpr char16_t kWordJoiner = 0x2060;

enum class Script { Hiragana, Katakana, Kanji, JapanesePunctuation, Other };

Script scriptOf(char32_t c) {
    if (c >= 0x3041 && c <= 0x309F) return Script::Hiragana;
    if ((c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F))
        return Script::Katakana;
    if ((c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0x20000 && c <= 0x3FFFF) || c == 0x3005 || c == 0x3006)
        return Script::Kanji;
    if ((c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF)) return Script::JapanesePunctuation;
    return Script::Other;
}

// The marks after which a clause ends, and a line may break before whatever follows.
bool endsClause(char32_t c) { return c == U'、' || c == U'。' || c == U'，' || c == U'．' || c == U'！' || c == U'？'; }

bool isBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0x3000; }

// Whether a line may break between two characters of which one at least is Japanese, ICU
// allowing it there.
bool mayBreakBetween(char32_t before, char32_t after) {
    const Script a = scriptOf(before);
    const Script b = scriptOf(after);
    if (a == b && a != Script::Other && a != Script::JapanesePunctuation) return false;
    return b != Script::Hiragana || endsClause(before);
}

}  // namespace

QString withJapaneseLineBreaks(const QString& text) {
    const icu::UnicodeString u(reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()));
    // The breaks ICU allows by its rules for Japanese, by phrases where it knows them.
    std::vector<bool> boundary(static_cast<std::size_t>(u.length()) + 1, false);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> lines(
        icu::BreakIterator::createLineInstance(icu::Locale("ja@lw=phrase"), status));
    if (U_SUCCESS(status) && lines) {
        lines->setText(u);
        for (int32_t at = lines->first(); at != icu::BreakIterator::DONE; at = lines->next())
            boundary[static_cast<std::size_t>(at)] = true;
    } else {
        // Without ICU's rules, every place between characters is open to the rules below.
        boundary.assign(boundary.size(), true);
    }
    QString out;
    out.reserve(text.size() + text.size() / 2);
    char32_t before = 0;
    for (int32_t at = 0; at < u.length();) {
        const char32_t c = static_cast<char32_t>(u.char32At(at));
        const bool japanese = scriptOf(c) != Script::Other || scriptOf(before) != Script::Other;
        if (at > 0 && japanese && !isBlank(before) && !isBlank(c) &&
            !(boundary[static_cast<std::size_t>(at)] && mayBreakBetween(before, c)))
            out += QChar(kWordJoiner);
        // A particle after a word of Latin letters and its blank ("wine は") stays with the word:
        // the layout breaks after any blank, but not after a no-break space, which every plain
        // text of the document (a copy among them) gives as a blank again.
        else if (before == U' ' && scriptOf(c) == Script::Hiragana)
            out.back() = QChar(0x00A0);
        const int32_t next = u.moveIndex32(at, 1);
        out += text.mid(at, next - at);
        before = c;
        at = next;
    }
    return out;
}

QString withoutLineJoiners(QString text) { return text.remove(QChar(kWordJoiner)); }

MessageText::MessageText(const QString& text, QWidget* parent) : QTextEdit(parent) {
    setObjectName(QLatin1String(kObjectName));
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The box's ground shows through, as under a label.
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
    document()->setDocumentMargin(0);
    setPlainText(withJapaneseLineBreaks(text));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int MessageText::chromeWidth() const {
    const QMargins m = contentsMargins() + viewportMargins();
    return m.left() + m.right();
}

int MessageText::naturalWidth() const {
    const QFontMetricsF fm(font());
    qreal widest = 0;
    for (const QString& line : toPlainText().split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return static_cast<int>(std::ceil(widest)) + 1;
}

int MessageText::softLimit() const {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? std::min(s->availableGeometry().width() / 2, 500) : 500;
}

int MessageText::heightForWidth(int width) const {
    // Laid out on a copy: the shown document keeps the width the widget has.
    const std::unique_ptr<QTextDocument> copy(document()->clone());
    copy->setDefaultFont(font());
    copy->setTextWidth(std::max(1, width - chromeWidth()));
    const QMargins m = contentsMargins() + viewportMargins();
    return static_cast<int>(std::ceil(copy->documentLayout()->documentSize().height())) + m.top() + m.bottom();
}

QSize MessageText::sizeHint() const {
    const int width = std::min(naturalWidth(), softLimit()) + chromeWidth();
    return {width, heightForWidth(width)};
}

QSize MessageText::minimumSizeHint() const { return sizeHint(); }

QMimeData* MessageText::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(withoutLineJoiners(textCursor().selection().toPlainText()));
    return data;
}

void showThroughMessageText(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!grid || !label) return;
    const int index = grid->indexOf(label);
    if (index < 0) return;
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    auto* text = new MessageText(box.text(), &box);
    text->setContentsMargins(label->contentsMargins());
    text->setTextInteractionFlags(label->textInteractionFlags());
    text->setFocusPolicy(label->focusPolicy());
    grid->addWidget(text, row, column, rows, columns);
    label->hide();
}

}  // namespace platform::qt
