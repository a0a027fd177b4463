/*
 * A base editor form with a font-choice block: two lists of installed faces, the chosen face
 * label, an italic box, and a sample list whose size bar only changes what is shown. Derived forms
 * place the block in their key frame with placeFontBlock and fill it with loadFontBlock. Their
 * parsers set it through setFace and setItalic, which do not write; composing reads fontField.
 * Clicks on a face or the italic box write the key through liveWrite, and the design_ flags decide
 * whether a face click moves focus and whether a size change writes. faceChosen gates the first
 * edit-end button on a face being chosen.
 */
#include "editors/text_dimension/font_block.h"

#include "editors/framework/design_colors.h"
#include "editors/framework/fields.h"
#include "state/messages.h"
#include "jwf/font_field.h"
#include "platform/system/font_enum.h"

namespace pelko {

using platform::rgb;

namespace {

// Each list shares its background colour with its heading.
constexpr platform::Color kJapaneseListBack = rgb(255, 255, 192);
constexpr platform::Color kOtherListBack = rgb(255, 224, 192);

// Lines loadFontBlock adds to the sample list, which is then drawn in whichever face, size and
// slant is chosen.
constexpr std::string_view kSampleLines[] = {
    "これは指定フォントの例です", "1234567890", "$%&()\\+-*/?", "ABCDEFGHIJKLMNOPQRSTUVWXYZ ", "abcdefghijklmnopqrstuvwxyz",
};

constexpr const char* kListHint =
    "クリックでサンプル表示　　ダブルクリックでフォント名一覧をクリップボードへ、これはおまけだよ(^_^)v";
constexpr const char* kSampleHint = "文字サンプル表示エリア";
constexpr const char* kSizeHint = "表示のみ、設定とは関係ありません。";

// The sample list scrolls sideways as far as a line of its size needs.
constexpr int kExtentPerPoint = 37;

}  // namespace

// The European heading and the size label take their control names from the design, so each
// derived form can give them its own names.
FontBlockForm::FontBlockForm(Context& ctx, std::string name, std::string caption, int width, int height,
                             const FontBlockDesign& design)
    : EditorForm(ctx, std::move(name), std::move(caption), width, height),
      L欧文見出し(*this, design.europeanHeadingName),
      Lサイズ見出し(*this, design.sizeLabelName),
      design_(design) {
    Listフォント[0].setBackColor(kJapaneseListBack);
    Label18.setCaption("Zo_dov用フォント");
    Label18.setBackColor(kJapaneseListBack);
    Listフォント[1].setBackColor(kOtherListBack);
    L欧文見出し.setCaption("欧文フォント");
    L欧文見出し.setBackColor(kOtherListBack);
    // FontListLoad replaces these captions with the number of faces in each list.
    for (platform::Label& count : Lfont) {
        count.setCaption("3");
        count.setAlignment(platform::Alignment::Right);
    }
    Lフォント.setBackColor(kLightGrey);
    Lフォント.setBorder(true);
    Lフォント.setUseMnemonic(false);
    Lsmp.setFont({"ＭＳ ゴシック", 20.25, false});
    Lsmp.setIntegralHeight(false);
    // The size bar runs from 6 to 100 and starts at 20, so the sample's first extent is 20 * 37 =
    // 740.
    designSlider(Sfサイズ, 6, 100, 10, 20);
    // The sample's lines are as wide at the design size as after a move of the bar.
    Lsmp.setHorizontalExtent(Sfサイズ.value() * kExtentPerPoint);
    Lサイズ見出し.setCaption(design.sizeLabelCaption);
    Ch_斜体.setCaption("斜体");

    for (int i = 0; i < 2; ++i) {
        Listフォント[static_cast<std::size_t>(i)].onClick = [this, i] { Listフォント_Click(i); };
        Listフォント[static_cast<std::size_t>(i)].onDblClick = [this, i] { Listフォント_DblClick(i); };
        setHoverHint(Listフォント[static_cast<std::size_t>(i)], kListHint);
    }
    // The press on a sample line selects it in the real list after MouseDown: a click takes
    // that selection away again.
    Lsmp.onMouseDown = [this](int, int, double, double) { Lsmp_MouseDown(); };
    Lsmp.onClick = [this] { Lsmp_MouseDown(); };
    setHoverHint(Lsmp, kSampleHint);
    setHoverHint(Lサイズ見出し, kSizeHint);
    Sfサイズ.onChange = [this] { Sfサイズ_Change(); };
    Ch_斜体.onClick = [this] { Ch_斜体_Click(); };
}

// List1 receives the enumerated faces. A face goes to the first list only when matching it with
// the Shift-JIS charset returns the same face and that charset; otherwise it goes to the second
// list. Names starting with '@' and faces offerableFace rejects are left out. Both lists are
// cleared first, so a second call does not duplicate faces.
void FontBlockForm::FontListLoad() {
    platform::EnumFonts(ctx_.backend, List1);
    Listフォント[0].clear();
    Listフォント[1].clear();
    for (const std::string& face : List1.items()) {
        if (face.starts_with('@') || !offerableFace(face)) continue;
        const platform::FontMatch got = ctx_.backend.matchFont(face, platform::kShiftJisCharset);
        const bool japanese = got.face == face && got.charset == platform::kShiftJisCharset;
        Listフォント[japanese ? 0 : 1].addItem(face);
    }
    for (std::size_t i = 0; i < 2; ++i) Lfont[i].setCaption(std::to_string(Listフォント[i].listCount()));
    for (platform::ListBox& list : Listフォント) scrollToWidestItem(list);
}

// Moves every block control into the key frame: the lists sit 260 below their headings, so
// listsTop 300 puts them at 560, and sampleHeight 2000 puts the size label at 2310 and the bar at
// 2280.
void FontBlockForm::placeFontBlock(platform::Frame& keyFrame, const FontBlockPlace& place) {
    for (platform::Control* c : std::initializer_list<platform::Control*>{
             &Label18, &Lfont[0], &Listフォント[0], &L欧文見出し, &Lfont[1], &Listフォント[1], &Lフォント, &Ch_斜体})
        c->setContainer(&keyFrame);
    const int listTop = place.listsTop + 260;
    Label18.move(150, place.listsTop, 2300, 240);
    Lfont[0].move(2500, place.listsTop, 700, 240);
    Listフォント[0].move(150, listTop, 3050, place.listHeight);
    L欧文見出し.move(3380, place.listsTop, 2300, 240);
    Lfont[1].move(5730, place.listsTop, 700, 240);
    Listフォント[1].move(3380, listTop, 3050, place.listHeight);
    Lフォント.move(150, place.faceTop, 4950, 300);
    Ch_斜体.move(5300, place.faceTop + 20, 1000, 255);

    const int sampleBottom = 140 + place.sampleHeight;
    Lsmp.move(6920, 140, 3180, place.sampleHeight);
    Lサイズ見出し.move(6920, sampleBottom + 170, 1340, 240);
    Sfサイズ.move(8300, sampleBottom + 140, 1800, 255);
}

// The sample list is not cleared here; the sample lines are appended to whatever it already holds.
void FontBlockForm::loadFontBlock() {
    FontListLoad();
    for (std::string_view line : kSampleLines) Lsmp.addItem(std::string(line));
}

// SelIndex records which list was clicked (0 or 1); the face goes to the sample and the face
// label, and the key is written from there.
void FontBlockForm::Listフォント_Click(int index) {
    st_.SelIndex = index;
    const std::string face = Listフォント[static_cast<std::size_t>(index)].text();
    Lsmp.setFontName(face);
    Lフォント.setCaption(face);
    liveWrite(design_.clickMovesFocus ? Focus::ToSink : Focus::Keep);
}

void FontBlockForm::Listフォント_DblClick(int index) {
    const platform::ListBox& list = Listフォント[static_cast<std::size_t>(index)];
    std::string names;
    // Names are joined with CRLF, with no separator after the last one.
    for (int i = 0; i < list.listCount(); ++i) names += (i ? "\r\n" : "") + list.list(i);
    ctx_.backend.setClipboardText(names);
    // The copy is confirmed, so that the double click is seen to have done something.
    const platform::Label& heading = index == 0 ? Label18 : L欧文見出し;
    platform::MessageRequest done;
    done.title = "■　フォント名一覧";
    done.text = signedText("「" + heading.caption() + "」の " + std::to_string(list.listCount()) +
                           " 件のフォント名をクリップボードにコピーしました。");
    done.buttons = platform::MsgButtons::Ok;
    done.icon = platform::MsgIcon::Information;
    ctx_.backend.messageBox(done);
}

void FontBlockForm::Lsmp_MouseDown() {
    // The sample list only displays, so any selection made by a press is cleared and focus leaves
    // it.
    Lsmp.setListIndex(-1);
    moveFocusToSink();
}

void FontBlockForm::Sfサイズ_Change() {
    // Size is for display; the key is written only when the design asks for it.
    Lsmp.setFontSize(Sfサイズ.value());
    Lsmp.setHorizontalExtent(Sfサイズ.value() * kExtentPerPoint);
    if (design_.sizeChangeWrites) liveWrite();
}

void FontBlockForm::Ch_斜体_Click() {
    Lsmp.setFontItalic(Ch_斜体.value() == 1);
    liveWrite();
}

// Sets the box and the sample without writing, for use while a key is parsed.
void FontBlockForm::setItalic(bool italic) {
    Ch_斜体.setValue(italic ? 1 : 0);
    Lsmp.setFontItalic(italic);
}

void FontBlockForm::setFace(const std::string& face, bool alsoSample) {
    Lフォント.setCaption(face);
    if (alsoSample) Lsmp.setFontName(face);
}

// Throws KeyTextEnds for a font field that names no face.
void FontBlockForm::noFace() { throw KeyTextEnds("the font field names no face"); }

// The key's font field is built from the face label and the italic box; value 1 means italic.
std::string FontBlockForm::fontField() const { return composeFontField(Lフォント.caption(), Ch_斜体.value() == 1); }

// An empty face label shows the warning and disables the first edit-end button; a chosen face
// enables it again.
bool FontBlockForm::faceChosen(std::string_view message, std::string_view title) {
    if (Lフォント.caption().empty()) {
        platform::MessageRequest missing;
        missing.title = std::string(title);
        missing.text = signedText(std::string(message));
        missing.buttons = platform::MsgButtons::Ok;
        missing.icon = platform::MsgIcon::Exclamation;
        ctx_.backend.messageBox(missing);
        Cm編集終了[0].setEnabled(false);
        return false;
    }
    Cm編集終了[0].setEnabled(true);
    return true;
}

}  // namespace pelko
