// The program: one main window; the program ends when no window is loaded any more.
#include <QApplication>

#include "app/A00_MAIN.h"
#include "platform/forms/form.h"
#include "platform/qt/qt_backend.h"
#include "state/context.h"
#include "state/messages.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::qt::QtBackend backend;
    platform::Forms forms(backend);
    pelko::ProgramState state;
    // The program folder is the folder of the executable.
    state.programDir = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
    pelko::Context ctx{forms, backend, state};

    // Nothing ends the program unannounced: an exception that leaves the main window's load is
    // shown in the program's error box (the half-loaded window is gone again), and the program
    // ends, since it has no window to run.
    pelko::A00_MAIN* main = nullptr;
    if (!pelko::openWindow(backend, "A00_MAIN", [&] { main = &forms.get<pelko::A00_MAIN>(ctx); })) return 1;
    if (main->secondInstance()) return 0;
    main->show();
    return backend.exec(forms);
}
