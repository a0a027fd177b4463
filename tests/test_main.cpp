/*
 * Runs the GoogleTest tests, calling failTestsOnScriptFaults after flag parsing and before any
 * test starts.
 */
#include <gtest/gtest.h>

#include "support/script_faults.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    pelko::testing::failTestsOnScriptFaults();
    return RUN_ALL_TESTS();
}
