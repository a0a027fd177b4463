#include "editors/layers/R01_LAYNAM_COL_TYP.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/editor_fixture.h"
#include "editors/framework/highlight.h"

namespace pelko {
namespace {

using Editor = R01_LAYNAM_COL_TYP;

const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F"};

// The 65 keys in the order of the catalogue.
std::vector<std::string> layerKeys() {
    std::vector<std::string> keys{"LAYNAM_N"};
    for (const char* prefix : {"LAYNAM_", "LAYCOL_", "LAYWID_", "LAYTYP_"})
        for (const char* d : kDigits) keys.push_back(std::string(prefix) + d);
    return keys;
}

std::string repeat(const std::string& field, int n, const std::string& last = "") {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? " " : "") + (i == n - 1 && !last.empty() ? last : field);
    return out;
}

std::string commas(int n) { return std::string(static_cast<std::size_t>(n), ','); }

class LayerTableEditorTest : public testing::EditorFixture {
protected:
    void clearAll() {
        for (const std::string& k : layerKeys()) {
            setRead(k, "");
            setWritten(k, "");
        }
        for (int item = 19; item <= 22; ++item) m.MSFlexGrid1.setTextMatrix(headerRowOf(item), kColWrite, "");
    }
    std::vector<std::string> writtenAll() {
        std::vector<std::string> out;
        for (const std::string& k : layerKeys()) out.push_back(written(k));
        return out;
    }
};

TEST_F(LayerTableEditorTest, OpeningWritesAll65RowsAndCancelTakesThemBack) {
    clearAll();
    edit<Editor>("LAYNAM_3", [&](Editor& e) {
        EXPECT_EQ(state.CancelBuffer.size(), 65u);
        EXPECT_EQ(written("LAYNAM_N"), "0");
        EXPECT_EQ(written("LAYNAM_0"), "一般図,通り芯,躯体,仕上,建具,その他,寸法,ハッチ,,,,,,,,,");
        // LAYNAM_1's default has 8 fields and is written as it stands until group 1 is shown.
        EXPECT_EQ(written("LAYNAM_1"), "1グル-プ,1-0ﾚｲﾔ,1-1ﾚｲﾔ,1-2ﾚｲﾔ,1-3ﾚｲﾔ,1-4ﾚｲﾔ,1-5ﾚｲﾔ,1-6ﾚｲﾔ");
        EXPECT_EQ(written("LAYNAM_3"), ",,,,,,,,,,,,,,,,");
        EXPECT_EQ(written("LAYCOL_E"), repeat("0", 16));
        EXPECT_EQ(written("LAYCOL_F"), repeat("0", 16, "3"));
        EXPECT_EQ(written("LAYTYP_F"), repeat("0", 16, "3"));
        EXPECT_EQ(written("LAYWID_7"), repeat("-1", 16));
        for (int item = 19; item <= 22; ++item) EXPECT_FALSE(headerCell(item).empty()) << item;
        EXPECT_EQ(e.currentGroup(), 3);
        EXPECT_TRUE(e.Oph[3].value());

        e.Oph[1].click();
        EXPECT_EQ(written("LAYNAM_1"), "1グル-プ,1-0ﾚｲﾔ,1-1ﾚｲﾔ,1-2ﾚｲﾔ,1-3ﾚｲﾔ,1-4ﾚｲﾔ,1-5ﾚｲﾔ,1-6ﾚｲﾔ" + commas(9));
        e.Cmレイヤ[0].select(4);
        e.Cm編集終了[1].click();
    });
    for (const std::string& w : writtenAll()) EXPECT_EQ(w, "");
    for (int item = 19; item <= 22; ++item) EXPECT_EQ(headerCell(item), "") << item;

    // Values to write from before the opening come back, and a header that had its caption stays.
    setWritten("LAYCOL_2", "1  2");
    m.MSFlexGrid1.setTextMatrix(headerRowOf(20), kColWrite, "◎レイヤーごとの線色の既定値設定");
    edit<Editor>("LAYCOL_2", [&](Editor& e) {
        EXPECT_EQ(written("LAYCOL_2"), "1 2 " + repeat("0", 14));
        e.Cm編集終了[1].click();
    });
    EXPECT_EQ(written("LAYCOL_2"), "1  2");
    EXPECT_EQ(written("LAYCOL_3"), "");
    EXPECT_EQ(headerCell(20), "◎レイヤーごとの線色の既定値設定");
    EXPECT_EQ(headerCell(19), "");
}

TEST_F(LayerTableEditorTest, StartTextsAndTextsWrittenAtOpening) {
    struct Case {
        const char* opened;  // the key double-clicked
        const char* key;     // the key whose texts are checked
        const char* start;
        std::string written;
    };
    const Case cases[] = {
        {"LAYNAM_0", "LAYNAM_N", "1", "1"},
        {"LAYNAM_0", "LAYNAM_N", "2", "2"},
        {"LAYNAM_N", "LAYNAM_N", "5", "5"},  // a number the box refuses stays as read
        {"LAYNAM_N", "LAYNAM_N", "-1", "-1"},
        {"LAYNAM_N", "LAYNAM_N", "1.5", "1.5"},  // the box would take it only rounded
        {"LAYNAM_0", "LAYNAM_N", "1 0", "1"},
        // The shown group's name line is composed with all 17 fields; a longer one keeps 17.
        {"LAYNAM_4", "LAYNAM_4", "G,a,b", "G,a,b" + commas(14)},
        {"LAYNAM_4", "LAYNAM_4", "G,0,1,2,3,4,5,6,7,8,9,A,B,C,D,E,F,X,Y", "G,0,1,2,3,4,5,6,7,8,9,A,B,C,D,E,F"},
        // Blanks after a comma go; the first field keeps its own, a field keeps those before
        // its comma.
        {"LAYNAM_4", "LAYNAM_4", " G , a ,b", " G ,a ,b" + commas(14)},
        // Other groups are written as they stand until they are shown.
        {"LAYNAM_0", "LAYNAM_4", "G,a", "G,a"},
        {"LAYNAM_0", "LAYCOL_3", "1  2", "1  2"},
        // The double-clicked colour or type row is rewritten from its cells: the first 16
        // numbers, single blanks, the key's default for a field the text leaves out.
        {"LAYCOL_5", "LAYCOL_5", "1 2  3   4 5 6 7 8 9 0 1 2 3 4 5 6 7", "1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6"},
        {"LAYCOL_5", "LAYCOL_5", "1 2 3", "1 2 3 " + repeat("0", 13)},
        {"LAYTYP_F", "LAYTYP_F", "5", "5 " + repeat("0", 15, "3")},
        // Values no list or bar can show stay as read.
        {"LAYCOL_5", "LAYCOL_5", "10 x 9", "10 x 9 " + repeat("0", 13)},
        {"LAYWID_2", "LAYWID_2", "250 99 30100 -5", "250 99 30100 -5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opened) + " " + c.key + " \"" + c.start + "\"");
        clearAll();
        setRead(c.key, c.start);
        openAndKeep<Editor>(c.opened);
        EXPECT_EQ(written(c.key), c.written);
    }
}

TEST_F(LayerTableEditorTest, DoubleClickedKeyChoosesGroupAndShownRow) {
    clearAll();
    setRead("LAYCOL_5", "1 1 1");
    edit<Editor>("LAYCOL_5", [&](Editor& e) {
        EXPECT_EQ(e.currentGroup(), 5);
        EXPECT_EQ(e.currentLayer(), 0);
        EXPECT_EQ(e.Fr[0].caption(), "現在、グループ 5 レイヤー 0 を編集中です");
        EXPECT_EQ(e.LCn.caption(), "[LAYCOL_5]");
        EXPECT_EQ(state.ShowRow, findKeyRow(m.MSFlexGrid1, "LAYCOL_5"));
        EXPECT_EQ(m.LLL[0].caption(), "LAYCOL_5");
        EXPECT_EQ(m.LLL[1].caption(), "1 1 1 " + repeat("0", 13));
        EXPECT_TRUE(m.Ch無効.enabled());
        e.Cm編集終了[0].click();
    });
    edit<Editor>("LAYNAM_N", [&](Editor& e) {
        EXPECT_EQ(e.currentGroup(), 0);
        EXPECT_EQ(m.LLL[0].caption(), "LAYNAM_N");
        EXPECT_EQ(m.LLL[1].caption(), "0");
        EXPECT_EQ(state.ShowRow, findKeyRow(m.MSFlexGrid1, "LAYNAM_N"));
        e.Cm編集終了[0].click();
    });
    edit<Editor>("LAYNAM_B", [&](Editor& e) {
        EXPECT_EQ(e.currentGroup(), 11);
        EXPECT_EQ(m.LLL[0].caption(), "[LAYNAM_B]");
        EXPECT_EQ(e.Oph[11].toolTipText(), ",,,,,,,,,,,,,,,,");
        e.Cm編集終了[0].click();
    });
}

TEST_F(LayerTableEditorTest, OverlayCoversTheMajorItemListWhileOpen) {
    const platform::ListBox& list = m.List1;
    edit<Editor>("LAYWID_1", [&](Editor& e) {
        EXPECT_FALSE(m.List1.visible());
        EXPECT_TRUE(m.LLL[0].visible());
        EXPECT_TRUE(m.LLL[1].visible());
        EXPECT_EQ(m.LLL[0].left(), list.left());
        EXPECT_EQ(m.LLL[0].top(), list.top());
        EXPECT_EQ(m.LLL[0].height(), 300);
        EXPECT_EQ(m.LLL[1].top(), list.top() + 400);
        EXPECT_EQ(m.LLL[1].width(), list.width() - 200);
        EXPECT_EQ(m.LLL[0].caption(), "LAYWID_1");
        e.Cm編集終了[1].click();
    });
    EXPECT_TRUE(m.List1.visible());
    EXPECT_FALSE(m.LLL[0].visible());
    EXPECT_FALSE(m.LLL[1].visible());
    edit<Editor>("LAYNAM_N", [&](Editor& e) { e.Cm編集終了[0].click(); });
    EXPECT_TRUE(m.List1.visible());
    EXPECT_FALSE(m.LLL[0].visible() || m.LLL[1].visible());
}

// With LAYNAM_N 1 an empty name empties a layer's name: a line of fewer names is written with
// no more names than it had, or up to the last one filled, also after an edit. So is one
// while LAYNAM_N is held as read: it may be a number that empties them too.
TEST_F(LayerTableEditorTest, AShortNameLineStaysAsReadWhileEmptyNamesWouldEmptyLayers) {
    for (const auto& [comma, line] : {std::pair{"1", std::string("7 19")}, {"1.5", "7 19" + commas(16)}}) {
        SCOPED_TRACE(comma);
        clearAll();
        setRead("LAYNAM_N", comma);
        setRead("LAYNAM_1", "◎壁,外壁");
        setRead("LAYNAM_2", "G,a");
        openAndKeep<Editor>("LAYNAM_1", [&](Editor& e) {
            EXPECT_EQ(written("LAYNAM_1"), "◎壁,外壁");
            e.Oph[2].click();
            EXPECT_EQ(written("LAYNAM_2"), "G,a");
            e.opw(2).click();
            e.Tレイヤ[1].edit("b");
            EXPECT_EQ(written("LAYNAM_2"), "G,a,b");
            e.opw(5).click();
            e.Tレイヤ[1].edit("e");
            EXPECT_EQ(written("LAYNAM_2"), "G,a,b,,,e");
            e.Tレイヤ[1].edit("");
            EXPECT_EQ(written("LAYNAM_2"), "G,a,b");
            e.Oph[1].click();
            EXPECT_EQ(written("LAYNAM_1"), "◎壁,外壁");
            e.Tレイヤ[0].edit("A");
            EXPECT_EQ(written("LAYNAM_1"), "A,外壁");
        });
        EXPECT_EQ(written("LAYNAM_N"), comma);
        EXPECT_EQ(written("LAYNAM_1"), "A,外壁");
        EXPECT_EQ(written("LAYNAM_2"), "G,a,b");
    }
}

// A short line shown with all its names while LAYNAM_N is 0 loses the empty ones it never had
// as soon as LAYNAM_N becomes 1, and has them again when it is 0 once more; a line not shown
// keeps its start text. What is written, opened again and closed, is written the same.
TEST_F(LayerTableEditorTest, TurningEmptyNamesOnShortensTheShortLinesWritten) {
    clearAll();
    setRead("LAYNAM_N", "0");
    setRead("LAYNAM_2", "G,a");
    setRead("LAYNAM_3", "H,b");
    openAndKeep<Editor>("LAYNAM_2", [&](Editor& e) {
        EXPECT_EQ(written("LAYNAM_2"), "G,a" + commas(15));
        e.Chカンマ.click();
        EXPECT_EQ(written("LAYNAM_2"), "G,a");
        EXPECT_EQ(written("LAYNAM_3"), "H,b");
        e.Chカンマ.click();
        EXPECT_EQ(written("LAYNAM_2"), "G,a" + commas(15));
        EXPECT_EQ(written("LAYNAM_3"), "H,b");
        e.Oph[3].click();
        EXPECT_EQ(written("LAYNAM_3"), "H,b" + commas(15));
    });

    // LAYNAM_N held as read (a number the box takes only rounded) counts names as 1 does; two
    // clicks leave the box clear there, checked after 1.
    for (const auto& [comma, line] : {std::pair{"1", std::string("7 19")}, {"1.5", "7 19" + commas(16)}}) {
        SCOPED_TRACE(comma);
        clearAll();
        setRead("LAYNAM_N", comma);
        setRead("LAYNAM_0", "7 19");
        openAndKeep<Editor>("LAYNAM_0", [&](Editor& e) {
            EXPECT_EQ(written("LAYNAM_0"), "7 19");
            e.Chカンマ.click();
            e.Chカンマ.click();
        });
        const std::vector<std::string> first = writtenAll();
        EXPECT_EQ(written("LAYNAM_0"), line);
        for (const std::string& k : layerKeys()) setRead(k, written(k));
        openAndKeep<Editor>("LAYNAM_0", [](Editor&) {});
        EXPECT_EQ(writtenAll(), first);
    }
}

TEST_F(LayerTableEditorTest, NamesTakeShiftJisByteLimitsAndRefuseSeparators) {
    clearAll();
    setRead("LAYNAM_6", "長い名前のグループ名ですよね,あ");
    edit<Editor>("LAYNAM_2", [&](Editor& e) {
        platform::TextBox& group = e.Tレイヤ[0];
        platform::TextBox& layer = e.Tレイヤ[1];
        // Nine full-width characters fit a group name; the tenth is cut at once.
        group.edit("");
        group.type("あいうえおかきくけ");
        EXPECT_EQ(group.text(), "あいうえおかきくけ");
        group.type("こ");
        EXPECT_EQ(group.text(), "あいうえおかきくけ");
        EXPECT_EQ(written("LAYNAM_2"), "あいうえおかきくけ,,,,,,,,,,,2-Aﾚｲﾔ,2-Bﾚｲﾔ,2-Cﾚｲﾔ,2-Dﾚｲﾔ,2-Eﾚｲﾔ,2-Fﾚｲﾔ");
        // 17 half-width and one full-width character (19 bytes) keep the 17.
        group.edit("abcdefghijklmnopqあ");
        EXPECT_EQ(group.text(), "abcdefghijklmnopq");

        // Layer names: 16 bytes; every keystroke writes the row with its 16 commas.
        e.opw(11).click();
        layer.edit("");
        layer.type("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁ");
        EXPECT_EQ(layer.text(), "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀ");
        EXPECT_EQ(written("LAYNAM_2"), "abcdefghijklmnopq,,,,,,,,,,,ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀ,2-Bﾚｲﾔ,2-Cﾚｲﾔ,2-Dﾚｲﾔ,2-Eﾚｲﾔ,2-Fﾚｲﾔ");
        layer.edit("かきくけこさしす");
        layer.type("x");
        EXPECT_EQ(layer.text(), "かきくけこさしす");
        EXPECT_EQ(e.layerName(11).caption(), "かきくけこさしす");

        // An edit with a comma, a line break or a character Shift-JIS cannot hold is refused
        // with a hint; the name stays.
        struct Refused {
            const char* typed;
            const char* hint;
        };
        for (const Refused& r : {Refused{"A,B", "「,」は区切り記号なので入力できません"},
                                 Refused{"C😀D", "「😀」は環境設定ファイルに書けない文字なので入力できません"},
                                 Refused{"E\r\nF", "改行は入力できません"}}) {
            layer.edit(r.typed);
            EXPECT_EQ(layer.text(), "かきくけこさしす");
            EXPECT_EQ(e.StBar.panelText(), r.hint);
        }
        EXPECT_EQ(written("LAYNAM_2"),
                  "abcdefghijklmnopq,,,,,,,,,,,かきくけこさしす,2-Bﾚｲﾔ,2-Cﾚｲﾔ,2-Dﾚｲﾔ,2-Eﾚｲﾔ,2-Fﾚｲﾔ");

        // A name read longer than its limit is shown and kept until its box is edited.
        e.Oph[6].click();
        EXPECT_EQ(group.text(), "長い名前のグループ名ですよね");
        EXPECT_EQ(written("LAYNAM_6"), "長い名前のグループ名ですよね,あ" + commas(15));
        group.type("!");
        EXPECT_EQ(group.text(), "長い名前のグループ");
        e.Cm編集終了[0].click();
    });
}

TEST_F(LayerTableEditorTest, BlanksTheNextReadingDropsAreNotWritten) {
    clearAll();
    edit<Editor>("LAYNAM_2", [&](Editor& e) {
        e.Tレイヤ[0].edit(" 一階 ");  // a blank before the next "," stays
        EXPECT_EQ(e.Tレイヤ[0].text(), " 一階 ");  // the box keeps what was typed
        e.opw(1).click();
        e.Tレイヤ[1].edit(" 壁");
        e.opw(16).click();
        e.Tレイヤ[1].edit(" 柱 ");
        EXPECT_EQ(written("LAYNAM_2"), "一階 ,壁,,,,,,,,,,2-Aﾚｲﾔ,2-Bﾚｲﾔ,2-Cﾚｲﾔ,2-Dﾚｲﾔ,2-Eﾚｲﾔ,柱");
        e.Cm編集終了[0].click();
    });
    // What was written reads back as itself.
    const std::string row = written("LAYNAM_2");
    setRead("LAYNAM_2", row);
    setWritten("LAYNAM_2", "");
    openAndKeep<Editor>("LAYNAM_2");
    EXPECT_EQ(written("LAYNAM_2"), row);
}

TEST_F(LayerTableEditorTest, CopyAndPasteOfLayerNames) {
    clearAll();
    setRead("LAYNAM_5", "五,p,q");
    edit<Editor>("LAYNAM_2", [&](Editor& e) {
        EXPECT_EQ(e.Coc[0].caption(), "コピー");
        EXPECT_EQ(e.Coc[0].toolTipText(), "グループ2 のレイヤー名をコピーします。");
        e.Coc[0].click();
        EXPECT_EQ(e.Coc[0].caption(), "2");
        EXPECT_EQ(e.Coc[0].toolTipText(), "グループ2 のレイヤー名をコピーしました。");
        EXPECT_EQ(e.Coc[1].toolTipText(), "グループ 2 のレイヤー名を貼り付けます。");
        EXPECT_TRUE(e.List1.hasFocus());
        EXPECT_FALSE(e.Coc[1].enabled());

        e.Oph[5].click();
        EXPECT_TRUE(e.Coc[1].enabled());
        e.Coc[1].click();
        EXPECT_EQ(written("LAYNAM_5"), "五,,,,,,,,,,,2-Aﾚｲﾔ,2-Bﾚｲﾔ,2-Cﾚｲﾔ,2-Dﾚｲﾔ,2-Eﾚｲﾔ,2-Fﾚｲﾔ");
        EXPECT_EQ(e.layerName(11).caption(), "2-Aﾚｲﾔ");
        EXPECT_FALSE(e.Coc[1].enabled());
        // A name edit runs the group display again, which enables pasting once more.
        e.Tレイヤ[0].edit("五目");
        EXPECT_TRUE(e.Coc[1].enabled());
        EXPECT_EQ(written("LAYNAM_5"), "五目,,,,,,,,,,,2-Aﾚｲﾔ,2-Bﾚｲﾔ,2-Cﾚｲﾔ,2-Dﾚｲﾔ,2-Eﾚｲﾔ,2-Fﾚｲﾔ");
        // Back on the group copied, pasting is off.
        e.Oph[2].click();
        EXPECT_FALSE(e.Coc[1].enabled());
        e.Cm編集終了[0].click();
    });
    // The copy lasts one opening.
    edit<Editor>("LAYNAM_2", [&](Editor& e) {
        EXPECT_EQ(e.Coc[0].caption(), "コピー");
        EXPECT_FALSE(e.Coc[1].enabled());
        e.Cm編集終了[0].click();
    });
}

TEST_F(LayerTableEditorTest, GroupAndLayerChoiceAndTheLaynamNBox) {
    clearAll();
    edit<Editor>("LAYNAM_3", [&](Editor& e) {
        // The layer is kept across groups: layer A of group 3, then group 4.
        e.opw(11).click();
        EXPECT_TRUE(e.Tレイヤ[1].hasFocus());
        EXPECT_EQ(e.StBar.panelText(), "現在、グループ 3 レイヤー A を編集中です");
        e.Oph[4].click();
        EXPECT_EQ(e.currentLayer(), 10);
        EXPECT_EQ(e.Fr[0].caption(), "現在、グループ 4 レイヤー A を編集中です");
        EXPECT_EQ(e.LWn.caption(), "[LAYWID_4]");
        // A press on the group already shown goes to its name.
        e.Oph[4].mouseDown(5, 5);
        EXPECT_TRUE(e.Tレイヤ[0].hasFocus());

        // The LAYNAM_N box writes at every change, by mouse or keyboard.
        e.Chカンマ.click();
        EXPECT_EQ(written("LAYNAM_N"), "1");
        EXPECT_EQ(e.Chカンマ.caption().substr(0, 1), "1");
        EXPECT_NE(e.Chカンマ.caption().find("名前が無名になる"), std::string::npos);
        EXPECT_EQ(m.LLL[0].caption(), "LAYNAM_N");
        EXPECT_TRUE(e.List1.hasFocus());
        e.Chカンマ.click();
        EXPECT_EQ(written("LAYNAM_N"), "0");
        EXPECT_EQ(m.LLL[1].caption(), "0");
        e.Cm編集終了[0].click();
    });
    // A grey box is written back as 2.
    setWritten("LAYNAM_N", "2");
    edit<Editor>("LAYNAM_N", [&](Editor& e) {
        EXPECT_EQ(e.Chカンマ.value(), 2);
        EXPECT_EQ(written("LAYNAM_N"), "2");
        e.Cm編集終了[0].click();
    });
}

TEST_F(LayerTableEditorTest, ColoursAndTypesFromTheirLists) {
    clearAll();
    setRead("LAYCOL_2", "0 10 x");
    edit<Editor>("LAYNAM_2", [&](Editor& e) {
        ASSERT_EQ(e.Cmレイヤ[1].listCount(), 19);
        EXPECT_EQ(e.Cmレイヤ[1].list(9), "9");
        EXPECT_EQ(e.Cmレイヤ[1].list(10), "11");
        EXPECT_EQ(e.Cmレイヤ[0].listCount(), 10);

        TintValueCells(m.MSFlexGrid1);
        e.opw(2).click();
        // "10" is no colour of the list: the list shows nothing and the value stays.
        EXPECT_EQ(e.Cmレイヤ[0].listIndex(), -1);
        EXPECT_EQ(written("LAYCOL_2"), "0 10 x");
        e.Cmレイヤ[0].select(5);
        EXPECT_EQ(written("LAYCOL_2"), "0 5 x " + repeat("0", 13));
        EXPECT_EQ(e.Lレイヤ[0].caption(), "0 5 x " + repeat("0", 13));
        EXPECT_EQ(m.MSFlexGrid1.topRow(), headerRowOf(20));
        EXPECT_TRUE(rowShownWhite("LAYCOL_2"));
        EXPECT_EQ(m.L書出値.caption(), written("LAYCOL_2"));
        EXPECT_EQ(m.LLL[0].caption(), "LAYCOL_2");

        // A line-type change scrolls the grid to the line types' own header.
        e.Cmレイヤ[1].select(18);
        EXPECT_EQ(written("LAYTYP_2"), "0 19 " + repeat("0", 14));
        EXPECT_EQ(m.MSFlexGrid1.topRow(), headerRowOf(22));
        EXPECT_EQ(m.LLL[0].caption(), "LAYTYP_2");
        e.Cm編集終了[0].click();
    });
}

TEST_F(LayerTableEditorTest, WidthsFromOptionsAndBars) {
    clearAll();
    setRead("LAYWID_1", "-1 37 250 100 99 -2 30100 99.6");
    edit<Editor>("LAYWID_1", [&](Editor& e) {
        auto cellOf = [&](int layer) { return e.widthCell(1, layer); };
        // Layer 0 is -1: the first option, bars and box off.
        EXPECT_TRUE(e.Op線幅[0].value());
        EXPECT_FALSE(e.Sc線幅0.enabled());
        EXPECT_FALSE(e.Ch桁大.enabled());

        // Stored widths as the bars show them.
        e.opw(3).click();
        EXPECT_EQ(e.Ch桁大.value(), 1);
        EXPECT_EQ(e.Sc線幅1.value(), 2);
        EXPECT_EQ(e.Sc線幅0.value(), 50);
        e.opw(4).click();
        EXPECT_EQ(e.Sc線幅1.value(), 1);
        EXPECT_EQ(e.Sc線幅0.value(), 0);
        e.opw(5).click();
        EXPECT_EQ(e.Ch桁大.value(), 0);
        EXPECT_EQ(e.Sc線幅0.value(), 99);
        // Showing a layer writes nothing: the row stays as it was read.
        EXPECT_EQ(written("LAYWID_1"), "-1 37 250 100 99 -2 30100 99.6");

        // Units, then the hundreds, then 300 hundreds.
        e.opw(2).click();
        EXPECT_EQ(e.Sc線幅0.value(), 37);
        e.Ch桁大.click();
        EXPECT_EQ(cellOf(1), "137");
        EXPECT_TRUE(e.Sc線幅1.enabled());
        e.Sc線幅1.scrollTo(300);
        EXPECT_EQ(cellOf(1), "30000");
        e.Sc線幅0.scrollTo(40);
        EXPECT_EQ(e.Sc線幅0.value(), 0);
        EXPECT_EQ(cellOf(1), "30000");
        e.Sc線幅1.scrollTo(2);
        e.Sc線幅0.scrollTo(5);
        EXPECT_EQ(cellOf(1), "205");
        e.Ch桁大.click();
        EXPECT_EQ(cellOf(1), "5");
        EXPECT_EQ(e.L線幅[1].caption(), "5");

        // The reserved widths: -1 disables the bars; a number again starts at 0.
        e.Op線幅[0].click();
        EXPECT_EQ(cellOf(1), "-1");
        EXPECT_EQ(e.L線幅[1].caption(), "-1");
        EXPECT_FALSE(e.Sc線幅0.enabled());
        e.Op線幅[2].click();
        EXPECT_EQ(cellOf(1), "0");
        EXPECT_TRUE(e.Sc線幅0.enabled());

        // Choosing a -2 layer after a number layer selects its option and bars off, quietly.
        e.opw(6).click();
        EXPECT_TRUE(e.Op線幅[1].value());
        EXPECT_FALSE(e.Sc線幅0.enabled());
        EXPECT_FALSE(e.Ch桁大.enabled());
        EXPECT_TRUE(e.Tレイヤ[1].hasFocus());
        EXPECT_EQ(written("LAYWID_1"), "-1 0 250 100 99 -2 30100 99.6 " + repeat("-1", 8));

        // Widths no bar can show stay as read when their layer is shown, with no option on.
        for (int layer : {7, 8}) {
            e.opw(layer).click();
            EXPECT_FALSE(e.Op線幅[0].value() || e.Op線幅[1].value() || e.Op線幅[2].value());
            EXPECT_FALSE(e.Sc線幅0.enabled());
            EXPECT_TRUE(e.L線幅[static_cast<std::size_t>(layer - 1)].enabled());
        }
        EXPECT_EQ(written("LAYWID_1"), "-1 0 250 100 99 -2 30100 99.6 " + repeat("-1", 8));
        // Until a width option is chosen.
        e.Op線幅[2].click();
        EXPECT_EQ(cellOf(7), "0");
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(written("LAYWID_1"), "-1 0 250 100 99 -2 30100 0 " + repeat("-1", 8));
}

// Choosing a layer shows its width in the options and bars and writes nothing: the LAYWID row
// keeps every token as read, also one beyond the sixteenth.
TEST_F(LayerTableEditorTest, ChoosingALayerWritesNothing) {
    clearAll();
    const std::string read = "-1 -2 250 7 " + repeat("-1", 12) + " 5";
    setRead("LAYWID_1", read);
    edit<Editor>("LAYWID_1", [&](Editor& e) {
        for (int layer : {3, 4, 2, 1, 3}) {
            SCOPED_TRACE(layer);
            e.opw(layer).click();
            EXPECT_EQ(written("LAYWID_1"), read);
        }
        // Layer 2 shows 250 on the bars.
        EXPECT_TRUE(e.Op線幅[2].value());
        EXPECT_EQ(e.Sc線幅1.value(), 2);
        EXPECT_EQ(e.Sc線幅0.value(), 50);
        e.Cm編集終了[0].click();
    });
    EXPECT_EQ(written("LAYWID_1"), read);
}

TEST_F(LayerTableEditorTest, HoverShowsEachSectionRowOncePerEntry) {
    clearAll();
    edit<Editor>("LAYNAM_7", [&](Editor& e) {
        e.mouseMove(10, 10);
        e.Fr[2].mouseMove(10, 10);
        EXPECT_EQ(state.ShowRow, findKeyRow(m.MSFlexGrid1, "LAYWID_7"));
        EXPECT_EQ(m.LLL[0].caption(), "LAYWID_7");
        EXPECT_EQ(e.StBar.panelText(), "現在、グループ 7 レイヤー 0 を編集中です");
        // Disarmed until the pointer passes over the form or a title again.
        e.Fr[3].mouseMove(10, 10);
        EXPECT_EQ(state.ShowRow, findKeyRow(m.MSFlexGrid1, "LAYWID_7"));
        e.Lab[2]->mouseMove(10, 10);
        e.Fr[3].mouseMove(10, 10);
        EXPECT_EQ(state.ShowRow, findKeyRow(m.MSFlexGrid1, "LAYTYP_7"));
        EXPECT_EQ(m.MSFlexGrid1.topRow(), headerRowOf(22));

        e.Tレイヤ[1].mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "レイヤー名を文字数１６バイト以下で書き込みます");
        EXPECT_EQ(state.ShowRow, findKeyRow(m.MSFlexGrid1, "LAYNAM_7"));
        e.Tレイヤ[0].mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "グループ名を文字数１８バイト以下で書き込みます");
        e.Fr[0].mouseMove(10, 10);
        EXPECT_EQ(e.StBar.panelText(), "");
        e.Cm編集終了[0].click();
    });
}

TEST_F(LayerTableEditorTest, Explanation) {
    expectNotice();
    edit<Editor>("LAYTYP_0", [&](Editor& e) {
        e.Cm解説.click();
        e.Cm編集終了[0].click();
    });
    const auto& lines = lastNotice().lines;
    ASSERT_EQ(lines.size(), 125u);
    EXPECT_EQ(lines[1], "◎レイヤー名設定「LAYNAM_N」、「LAYNAM_0」～「LAYNAM_F」");
    EXPECT_EQ(lines[120], "LAYTYP_F =  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  3 ");
    EXPECT_EQ(lines[124], "");
    EXPECT_EQ(lastNotice().caption, "◎レイヤー名設定　クリックで消えます");
}

}  // namespace
}  // namespace pelko
