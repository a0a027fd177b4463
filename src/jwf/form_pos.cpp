#include "jwf/form_pos.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/forms/form.h"
#include "platform/system/backend.h"
#include "platform/text/number.h"
#include "state/context.h"

namespace pelko {

namespace {

constexpr int kDefaultPos = 1000;

// A position field: the number at the start of the text, rounded to whole twips; a field
// without a number (or beyond 32 bits) reads 0.
int positionField(std::string_view text) {
    double v = platform::text::roundHalfEven(platform::text::leadingNumber(text));
    if (!std::isfinite(v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(v);
}

std::string_view beforeComma(std::string_view line) {
    return line.substr(0, line.find(','));
}

}  // namespace

platform::text::WriteResult FormPosLoad(ProgramState& st) {
    auto read = platform::text::readCp932Lines(st.RuVIniPath);
    if (read.ok) {
        for (const std::string& line : read.lines) {
            std::string_view l = line;
            std::size_t c1 = l.find(',');
            // A line without its two fields cannot be read; it is left alone.
            if (c1 == std::string_view::npos || l.substr(0, c1) != st.FormPosName) continue;
            std::string_view rest = l.substr(c1 + 1);
            std::size_t c2 = rest.find(',');
            if (c2 == std::string_view::npos) continue;
            st.FormPosTop = positionField(rest.substr(0, c2));
            st.FormPosLeft = positionField(rest.substr(c2 + 1));
            return {true, {}};
        }
    }
    st.FormPosTop = kDefaultPos;
    st.FormPosLeft = kDefaultPos;
    return platform::text::appendCp932Line(st.RuVIniPath, st.FormPosName + ",1000,1000");
}

platform::text::WriteResult FormPosSave(ProgramState& st) {
    auto read = platform::text::readCp932Lines(st.RuVIniPath);
    if (!read.ok) return {false, read.error};
    std::vector<std::string> lines = std::move(read.lines);
    const std::string replacement =
        st.FormPosName + "," + std::to_string(st.FormPosTop) + "," + std::to_string(st.FormPosLeft);
    bool any = false;
    for (std::string& line : lines) {
        if (line.find(',') != std::string::npos && beforeComma(line) == st.FormPosName) {
            line = replacement;
            any = true;
        }
    }
    if (!any) return {true, {}};  // nothing to store: the file stays as it is
    return platform::text::writeCp932Lines(st.RuVIniPath, lines);
}

void keepOnScreen(platform::Form& form, const platform::ScreenInfo& screen) {
    int left = std::clamp(form.left(), 0, std::max(0, screen.widthTwips - form.width()));
    int top = std::clamp(form.top(), 0, std::max(0, screen.heightTwips - form.height()));
    if (left != form.left() || top != form.top()) form.move(left, top);
}

}  // namespace pelko
