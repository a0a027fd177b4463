// The write window, driven by a user. The first byte says what the program folder holds
// besides the main window's files (bit 0: an author list "Use.ini"; bit 1: the comment
// template in the ini folder; bit 2: a "jw_win.jwf" to be replaced; bit 3: Zo_dov's program),
// the second how many lines follow (low four bits): settings "KEY=VALUE" read and taken over as
// values to write. The bytes after them are the user's actions on the write window (author,
// memo, targets, file name, folder dialog, A-Read, comment mode, 書出開始, とじる) and the
// answers to its questions; a window still open afterwards is written from, then closed.
//
// Whatever the user did: no exception escapes, every file written is sound
// (FuzzProgram::checkWritten), and a settings file written reads back as the values to write
// (each key once, the A-Read line shown). Read again and written again to the same place with
// the same choices, it writes the same bytes.
#include <exception>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "form_driver.h"
#include "fuzz_program.h"
#include "fuzz_target.h"
#include "jwf/glyph_line.h"
#include "jwf/import_jwf.h"
#include "jwf/key_text.h"
#include "platform/text/cp932.h"
#include "writer/A00_WRIT.h"
#include "writer/backups.h"
#include "writer/crc32.h"
#include "writer/zodov_control.h"

using namespace pelko;
using namespace pelko::fuzz;

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The choices of the window at the moment 書出開始 was clicked.
struct Choices {
    bool clicked = false;
    int target = 0;  // 0 pelko.jwf, 1 a name, 2 jw_win.jwf
    std::string folder, name, aRead, author, memo;
    int comment = 0, removeDefaults = 0;
    std::string written;  // the file the click wrote, "" for none
};

// Wraps 書出開始 so that the choices are taken at the click, then runs it and takes the file it wrote.
void recordChoices(A00_WRIT& w, Choices& c) {
    auto write = w.Cm書出.onClick;
    w.Cm書出.onClick = [&w, &c, write] {
        c = {true, w.Op1.value() ? 1 : w.Op2.value() ? 2 : 0, w.L保存パス.caption(), w.T保存F.text(), w.Lrd.caption(),
             w.Cmb作成者.text(), w.Tメモ.text(), w.Chs.value(), w.Ch既定値.value()};
        write();
        c.written = w.WrittenPath;
    };
}

// A glyph value by the fields the glyph editor takes from it: comment mode may write two of its
// fields touching where the reader splits them again ("0 -20" as "0-20").
std::string asRead(const std::string& key, const std::string& value) {
    return key.starts_with("R_CROSS_ST") ? singleBlanks(separateGlyphCells(value)) : value;
}

int aReadState(std::string_view shown) {
    if (shown == "#A-Read0") return 1;
    if (shown == "A-Read0") return 2;
    if (shown == "#A-Read") return 3;
    if (shown == "A-Read") return 4;
    return 0;
}

void plantFiles(FuzzProgram& p, std::uint8_t flags) {
    if (flags & 1) p.writeBytes("ini/Use.ini", platform::text::toCp932("山田 太郎\r\nSato\r\n"));
    if (flags & 2) {
        // A template that names every key, as the one shipped with Zo_dov does: in comment
        // mode only the keys the template names are written.
        std::string sample = "#A-Read0 ==========\r\n# 見本\r\n#\r\n";
        for (int k = 0; k < kMajorItemCount; ++k)
            for (std::string_view key : majorItemKeys(k)) sample += "# " + std::string(key) + " の説明\r\n" + std::string(key) + " = 0\r\n";
        sample = platform::text::toCp932(sample + "#\r\nEND\r\n");
        p.writeBytes("ini/Sample.jwf", sample);
        p.state.SampleJwfCrc = Crc32Bytes(sample);
    }
    if (flags & 4) p.writeBytes(kJwWinJwf, "S_COMM_1 = 2 2 2 2 2 2 2 2 2\r\nEND\r\n");
    if (flags & 8) p.writeBytes(kZodovExe, "");
}

// Opens the write window from the main window and runs the script in it.
void openWriteWindow(FuzzProgram& p, A00_MAIN& m, const std::function<void(A00_WRIT&)>& script) {
    bool ran = false;
    const std::size_t messagesBefore = p.backend.messages.size();
    p.backend.onModal("A00_WRIT", [&](platform::Form& f) {
        ran = true;
        script(dynamic_cast<A00_WRIT&>(f));
    });
    m.Cm書出.setEnabled(true);
    m.Cm書出.click();
    if (!ran || p.messageShown("■　ウィンドウを開けませんでした", messagesBefore)) fail("the write window did not open");
}

// Clicks a button of the write window, unless it is gone.
void press(FuzzProgram& p, A00_WRIT& w, platform::CommandButton& button, const std::string& log) {
    if (!p.forms->isLoaded(w) || !button.shown() || !button.enabled()) return;
    try {
        button.click();
    } catch (const std::exception& e) {
        fail("an exception escaped A00_WRIT." + button.name() + " click() after\n" + log, e.what());
    }
}

}  // namespace

PELKO_FUZZ_TARGET(writer) {
    if (size < 2) return 0;
    const std::uint8_t flags = data[0];
    const std::size_t lines = data[1] & 0x0f;
    std::string_view rest = asBytes(data + 2, size - 2);
    std::vector<std::string> settingLines;
    for (std::size_t i = 0; i < lines && !rest.empty(); ++i) {
        const std::size_t end = rest.find_first_of("\r\n");
        settingLines.push_back(decoded(rest.substr(0, end)));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + (rest.substr(end, 2) == "\r\n" ? 2 : 1));
    }
    Input actions(rest);

    FuzzProgram p;
    plantFiles(p, flags);
    A00_MAIN& m = p.start();
    platform::FlexGrid& grid = m.MSFlexGrid1;
    for (const JwfSetting& s : parseJwfLines(settingLines).settings)
        if (const int row = findKeyRow(grid, s.key); row > 0) grid.setTextMatrix(row, kColRead, s.value);
    m.Cm値セット.setEnabled(true);
    m.Cm値セット.click();

    const FuzzProgram::Snapshot files = p.snapshot();
    const std::size_t messagesBefore = p.backend.messages.size();
    Choices first;
    FormDriver driver(p);
    openWriteWindow(p, m, [&](A00_WRIT& w) {
        recordChoices(w, first);
        p.backend.answers = &actions;
        driver.drive(w, actions, {});
        press(p, w, w.Cm書出, driver.log());
        p.backend.answers = nullptr;
        press(p, w, w.Command1, driver.log());
        if (p.forms->isLoaded(w) && w.visible()) fail("the write window stays open after とじる", driver.log());
    });
    p.checkWritten(files);
    if (!p.messageShown("■　保存完了のお知らせ", messagesBefore)) return 0;
    if (!first.clicked) fail("保存完了 without 書出開始", driver.log());

    // What was written reads back as the values to write, each key once.
    const fs::path target = first.written;
    const std::string written = readAll(target);
    const JwfRead read = readJwfFile(target);
    if (!read.ok) fail("the written file does not read back", read.error + "\n" + driver.log());
    std::map<std::string, std::string> expected, got;
    for (int r = 1; r < grid.rows(); ++r) {
        const std::string& key = grid.textMatrix(r, kColKey);
        if (!key.empty() && !grid.textMatrix(r, kColWrite).empty() && grid.textMatrix(r, kColMark).empty())
            expected[key] = asRead(key, grid.textMatrix(r, kColWrite));
    }
    // Lines of keys outside the catalogue (the A-Read line reads as one) are passed over.
    for (const JwfSetting& s : read.content.settings)
        if (findKeyRow(grid, s.key) > 0 && !got.emplace(s.key, asRead(s.key, s.value)).second)
            fail("the written file holds a key twice", s.key + "\n" + driver.log());
    if (got != expected) {
        std::string detail;
        for (const auto& [key, value] : expected)
            if (!got.contains(key) || got[key] != value) detail += key + ": \"" + value + "\" read \"" + (got.contains(key) ? got[key] : "(none)") + "\"; ";
        for (const auto& [key, value] : got)
            if (!expected.contains(key)) detail += key + " read \"" + value + "\" was not to be written; ";
        fail("the written file reads back otherwise", detail + "\n" + driver.log());
    }
    if (read.content.aReadState != aReadState(first.aRead))
        fail("the written file reads back another A-Read line", first.aRead + "\n" + driver.log());

    // Read again, taken over and written to the same place with the same choices.
    p.state.Read.JwfPath = target.string();
    if (!ImportJwf(p.ctx, m)) fail("the written file cannot be read again", target.string());
    m.Cm値セット.setEnabled(true);
    m.Cm値セット.click();
    Choices second;
    const std::size_t messagesAgain = p.backend.messages.size();
    openWriteWindow(p, m, [&](A00_WRIT& w) {
        recordChoices(w, second);
        (first.target == 1 ? w.Op1 : first.target == 2 ? w.Op2 : w.Op0).click();
        if (first.target == 1) {
            w.L保存パス.setCaption(first.folder);
            w.T保存F.edit(first.name);
        }
        if (w.Chs.value() != first.comment && w.Chs.enabled()) w.Chs.click();
        if (w.Ch既定値.value() != first.removeDefaults && w.Ch既定値.enabled()) w.Ch既定値.click();
        p.backend.messageAnswers.push_back(platform::MsgResult::Yes);  // 上書き保存の確認
        press(p, w, w.Cm書出, driver.log());
        p.backend.messageAnswers.clear();
        press(p, w, w.Command1, driver.log());
    });
    if (!p.messageShown("■　保存完了のお知らせ", messagesAgain))
        fail("what was written cannot be written again", driver.log());
    if (second.author != first.author || second.memo != first.memo)
        fail("read again, the file gives another author or memo",
             "\"" + first.author + "\" / \"" + first.memo + "\" then \"" + second.author + "\" / \"" + second.memo + "\"\n" + driver.log());
    if (readAll(target) != written) fail("read again and written again, the file differs", driver.log());
    return 0;
}
