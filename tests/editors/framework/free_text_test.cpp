#include "editors/framework/free_text.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pelko
