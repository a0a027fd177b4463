/*
 * Asks fontconfig for the installed families and for the font it would choose for a face. Each
 * font's family names are read by index alongside their languages. Listing keeps one name per
 * font, sorts them and drops repeats. Matching builds a pattern from the family and an optional
 * language, applies the configuration's and the default substitutions, then compares the result's
 * names with the asked face. Each public function calls FcInit first and returns a fallback when
 * that fails.
 */
#include "platform/qt/fontconfig_fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace platform::qt {

namespace {

struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

const FcChar8* fc(const std::string& s) { return reinterpret_cast<const FcChar8*>(s.c_str()); }
// A null string reads as empty.
std::string str(const FcChar8* s) { return s ? reinterpret_cast<const char*>(s) : ""; }

// The family names of a font with the language of each.
struct Names {
    std::vector<std::string> family, lang;
};
// Family i and language i describe the same name, yet the two lists may differ in length.
Names namesOf(FcPattern* p) {
    Names n;
    FcChar8* v = nullptr;
    for (int i = 0; FcPatternGetString(p, FC_FAMILY, i, &v) == FcResultMatch; ++i) n.family.push_back(str(v));
    for (int i = 0; FcPatternGetString(p, FC_FAMILYLANG, i, &v) == FcResultMatch; ++i) n.lang.push_back(str(v));
    return n;
}

// The name a family is listed under: its Japanese one, as a Japanese desktop lists it.
std::string listedName(const Names& n) {
    // Pairs only up to the shorter list: families {"A","B"} with languages {"en","ja"} give "B";
    // without a "ja" pair the first family, "" for none.
    for (std::size_t i = 0; i < n.family.size() && i < n.lang.size(); ++i)
        if (n.lang[i] == "ja") return n.family[i];
    return n.family.empty() ? std::string() : n.family.front();
}

bool coversJapanese(FcPattern* p) {
    FcLangSet* langs = nullptr;
    // Only an exact "ja" counts; a Japanese tag with another territory gives
    // FcLangDifferentTerritory and is refused.
    return FcPatternGetLangSet(p, FC_LANG, 0, &langs) == FcResultMatch &&
           FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
}

}  // namespace

std::vector<std::string> fontconfigFamilies() {
    std::vector<std::string> out;
    if (!FcInit()) return out;
    // An empty pattern matches every font; only the family fields are fetched.
    Pattern all(FcPatternCreate());
    FcObjectSet* fields = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, all.get(), fields);
    FcObjectSetDestroy(fields);
    if (!fonts) return out;
    for (int i = 0; i < fonts->nfont; ++i) {
        std::string name = listedName(namesOf(fonts->fonts[i]));
        if (!name.empty()) out.push_back(std::move(name));
    }
    FcFontSetDestroy(fonts);
    // Several styles of one family give the same name; sorting puts them together for unique to
    // drop.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

namespace {

// The font fontconfig matches for the face in the language, or in the locale's where none is given.
Pattern matched(const std::string& face, const char* lang) {
    Pattern asked(FcPatternCreate());
    FcPatternAddString(asked.get(), FC_FAMILY, fc(face));
    // With no language given, the substitutions below fill in the locale's.
    if (lang) {
        FcLangSet* langs = FcLangSetCreate();
        FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(lang));
        FcPatternAddLangSet(asked.get(), FC_LANG, langs);
        FcLangSetDestroy(langs);
    }
    FcConfigSubstitute(nullptr, asked.get(), FcMatchPattern);
    FcDefaultSubstitute(asked.get());
    FcResult result = FcResultNoMatch;
    // A failed match gives null, which the callers test.
    return Pattern(FcFontMatch(nullptr, asked.get(), &result));
}

}  // namespace

FontMatch fontconfigMatch(const std::string& face, int charset) {
    FontMatch match{face, charset};
    // A failed FcInit gives an empty FontMatch, not the request.
    if (!FcInit()) return {};
    const Pattern got = matched(face, charset == kShiftJisCharset ? "ja" : nullptr);
    if (!got) return {};
    const Names names = namesOf(got.get());
    // Any of the matched font's names equal to the face keeps the face as asked.
    if (std::find(names.family.begin(), names.family.end(), face) == names.family.end()) match.face = listedName(names);
    // A Shift-JIS request on a font without Japanese comes back as ANSI.
    if (charset == kShiftJisCharset && !coversJapanese(got.get())) match.charset = kAnsiCharset;
    return match;
}

std::string fontconfigLatinFamily(const std::string& face) {
    if (!FcInit()) return face;
    const Pattern got = matched(face, "en");
    if (!got) return face;
    const Names names = namesOf(got.get());
    return names.family.empty() ? face : names.family.front();
}

}  // namespace platform::qt
