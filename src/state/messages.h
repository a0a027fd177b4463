#pragma once
// Message boxes in the program's own style: a title beginning "■　" and a text that ends with
// a blank line and the right-aligned signature line.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/system/backend.h"

namespace pelko {

// The signature line: ideographic blanks, then "by Pelko".
std::string signatureLine(int blanks);

// Text, two line feeds, the signature line.
std::string signedText(const std::string& text, int blanks = 15);

// Names one by one up to a limit, then how many more: "A、B ほか 3 件". With perLine, the names
// run so many to a line, every line beginning with the indent, and how many more on a line of
// its own.
class NameList {
public:
    explicit NameList(int limit, std::string unit = "件", int perLine = 0, std::string indent = {})
        : limit_(limit), perLine_(perLine), unit_(std::move(unit)), indent_(std::move(indent)) {}
    void add(const std::string& name);
    // Counts names beyond the limit without their text.
    void addUnnamed(std::size_t n) { count_ += static_cast<int>(n); }
    int count() const { return count_; }
    std::string text() const;

private:
    int limit_;
    int perLine_;
    std::string unit_;
    std::string indent_;
    int count_ = 0;
    std::string text_;
};

// The keys a message box names: three to a line, since a box wraps its text at about 500 pixels
// (less on a screen narrower than 1000) and three of the longest keys (R_CROSS_ST30) stay within
// it where four do not; then how many more. A question that names keys of several kinds shares
// eight lines of names among them (24 keys for one kind, 12 each for two, 8 for three, 6 for
// four), so that with its sentences and buttons it stays within a screen 768 pixels high.
inline NameList keyNameList(int kinds = 1) { return NameList(24 / std::max(kinds, 1), "個", 3, " 　"); }

// An OK box reporting that a file could not be created, read or written.
void reportFileError(platform::Backend& backend, const std::string& path, const std::string& reason);

// An OK box reporting that a write stopped before anything was written: the file it was to
// write, why (a value or a text it cannot carry), and that nothing changed.
void reportNothingWritten(platform::Backend& backend, const std::string& path, const std::string& reason);

// Runs the opening of a window (its load and show). A window whose load fails (a damaged file
// it reads, say) has been unloaded again by the forms registry; the failure is reported in an
// OK box naming the window, and the result is false. Nothing is left half open.
bool openWindow(platform::Backend& backend, std::string_view windowName, const std::function<void()>& open);

}  // namespace pelko
