#pragma once
// The main window over the headless backend, with helpers to write settings files, read them
// the ways a user does and answer the notice window.
#include <filesystem>
#include <string>
#include <vector>

#include "app/A00_MAIN.h"
#include "catalogue/catalogue.h"
#include "catalogue/major_items.h"
#include "editors/framework/A00_k.h"
#include "support/app_fixture.h"

namespace pelko::testing {

class MainWindowFixture : public AppFixture {
protected:
    // Starts the program; the start-up question is answered as the test scripted it (by default
    // いいえ: no file).
    A00_MAIN& start() { return forms->get<A00_MAIN>(ctx); }

    // Writes the lines as a settings file (code page 932, CR LF) and returns its path.
    std::filesystem::path writeJwf(const std::string& name, const std::vector<std::string>& lines) const {
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        const std::filesystem::path p = dir / name;
        writeCp932(p, text);
        return p;
    }

    // The next question of the notice window is answered by the button (0 はい, 1 いいえ, 2 キャンセル).
    void answerNext(int button) {
        backend.onModal("A00_k", [button](platform::Form& f) { dynamic_cast<A00_k&>(f).Com[button].click(); });
    }

    static void drop(A00_MAIN& m, const std::filesystem::path& p) { m.MSFlexGrid1.dropFiles({p.string()}); }

    static const std::string& cell(A00_MAIN& m, const char* key, int col) {
        return m.MSFlexGrid1.textMatrix(findKeyRow(m.MSFlexGrid1, key), col);
    }
    static void setCell(A00_MAIN& m, const char* key, int col, std::string v) {
        m.MSFlexGrid1.setTextMatrix(findKeyRow(m.MSFlexGrid1, key), col, std::move(v));
    }

    // Selects the major item of the key and then the key, as a user clicks them.
    static void selectKey(A00_MAIN& m, const std::string& key) {
        for (int k = 0; k < kMajorItemCount; ++k)
            for (const std::string_view inItem : majorItemKeys(k))
                if (inItem == key) return selectKey(m, k, key);
        FAIL() << key << " is in no major item";
    }
    // Selects major item k and then its key, as a user clicks them.
    static void selectKey(A00_MAIN& m, int item, const std::string& key) {
        m.List1.select(item);
        for (int i = 0; i < m.List2.listCount(); ++i)
            if (m.List2.list(i) == key) return m.List2.select(i);
        FAIL() << key << " is not a key of item " << item;
    }
};

}  // namespace pelko::testing
