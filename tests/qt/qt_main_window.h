#pragma once
// The program's own windows through the Qt backend: a program folder of its own, and the
// start-up question answered by a click.
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <string>

#include "editors/framework/A00_k.h"
#include "platform/qt/qt_backend.h"
#include "qt_fixture.h"
#include "state/context.h"
#include "support/test_folder.h"

namespace qt_test {

// A program folder under the temporary folder with the state and context that use it; at the
// end every window still loaded is unloaded and the folder removed, also after a failed check.
struct ScratchProgram {
    ScratchProgram(platform::Forms& forms, platform::qt::QtBackend& backend, const std::string& tag)
        : dir(pelko::testing::freshTestFolder("pelko-qt-" + tag + "-")), ctx{forms, backend, state} {
        state.programDir = dir;
    }
    ~ScratchProgram() {
        while (!ctx.forms.loaded().empty()) ctx.forms.unload(*ctx.forms.loaded().back());
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    ScratchProgram(const ScratchProgram&) = delete;
    ScratchProgram& operator=(const ScratchProgram&) = delete;

    std::filesystem::path dir;
    pelko::ProgramState state;
    pelko::Context ctx;
};

// The start-up asks whether a settings file is to be chosen: the button (0 はい, 1 いいえ) is
// clicked as soon as the question shows.
inline void answerStartQuestion(platform::Forms& forms, platform::qt::QtBackend& backend, int button) {
    whenShown(forms, "A00_k", [&backend, button](platform::Form& f) {
        QTest::mouseClick(qobject_cast<QPushButton*>(backend.widgetOf(dynamic_cast<pelko::A00_k&>(f).Com[button])),
                          Qt::LeftButton);
    });
}

}  // namespace qt_test
