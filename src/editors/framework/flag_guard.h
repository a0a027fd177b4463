#pragma once
// A guard flag of ProgramState (SetGuard, LoadingFlag) raised for a scope. While one is up, the
// handlers that a setter raises return without writing, so that controls can be set from code.
// The flag goes back to what it was when the scope ends, also when an exception leaves the
// scope: a flag left up would silence every handler of the next window, and a guard inside
// another one keeps the outer one up.
#include <utility>

#include "state/context.h"

namespace pelko {

class FlagGuard {
public:
    explicit FlagGuard(short& flag) : flag_(flag), before_(std::exchange(flag, kTrue)) {}
    ~FlagGuard() { flag_ = before_; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    short& flag_;
    short before_;
};

}  // namespace pelko
