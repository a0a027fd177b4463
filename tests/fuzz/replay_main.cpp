// The fuzz targets without libFuzzer: runs a target on every file of its seed corpus, then on a
// fixed number of variations of them made by a seeded generator, so that a run is the same on
// every machine.
//     pelko_fuzz_replay TARGET CORPUS_DIR RUNS
// PELKO_FUZZ_TRACE=1 in the environment shows each input before it runs (and the targets that
// work windows show their actions after it).
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "fuzz_target.h"

namespace pelko::fuzz {

namespace {

std::map<std::string, TargetFunction>& targets() {
    static std::map<std::string, TargetFunction> table;
    return table;
}

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Bytes that open or end the structures the readers look for.
constexpr std::string_view kTokens[] = {"=", " ", ",", "\r\n", "\n", "\r", "#", "\x81\x40", "\x82\xa0",
                                        "\xff", "-", ".", "&H", "1e9", "32768", "\0"};

std::string mutate(const std::vector<std::string>& corpus, std::mt19937& rng) {
    auto pick = [&](std::size_t n) { return n == 0 ? std::size_t{0} : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    std::string s = corpus[pick(corpus.size())];
    const int steps = 1 + static_cast<int>(pick(4));
    for (int i = 0; i < steps; ++i) {
        const std::size_t at = pick(s.size() + 1);
        switch (pick(5)) {
            case 0:  // a byte changed
                if (!s.empty()) s[std::min(at, s.size() - 1)] = static_cast<char>(pick(256));
                break;
            case 1:  // a token put in
                s.insert(at, std::string(kTokens[pick(std::size(kTokens))]));
                break;
            case 2:  // a piece cut out
                s.erase(at, pick(16) + 1);
                break;
            case 3:  // a piece repeated
                s.insert(at, s.substr(at, pick(32) + 1));
                break;
            default: {  // a piece of another input
                const std::string& other = corpus[pick(corpus.size())];
                const std::size_t from = pick(other.size() + 1);
                s.insert(at, other.substr(from, pick(64) + 1));
            }
        }
    }
    return s;
}

// The input being run, kept for the failure report.
const std::string* current = nullptr;

// A failing input is written to "fuzz-failure" in the working folder, so that it can be
// minimised with the libFuzzer build and kept as a test.
extern "C" void keepFailingInput(int) {
    if (current) {
        std::ofstream("fuzz-failure", std::ios::binary) << *current;
        std::cerr << "the failing input is in " << (std::filesystem::current_path() / "fuzz-failure") << '\n';
    }
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

const bool tracing = std::getenv("PELKO_FUZZ_TRACE") != nullptr;

// The input named and its bytes, printable ASCII as it is and every other byte as \xNN; a line
// end of the input ends a shown line. A long input is cut after its first 4 KiB.
void show(const std::string& name, const std::string& input) {
    constexpr std::size_t kShown = 4096;
    std::string out = "== " + name + " (" + std::to_string(input.size()) + " bytes)\n";
    const std::size_t n = std::min(input.size(), kShown);
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(input[i]);
        if (c == '\n') {
            out += "\\n\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            constexpr char kHex[] = "0123456789abcdef";
            out += {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
        }
    }
    if (input.size() > n) out += "... (" + std::to_string(input.size() - n) + " bytes more)";
    if (out.back() != '\n') out += '\n';
    std::cerr << out;
}

void run(TargetFunction target, const std::string& name, const std::string& input) {
    if (tracing) show(name, input);
    current = &input;
    target(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

}  // namespace

bool registerTarget(const char* name, TargetFunction function) {
    targets()[name] = function;
    return true;
}

}  // namespace pelko::fuzz

int main(int argc, char** argv) {
    using namespace pelko::fuzz;
    if (argc != 4 || !targets().contains(argv[1])) {
        std::cerr << "usage: pelko_fuzz_replay TARGET CORPUS_DIR RUNS; targets:";
        for (const auto& [name, f] : targets()) std::cerr << ' ' << name;
        std::cerr << '\n';
        return 2;
    }
    const TargetFunction target = targets()[argv[1]];
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(argv[2], error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file()) files.push_back(it->path());
    if (error) {
        std::cerr << "pelko_fuzz_replay: cannot read the folder of inputs " << argv[2] << ": " << error.message()
                  << '\n';
        return 2;
    }
    std::sort(files.begin(), files.end());
    std::signal(SIGABRT, keepFailingInput);
    std::vector<std::string> corpus;
    for (const auto& f : files) {
        corpus.push_back(readFile(f));
        run(target, f.filename().string(), corpus.back());
    }
    if (corpus.empty()) corpus.emplace_back();
    std::mt19937 rng(20261214);
    const long runs = std::strtol(argv[3], nullptr, 10);
    for (long i = 0; i < runs; ++i) {
        const std::string input = mutate(corpus, rng);
        run(target, "variation " + std::to_string(i + 1), input);
    }
    std::cout << argv[1] << ": " << files.size() << " seeds and " << runs << " variations ran clean\n";
    return 0;
}
