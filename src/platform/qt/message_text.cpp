#include "platform/qt/message_text.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <memory>

namespace platform::qt {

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
    setPlainText(text);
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
