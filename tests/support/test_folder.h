#pragma once
// An empty folder of the running test's own under the test temporary folder, named by a prefix
// and the test; the process id keeps two builds' runs of the same test (normal and sanitizer)
// apart, and a number counted in the process keeps apart the folders one test holds at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>

namespace pelko::testing {

inline std::filesystem::path freshTestFolder(const std::string& prefix) {
    static std::atomic<int> made{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string test = info ? std::string(info->test_suite_name()) + "." + info->name() : "outside_a_test";
    // A parameterised test's name holds a "/".
    std::replace(test.begin(), test.end(), '/', '_');
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) /
        (prefix + std::to_string(::getpid()) + "_" + std::to_string(++made) + "_" + test);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace pelko::testing
