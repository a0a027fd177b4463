// The yardstick of the program's start-up: a Qt program that shows one window with one label
// of Japanese text in Qt's default face, and nothing else, so that starting it costs what Qt,
// the fonts and the window system cost any program whose first window shows Japanese text.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(360, 140);
    QLabel label(QStringLiteral("はい"), &window);
    label.move(8, 8);
    window.show();
    return app.exec();
}
