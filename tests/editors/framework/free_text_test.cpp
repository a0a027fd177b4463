#include "editors/framework/free_text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/headless/headless_backend.h"

namespace pelko {
namespace {

TEST(FreeText, RefusesWhatWouldGarbleTheKey) {
    struct Case {
        const char* text;
        char separator;
        const char* hint;
    };
    const Case cases[] = {
        {"C:\\Zo_dov\\外部 変形", ',', ""},
        {"ﾊﾞｯﾁ.bat", ',', ""},
        {"", ' ', ""},
        {"a,b", ',', "「,」は区切り記号なので入力できません"},
        {"two words", ' ', "空白は区切り記号なので入力できません"},
        {"line\r\nbreak", ',', "改行は入力できません"},
        {"line\nbreak", ' ', "改行は入力できません"},
        {"emoji😀", ',', "「😀」は環境設定ファイルに書けない文字なので入力できません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(freeTextRefusal(c.text, c.separator), c.hint);
    }
}

// A text set by code (a value read from the file) stands as it is, even where the user could not
// type it; the user's changes are checked against the last text taken, whoever set it.
TEST(FreeText, TakesTextSetByCodeAndTakesBackARefusedEdit) {
    platform::HeadlessBackend backend;
    platform::Forms forms{backend};
    platform::Form form{forms, "F"};
    platform::TextBox box(form, "T");
    std::vector<std::string> hints;
    FreeText text(box, " ", [&](std::string_view hint) { hints.emplace_back(hint); });
    std::vector<std::pair<std::string, bool>> changes;
    bool loading = false;
    box.onChange = [&] {
        // The text as this Change sees it, before a refused change is taken back.
        changes.emplace_back(box.text(), false);
        const std::size_t at = changes.size() - 1;
        changes[at].second = text.accept(loading);
    };

    text.setByCode("two words");
    box.edit("two words!");
    box.edit("two words! ");
    box.setText("set without a word");  // set past setByCode: checked as a change of the user's
    const std::vector<std::pair<std::string, bool>> expected{
        {"two words", true},
        {"two words!", true},
        {"two words! ", false},
        {"two words!", false},  // the refused change taken back
        {"set without a word", false},
        {"two words!", false},
    };
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(box.text(), "two words!");
    EXPECT_EQ(hints, (std::vector<std::string>{"空白は区切り記号なので入力できません", "空白は区切り記号なので入力できません"}));

    // Under the loading flag (a parse) any text stands too.
    changes.clear();
    loading = true;
    box.setText("a b c");
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, bool>>{{"a b c", true}}));
}

}  // namespace
}  // namespace pelko
