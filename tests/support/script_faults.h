#pragma once
// Faults of a test's scripts (a modal show without a script, a script that threw or never ran,
// a question without an answer) fail the running test, also where the program caught them.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <exception>
#include <string>

#include "platform/headless/headless_backend.h"

namespace pelko::testing {

// For the test programs' main: each fault the headless backend reports fails the running test.
inline void failTestsOnScriptFaults() {
    platform::setFaultReporter([](const std::string& what) { ADD_FAILURE() << "script fault: " << what; });
}

// Runs f, which is to cause script faults, each naming `what`: they are checked here instead of
// failing the test. An exception of f goes on to the caller.
template <class F>
void expectScriptFault(const std::string& what, F&& f) {
    ::testing::TestPartResultArray reported;
    std::exception_ptr thrown;
    {
        ::testing::ScopedFakeTestPartResultReporter catcher(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &reported);
        try {
            f();
        } catch (...) {
            thrown = std::current_exception();
        }
    }
    EXPECT_GT(reported.size(), 0) << "no script fault naming \"" << what << "\" was reported";
    for (int i = 0; i < reported.size(); ++i)
        EXPECT_NE(std::string(reported.GetTestPartResult(i).message()).find(what), std::string::npos)
            << reported.GetTestPartResult(i).message();
    if (thrown) std::rethrow_exception(thrown);
}

}  // namespace pelko::testing
