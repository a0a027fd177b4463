// The small ini files of the ini folder, of arbitrary bytes, read where the program reads
// them. The first byte picks the file; the rest is its content.
//   RuV.ini (window places), Mfs.ini (grid height): the program starts, closes (writing both
//     again) and starts once more; the second start must come up as the first did.
//   Tkf.ini (last file read): the read command's open dialog.
//   Use.ini (authors): the write window.
//   jFo.ini, Fol.ini (last folders): the folder choice of the write window and of the
//     external-command editor.
// Whatever a file holds, the program reads and rewrites it without a file error: a damaged line
// must not stop every later write of the file.
#include <array>
#include <string_view>

#include "catalogue/catalogue.h"
#include "editors/commands/T02_GCOM.h"
#include "editors/framework/A00_k.h"
#include "fuzz_program.h"
#include "fuzz_target.h"
#include "writer/A00_WRIT.h"

using namespace pelko;
using namespace pelko::fuzz;

namespace {

constexpr std::array<std::string_view, 6> kFiles{"RuV.ini", "Mfs.ini", "Tkf.ini", "Use.ini", "jFo.ini", "Fol.ini"};

struct Start {
    int top, left, height, gridHeight;
    bool operator==(const Start&) const = default;
};

Start startAndClose(FuzzProgram& p) {
    A00_MAIN& m = p.start();
    const Start s{m.top(), m.left(), m.height(), m.MSFlexGrid1.height()};
    p.forms->unload(m);
    return s;
}

void openWriteWindow(FuzzProgram& p, bool chooseFolder) {
    A00_MAIN& m = p.start();
    p.backend.onModal("A00_WRIT", [chooseFolder](platform::Form& f) {
        auto& w = dynamic_cast<A00_WRIT&>(f);
        if (chooseFolder) w.Cm保存パス.click();
        w.Command1.click();
    });
    m.Cm書出.click();
}

void chooseCommandFolder(FuzzProgram& p) {
    A00_MAIN& m = p.start();
    p.backend.onModal("T02_GCOM", [](platform::Form& f) {
        auto& e = dynamic_cast<T02_GCOM&>(f);
        e.CmOpf.click();
        e.Cm編集終了[0].click();
    });
    for (int k = 0; k < kMajorItemCount; ++k)
        for (std::string_view key : majorItemKeys(k))
            if (key == "GCOM_100") {
                m.List1.select(k);
                for (int i = 0; i < m.List2.listCount(); ++i)
                    if (m.List2.list(i) == key) m.List2.select(i);
                m.List2.doubleClick();
                return;
            }
    fail("no key GCOM_100 in the catalogue");
}

}  // namespace

PELKO_FUZZ_TARGET(ini) {
    if (size < 1) return 0;
    const std::string_view file = kFiles[data[0] % kFiles.size()];
    FuzzProgram p;
    p.writeBytes(std::string("ini/") + std::string(file), asBytes(data + 1, size - 1));
    if (file == "RuV.ini" || file == "Mfs.ini") {
        const Start first = startAndClose(p);
        const Start second = startAndClose(p);
        if (!(first == second)) fail("the main window came up elsewhere after its own ini files were written");
    } else if (file == "Tkf.ini") {
        A00_MAIN& m = p.start();
        p.backend.onModal("A00_k", [](platform::Form& f) { dynamic_cast<A00_k&>(f).Com[0].click(); });
        m.Cm読込.click();
        if (p.backend.openFileRequests.empty()) fail("the read command showed no open dialog");
    } else if (file == "Use.ini" || file == "jFo.ini") {
        openWriteWindow(p, file == "jFo.ini");
    } else {
        chooseCommandFolder(p);
    }
    if (p.messageShown("■　ファイルの書込・読込エラー")) fail("a file error over what an ini file holds");
    return 0;
}
