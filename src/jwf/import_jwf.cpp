#include "jwf/import_jwf.h"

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

std::string rightAlign3(std::string_view field) {
    const std::size_t n = platform::text::charCount(field);
    return std::string(n < 3 ? 3 - n : 0, ' ') + std::string(field);
}

std::string afterFirstColon(std::string_view line) {
    return std::string(line.substr(line.find(kFullColon) + kFullColon.size()));
}

}  // namespace

std::string normaliseJwfValue(std::string_view key, std::string_view value) {
    std::string out;
    if (!contains(value, " ")) {
        out = value;
    } else if (contains(key, "PCOLLOR_") || contains(key, "LCOLLOR_")) {
        const auto fields = valueFields(value);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) out += ' ';
            out += i < 3 ? rightAlign3(fields[i]) : std::string(fields[i]);
        }
    } else {
        out = joinFields(valueFields(value));
    }
    if (contains(key, "LTYPE_"))
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

JwfContent parseJwfLines(const std::vector<std::string>& lines) {
    JwfContent content;
    std::string users;
    int userCount = 0;
    int n = 0;
    for (const std::string& line : lines) {
        ++n;
        const bool commented = line.starts_with('#');
        if (n <= kAReadLines && contains(line, "A-Read")) {
            if (contains(line, "A-Read0")) content.aReadState = commented ? 1 : 2;
            else content.aReadState = commented ? 3 : 4;
        }
        if (n <= kHeaderLines && contains(line, kCreatorMark)) content.creator = afterFirstColon(line);
        if (n <= kHeaderLines && contains(line, kMemoMark)) content.memo = afterFirstColon(line);

        if (commented) continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key(trimKey(std::string_view(line).substr(0, eq)));
        if (key.empty()) continue;
        std::string value = trimBlanks(std::string_view(line).substr(eq + 1));
        if (key == "JWW_USER") {
            users = userCount == 0 ? value : users + "," + value;
            ++userCount;
            value = users;
        }
        content.settings.push_back({key, normaliseJwfValue(key, value)});
    }
    return content;
}

JwfRead readJwfFile(const std::filesystem::path& path) {
    const platform::text::ReadResult read = platform::text::readCp932Lines(path);
    if (!read.ok) return {false, read.error, {}, false};
    return {true, {}, parseJwfLines(read.lines), read.hadInvalidBytes};
}

}  // namespace pelko
