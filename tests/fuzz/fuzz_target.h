#pragma once
// A fuzz target is one function over arbitrary bytes. Built with clang and libFuzzer
// (PELKO_LIBFUZZER) it is the fuzzer's entry; in the normal build the same function joins the
// replay program, which runs it on the seed corpus and a fixed number of variations of it.
//
//     PELKO_FUZZ_TARGET(jwf_read) { ...use data and size...; return 0; }
//
// A failure ends the process through fail(), so that libFuzzer keeps the input and a replay
// test fails; an escaping exception does the same through std::terminate.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pelko::fuzz {

using TargetFunction = int (*)(const std::uint8_t* data, std::size_t size);

// Prints what went wrong (and the detail, quoted) and aborts.
[[noreturn]] void fail(std::string_view what, std::string_view detail = {});

// The replay program's table of targets; returns true so that it can initialise a static.
bool registerTarget(const char* name, TargetFunction function);

}  // namespace pelko::fuzz

#ifdef PELKO_LIBFUZZER
#define PELKO_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
#else
#define PELKO_FUZZ_TARGET(name)                                                               \
    static int pelkoFuzz_##name(const std::uint8_t* data, std::size_t size);                 \
    [[maybe_unused]] static const bool pelkoFuzzRegistered_##name =                          \
        ::pelko::fuzz::registerTarget(#name, pelkoFuzz_##name);                              \
    static int pelkoFuzz_##name(const std::uint8_t* data, std::size_t size)
#endif
