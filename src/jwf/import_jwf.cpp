#include "jwf/import_jwf.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "jwf/key_text.h"
#include "platform/text/cp932.h"
#include "platform/text/textfile.h"

namespace pelko {

namespace {

constexpr int kAReadLines = 10;
constexpr int kHeaderLines = 12;
constexpr std::string_view kCreatorMark = "作 成 者：";
constexpr std::string_view kMemoMark = "メ　　モ：";
constexpr std::string_view kFullColon = "：";
constexpr std::string_view kReplacementChar = "\xEF\xBF\xBD";  // U+FFFD, what an undecodable byte reads as
constexpr std::string_view kAReadMarker = "A-Read";
constexpr std::string_view kAReadMarkerHidden = "A\u2010Read";
// How many leading bytes tell UTF-16 without a byte-order mark.
constexpr std::size_t kUtf16Probe = 512;
// How many leading bytes are searched for a UTF-16 line end, when the text before it is not ASCII.
constexpr std::size_t kUtf16LineEndProbe = 64 * 1024;

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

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

std::string afterFirstColon(std::string_view line) {
    return std::string(line.substr(line.find(kFullColon) + kFullColon.size()));
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t at = 0;
    for (std::size_t hit; (hit = text.find(from, at)) != std::string_view::npos; at = hit + from.size())
        out.append(text.substr(at, hit - at)).append(to);
    return out.append(text.substr(at));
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

std::string withAReadMarkerHidden(std::string_view text) { return replaceAll(text, kAReadMarker, kAReadMarkerHidden); }

std::string withAReadMarkerRestored(std::string_view text) {
    return replaceAll(text, kAReadMarkerHidden, kAReadMarker);
}

std::string normaliseJwfValue(std::string_view key, std::string_view value) {
    std::string out;
    if (!contains(value, " ")) {
        out = value;
    } else if (contains(key, "PCOLLOR_") || contains(key, "LCOLLOR_")) {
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

JwfContent parseJwfLines(const std::vector<std::string>& lines) {
    JwfContent content;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::string users;
    std::size_t usersAt = kNone;
    std::size_t usersChars = 0;
    std::optional<std::string> memo;
    // The keys named in unreadableKeys, so that a file of many such keys is read in one pass.
    std::unordered_set<std::string> unreadable;
    int n = 0;
    for (const std::string& line : lines) {
        ++n;
        const bool commented = line.starts_with('#');
        const bool aReadLine = n <= kAReadLines && contains(line, kAReadMarker);
        if (aReadLine) {
            if (contains(line, "A-Read0")) content.aReadState = commented ? kARead0Commented : kARead0;
            else content.aReadState = commented ? kAReadCommented : kARead;
        }
        // The author and the memo are written back in the header: bound as a value is.
        if (n <= kHeaderLines) {
            for (const auto& [mark, taken] : {std::pair{kCreatorMark, &content.creator}, std::pair{kMemoMark, &memo}}) {
                if (!contains(line, mark)) continue;
                const std::string text = afterFirstColon(line);
                if (isOverlongJwfValue(text)) {
                    const std::string_view label = trimKey(mark.substr(0, mark.size() - kFullColon.size()));
                    content.overlong = JwfOverlongValue{std::string(label), n};
                    break;
                }
                *taken = withAReadMarkerRestored(text);
            }
            if (content.overlong) break;
        }

        std::string key(settingLineKey(line));
        if (key.empty()) continue;
        const std::size_t eq = line.find('=');
        std::string value = trimBlanks(std::string_view(line).substr(eq + 1));
        if (isOverlongJwfValue(value)) {
            content.overlong = JwfOverlongValue{key, n};
            break;
        }
        if (contains(value, kReplacementChar) && unreadable.insert(key).second) content.unreadableKeys.push_back(key);
        if (key == "JWW_USER") {
            // Every JWW_USER line adds to one list; it is normalised once at the end, so a file
            // of many such lines is read in one pass.
            if (usersAt == kNone) {
                usersAt = content.settings.size();
                content.settings.push_back({key, {}, n, aReadLine});
            } else {
                users += ',';
                ++usersChars;
            }
            users += value;
            // The list is written back as one line, which must read again; counted as it grows,
            // so that many lines cost one pass.
            usersChars += platform::text::charCount(value);
            if (usersChars > kMaxJwfValueChars) {
                content.overlong = JwfOverlongValue{key, n};
                break;
            }
            continue;
        }
        // Written back as normalised, which may widen the colour fields: that too must read again.
        std::string normalised = normaliseJwfValue(key, value);
        if (isOverlongJwfValue(normalised)) {
            content.overlong = JwfOverlongValue{key, n};
            break;
        }
        content.settings.push_back({key, std::move(normalised), n, aReadLine});
    }
    if (usersAt != kNone) content.settings[usersAt].value = normaliseJwfValue("JWW_USER", users);
    if (memo) content.memo = std::move(*memo);
    return content;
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

JwfRead readJwfFile(const std::filesystem::path& path) {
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
    const platform::text::Decoded decoded = platform::text::decodeFileText(text);
    read.hadInvalidBytes = decoded.hadInvalidBytes;
    read.content = parseJwfLines(platform::text::splitLines(decoded.text));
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
    for (const char *at = text.data(), *end = at + text.size(); at < end;) {
        // A CR or an LF ends a line; the empty lines between a CR and an LF set no key.
        const char* lineEnd = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        if (!lineEnd) lineEnd = end;
        if (const void* cr = std::memchr(at, '\r', static_cast<std::size_t>(lineEnd - at)))
            lineEnd = static_cast<const char*>(cr);
        const std::string_view line(at, static_cast<std::size_t>(lineEnd - at));
        at = lineEnd == end ? end : lineEnd + 1;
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
