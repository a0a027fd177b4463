#pragma once
// What the tests of the two colour editors share: the screen colours and the printer pens are
// rows of colour parts on three bars, laid out alike and held alike, so their tables of start
// texts and of bar moves over a colour held in part run the same way.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "editors/editor_fixture.h"

namespace pelko::testing {

// A key read as `start`, with no value to write, and what its editor writes at opening.
struct OpeningCase {
    const char* key;
    const char* start;
    const char* written;
};

// A row opened on `start` whose colour parts stand on `bars`; bar `bar` moved one step up writes
// `written`.
struct BarMoveCase {
    const char* key;
    const char* start;
    std::array<int, 3> bars;
    int bar;
    const char* written;
};

template <class Editor>
class ColorRowFixture : public EditorFixture {
protected:
    // keys: every key the editor writes; headerItems: the major items whose header it marks.
    ColorRowFixture(std::vector<std::string> keys, std::vector<int> headerItems)
        : keys_(std::move(keys)), headerItems_(std::move(headerItems)) {}

    // Neither a read value nor a value to write in any of the editor's rows or headers.
    void clearAll() {
        for (const std::string& k : keys_) {
            setRead(k, "");
            setWritten(k, "");
        }
        for (int item : headerItems_) m.MSFlexGrid1.setTextMatrix(headerRowOf(item), kColWrite, "");
    }
    std::vector<std::string> writtenAll() {
        std::vector<std::string> out;
        for (const std::string& k : keys_) out.push_back(written(k));
        return out;
    }

    void expectWrittenAtOpening(std::span<const OpeningCase> cases) {
        for (const OpeningCase& c : cases) {
            SCOPED_TRACE(std::string(c.key) + " \"" + c.start + "\"");
            clearAll();
            EXPECT_EQ(writtenAtOpening<Editor>(c.key, c.start), c.written);
        }
    }

    void expectBarMoves(std::span<const BarMoveCase> cases) {
        for (const BarMoveCase& c : cases) {
            SCOPED_TRACE(std::string(c.key) + " \"" + c.start + "\" bar " + std::to_string(c.bar));
            clearAll();
            const auto bar = static_cast<std::size_t>(c.bar);
            const std::string text = writtenAtOpening<Editor>(c.key, c.start, [&](Editor& e) {
                EXPECT_EQ((std::array{e.HSc[0].value(), e.HSc[1].value(), e.HSc[2].value()}), c.bars);
                e.HSc[bar].scrollTo(c.bars[bar] + 1);
            });
            EXPECT_EQ(text, c.written);
        }
    }

    // Every row read as a text that ends before its blue, the editor opened on `key`: a second
    // opening, which starts from what the first one wrote, writes the same again. Returns what
    // both wrote.
    std::vector<std::string> expectTheSameAfterASecondOpening(const std::string& key) {
        for (const std::string& k : keys_) setRead(k, "0 0");
        openAndKeep<Editor>(key);
        const std::vector<std::string> first = writtenAll();
        openAndKeep<Editor>(key);
        EXPECT_EQ(writtenAll(), first);
        return first;
    }

private:
    std::vector<std::string> keys_;
    std::vector<int> headerItems_;
};

}  // namespace pelko::testing
