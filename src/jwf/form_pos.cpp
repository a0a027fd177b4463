#include "jwf/form_pos.h"

#include <algorithm>

#include "platform/forms/form.h"
#include "platform/system/backend.h"
#include "platform/text/folder_lock.h"
#include "platform/text/number.h"
#include "state/context.h"

namespace pelko {

namespace {

constexpr int kDefaultPos = 1000;

std::string_view beforeComma(std::string_view line) {
    return line.substr(0, line.find(','));
}

// A window's place in twips; 64 bits, so that no sum of saved numbers overflows.
struct Box {
    long long left, top, right, bottom;
};

Box boxOf(const platform::Form& form) {
    const long long l = form.left(), t = form.top();
    return {l, t, l + std::max(1, form.width()), t + std::max(1, form.height())};
}

long long overlapArea(const platform::ScreenArea& s, const Box& w) {
    const long long x = std::min<long long>(s.right(), w.right) - std::max<long long>(s.left, w.left);
    const long long y = std::min<long long>(s.bottom(), w.bottom) - std::max<long long>(s.top, w.top);
    return x > 0 && y > 0 ? x * y : 0;
}

long long distanceSquared(const platform::ScreenArea& s, const Box& w) {
    const long long dx = std::max({0LL, s.left - w.right, w.left - s.right()});
    const long long dy = std::max({0LL, s.top - w.bottom, w.top - s.bottom()});
    return dx * dx + dy * dy;
}

// Whether every part of the window lies on some screen: the window is cut along every screen
// edge that crosses it, and each piece must lie on a screen.
bool shownWhole(const Box& w, const std::vector<platform::ScreenArea>& screens) {
    std::vector<long long> xs{w.left, w.right}, ys{w.top, w.bottom};
    for (const platform::ScreenArea& s : screens) {
        for (long long x : {static_cast<long long>(s.left), static_cast<long long>(s.right())})
            if (x > w.left && x < w.right) xs.push_back(x);
        for (long long y : {static_cast<long long>(s.top), static_cast<long long>(s.bottom())})
            if (y > w.top && y < w.bottom) ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            const Box piece{xs[i], ys[j], xs[i + 1], ys[j + 1]};
            const bool onScreen = std::any_of(screens.begin(), screens.end(), [&](const platform::ScreenArea& s) {
                return s.left <= piece.left && piece.right <= s.right() && s.top <= piece.top &&
                       piece.bottom <= s.bottom();
            });
            if (!onScreen) return false;
        }
    }
    return true;
}

}  // namespace

platform::text::WriteResult FormPosLoad(ProgramState& st) {
    namespace text = platform::text;
    // Read, and added to, under one hold of the ini folder's lock: another instance rewriting the
    // file in between would otherwise write over the line added, or have its own written over.
    // Where another keeps the lock, the window still takes its saved place.
    text::FolderLock lock;
    const bool busy = text::lockFolderForWrite(lock, st.RuVIniPath.parent_path()) == text::LockState::HeldElsewhere;
    auto read = text::readCp932Lines(st.RuVIniPath);
    if (read.ok) {
        for (const std::string& line : read.lines) {
            std::string_view l = line;
            std::size_t c1 = l.find(',');
            // A line without its two fields cannot be read; it is left alone.
            if (c1 == std::string_view::npos || l.substr(0, c1) != st.FormPosName) continue;
            std::string_view rest = l.substr(c1 + 1);
            std::size_t c2 = rest.find(',');
            if (c2 == std::string_view::npos) continue;
            // A field without a number reads 0; one beyond 32 bits (a damaged file) is no usable
            // position, and the window takes the default one.
            const auto top = text::int32FromTextOrNone(rest.substr(0, c2));
            const auto left = text::int32FromTextOrNone(rest.substr(c2 + 1));
            st.FormPosTop = top && left ? *top : kDefaultPos;
            st.FormPosLeft = top && left ? *left : kDefaultPos;
            return {true, {}};
        }
    }
    st.FormPosTop = kDefaultPos;
    st.FormPosLeft = kDefaultPos;
    if (busy) return {false, text::kFolderBusyReason};
    return text::appendCp932Line(st.RuVIniPath, st.FormPosName + ",1000,1000", &lock);
}

platform::text::WriteResult FormPosSave(ProgramState& st) {
    namespace text = platform::text;
    // Read and written again under one hold of the ini folder's lock, as FormPosLoad adds to it.
    text::FolderLock lock;
    if (text::lockFolderForWrite(lock, st.RuVIniPath.parent_path()) == text::LockState::HeldElsewhere)
        return {false, text::kFolderBusyReason};
    auto read = text::readRewritableCp932Lines(st.RuVIniPath);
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
    return text::writeConvertedLines(st.RuVIniPath, text::Cp932Lines::encode(lines), {}, &lock);
}

platform::ScreenArea screenOf(const platform::Form& form, const std::vector<platform::ScreenArea>& screens) {
    if (screens.empty()) return {};
    const Box w = boxOf(form);
    const platform::ScreenArea* best = &screens.front();
    for (const platform::ScreenArea& s : screens) {
        const long long area = overlapArea(s, w), bestArea = overlapArea(*best, w);
        if (area > bestArea || (area == 0 && bestArea == 0 && distanceSquared(s, w) < distanceSquared(*best, w)))
            best = &s;
    }
    return *best;
}

void keepOnScreen(platform::Form& form, const std::vector<platform::ScreenArea>& screens) {
    if (screens.empty() || shownWhole(boxOf(form), screens)) return;
    const platform::ScreenArea s = screenOf(form, screens);
    const int left = std::clamp(form.left(), s.left, std::max(s.left, s.right() - form.width()));
    const int top = std::clamp(form.top(), s.top, std::max(s.top, s.bottom() - form.height()));
    if (left != form.left() || top != form.top()) form.move(left, top);
}

}  // namespace pelko
