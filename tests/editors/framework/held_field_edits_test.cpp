// Edits after a hold, through the real dispatch: each row opens a key whose start text holds a
// field its control refuses (or one the window shows otherwise), as a user does, and
//   - moves the held field's own control (also choosing the item a list already shows): the
//     text written shows that move and keeps every other field as read;
//   - moves another control of the key: that field changes, the held field stays as read;
//   - moves the held field's own control and cancels: nothing is written.
// A row names its controls by name and index, so that a row for any editor is one line.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editors/editor_fixture.h"
#include "editors/framework/editor_form.h"
#include "jwf/key_text.h"
#include "platform/forms/control.h"
#include "platform/text/cp932.h"

namespace pelko {
namespace {

enum class Do {
    Click,   // a click on a box, button, option or label
    Press,   // a press of the mouse on it (an option that selects on the press)
    Select,  // the item `value` of a list; kShown for the item the list shows
    Step,    // `value` small steps of a bar (negative: down)
    Drag,    // a bar dragged to `value` and let go
    DragBack,  // a bar's thumb dragged to `value`, back to where it stood, and let go
    Edit,    // the text of a box replaced by `text`
};
constexpr int kShown = -2;

struct Move {
    std::string_view control;
    int index = -1;
    Do act = Do::Click;
    int value = 0;
    std::string_view text{};
};

// The moves are made in order; `other` may be empty for a key of one field or one whose every
// control is bound to the held field. `alsoRead` gives
// another key of the window a read value of its own for the row.
struct Row {
    std::string_view key;
    std::string_view start;
    std::vector<Move> own;
    std::string_view ownWritten;
    std::vector<Move> other;
    std::string_view otherWritten;
    std::pair<std::string_view, std::string_view> alsoRead{};
};

// One row per editor at least; rows may be added for any key with a held field.
const std::vector<Row> kRows = {
    // A choice that composes the text of the control's design state is still the user's choice.
    {"S_COMM_8", "0 0 11 -1 0 0 0 0 0", {{"Cm文字色", -1, Do::Select, 0}}, "000 0 11 0 000 0 0 0 0",
     {{"Ch一覧表示", -1, Do::Click}}, "000 0 11 -1 000 1 0 0 0"},
    {"MSET", "3 0 4 700 48 100 0 0 0", {{"Cm設定基準", -1, Do::Select, kShown}}, "3 1 4 700 48 100 0 0 0",
     {{"Ch書込角度", -1, Do::Click}}, "3 0 4 700 48 100 0 0 1"},
    {"S_COMM_0", "11 35 a0 1 1 -900 1 1 111 8", {{"Cm用紙サイズ", -1, Do::Select, kShown}}, "11 35 A0 1 1 -900 1 1 111 8",
     {{"Chプリンタ文字", -1, Do::Click}}, "11 35 a0 1 1 -900 0 1 111 8"},
    {"LD2_RV", "-1 1 1 1 1 1 1 1 1 1 1 1", {{"ChL", 0, Do::Click}}, "0 1 1 1 1 1 1 1 1 1 1 1", {{"ChL", 1, Do::Click}},
     "-1 0 1 1 1 1 1 1 1 1 1 1"},
    {"COM_RV01", "0 3 3 3 3 3 3 3 3 3", {{"Option1", 1, Do::Click}}, "0 3 3 3 3 3 3 3 3 3", {{"Option1", 2, Do::Press}, {"sc", -1, Do::Step, -1}}, "0 3 2 3 3 3 3 3 3 3"},
    // A held value on a bar: the bar stands on the nearest step, and a step moves from there.
    {"S_COMM_1", "30.5 1 1 1 1 11 111 111 1", {{"Scセーブ", -1, Do::Step, 1}}, "31 1 1 1 1 11 111 111 1",
     {{"Ch仮点", -1, Do::Click}}, "30.5 0 1 1 1 11 111 111 1"},
    {"S_COMM_2", "-1 100 11 1 1 1 1 1 1", {{"Ch1ドット", -1, Do::Click}}, "1 100 11 1 1 1 1 1 1", {{"Ch読取", -1, Do::Click}},
     "-1 100 11 0 1 1 1 1 1"},
    {"S_COMM_3", "1 1 1 6 1 1 1.005 1 0", {{"Sc倍率", -1, Do::Step, 1}}, "1 1 1 6 1 1 1.01 1 0",
     {{"Ch状態", -1, Do::Click}}, "1 1 1 6 1 1 1.005 0 0"},
    {"S_COMM_4", "7 1 1 1 1 1 11 1 10", {{"Cmクロス", -1, Do::Select, kShown}}, "0 1 1 1 1 1 11 1 10", {{"Ch属性", -1, Do::Click}},
     "7 0 1 1 1 1 11 1 10"},
    {"S_COMM_5", "-1 1 1 1 1 1 1 1 1", {{"Ch位置指示", -1, Do::Click}}, "1 1 1 1 1 1 1 1 1", {{"Ch線色", -1, Do::Click}},
     "-1 1 0 1 1 1 1 1 1"},
    {"S_COMM_6", "100.5 1 1 1 60 1 1 11 1", {{"Sc回数", -1, Do::Step, -1}}, "99 1 1 1 60 1 1 11 1",
     {{"Ch線色", -1, Do::Click}}, "100.5 1 0 1 60 1 1 11 1"},
    {"S_COMM_7", "1 11 1 50.5 100 20 1 1 11", {{"Sc複線", -1, Do::Step, 1}}, "1 11 1 51 100 20 1 1 11",
     {{"Ch名表示", -1, Do::Click}}, "0 11 1 50.5 100 20 1 1 11"},
    {"AutoSaveDir", "C:\\JWW*3", {{"Sc回数", -1, Do::Step, 1}}, "C:\\JWW*6", {{"Cb指定", -1, Do::Click}}, "C:\\JWW*"},
    {"R_STR0_00", "1000.00 -1 1 1 1 ,ｍ,", {{"Ch指定単位", -1, Do::Click}}, "1000.00 1 1 1 1 ,ｍ,", {{"Ch寸法単位", -1, Do::Click}},
     "1000.00 -1 0 1 1 ,ｍ,"},
    {"R_CROSS_SET", "1 1 1 3.5 6 1", {{"Sc最小巾", -1, Do::Step, -1}}, "1 1 1 3 6 1", {{"Ch調整", -1, Do::Click}},
     "1 1 1 3.5 6 0"},
    {"S_MESH_0", "-1 1 5.00 5.00 15 1", {{"Cm目盛", -1, Do::Select, 0}}, "0 1 5.00 5.00 15 1", {{"Ch目盛読取", -1, Do::Click}},
     "-1 0 5.00 5.00 15 1"},
    {"ZOOM", "1 1 1 1 10 0.55 1.5 100 11", {{"Sc移動率", -1, Do::Step, -1}}, "1 1 1 1 10 0.5 1.5 100 11",
     {{"Sc移動", -1, Do::Step, 1}}, "1 1 1 1 11 0.55 1.5 100 11"},
    // A packed digit field with a sign or a non-digit in it.
    {"ZOOM", "1 1 1 1 10 0.5 1.5 100 -a", {{"Ch逆方向", -1, Do::Click}}, "1 1 1 1 10 0.5 1.5 100 a",
     {{"Sc移動", -1, Do::Step, 1}}, "1 1 1 1 11 0.5 1.5 100 -a"},
    // A colour part that is no byte: each bar moves its own part alone.
    {"LCOLLOR_3", "  1 -192   1 1", {{"HSc", 1, Do::Step, 1}}, "  1   1   1 1", {{"HSc", 0, Do::Step, 1}},
     "  2 -192   1 1"},
    {"PCOLLOR_3", "0.5 255 0 3 0.4", {{"HSc", 0, Do::Step, 1}}, "  1 255   0 3 0.4", {{"HSc", 2, Do::Step, 1}},
     "0.5 255   1 3 0.4"},
    // The screen colour pick ends the holds of the row's colour and writes the bars when it
    // ends (a press on the window), also where it took no colour.
    {"LCOLLOR_3", "  1 -192   1 1", {{"Coget", -1, Do::Click}, {"Lb", 5, Do::Press}}, "  1   0   1 1",
     {{"HSc", 0, Do::Step, 1}}, "  2 -192   1 1"},
    {"PCOLLOR_3", "0.5 255 0 3 0.4", {{"Coget", -1, Do::Click}, {"Lb", 5, Do::Press}}, "  0 255   0 3 0.4",
     {{"HSc", 2, Do::Step, 1}}, "0.5 255   1 3 0.4"},
    {"LTYPE_HC", "x 1 1 2 1 1", {{"Cmb", 0, Do::Select, kShown}}, "1 1 1 2 1 1", {{"Ch鎖線", -1, Do::Click}}, "x 1 0 2 1 1"},
    {"MHEN", "12 \"$<ＭＳ ゴシック>", {{"Ch変更", -1, Do::Click}}, "1 \"$<ＭＳ ゴシック>", {{"Ch_斜体", -1, Do::Click}},
     "12 \"$<ＭＳ ゴシック>/"},
    {"MOFST", "-1 -1.00 0.00 0.00 -1.00 0.00 1.00 1", {{"Chずれ", -1, Do::Click}}, "1 -1.00 0.00 0.00 -1.00 0.00 1.00 1", {{"Ch記憶", -1, Do::Click}},
     "-1 -1.00 0.00 0.00 -1.00 0.00 1.00 0"},
    {"S_STR1", "2 1 0.505 1 1 \"$<ＭＳ ゴシック>", {{"Sc値離", -1, Do::Step, 1}}, "2 1 0.51 1 1 \"$<ＭＳ ゴシック>",
     {{"Ch寸法の単位", -1, Do::Click}}, "2 1 0.505 0 1 \"$<ＭＳ ゴシック>"},
    {"S_STR2", "-1 1 1 1 1", {{"Chカンマ", -1, Do::Click}}, "0 1 1 1 1", {{"Ch0表示", -1, Do::Click}}, "-1 0 1 1 1"},
    {"S_SET1", "2 1 1 1 0.05", {{"Sc引出突", -1, Do::Step, 1}}, "2 1 1 1 0.1", {{"Cb端部", -1, Do::Click}}, "2 1 1 2 0.05"},
    {"S_SET4", "11 1 4.5 1 1 1", {{"Sc小数桁数", -1, Do::Step, 1}}, "11 1 5 1 1 1", {{"Ch継続", -1, Do::Click}},
     "11 0 4.5 1 1 1"},
    // A packed field with a character no box takes: a box writes its own digit alone.
    {"S_SET4", "a1 1 4 1 1 1", {{"Ch選択", -1, Do::Click}}, "11 1 4 1 1 1", {{"Ch継続", -1, Do::Click}},
     "a1 0 4 1 1 1"},
    {"ZOOM", "1 1 1 1 10 0.5 1.5 100 a1", {{"Ch範囲表示", -1, Do::Click}}, "1 1 1 1 10 0.5 1.5 100 11",
     {{"Ch拡大縮小", -1, Do::Click}}, "1 1 1 1 10 0.5 1.5 100 a0"},
    {"S_COMM_1", "1 1 1 1 1 11 0101 111 1", {{"Ch消去", -1, Do::Click}}, "1 1 1 1 1 11 0100 111 1",
     {{"Ch節間消去", -1, Do::Click}}, "1 1 1 1 1 11 0001 111 1"},
    // ... and shows every digit of it in its box, wherever it stands.
    {"S_SET4", "a1 1 4 1 1 1", {{"Ch図形化", -1, Do::Click}}, "a0 1 4 1 1 1", {{"Ch継続", -1, Do::Click}},
     "a1 0 4 1 1 1"},
    {"SL_SET", "111 1 11.5 1 1 1", {{"Ch選択後", -1, Do::Click}}, "111 1 10.5 1 1 1", {{"Ch倍率角度", -1, Do::Click}},
     "111 1 11.5 0 1 1"},
    // A sign with no digit after it: the field is never written empty.
    {"ZOOM", "1 1 1 1 10 0.5 1.5 100 -", {{"Ch逆方向", -1, Do::Click}}, "1 1 1 1 10 0.5 1.5 100 00",
     {{"Sc移動", -1, Do::Step, 1}}, "1 1 1 1 11 0.5 1.5 100 -"},
    // A sign apart from its number is the number's: the kind's own list writes it joined.
    {"CU_SET", "1 1 3 - 5 0 1 2 1 11", {{"Cm文字種番号", -1, Do::Select, kShown}}, "1 1 3 -5 0 1 2 1 11",
     {{"Ch0表示", -1, Do::Click}}, "1 1 3 - 5 1 1 2 1 11"},
    {"ZF_SET", "3 -1 -1 1 1 1", {{"Chm単位", -1, Do::Click}}, "3 -1 1 1 1 1", {{"ChYX書込", -1, Do::Click}}, "3 -1 -1 0 1 1"},
    {"HATCH_3", "45.005 10.00 1.00 0", {{"VS", 0, Do::Step, 1}}, "45.01 10.00 1.00 0", {{"Chm", 2, Do::Click}},
     "45.005 10.00 1.00 1"},
    {"LAYNAM_N", "-1", {{"Chカンマ", -1, Do::Click}}, "1", {}, ""},
    // A short name line while empty names empty layers: never padded with empty names.
    {"LAYNAM_3", "◎壁,外壁", {{"Tレイヤ", 0, Do::Edit, 0, "A"}}, "A,外壁",
     {{"Opw", 5, Do::Click}, {"Tレイヤ", 1, Do::Edit, 0, "e"}}, "◎壁,外壁,,,,e", {"LAYNAM_N", "1"}},
    {"COM_LAY00", "-1 1 1", {{"Ch線色", -1, Do::Click}}, "0 1 1", {{"Chクロック", -1, Do::Click}}, "-1 0 1"},
    {"LD_AM", "999 27 4 25 16 1 1 7 13 1 15 9", {{"sc", -1, Do::Step, -1}}, "199 27 4 25 16 1 1 7 13 1 15 9",
     {{"Opt", 1, Do::Click}, {"sc", -1, Do::Step, 1}}, "999 28 4 25 16 1 1 7 13 1 15 9"},
    {"N_KEY", "-1 1 1 1", {{"Chn", 0, Do::Click}}, "1 1 1 1", {{"Chn", 1, Do::Click}}, "-1 0 1 1"},
    {"KEY76", "01 90", {{"Ch入替", -1, Do::Click}}, "1 90", {{"HS角度", -1, Do::Step, 1}}, "01 91"},
    {"WD_COM", "1 1 1 1 1 1 1", {{"Ch", 6, Do::Click}}, "1 1 1 1 1 1 -1", {{"Ch", 0, Do::Click}}, "0 1 1 1 1 1 1"},
    {"AC_COM", "5 240 240 240 80 80 80 1", {{"Hcs", -1, Do::Step, -1}}, "1 240 240 240 80 80 80 1",
     {{"Chクロック", -1, Do::Click}}, "5 240 240 240 80 80 80 0"},
    {"TNKZ_SET", "600 1 1 153 302 20 11 201 100", {{"Sc円半径", -1, Do::Step, -1}}, "499 1 1 153 302 20 11 201 100",
     {{"Ch建物位置", -1, Do::Click}}, "600 1 0 153 302 20 11 201 100"},
    {"MWIDE", "600 2.5 3.0 4.0 5.0 6.0 7.0 8.0 9.0 10.0", {{"VS", 0, Do::Step, -1}},
     "499.9 2.5 3.0 4.0 5.0 6.0 7.0 8.0 9.0 10.0", {{"Opm", 1, Do::Click}, {"VS", 0, Do::Step, 1}},
     "600.0 2.6 3.0 4.0 5.0 6.0 7.0 8.0 9.0 10.0"},
    {"KEY76", "-1 45", {{"Ch入替", -1, Do::Click}}, "1 45", {{"HS角度", -1, Do::Step, 1}}, "-1 46"},
    {"CU_SET", "1 1 3 - 5 0 1 2 1 11", {{"Chー値", -1, Do::Click}}, "1 1 3 5 0 1 2 1 11",
     {{"Ch単位表示", -1, Do::Click}}, "1 1 3 - 5 0 1 2 0 11"},
    // A kind the list lacks: the sign is the box's, the number stays the file's, and a kind
    // chosen keeps the file's sign.
    {"CU_SET", "1 0 3 99 1 1 0 1 00", {{"Chー値", -1, Do::Click}}, "1 0 3 -99 1 1 0 1 00", {{"Ch0表示", -1, Do::Click}},
     "1 0 3 99 0 1 0 1 00"},
    {"CU_SET", "1 0 3 -99 1 1 0 1 00", {{"Cm文字種番号", -1, Do::Select, 3}}, "1 0 3 -4 1 1 0 1 00",
     {{"Chー値", -1, Do::Click}}, "1 0 3 99 1 1 0 1 00"},
    {"CU_SET", "1 0 3 - 99 1 1 0 1 00", {{"Cm文字種番号", -1, Do::Select, 3}}, "1 0 3 -4 1 1 0 1 00",
     {{"Ch0表示", -1, Do::Click}}, "1 0 3 - 99 0 1 0 1 00"},
    // An action that ends a hold but changes nothing writes at once what its control holds:
    // an option already selected, a bar stepped at its end or dragged to its own step, a box
    // edited to its own text.
    {"MSET", "3 1 7 700 48 100 0 0 0", {{"Ops", 4, Do::Click}}, "3 1 4 700 48 100 0 0 0",
     {{"Ch書込角度", -1, Do::Click}}, "3 1 7 700 48 100 0 0 1"},
    {"TNKZ_SET", "25 1 0 153 302 150 11 201 100", {{"Scハッチ線", -1, Do::Step, 1}}, "25 1 0 153 302 100 11 201 100",
     {{"Ch建物位置", -1, Do::Click}}, "25 1 1 153 302 150 11 201 100"},
    {"TNKZ_SET", "25 1 0 153 302 150 11 201 100", {{"Scハッチ線", -1, Do::Step, 1}, {"Ch建物位置", -1, Do::Click}, {"Ch建物位置", -1, Do::Click}},
     "25 1 0 153 302 100 11 201 100", {}, ""},
    {"S_COMM_1", "30.5 1 1 1 1 11 111 111 1", {{"Scセーブ", -1, Do::Drag, 30}}, "30 1 1 1 1 11 111 111 1", {}, ""},
    {"S_COMM_1", "30.5 1 1 1 1 11 111 111 1", {{"Scセーブ", -1, Do::DragBack, 40}}, "30 1 1 1 1 11 111 111 1", {}, ""},
    {"TNK3_NM1", "基準建物用の長い名前の基準建物用の長い名前", {{"Ts", 0, Do::Edit, 0, "基準建物用の長い名前"}},
     "基準建物用の長い名前", {}, ""},
    // Bars stand on the step nearest a held value: a step moves from there.
    {"R_STR0_00", "-250 1 1 1 1 ,ｍ,", {{"HSs", 0, Do::Step, 1}}, "0.01 1 1 1 1 ,ｍ,", {{"Ch指定単位", -1, Do::Click}},
     "-250 0 1 1 1 ,ｍ,"},
    {"KEYSP", "99999", {{"ScLSP", -1, Do::Step, -1}}, "151", {}, ""},
    {"KEY76", "145", {{"HS角度", -1, Do::Step, 1}}, "0 146", {}, ""},
    {"TNK3_NM1", "基準建物用の長い名前の基準建物用の長い名前", {{"Ts", 0, Do::Edit, 0, "短い名前"}}, "短い名前", {}, ""},
    {"REF_FILE", "ref.", {{"T参照", -1, Do::Edit, 0, "doc"}}, "doc", {}, ""},
};

class HeldFieldEditsTest : public testing::EditorFixture {
protected:
    static platform::Control* find(platform::Form& f, const Move& m) {
        for (platform::Control* c : f.controls())
            if (c->name() == m.control && c->index() == m.index) return c;
        ADD_FAILURE() << f.name() << " has no control " << m.control << "(" << m.index << ")";
        return nullptr;
    }

    static void act(platform::Form& f, const Move& m) {
        platform::Control* c = find(f, m);
        if (!c) return;
        switch (m.act) {
            case Do::Click: c->click(); break;
            case Do::Press: c->mouseDown(10, 10); break;
            case Do::Select: {
                auto* list = dynamic_cast<platform::ItemList*>(c);
                ASSERT_NE(list, nullptr) << m.control << " is no list";
                const int item = m.value == kShown ? list->listIndex() : m.value;
                ASSERT_GE(item, 0) << m.control << " shows no item";
                list->select(item);
                break;
            }
            case Do::Step: {
                auto* bar = dynamic_cast<platform::ScrollBar*>(c);
                ASSERT_NE(bar, nullptr) << m.control << " is no bar";
                bar->stepBy(m.value);
                break;
            }
            case Do::Drag: {
                auto* bar = dynamic_cast<platform::ScrollBar*>(c);
                ASSERT_NE(bar, nullptr) << m.control << " is no bar";
                bar->scrollTo(m.value);
                break;
            }
            case Do::DragBack: {
                auto* bar = dynamic_cast<platform::ScrollBar*>(c);
                ASSERT_NE(bar, nullptr) << m.control << " is no bar";
                const int from = bar->value();
                bar->dragTo(m.value);
                bar->dragTo(from);
                bar->endDrag();
                break;
            }
            case Do::Edit: {
                auto* box = dynamic_cast<platform::TextBox*>(c);
                ASSERT_NE(box, nullptr) << m.control << " is no text box";
                box->edit(std::string(m.text));
                break;
            }
        }
    }

    // Opens the row's key on its start text, makes the move, and closes with 編集終了 (or
    // キャンセル); returns what was written while the window was open and after it closed.
    std::pair<std::string, std::string> openAndMove(const Row& r, const std::vector<Move>& moves, bool cancel) {
        const std::string key(r.key);
        setRead(key, std::string(r.start));
        setWritten(key, "");
        if (!r.alsoRead.first.empty()) {
            setRead(std::string(r.alsoRead.first), std::string(r.alsoRead.second));
            setWritten(std::string(r.alsoRead.first), "");
        }
        std::string whileOpen = "(the window did not open)";
        backend.onModal(std::string(editorFormOf(key)), [&](platform::Form& f) {
            for (const Move& m : moves) act(f, m);
            whileOpen = written(key);
            auto& editor = dynamic_cast<EditorForm&>(f);
            editor.Cm編集終了[cancel ? 1 : 0].click();
        });
        doubleClick(key);
        return {whileOpen, written(key)};
    }
};

TEST_F(HeldFieldEditsTest, AMoveWritesItselfAndKeepsEveryOtherFieldAsRead) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(std::string(r.key) + " = " + std::string(r.start));
        {
            SCOPED_TRACE("own control " + std::string(r.own.back().control));
            const auto [whileOpen, kept] = openAndMove(r, r.own, false);
            EXPECT_EQ(whileOpen, r.ownWritten);
            EXPECT_EQ(kept, r.ownWritten);
        }
        if (!r.other.empty()) {
            SCOPED_TRACE("other control " + std::string(r.other.back().control));
            const auto [whileOpen, kept] = openAndMove(r, r.other, false);
            EXPECT_EQ(whileOpen, r.otherWritten);
            EXPECT_EQ(kept, r.otherWritten);
        }
        {
            SCOPED_TRACE("own control, then キャンセル");
            const auto [whileOpen, kept] = openAndMove(r, r.own, true);
            EXPECT_EQ(whileOpen, r.ownWritten);
            EXPECT_EQ(kept, "");
        }
    }
}

// ---- Every box of a packed field held in parts.

// A packed field of one box per digit (highest first) in a key's full value; a field whose
// sign is a box of its own keeps that box out of its places.
struct PackedField {
    std::string_view key;
    std::string_view full;
    std::size_t field;
    std::vector<std::string_view> boxes;
    bool signBox = false;
    std::pair<std::string_view, std::string_view> alsoRead{};
};
const std::vector<PackedField> kPackedFields = {
    {"S_COMM_0", "11 35 A0 1 1 -900 1 1 111 8", 8, {"Ch見込枠巾", "Cm辺寸", "Cm初期位置"}},
    {"S_COMM_1", "30 1 1 1 1 11 111 111 1", 5, {"Cbクリアー", "Ch複線の時"}},
    {"S_COMM_1", "30 1 1 1 1 11 111 111 1", 6, {"Ch節間消去", "Ch選択順", "Ch消去"}},
    {"S_COMM_1", "30 1 1 1 1 11 111 111 1", 7, {"Ch文字", "Ch印刷", "Ch線色"}},
    {"S_COMM_2", "1 100 11 1 1 1 1 1 1", 2, {"Cm基準点", "Ch背景色"}},
    {"S_COMM_3", "1 1 1 6 1 1 1.00 1 11", 8, {"Sc描画", "Cb描画"}},
    {"S_COMM_4", "1 1 1 1 1 1 11 1 10", 6, {"Chレイヤ切替", "Cmレイヤ"}},
    {"S_COMM_6", "100 1 1 1 60 1 1 11 1", 7, {"Cm測定コマンド", "Cb表計算"}},
    {"S_COMM_7", "1 11 1 50 100 20 1 1 11", 1, {"Ch属性", "Ch倍率"}},
    {"S_COMM_7", "1 11 1 50 100 20 1 1 11", 8, {"Ch同時表示", "Ch種類"}},
    {"S_COMM_8", "111 0 11 1 111 1 1 1 1", 0, {"Ch尺度変更", "Ch読取点", "Ch基準線"}},
    {"S_COMM_8", "111 0 11 1 111 1 1 1 1", 2, {"Ch保存", "Ch読込"}},
    {"S_COMM_8", "111 0 11 1 111 1 1 1 1", 4, {"Ch複写", "Ch移動", "Chパラメ"}},
    {"S_SET4", "11 1 4 1 1 1", 0, {"Ch選択", "Ch図形化"}},
    {"ZOOM", "1 1 1 1 10 0.5 1.5 100 11", 8, {"Ch範囲表示", "Ch拡大縮小"}, true},
    {"SL_SET", "111 1 0011 1 1 1", 0, {"Cb_レイヤ", "Ch線色", "Ch線種"}},
    {"SL_SET", "111 1 0011 1 1 1", 2, {"Cb_左am4", "Ch選択後", "Ch右", "Ch左"}},
    {"CU_SET", "1 1 3 2 1 1 1 1 11", 8, {"Ch測定", "Ch式計算"}},
};

// The characters of a text, one string each.
std::vector<std::string> charsOf(std::string_view text) {
    std::vector<std::string> out;
    for (std::size_t i = 1; i <= platform::text::charCount(text); ++i) out.push_back(platform::text::charMid(text, i, 1));
    return out;
}

// The texts a packed field of `width` boxes may hold that its boxes cannot take whole: as long
// as the boxes or shorter, with a character no box takes ("x", "-", a full-width "０") at one
// place and the digit 1 at every other.
std::vector<std::string> foreignTexts(std::size_t width) {
    std::vector<std::string> out;
    for (std::size_t length = 1; length <= width; ++length)
        for (std::size_t at = 0; at < length; ++at)
            for (std::string_view foreign : {"x", "-", "０"}) {
                std::string t;
                for (std::size_t i = 0; i < length; ++i) t += i == at ? std::string(foreign) : "1";
                out.push_back(t);
            }
    return out;
}

// The user's ordinary change of a box: a click, the next item of a list, a step of a bar.
void changeBox(platform::Control& c) {
    if (auto* list = dynamic_cast<platform::ComboBox*>(&c)) return list->select((list->listIndex() + 1) % list->listCount());
    if (auto* bar = dynamic_cast<platform::ScrollBar*>(&c)) return bar->stepBy(bar->value() < bar->max() ? 1 : -1);
    c.click();
}

// A packed field's characters by place: the sign apart, then the places of the boxes
// right-aligned (an empty string where the text has no character), then any characters
// before them.
struct Places {
    std::string sign;
    std::vector<std::string> places;
    std::vector<std::string> before;
};
Places placesOf(std::string_view field, std::size_t width, bool signBox) {
    Places p;
    if (signBox && field.starts_with('-')) {
        p.sign = "-";
        field.remove_prefix(1);
    }
    std::vector<std::string> chars = charsOf(field);
    const std::size_t over = chars.size() > width ? chars.size() - width : 0;
    p.before.assign(chars.begin(), chars.begin() + static_cast<std::ptrdiff_t>(over));
    chars.erase(chars.begin(), chars.begin() + static_cast<std::ptrdiff_t>(over));
    p.places.assign(width - chars.size(), "");
    p.places.insert(p.places.end(), chars.begin(), chars.end());
    return p;
}

// Each box of each such field, changed once on a key opened with the field as read: the field
// written has the box's digit in the box's own place and every other character where it
// stood; a place the text left empty shows its box, as the field is read again. Every other
// field stays as the opening wrote it, and the key opened again on what was written and
// closed writes it unchanged. A digit of the text that its box takes is shown in the box from
// the opening on.
TEST_F(HeldFieldEditsTest, EveryBoxOfAPackedFieldWritesItsDigitInItsOwnPlace) {
    int clicks = 0;
    std::vector<std::string> wrong, unshown, drifted;
    for (const PackedField& p : kPackedFields)
        for (const std::string& text : foreignTexts(p.boxes.size())) {
            std::vector<std::string> fields = valueFields(p.full);
            fields.at(p.field) = text;
            const std::string start = joinFields(fields);
            const Places read = placesOf(text, p.boxes.size(), p.signBox);
            // A sign and digits: the field's own boxes take it whole.
            if (!read.sign.empty() && allDigits(text.substr(1))) continue;
            for (std::size_t box = 0; box < p.boxes.size(); ++box) {
                ++clicks;
                const std::string key(p.key);
                setRead(key, start);
                setWritten(key, "");
                std::string opened, changed;
                std::vector<std::string> digits;
                backend.onModal(std::string(editorFormOf(key)), [&](platform::Form& f) {
                    opened = written(key);
                    if (box == 0)
                        for (std::size_t i = 0; i < p.boxes.size(); ++i) {
                            const std::string& c = read.places[i];
                            if (c != "0" && c != "1") continue;
                            const std::string shown = packedDigit(*find(f, {p.boxes[i]}));
                            if (shown != c)
                                unshown.push_back(key + " = " + start + ": " + std::string(p.boxes[i]) + " shows " + shown);
                        }
                    // A box the window disables (a tens that means nothing beside its ones) is
                    // none the user can change.
                    platform::Control* c = find(f, {p.boxes[box]});
                    if (!c || !c->enabled()) {
                        --clicks;
                        dynamic_cast<EditorForm&>(f).Cm編集終了[0].click();
                        return;
                    }
                    changeBox(*c);
                    for (std::string_view name : p.boxes)
                        if (platform::Control* c = find(f, {name})) digits.push_back(packedDigit(*c));
                    changed = written(key);
                    dynamic_cast<EditorForm&>(f).Cm編集終了[0].click();
                });
                doubleClick(key);
                if (changed.empty()) continue;

                setRead(key, changed);
                setWritten(key, "");
                backend.onModal(std::string(editorFormOf(key)),
                                [](platform::Form& f) { dynamic_cast<EditorForm&>(f).Cm編集終了[0].click(); });
                doubleClick(key);
                if (written(key) != changed)
                    drifted.push_back(key + " = " + start + " + " + std::string(p.boxes[box]) + " → " + changed + ", then " + written(key));

                const std::vector<std::string> before = valueFields(opened), after = valueFields(changed);
                bool right = before.size() == after.size() && p.field < after.size();
                for (std::size_t i = 0; right && i < after.size(); ++i)
                    if (i != p.field && after[i] != before[i]) right = false;
                if (right) {
                    const Places w = placesOf(after[p.field], p.boxes.size(), p.signBox);
                    right = w.sign == read.sign && w.before == read.before;
                    for (std::size_t i = 0; right && i < p.boxes.size() && i < digits.size(); ++i)
                        right = w.places[i] == (i == box || read.places[i].empty() ? digits[i] : read.places[i]);
                }
                if (!right)
                    wrong.push_back(key + " = " + start + " + " + std::string(p.boxes[box]) + " → " + changed);
            }
        }
    std::string report;
    for (const std::string& w : wrong) report += "\n  " + w;
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << clicks << " changes of a box wrote elsewhere:" << report;
    report.clear();
    for (const std::string& d : drifted) report += "\n  " + d;
    EXPECT_TRUE(drifted.empty()) << drifted.size() << " of " << clicks << " texts written, opened again, were written otherwise:" << report;
    report.clear();
    for (const std::string& u : unshown) report += "\n  " + u;
    EXPECT_TRUE(unshown.empty()) << unshown.size() << " digits read are not shown:" << report;
}

}  // namespace
}  // namespace pelko
