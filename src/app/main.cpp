// The program: one main window; the program ends when no window is loaded any more.
#include <QApplication>

#include "app/A00_MAIN.h"
#include "platform/forms/form.h"
#include "platform/qt/qt_backend.h"
#include "state/context.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::qt::QtBackend backend;
    platform::Forms forms(backend);
    pelko::ProgramState state;
    // The program folder is the folder of the executable.
    state.programDir = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
    pelko::Context ctx{forms, backend, state};

    auto& main = forms.get<pelko::A00_MAIN>(ctx);
    if (main.secondInstance()) return 0;
    main.show();
    return backend.exec(forms);
}
