#include "jwf/import_jwf.h"

#include <algorithm>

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
    int n = 0;
    for (const std::string& line : lines) {
        ++n;
        const bool commented = line.starts_with('#');
        if (n <= kAReadLines && contains(line, kAReadMarker)) {
            if (contains(line, "A-Read0")) content.aReadState = commented ? 1 : 2;
            else content.aReadState = commented ? 3 : 4;
        }
        if (n <= kHeaderLines && contains(line, kCreatorMark)) content.creator = withAReadMarkerRestored(afterFirstColon(line));
        if (n <= kHeaderLines && contains(line, kMemoMark)) content.memo = withAReadMarkerRestored(afterFirstColon(line));

        if (commented) continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key(trimKey(std::string_view(line).substr(0, eq)));
        if (key.empty()) continue;
        std::string value = trimBlanks(std::string_view(line).substr(eq + 1));
        if (contains(value, kReplacementChar) &&
            std::find(content.unreadableKeys.begin(), content.unreadableKeys.end(), key) == content.unreadableKeys.end())
            content.unreadableKeys.push_back(key);
        if (key == "JWW_USER") {
            // Every JWW_USER line adds to one list; it is normalised once at the end, so a file
            // of many such lines is read in one pass.
            if (usersAt == kNone) {
                usersAt = content.settings.size();
                content.settings.push_back({key, {}});
            } else {
                users += ',';
            }
            users += value;
            continue;
        }
        content.settings.push_back({key, normaliseJwfValue(key, value)});
    }
    if (usersAt != kNone) content.settings[usersAt].value = normaliseJwfValue("JWW_USER", users);
    return content;
}

JwfRead readJwfFile(const std::filesystem::path& path) {
    const platform::text::ReadResult read = platform::text::readCp932Lines(path);
    if (!read.ok) return {false, read.error, {}, false};
    return {true, {}, parseJwfLines(read.lines), read.hadInvalidBytes};
}

}  // namespace pelko
