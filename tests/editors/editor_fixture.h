#pragma once
// The main window started headless, with helpers that open an editor the way a user does:
// select the key, double-click it, act in the editor window, close it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/framework/A00_k.h"
#include "editors/framework/edit_dispatch.h"
#include "support/main_window_fixture.h"

namespace pelko::testing {

class EditorFixture : public MainWindowFixture {
protected:
    A00_MAIN& m = start();

    // The major item that holds the key.
    static int itemOf(const std::string& key) {
        for (int k = 0; k < kMajorItemCount; ++k)
            for (std::string_view item : majorItemKeys(k))
                if (item == key) return k;
        ADD_FAILURE() << key << " is no key of the catalogue";
        return 0;
    }

    // Selects the key and double-clicks it. The editor window of its group runs `script`,
    // which must close it (編集終了 or キャンセル).
    template <class Editor>
    void edit(const std::string& key, const std::function<void(Editor&)>& script) {
        backend.onModal(std::string(editorFormOf(key)), [script](platform::Form& f) { script(dynamic_cast<Editor&>(f)); });
        doubleClick(key);
    }
    // Opens the key's editor, runs `check` in it and keeps what was written (編集終了).
    template <class Editor>
    void openAndKeep(const std::string& key, const std::function<void(Editor&)>& check = {}) {
        edit<Editor>(key, [&](Editor& e) {
            if (check) check(e);
            e.Cm編集終了[0].click();
        });
    }
    // What the editor writes at opening for a key read as `start` with no value to write.
    template <class Editor>
    std::string writtenAtOpening(const std::string& key, const std::string& start,
                                 const std::function<void(Editor&)>& check = {}) {
        setRead(key, start);
        setWritten(key, "");
        openAndKeep<Editor>(key, check);
        return written(key);
    }
    void doubleClick(const std::string& key) {
        selectKey(m, itemOf(key), key);
        m.List2.doubleClick();
    }

    // Value to write and value read of a key's row.
    std::string written(const std::string& key) { return cell(m, key.c_str(), kColWrite); }
    std::string read(const std::string& key) { return cell(m, key.c_str(), kColRead); }
    void setRead(const std::string& key, const std::string& v) { setCell(m, key.c_str(), kColRead, v); }
    void setWritten(const std::string& key, const std::string& v) { setCell(m, key.c_str(), kColWrite, v); }
    std::string headerCell(int item) { return m.MSFlexGrid1.textMatrix(headerRowOf(item), kColWrite); }
    bool rowShownWhite(const std::string& key) {
        return m.MSFlexGrid1.shownBackColor(findKeyRow(m.MSFlexGrid1, key), kColWrite) == platform::kWhite;
    }

    // What the next list of the notice window shows; the window is closed by a click on it.
    struct Notice {
        std::vector<std::string> lines;
        int selected = -1;
        std::string caption;
    };
    void expectNotice() {
        auto seen = std::make_shared<Notice>();
        noticeSeen_ = seen;
        backend.onModal("A00_k", [seen](platform::Form& f) {
            auto& k = dynamic_cast<A00_k&>(f);
            seen->lines = k.Listコメント.items();
            seen->selected = k.Listコメント.listIndex();
            seen->caption = k.caption();
            k.Listコメント.mouseDown(10, 10);
        });
    }
    const Notice& lastNotice() const { return *noticeSeen_; }

    // How many message boxes so far began with the text.
    int messagesStartingWith(std::string_view text) const {
        int n = 0;
        for (const auto& message : backend.messages)
            if (message.text.starts_with(text)) ++n;
        return n;
    }

private:
    std::shared_ptr<Notice> noticeSeen_ = std::make_shared<Notice>();
};

}  // namespace pelko::testing
