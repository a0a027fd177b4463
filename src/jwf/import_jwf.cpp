#include "jwf/import_jwf.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "jwf/key_text.h"
#include "platform/text/byte_scan.h"
#include "platform/text/cp932.h"
#include "platform/text/textfile.h"

namespace pelko {

namespace {

constexpr std::string_view kAReadMarker = "A-Read";
constexpr std::string_view kAReadMarkerHidden = "A\u2010Read";
// How many leading bytes tell UTF-16 without a byte-order mark.
constexpr std::size_t kUtf16Probe = 512;
// How many leading bytes are searched for a UTF-16 line end, when the text before it is not ASCII.
constexpr std::size_t kUtf16LineEndProbe = 64 * 1024;

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// How many bytes of a file a read decodes at a time, at least: a piece ends at the first LF after.
constexpr std::size_t kReadPiece = 64 * 1024;

// The end of the piece of the file's bytes that begins at `at`: just after the first LF from
// kReadPiece bytes on, or the end of the bytes.
std::size_t pieceEnd(std::string_view bytes, std::size_t at) {
    if (bytes.size() - at <= kReadPiece) return bytes.size();
    const std::size_t lf = bytes.find('\n', at + kReadPiece - 1);
    return lf == std::string_view::npos ? bytes.size() : lf + 1;
}

// Keys are ASCII; blanks of either width and tabs around them are never part of the key.
std::string_view trimKey(std::string_view key) {
    auto isBlank = [&](std::size_t at) { return key[at] == ' ' || key[at] == '\t'; };
    constexpr std::string_view kWide = "　";
    while (!key.empty()) {
        if (isBlank(0)) key.remove_prefix(1);
        else if (key.starts_with(kWide)) key.remove_prefix(kWide.size());
        else if (isBlank(key.size() - 1)) key.remove_suffix(1);
        else if (key.ends_with(kWide)) key.remove_suffix(kWide.size());
        else break;
    }
    return key;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t at = 0;
    for (std::size_t hit; (hit = text.find(from, at)) != std::string_view::npos; at = hit + from.size())
        out.append(text.substr(at, hit - at)).append(to);
    out.append(text.substr(at));
    return out;
}

// The colour keys, whose first three fields the catalogue keeps right-aligned to three characters.
bool alignsColourFields(std::string_view key) { return contains(key, "PCOLLOR_") || contains(key, "LCOLLOR_"); }

// The name a read's refusal gives the author or the memo: the label of its line without the colon,
// as the file shows it.
std::string_view headerTextLabel(const HeaderText& text) {
    const std::string_view label = headerLabel(text.line);
    return trimKey(label.substr(0, label.rfind("：")));
}

// How many blanks of the text follow a blank: what a read's making its runs of blanks single takes
// away from it.
std::size_t blanksAfterBlanks(std::string_view text) {
    using namespace platform::text;
    constexpr Bytes16 kBlanks = sixteenOf(' ');
    const char* const p = text.data();
    const std::size_t size = text.size();
    std::size_t n = 0, at = 0;
    // Sixteen bytes at a time, each block beside the block one byte on: a lane where both hold a
    // blank is a blank after a blank. The lanes count up to 255 such blocks before they are summed.
    while (at + 17 <= size) {
        Bytes16 counts{};
        for (int blocks = 0; blocks < 255 && at + 17 <= size; ++blocks, at += 16)
            counts -= reinterpret_cast<Bytes16>((sixteenBytes(p + at) == kBlanks) & (sixteenBytes(p + at + 1) == kBlanks));
        n += laneSum(counts);
    }
    for (std::size_t i = at + 1; i < size; ++i) n += p[i] == ' ' && p[i - 1] == ' ';
    return n;
}

}  // namespace

std::string rightAlign3(std::string_view field) {
    const std::size_t n = platform::text::charCount(field);
    return std::string(n < 3 ? 3 - n : 0, ' ') + std::string(field);
}

// Characters are never more than their bytes: most values need no count.
bool isOverlongJwfValue(std::string_view value) {
    return value.size() > kMaxJwfValueChars && platform::text::charCount(value) > kMaxJwfValueChars;
}

std::size_t settingValueChars(std::string_view value, std::size_t (*charCount)(std::string_view)) {
    value = trimmedBlanks(value);
    return charCount(value) - blanksAfterBlanks(value);
}

bool isOverlongSettingValue(std::string_view value, std::size_t (*charCount)(std::string_view)) {
    value = trimmedBlanks(value);
    // Characters are never more than bytes, and runs of blanks rare: most values are told by their
    // size alone, nearly all others by their characters.
    if (value.size() <= kMaxJwfValueChars) return false;
    const std::size_t chars = charCount(value);
    return chars > kMaxJwfValueChars && chars - blanksAfterBlanks(value) > kMaxJwfValueChars;
}

JwfLineRefusal jwfLineRefusal(std::string_view line, int n, std::size_t (*charCount)(std::string_view)) {
    // Neither a value nor a header text is longer than its line.
    if (line.size() <= kMaxJwfValueChars) return {};
    if (n <= kLinesSearchedForHeaderTexts)
        if (const HeaderTextLine h = headerTextOf(line); h.text && isOverlongJwfValue(h.value))
            return {headerTextLabel(*h.text), h.text, charCount(h.value)};
    const std::string_view key = settingLineKey(line);
    if (key.empty()) return {};
    const std::string_view value = line.substr(line.find('=') + 1);
    if (!isOverlongSettingValue(value, charCount)) return {};
    return {key, nullptr, settingValueChars(value, charCount)};
}

std::string withAReadMarkerHidden(std::string_view text) { return replaceAll(text, kAReadMarker, kAReadMarkerHidden); }

std::string withAReadMarkerRestored(std::string_view text) {
    return replaceAll(text, kAReadMarkerHidden, kAReadMarker);
}

std::string normaliseJwfValue(std::string_view key, std::string_view value) {
    std::string out;
    if (!contains(value, " ")) {
        out = value;
    } else if (alignsColourFields(key)) {
        const std::string single = singleBlanks(value);
        if (!single.empty()) {
            FieldCutter cut(single);
            for (int i = 0; i < 3 && !cut.atEnd(); ++i) out += (i > 0 ? " " : "") + rightAlign3(cut.next());
            if (!cut.atEnd()) out += " " + cut.takeRest();
        }
    } else {
        out = singleBlanks(value);
    }
    if (contains(key, "LTYPE_"))
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

namespace {

// Classifies the lines of a settings file one at a time.
class JwfParser {
public:
    // charCount counts the characters of a value; the lines of a decoded file are well-formed
    // UTF-8, which platform::text::charCountOfWellFormed counts fast.
    JwfParser(const JwfKeyFilter& known, std::size_t (*charCount)(std::string_view))
        : known_(known), charCount_(charCount) {}

    // Takes the next line; false once the file is refused (content_.overlong), when the lines
    // after it are not to be classified.
    bool take(std::string_view line) {
        ++n_;
        const bool commented = line.starts_with('#');
        const bool aReadLine = n_ <= kLinesSearchedForARead && contains(line, kAReadMarker);
        if (aReadLine) {
            if (contains(line, "A-Read0")) content_.aReadState = commented ? kARead0Commented : kARead0;
            else content_.aReadState = commented ? kAReadCommented : kARead;
        }
        // The author and the memo are written back in the header: bound as a value is.
        if (n_ <= kLinesSearchedForHeaderTexts) {
            if (const HeaderTextLine h = headerTextOf(line); h.text) {
                if (isOverlongJwfValue(h.value)) return refuse(headerTextLabel(*h.text));
                (h.text->line == HeaderLine::Author ? content_.creator : memo_) = withAReadMarkerRestored(h.value);
            }
        }

        if (commented) return true;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) return true;
        const std::string_view key = trimKey(line.substr(0, eq));
        if (key.empty()) return true;
        const std::string_view value = trimmedBlanks(line.substr(eq + 1));
        // Most values are told by their size alone, without a call for each line.
        if (value.size() > kMaxJwfValueChars && isOverlongSettingValue(value, charCount_)) return refuse(key);
        const bool kept = !known_ || known_(key);
        if (kept && platform::text::holdsReplacementChar(value) && unreadable_.insert(std::string(key)).second)
            content_.unreadableKeys.emplace_back(key);
        if (key == "JWW_USER") {
            // Every JWW_USER line adds to one list; it is normalised once at the end, so a file
            // of many such lines is read in one pass.
            if (usersAt_ == kNone) {
                if (kept) {
                    usersAt_ = content_.settings.size();
                    content_.settings.push_back({std::string(key), {}, n_, aReadLine});
                } else {
                    usersAt_ = kUnknownUsers;
                    unknownLine(key, aReadLine);
                }
            } else {
                users_ += ',';
                ++usersChars_;
            }
            users_ += value;
            // The list is written back as one line, which must read again; counted as it grows,
            // so that many lines cost one pass. Its runs of blanks, which count as one, are
            // counted only once the characters go beyond the bound, each byte once.
            usersChars_ += charCount_(value);
            if (usersChars_ > kMaxJwfValueChars) {
                usersRunBlanks_ += blanksAfterBlanks(std::string_view(users_).substr(usersCounted_));
                usersCounted_ = users_.size() - 1;
                if (usersChars_ - usersRunBlanks_ > kMaxJwfValueChars) return refuse(key);
            }
            return true;
        }
        if (!kept) {
            unknownLine(key, aReadLine);
            return true;
        }
        std::string normalised = normaliseJwfValue(key, value);
        if (known_) {
            // The catalogue takes a key's last value: one setting a key, however many lines set it.
            if (const auto at = keptAt_.find(key); at != keptAt_.end()) {
                content_.settings[at->second].value = std::move(normalised);
                return true;
            }
            keptAt_.emplace(key, content_.settings.size());
        }
        content_.settings.push_back({std::string(key), std::move(normalised), n_, aReadLine});
        return true;
    }

    JwfContent finish() {
        if (usersAt_ != kNone && usersAt_ != kUnknownUsers)
            content_.settings[usersAt_].value = normaliseJwfValue("JWW_USER", users_);
        if (memo_) content_.memo = std::move(*memo_);
        return std::move(content_);
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr std::size_t kUnknownUsers = kNone - 1;

    bool refuse(std::string_view key) {
        content_.overlong = JwfOverlongValue{std::string(key), n_};
        return false;
    }
    // A setting line of a key the filter does not keep: counted, and named while few.
    void unknownLine(std::string_view key, bool aReadLine) {
        if (aReadLine) return;
        if (++content_.unknownLineCount <= kJwfUnknownLinesKept)
            content_.firstUnknownLines.push_back({std::string(key), n_});
    }

    const JwfKeyFilter& known_;
    std::size_t (*charCount_)(std::string_view);
    JwfContent content_;
    int n_ = 0;
    std::string users_;
    std::size_t usersAt_ = kNone;
    std::size_t usersChars_ = 0;
    // How many blanks of users_ follow a blank, up to its byte usersCounted_: each byte is looked
    // at once, however many lines follow.
    std::size_t usersRunBlanks_ = 0;
    std::size_t usersCounted_ = 0;
    std::optional<std::string> memo_;
    // The keys named in unreadableKeys, so that a file of many such keys is read in one pass.
    std::unordered_set<std::string> unreadable_;
    // With a key filter, where each key's setting is, looked up by a view of the line's key.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> keptAt_;
};

}  // namespace

JwfContent parseJwfLines(const std::vector<std::string>& lines) {
    const JwfKeyFilter everyKey;
    JwfParser parser(everyKey, platform::text::charCount);
    for (const std::string& line : lines)
        if (!parser.take(line)) break;
    return parser.finish();
}

std::string_view settingLineKey(std::string_view line) {
    if (line.starts_with('#')) return {};
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return {};
    return trimKey(line.substr(0, eq));
}

JwfEncoding detectJwfEncoding(std::string_view bytes) {
    if (bytes.starts_with(platform::text::kUtf8ByteOrderMark)) return JwfEncoding::Utf8Bom;
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return JwfEncoding::Utf16;
    // Without a mark: the keys and numbers are ASCII, so UTF-16 shows as a zero byte in every
    // other place. A Shift-JIS file holds a stray zero byte at most.
    const std::size_t pairs = std::min<std::size_t>(bytes.size(), kUtf16Probe) / 2;
    std::size_t zeros[2] = {0, 0};
    for (std::size_t i = 0; i < pairs * 2; ++i)
        if (bytes[i] == '\0') ++zeros[i % 2];
    for (int side = 0; side < 2; ++side)
        if (pairs > 0 && zeros[side] * 2 >= pairs && zeros[1 - side] * 8 < pairs) return JwfEncoding::Utf16;
    // Header lines of Japanese text hold no zero byte in UTF-16 either; their line end does, as
    // CR LF in two-byte units, which no Shift-JIS text holds (a run of zeros after CR LF, as a
    // crash may leave, is no such unit).
    const std::string_view head = bytes.substr(0, kUtf16LineEndProbe);
    for (const std::string_view crlf : {std::string_view("\r\0\n\0", 4), std::string_view("\0\r\0\n", 4)})
        for (std::size_t at = head.find(crlf); at != std::string_view::npos; at = head.find(crlf, at + 1))
            if (at % 2 == 0) return JwfEncoding::Utf16;
    return JwfEncoding::ShiftJis;
}

JwfRead readJwfFile(const std::filesystem::path& path, const JwfKeyFilter& known) {
    platform::text::BytesRead bytes = platform::text::readFileBytes(path);
    JwfRead read;
    if (!bytes.ok) {
        read.error = std::move(bytes.error);
        return read;
    }
    read.identity = bytes.identity;
    read.encoding = detectJwfEncoding(bytes.bytes);
    read.ok = true;
    if (read.encoding == JwfEncoding::Utf16) return read;
    std::string_view text = bytes.bytes;
    if (read.encoding == JwfEncoding::Utf8Bom) {
        text.remove_prefix(platform::text::kUtf8ByteOrderMark.size());
        read.beyondAsciiAfterBom =
            std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    }
    // Decoded a piece of whole lines at a time into one text, which keeps its room: the file's
    // text is never held whole beside its bytes and the values taken from it.
    JwfParser parser(known, platform::text::charCountOfWellFormed);
    std::string decoded;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t cut = pieceEnd(text, at);
        read.hadInvalidBytes |= platform::text::decodeFileText(text.substr(at, cut - at), decoded);
        at = cut;
        std::string_view line;
        bool taken = true;
        for (platform::text::LineWalk lines(decoded); taken && lines.next(line);) taken = parser.take(line);
        if (!taken) break;
    }
    read.content = parser.finish();
    if (const auto& o = read.content.overlong) {
        read.ok = false;
        read.error = o->key + " の値 (" + std::to_string(o->line) + " 行目) が長すぎます。設定の値は " +
                     std::to_string(kMaxJwfValueChars) + " 文字を超えません。";
    }
    return read;
}

JwfKeysRead readJwfKeys(const std::filesystem::path& path, const std::function<bool(std::string_view)>& wanted) {
    platform::text::BytesRead bytes = platform::text::readFileBytes(path);
    JwfKeysRead read;
    if (!bytes.ok) {
        read.error = std::move(bytes.error);
        return read;
    }
    read.ok = true;
    const JwfEncoding encoding = detectJwfEncoding(bytes.bytes);
    if (encoding == JwfEncoding::Utf16) return read;
    std::string_view text = bytes.bytes;
    if (encoding == JwfEncoding::Utf8Bom) text.remove_prefix(platform::text::kUtf8ByteOrderMark.size());
    std::unordered_set<std::string> seen;
    std::string_view line;
    for (platform::text::LineWalk lines(text); lines.next(line);) {
        // Code page 932 holds no "#", "=", CR or LF in the second byte of a character, so a line,
        // its comment mark and its key part are found in the bytes as in the text. A key part of
        // ASCII bytes but NUL reads as itself; any other is decoded first.
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || line.starts_with('#')) continue;
        const std::string_view part = line.substr(0, eq + 1);
        const bool ascii = std::all_of(part.begin(), part.end(), [](char c) {
            const auto b = static_cast<unsigned char>(c);
            return b != 0 && b < 0x80;
        });
        const std::string decoded = ascii ? std::string() : platform::text::decodeFileText(part).text;
        const std::string_view key = settingLineKey(ascii ? part : std::string_view(decoded));
        if (key.empty() || !wanted(key)) continue;
        if (seen.insert(std::string(key)).second) read.keys.emplace_back(key);
    }
    return read;
}

}  // namespace pelko
