#pragma once
// What the writer's tests write: the keys of the catalogue, values of a given length, and the
// comment templates (the small one of tests/data, writer/template.jwf, which names a few keys,
// and one of a line for every key, made here).
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/major_items.h"
#include "platform/headless/headless_backend.h"
#include "platform/text/cp932.h"
#include "state/context.h"
#include "writer/A00_WRIT.h"
#include "writer/crc32.h"

namespace pelko::testing {

// Every key of the catalogue, in catalogue order.
inline std::vector<std::string> catalogueKeys() {
    std::vector<std::string> keys;
    for (int k = 0; k < kMajorItemCount; ++k)
        for (std::string_view key : majorItemKeys(k)) keys.emplace_back(key);
    return keys;
}

// A value of exactly `chars` characters: the fields in turn, single blanks between, so that a
// field of one character comes first and every few fields.
inline std::string valueOfLength(std::size_t chars, const std::vector<std::string>& fields) {
    std::string value;
    std::size_t have = 0;
    for (std::size_t i = 0;; ++i) {
        const std::string& field = fields[i % fields.size()];
        const std::size_t n = platform::text::charCount(field);
        if (have + (have ? 1 : 0) + n > chars) break;
        if (have) value += ' ', ++have;
        value += field;
        have += n;
    }
    return value + std::string(chars - have, '7');
}

// A template of a line of explanation and a line of its own for each key, but ZOOM and P_dpi share
// one, and the explanations that the three keys placed under them hold.
inline std::vector<std::string> keyByKeyTemplate() {
    std::vector<std::string> lines{"#", "# 環境設定ファイルの雛形"};
    for (const std::string& key : catalogueKeys()) {
        if (key == "P_dpi") continue;
        lines.push_back("# ◎ " + key + " の設定  ①ｲﾁ  ②に");
        if (key == "AutoSaveDir") lines.push_back("# 記述例「AutoSaveDir=C:\\JWW*50」");
        if (key == "OldVerSave") lines.push_back("# 一つ前のバージョンとなる");
        if (key == "JWW_USER") lines.push_back("#の操作に対しては何の意味も持たない。");
        lines.push_back((key == "ZOOM" ? std::string("ZOOM P_dpi") : key) + " =  0 0  1  2  3  4");
    }
    return lines;
}

// Writes the lines as a template file (code page 932, CR LF) into the ini folder and makes its CRC
// the one the write window recognises.
inline void installCommentTemplate(ProgramState& state, const std::filesystem::path& iniDir,
                                   const std::vector<std::string>& lines, const std::string& name = "Sample.jwf") {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    const std::string bytes = platform::text::toCp932(text);
    std::filesystem::create_directories(iniDir);
    std::ofstream(iniDir / name, std::ios::binary) << bytes;
    state.SampleJwfCrc = Crc32Bytes(bytes);
}

// Scripts the next opening of the write window: "pelko.jwf" as the target, comment mode and the
// removal of the template's lines as asked, then 書出開始.
inline void scriptPelkoJwfWrite(platform::HeadlessBackend& backend, bool comment, bool removeTemplateLines) {
    backend.onModal("A00_WRIT", [=](platform::Form& f) {
        auto& w = dynamic_cast<A00_WRIT&>(f);
        w.Op0.setValue(true);
        if (comment) w.Chs.click();
        if (removeTemplateLines) w.Ch既定値.click();
        w.Cm書出.click();
    });
}

}  // namespace pelko::testing
