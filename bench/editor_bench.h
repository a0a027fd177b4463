#pragma once
// Opening and cancelling an editor window headless, the way a user does it: select the key,
// double-click it, press キャンセル. Each iteration is one double-click. `prepare` may fill the
// catalogue first (the values the editor opens with).
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "app/A00_MAIN.h"
#include "catalogue/catalogue.h"
#include "catalogue/major_items.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/edit_dispatch.h"
#include "headless_program.h"

namespace bench {

// readValue, when given, becomes the key's value read (its start text); prepare, when given,
// may fill more of the catalogue before the key is opened.
inline void openAndCancel(benchmark::State& s, const std::string& key, const std::string& readValue = {},
                          const std::function<void(pelko::A00_MAIN&)>& prepare = {}) {
    const std::string form(pelko::editorFormOf(key));
    HeadlessProgram program([&](HeadlessProgram& p) {
        p.backend.onModalAlways(form, [](platform::Form& f) { static_cast<pelko::EditorForm&>(f).Cm編集終了[1].click(); });
    });
    auto& main = program.main();
    if (!readValue.empty())
        main.MSFlexGrid1.setTextMatrix(pelko::findKeyRow(main.MSFlexGrid1, key), pelko::kColRead, readValue);
    if (prepare) prepare(main);
    for (int k = 0; k < pelko::kMajorItemCount; ++k)
        for (std::string_view item : pelko::majorItemKeys(k))
            if (item == key) main.List1.select(k);
    for (int i = 0; i < main.List2.listCount(); ++i)
        if (main.List2.list(i) == key) main.List2.select(i);
    for (auto _ : s) main.List2.doubleClick();
    if (program.backend.modalShows.empty() || program.backend.modalShows.back() != form)
        s.SkipWithError("the editor did not open");
}

}  // namespace bench
