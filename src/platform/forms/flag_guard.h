#pragma once
// A flag (or a counter) raised for a scope. While a guard flag is up, the handlers that a
// setter raises return without writing, so that controls can be set from code. The flag goes
// back to what it was when the scope ends, also when an exception leaves the scope: a flag left
// up would silence every handler of the next window, and a guard inside another one keeps the
// outer one up.
#include <concepts>
#include <utility>

namespace platform {

template <class T>
class FlagGuard {
public:
    // Raises the flag: true, or the forms' True (-1) of a 16-bit flag.
    explicit FlagGuard(T& flag)
        requires(std::same_as<T, bool> || std::same_as<T, short>)
        : FlagGuard(flag, std::same_as<T, bool> ? T(true) : T(-1)) {}
    // Gives the flag any value for the scope (a depth counter one more).
    FlagGuard(T& flag, T value) : flag_(flag), before_(std::exchange(flag, std::move(value))) {}
    ~FlagGuard() { flag_ = std::move(before_); }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    T& flag_;
    T before_;
};

}  // namespace platform
