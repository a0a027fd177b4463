// The yardstick of the program's start-up: a bare Qt program that shows the question the program
// asks first when its folder holds no "pelko.jwf" (the same lines, in the same face and size
// drawn the same way, with the two answer buttons), in a window of the same size, and nothing
// else. Starting it costs what Qt, the fonts and the window system cost any program whose first
// window asks that question, glyphs included.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include "editors/framework/start_question.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program draws its texts in the installed stand-in of its designed face, unhinted.
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPointSizeF(9.0);
    font.setHintingPreference(QFont::PreferNoHinting);
    QApplication::setFont(font);

    QString text;
    for (const char* line : pelko::kNoPelkoJwfText) {
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += QString::fromUtf8(line);
    }
    // The question's layout on a 96-dpi screen, as the program places it.
    QWidget window;
    window.setWindowTitle(QStringLiteral("お気に入り環境設定ファイルはありますか？"));
    window.setFixedSize(484, 216);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(240, 240, 240));
    palette.setColor(QPalette::WindowText, QColor(100, 100, 100));
    window.setPalette(palette);
    QLabel label(text, &window);
    label.setTextFormat(Qt::PlainText);
    label.move(13, 13);
    label.adjustSize();
    QPushButton yes(QStringLiteral("はい"), &window);
    yes.setGeometry(156, 160, 67, 25);
    QPushButton no(QStringLiteral("いいえ"), &window);
    no.setGeometry(263, 160, 67, 25);
    window.show();
    return app.exec();
}
