// A settings file whose every value is Japanese text (kana, half-width kana, kanji, full-width
// letters, brackets) read, taken over with 値セット and written plain and into a comment template:
// what is read is what ICU reads in the file, and what is written is, byte for byte, what the
// program wrote of the same file before its converters and its comment mode took their shortcuts
// for such text (tests/data/writer/japanese_*.jwf: what follows the header, which holds the
// folder and the time; made afresh as golden_files.h says).
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "write_inputs.h"
#include "jwf/import_jwf.h"
#include "support/golden_files.h"
#include "support/icu_cp932.h"
#include "support/main_window_fixture.h"
#include "writer/A00_WRIT.h"
#include "writer/crc32.h"

namespace pelko {
namespace {

namespace fs = std::filesystem;
using testing::catalogueKeys;
using testing::icuCp932;

// The value of the n-th key: fields of every kind of Japanese text in turn, a double blank now and
// then; every 40th value is long, so that the converters' steps cut through it.
std::string valueOf(const std::string& key, std::size_t n) {
    static constexpr std::array<std::string_view, 13> kFields{"あいう", "12", "ｶﾅ", "設定", "ー",   "「注」", "ＡＢ",
                                                              "6.5",    "ｱｲｳｴｵ", "カナ", "線色", "｢ｶ｣",  "0"};
    // A bracket in the line of ZOOM, which the template names together with P_dpi: with the
    // template's lines removed, the line placed for ZOOM is no line P_dpi may take.
    if (key == "ZOOM") return "「ズーム」 1 2";
    const std::size_t fields = n % 40 == 7 ? 150 + n : 2 + n % 7;
    std::string value;
    for (std::size_t i = 0; i < fields; ++i) {
        if (i > 0) value += (n + i) % 5 == 0 ? "  " : " ";
        value += kFields[(n + i) % kFields.size()];
    }
    return value;
}

// The lines of the file in UTF-8, then its bytes: every key with its value, line ends of every
// kind in turn, and lines of keys the catalogue does not know, with bytes that read as no
// character and a NUL.
struct JapaneseFile {
    std::map<std::string, std::string> values;
    std::string bytes;
};
JapaneseFile japaneseFile() {
    static constexpr std::array<std::string_view, 4> kLineEnds{"\r\n", "\n", "\r\r\n", "\r"};
    JapaneseFile file;
    std::size_t n = 0;
    auto add = [&](const std::string& bytes) { file.bytes += bytes + std::string(kLineEnds[n++ % kLineEnds.size()]); };
    add(icuCp932("#A-Read0 ===="));
    add(icuCp932("# 作 成 者：日本語の値"));
    for (const std::string& key : catalogueKeys()) {
        file.values[key] = valueOf(key, n);
        add(icuCp932(key + " = " + file.values[key]));
        if (n % 30 == 0) add("UNKNOWN_" + std::to_string(n) + " = " + icuCp932("かな") + "\x81\x20" + icuCp932("ｶﾅ") + "\xA0");
        if (n % 70 == 0) add("UNKNOWN_" + std::to_string(n) + " = " + icuCp932("漢字") + std::string(1, '\0'));
    }
    return file;
}

class JapaneseValuesTest : public testing::MainWindowFixture {
protected:
    JapaneseValuesTest() {
        std::string text;
        for (const std::string& l : testing::keyByKeyTemplate()) text += l + "\r\n";
        const std::string bytes = icuCp932(text);
        writeBytes(dir / "ini" / "Sample.jwf", bytes);
        state.SampleJwfCrc = Crc32Bytes(bytes);
    }

    // Writes "pelko.jwf" afresh from the values to write; the bytes written.
    std::string write(A00_MAIN& m, bool comment, bool removeTemplateValues) {
        fs::remove(dir / "pelko.jwf");
        testing::scriptPelkoJwfWrite(backend, comment, removeTemplateValues);
        m.Cm書出.click();
        return readBytes(dir / "pelko.jwf");
    }

    // What follows the header's last line, which begins with "#=".
    static std::string body(const std::string& bytes) {
        const std::size_t rule = bytes.find("\r\n#=");
        if (rule == std::string::npos) return "no header in " + bytes.substr(0, 200);
        return bytes.substr(bytes.find("\r\n", rule + 2) + 2);
    }
};

TEST_F(JapaneseValuesTest, ReadAsIcuReadsItAndWrittenByteForByteAsBefore) {
    const JapaneseFile file = japaneseFile();
    writeBytes(dir / "japanese.jwf", file.bytes);
    A00_MAIN& m = start();
    drop(m, dir / "japanese.jwf");
    ASSERT_EQ(state.Read.JwfName, "japanese.jwf");
    for (const auto& [key, value] : file.values)
        ASSERT_EQ(cell(m, key.c_str(), kColRead), normaliseJwfValue(key, value)) << key;

    m.Cm値セット.click();
    // Each comparison stops at the first line that differs, so that a failure names it.
    const auto expectAsGolden = [](const std::string& written, const char* name) {
        const std::string expected = testing::golden(fs::path("writer") / name, written);
        std::size_t at = 0;
        while (at < expected.size()) {
            const std::size_t end = expected.find("\r\n", at);
            const std::string line = expected.substr(at, end - at);
            ASSERT_EQ(written.substr(at, line.size() + 2), line + "\r\n") << "at byte " << at;
            at = end + 2;
        }
        EXPECT_EQ(written.size(), expected.size());
    };
    expectAsGolden(body(write(m, false, false)), "japanese_plain.jwf");
    expectAsGolden(body(write(m, true, false)), "japanese_comment_keep.jwf");
    expectAsGolden(body(write(m, true, true)), "japanese_comment_remove.jwf");
}

}  // namespace
}  // namespace pelko
