// Every key of the catalogue through its editor window, end to end: the main window reads a
// settings file that holds all 257 keys, each key is double-clicked in turn, its group's editor
// opens and 編集終了 leaves a value to write that the same editor reads back unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/major_items.h"
#include "editors/framework/edit_dispatch.h"
#include "editors/framework/editor_form.h"
#include "support/main_window_fixture.h"

namespace pelko {
namespace {

class EveryKeyTest : public testing::MainWindowFixture {
protected:
    A00_MAIN& m = start();

    struct Key {
        int item;
        std::string name;
    };
    static std::vector<Key> allKeys() {
        std::vector<Key> keys;
        for (int k = 0; k < kMajorItemCount; ++k)
            for (std::string_view key : majorItemKeys(k)) keys.push_back({k, std::string(key)});
        return keys;
    }

    // Double-clicks the key; an editor that opens is closed with 編集終了, or with キャンセル
    // when `orCancel` and 編集終了 is disabled (an editor with nothing it could write yet, such
    // as a font key without a face). False when the key's editor did not open.
    bool openAndKeep(const Key& key, bool orCancel = false) {
        const std::string form(editorFormOf(key.name));
        backend.onModalAlways(form, [orCancel](platform::Form& f) {
            auto& editor = dynamic_cast<EditorForm&>(f);
            editor.Cm編集終了[orCancel && !editor.Cm編集終了[0].enabled() ? 1 : 0].click();
        });
        const std::size_t before = backend.modalShows.size();
        selectKey(m, key.item, key.name);
        m.List2.doubleClick();
        return std::find(backend.modalShows.begin() + static_cast<std::ptrdiff_t>(before), backend.modalShows.end(),
                         form) != backend.modalShows.end();
    }
    std::string written(const Key& key) { return cell(m, key.name.c_str(), kColWrite); }
    std::string read(const Key& key) { return cell(m, key.name.c_str(), kColRead); }
    std::string expectedWritten(const Key& key);
};

// Values for keys whose editor writes nothing on an empty start text (and S_COMM_0 with the
// negative AUTO distance under which COM_RV_C is written at all).
std::map<std::string, std::string> givenValues() {
    std::map<std::string, std::string> given{
        {"S_COMM_0", "00 35 A0 1 1 -900 0 0 000 8"},
        {"COM_RV_C", "23"},
        {"MHEN", "0 \"$<ＭＳ ゴシック>"},
        {"JWW_USER", "user1,user2"},
        {"REF_FILE", "ref.txt"},
    };
    for (int line = 2; line <= 30; ++line) given["R_CROSS_ST" + std::to_string(line)] = std::to_string(line) + " 0 1 7";
    return given;
}

// Keys whose editor writes them only when they are empty or changed: kept unchanged, they have
// no value to write.
const std::set<std::string> kWrittenOnlyWhenChanged = {"P_dpi"};

std::string EveryKeyTest::expectedWritten(const Key& key) {
    return kWrittenOnlyWhenChanged.contains(key.name) ? "" : read(key);
}

TEST_F(EveryKeyTest, EveryKeyOpensItsEditorAndReadsBackWhatItWrote) {
    // Notices that an editor shows on the way are closed.
    backend.onModalAlways("A00_k", [](platform::Form& f) { f.unload(); });
    const std::vector<Key> keys = allKeys();
    ASSERT_EQ(keys.size(), static_cast<std::size_t>(kKeyCount));

    // First every editor, opened on an empty key, writes its own texts: they make the file. A
    // group whose editor window does not open fails here, once per window.
    std::set<std::string> missing;
    for (const Key& key : keys)
        if (!openAndKeep(key, true)) missing.insert(std::string(editorFormOf(key.name)));
    for (const std::string& form : missing) ADD_FAILURE() << "the editor window " << form << " does not open";
    auto hasEditor = [&](const Key& key) { return !missing.contains(std::string(editorFormOf(key.name))); };

    std::vector<std::string> lines{"#A-Read0"};
    const std::map<std::string, std::string> given = givenValues();
    for (const Key& key : keys) {
        const auto it = given.find(key.name);
        const std::string value = it != given.end() ? it->second : written(key);
        if (value.empty() && hasEditor(key)) ADD_FAILURE() << key.name << " has no value for the file";
        lines.push_back(key.name + " = " + value);
    }
    // Read over the values the editors wrote, which the read asks about first.
    backend.messageAnswers = {platform::MsgResult::Yes};
    drop(m, writeJwf("every.jwf", lines));
    for (const Key& key : keys) ASSERT_EQ(written(key), "") << key.name;

    // Then each key is double-clicked in turn and kept: its editor reads back what it wrote.
    for (const Key& key : keys) {
        if (!hasEditor(key)) continue;
        SCOPED_TRACE(key.name);
        EXPECT_FALSE(read(key).empty());
        ASSERT_TRUE(openAndKeep(key));
        EXPECT_EQ(written(key), expectedWritten(key));
    }
    // Opening a group's editor rewrites every key of the group: none of them changed either.
    for (const Key& key : keys)
        if (hasEditor(key)) { EXPECT_EQ(written(key), expectedWritten(key)) << key.name; }

    // The item without keys shows its explanation in the notice list and opens no editor.
    const std::size_t shown = backend.modalShows.size();
    m.List1.select(26);
    m.List2.select(0);
    ASSERT_EQ(backend.modalShows.size(), shown + 1);
    EXPECT_EQ(backend.modalShows.back(), "A00_k");
    m.List2.doubleClick();
    EXPECT_EQ(backend.modalShows.size(), shown + 1);
}

}  // namespace
}  // namespace pelko
