#pragma once
// The files of tests/data, and among them the golden files: what the program wrote of a fixed
// input, which the tests compare byte for byte with what it writes now. A deliberate change of
// what the program writes makes them afresh in one step, through the tests that compare them:
//
//     PELKO_WRITE_GOLDENS=1 build/tests/pelko_tests --gtest_filter='GoldenTest.*:JapaneseValuesTest.*'
//
// after which `git diff tests/data` shows the change.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace pelko::testing {

inline std::filesystem::path testDataPath(const std::filesystem::path& relative) {
    return std::filesystem::path(PELKO_TEST_DATA) / relative;
}

// A file of tests/data as it is; "" where there is none.
inline std::string testDataBytes(const std::filesystem::path& relative) {
    std::ifstream in(testDataPath(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The golden file (relative to tests/data) to compare `written` with. With PELKO_WRITE_GOLDENS=1
// in the environment, `written` first becomes that file, and the test says so.
inline std::string golden(const std::filesystem::path& relative, const std::string& written) {
    const char* write = std::getenv("PELKO_WRITE_GOLDENS");
    if (write && std::string_view(write) == "1") {
        const std::filesystem::path path = testDataPath(relative);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << written;
        out.close();
        EXPECT_TRUE(out) << "cannot write " << path;
        std::fprintf(stderr, "wrote %s\n", path.c_str());
    }
    return testDataBytes(relative);
}

}  // namespace pelko::testing
