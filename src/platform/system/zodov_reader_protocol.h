#pragma once
// What the program and its Win32 reader say to each other. The reader ("pelko_zodov_reader.exe",
// platform/win32/zodov_reader_win.cpp) runs under Wine in Zo_dov's prefix and makes Zo_dov read a
// settings file through Zo_dov's own windows (its menu, its read dialog), as Windows programs
// talk to each other; it answers with its exit code and one line on standard output, which
// formatReport writes and parseReport reads.
//
// Plain C++ over the standard library: the MinGW build of the reader includes it as well.
//
// The arguments are data only, each a text hex-encoded as UTF-8 (hexArgument), so that no
// character of a path, and no locale Wine converts the command line in, changes what the reader
// is asked:
//   apply FILE        Zo_dov reads FILE: of the Zo_dov windows of the prefix, the one the
//                     user brought forward last
//   start EXE FILE    the Zo_dov running EXE (this program folder's) reads FILE; where none
//                     runs, the reader starts EXE and waits until its main window takes input
// FILE and EXE are paths as Zo_dov sees them.
#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace platform::zodov_reader {

inline constexpr const char* kExeName = "pelko_zodov_reader.exe";

// The reader's waits. Zo_dov's thread must answer a message; each level of its menu must open;
// the menu, opened again wherever a click closed it on the way, must reach 読込み within its
// time; the compatibility layer's first read dialog in a process is slow on a loaded desktop (a
// Zo_dov just started has taken from half a second to well over five seconds to show it); the
// name box must hold the name; the dialog must close once its OK button has been pressed; a
// Zo_dov the reader started must take input.
inline constexpr int kAnswerWaitMs = 5000;
inline constexpr int kMenuWaitMs = 10000;
inline constexpr int kMenuTimeMs = 20000;
inline constexpr int kDialogWaitMs = 30000;
inline constexpr int kNameWaitMs = 5000;
inline constexpr int kCloseWaitMs = 10000;
inline constexpr int kStartWaitMs = 30000;
// The longest the reader runs, from its start to its report: the waits above one after another
// (the name box is set, then read back), and a menu it opened closed at the end. Every wait of
// the reader's is cut to what is left of this.
inline constexpr int kReaderBoundMs =
    kStartWaitMs + kAnswerWaitMs + kMenuTimeMs + kDialogWaitMs + 2 * kNameWaitMs + kCloseWaitMs + 2 * kAnswerWaitMs;
// How long the program waits, after a report that the read dialog closed, for Zo_dov to open
// the file it was given, where it has not yet: Zo_dov opens it once its dialog has gone.
inline constexpr int kOpenWaitMs = 2500;
// How long a run of the reader may take at most, Wine's own start and end of it and the wait for
// Zo_dov to open the file included: beyond it the program ends the reader and says so.
inline constexpr int kRunBoundMs = kReaderBoundMs + 30000 + kOpenWaitMs;

// How the reader ended: the list of outcomes, each with its word in the line and whether it
// tells that no Zo_dov runs (none was found or could be started, it ended, or the reader never
// looked). The enumeration, the words and the exit codes follow from this one list.
#define PELKO_ZODOV_READER_OUTCOMES(X)                                                       \
    /* the read dialog closed after its OK button, Zo_dov still running */                  \
    X(Read, "read", false)                                                                  \
    /* no Zo_dov window in the prefix (start: none that could be started either) */         \
    X(NoZodov, "no-zodov", true)                                                            \
    /* Zo_dov's window did not answer a message: its thread is busy */                      \
    X(NotAnswering, "not-answering", false)                                                 \
    /* a window of Zo_dov's own disables its main window (title, text) */                   \
    X(Blocked, "blocked", false)                                                            \
    /* a menu of Zo_dov's is open */                                                        \
    X(MenuOpen, "menu-open", false)                                                         \
    /* a level of the menu did not open (step), nothing was read */                         \
    X(MenuNotOpened, "menu-not-opened", false)                                              \
    /* the menu, opened again wherever it closed on the way (a click closes it), never */   \
    /* reached 読込み within its time (step: the level reached), nothing was read */        \
    X(MenuKeptClosing, "menu-kept-closing", false)                                          \
    /* the read dialog did not open within the wait; it may still open */                   \
    X(NoDialog, "no-dialog", false)                                                         \
    /* Zo_dov opened another window than the read dialog (title, text) */                   \
    X(OtherWindow, "other-window", false)                                                   \
    /* the read dialog has no name box the reader knows (title) */                          \
    X(NoNameBox, "no-name-box", false)                                                      \
    /* the read dialog has no OK button the reader knows (title); no name was set */        \
    X(NoOkButton, "no-ok-button", false)                                                    \
    /* the name box does not hold the path set into it (text: what it holds) */             \
    X(NameNotTaken, "name-not-taken", false)                                                \
    /* after OK, Zo_dov showed a message instead of reading (title, text) */                \
    X(Message, "message", false)                                                            \
    /* the dialog stayed open after OK, with no message */                                  \
    X(DialogStaysOpen, "dialog-stays-open", false)                                          \
    /* Zo_dov ended before it read (step) */                                                \
    X(Ended, "ended", true)                                                                 \
    /* the dialog and Zo_dov went at once: whether it read is not known */                  \
    X(EndedAsDialogClosed, "ended-as-dialog-closed", true)                                  \
    /* the executable could not be started (text: why) */                                   \
    X(NotStarted, "not-started", true)                                                      \
    /* the Zo_dov started showed no main window within the wait */                          \
    X(NoWindow, "no-window", false)                                                         \
    /* the reader was called wrongly */                                                     \
    X(BadArguments, "bad-arguments", true)

enum class Outcome {
#define PELKO_OUTCOME_VALUE(name, word, noZodov) name,
    PELKO_ZODOV_READER_OUTCOMES(PELKO_OUTCOME_VALUE)
#undef PELKO_OUTCOME_VALUE
};

// An outcome's entry of the list; kOutcomes holds them in the list's order, so that an
// outcome's place is its value. The exit code is 0 for a read, else 10 and the place.
struct OutcomeFacts {
    Outcome outcome;
    const char* word;
    bool noZodov;
};
inline constexpr OutcomeFacts kOutcomes[] = {
#define PELKO_OUTCOME_FACTS(name, word, noZodov) {Outcome::name, word, noZodov},
    PELKO_ZODOV_READER_OUTCOMES(PELKO_OUTCOME_FACTS)
#undef PELKO_OUTCOME_FACTS
};
inline constexpr std::size_t kOutcomeCount = std::size(kOutcomes);

inline constexpr const OutcomeFacts& factsOf(Outcome o) { return kOutcomes[static_cast<std::size_t>(o)]; }

// Where the reader stood: starting Zo_dov, opening the menu 設定, its submenu 環境設定ファイル,
// waiting for the read dialog that 読込み opens, setting the name into its name box, after its OK.
enum class Step { None, Start, Menu, Submenu, Dialog, Name, Ok };
inline constexpr std::size_t kStepCount = static_cast<std::size_t>(Step::Ok) + 1;

struct Report {
    Outcome outcome = Outcome::Read;
    Step step = Step::None;
    bool started = false;       // the reader started Zo_dov (start)
    bool menuLeftOpen = false;  // a menu of Zo_dov's that the reader opened could not be closed
    std::string title;          // a window of Zo_dov's: its title
    std::string text;           // its text; what the name box holds; why a start failed
    bool operator==(const Report&) const = default;
};

inline constexpr std::array<const char*, kStepCount> kStepWords = {"-",      "start", "menu", "submenu",
                                                                  "dialog", "name",  "ok"};

// The line begins with this word, so that nothing else the process prints is taken for it.
inline constexpr std::string_view kLineMark = "pelko-zodov-reader";

// The line the reader writes first, as it begins, before it does anything: a reader that ends
// without it never ran its own code (the compatibility layer could not start it), and did nothing
// to Zo_dov.
inline std::string formatBegin() { return std::string(kLineMark) + "\tbegins\n"; }
inline bool beganIn(std::string_view output) {
    const std::string begin = formatBegin();
    return output.starts_with(begin) || output.find("\n" + begin) != std::string_view::npos;
}

// The exit code that goes with each outcome: 0 for a read.
inline int exitCode(Outcome o) { return o == Outcome::Read ? 0 : 10 + static_cast<int>(o); }

// The outcomes' words, in their order.
inline constexpr auto kOutcomeWords = [] {
    std::array<const char*, kOutcomeCount> words{};
    for (std::size_t i = 0; i < kOutcomeCount; ++i) words[i] = kOutcomes[i].word;
    return words;
}();

namespace detail {

// A field of the line: tabs, line breaks and backslashes escaped.
inline std::string escaped(std::string_view s) {
    std::string out;
    for (const char c : s) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

inline std::string unescaped(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char c = s[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

template <std::size_t N>
std::optional<std::size_t> wordIndex(const std::array<const char*, N>& words, std::string_view word) {
    for (std::size_t i = 0; i < N; ++i)
        if (word == words[i]) return i;
    return std::nullopt;
}

}  // namespace detail

// The reader's line: the mark, the outcome, the step, started and menuLeftOpen as 0 or 1, the
// title and the text, separated by tabs, ended by a line feed.
inline std::string formatReport(const Report& r) {
    std::string line(kLineMark);
    line += '\t';
    line += kOutcomeWords[static_cast<std::size_t>(r.outcome)];
    line += '\t';
    line += kStepWords[static_cast<std::size_t>(r.step)];
    line += r.started ? "\t1" : "\t0";
    line += r.menuLeftOpen ? "\t1" : "\t0";
    line += '\t' + detail::escaped(r.title) + '\t' + detail::escaped(r.text) + '\n';
    return line;
}

// The report in the reader's output: its last line that is one; nothing when there is none.
inline std::optional<Report> parseReport(std::string_view output) {
    std::optional<Report> found;
    while (!output.empty()) {
        const std::size_t end = output.find('\n');
        std::string_view line = output.substr(0, end);
        output.remove_prefix(end == std::string_view::npos ? output.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string_view fields[7];
        std::size_t n = 0;
        for (; n < 7; ++n) {
            const std::size_t tab = line.find('\t');
            fields[n] = line.substr(0, tab);
            if (tab == std::string_view::npos) {
                line = {};
                ++n;
                break;
            }
            line.remove_prefix(tab + 1);
        }
        if (n != 7 || !line.empty() || fields[0] != kLineMark) continue;
        const auto outcome = detail::wordIndex(kOutcomeWords, fields[1]);
        const auto step = detail::wordIndex(kStepWords, fields[2]);
        const auto flag = [](std::string_view f) -> std::optional<bool> {
            if (f == "0") return false;
            if (f == "1") return true;
            return std::nullopt;
        };
        const auto started = flag(fields[3]), menuLeftOpen = flag(fields[4]);
        if (!outcome || !step || !started || !menuLeftOpen) continue;
        found = Report{static_cast<Outcome>(*outcome), static_cast<Step>(*step), *started, *menuLeftOpen,
                       detail::unescaped(fields[5]), detail::unescaped(fields[6])};
    }
    return found;
}

// An argument: the text's bytes as lower-case hexadecimal digits.
inline std::string hexArgument(std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : text) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

// The text of such an argument; nothing when it is not one.
inline std::optional<std::string> fromHexArgument(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    const auto value = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = value(hex[i]), lo = value(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

// How a window title matches the title Zo_dov's windows are found by ("jw_win"): exactly, at its
// beginning, at its end (ASCII letters compared without case); 0 when it does not match. Of
// several windows, one of the better match wins.
inline int titleMatchRank(std::string_view title, std::string_view wanted) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const auto same = [&](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (lower(a[i]) != lower(b[i])) return false;
        return true;
    };
    if (wanted.empty()) return 0;
    if (same(title, wanted)) return 3;
    if (title.size() > wanted.size() && same(title.substr(0, wanted.size()), wanted)) return 2;
    if (title.size() > wanted.size() && same(title.substr(title.size() - wanted.size()), wanted)) return 1;
    return 0;
}

}  // namespace platform::zodov_reader
