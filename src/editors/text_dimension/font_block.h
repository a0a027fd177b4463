#pragma once
// The font block that the editors of MHEN and S_STR1 share: the installed typefaces in two
// lists (those usable with the Japanese character set, and all others) with their counts, the
// chosen face, an italic box, and a sample list with its size bar. The face and the italic
// mark are the key's font field (jwf/font_field.h); the sample and its size are display only.
//
// A form with the block derives from FontBlockForm instead of EditorForm, places the block with
// placeFontBlock() in its constructor, runs loadFontBlock() in its loadFields(), reads the font
// field with setItalic()/setFace(), and composes it with fontField() after faceChosen() has let
// the write go on.
#include <array>
#include <string>
#include <string_view>

#include "editors/framework/editor_form.h"

namespace pelko {

// Where the two forms with the block differ.
struct FontBlockDesign {
    const char* europeanHeadingName;  // the heading of Listフォント(1): "Label1" or "Label2"
    const char* sizeLabelName;        // the caption of the size bar: "Label2" or "Label5"
    const char* sizeLabelCaption;
    // A face click moves the focus to the focus sink before the write; else the list keeps it.
    bool clickMovesFocus = true;
    // Moving the sample size bar writes the key again.
    bool sizeChangeWrites = false;
};

// Where a form puts the block (twips). The lists, their headings and counts, the chosen face
// and the italic box lie in the form's key frame; the sample with its size bar beneath lies at
// the window's top right.
struct FontBlockPlace {
    int listsTop;      // the headings; the lists start 260 below
    int listHeight;
    int faceTop;       // Lフォント; the italic box beside it
    int sampleHeight;  // Lsmp, from the window's top
};

class FontBlockForm : public EditorForm {
public:
    // 0: faces usable with the Japanese character set; 1: all others.
    std::array<platform::ListBox, 2> Listフォント = controlArray<platform::ListBox, 2>(*this, "Listフォント");
    platform::Label Label18{*this, "Label18"};
    platform::Label L欧文見出し;
    std::array<platform::Label, 2> Lfont = controlArray<platform::Label, 2>(*this, "Lfont");
    platform::Label Lフォント{*this, "Lフォント"};
    platform::ListBox Lsmp{*this, "Lsmp"};
    platform::HScrollBar Sfサイズ{*this, "Sfサイズ"};
    platform::Label Lサイズ見出し;
    platform::CheckBox Ch_斜体{*this, "Ch_斜体"};

    void Listフォント_Click(int index);
    // Copies the names of the double-clicked list to the clipboard, one per line.
    void Listフォント_DblClick(int index);
    void Lsmp_MouseDown();
    void Sfサイズ_Change();
    void Ch_斜体_Click();

protected:
    FontBlockForm(Context& ctx, std::string name, std::string caption, int width, int height, const FontBlockDesign& design);

    void placeFontBlock(platform::Frame& keyFrame, const FontBlockPlace& place);
    // FontListLoad(), then the sample lines.
    void loadFontBlock();
    // Lists the installed typefaces: vertical-writing faces ("@") and faces the font field
    // cannot carry are left out; a face that the system provides under its own name in the
    // Japanese character set goes into Listフォント(0), any other into Listフォント(1).
    void FontListLoad();

    // The font field's italic mark: the box and the sample follow it.
    void setItalic(bool italic);
    // The face read from the font field, shown in Lフォント (and in the sample, with alsoSample).
    void setFace(const std::string& face, bool alsoSample);
    // Ends the parse: the font field has no face.
    [[noreturn]] static void noFace();
    // The font field as the controls give it.
    std::string fontField() const;
    // While no face is chosen: the message, 編集終了 disabled, false (nothing may be written).
    // Otherwise 編集終了 enabled and true.
    bool faceChosen(std::string_view message, std::string_view title);

private:
    FontBlockDesign design_;
};

}  // namespace pelko
