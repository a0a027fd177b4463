#pragma once
// A lock held by a child process: it takes the lock as `take` says (the lock object outliving
// the call), tells whether it did, and holds it until it is let go or killed. So a test meets a
// lock of another process, as another running instance of the program holds it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

namespace pelko::testing {

class HeldByAChild {
public:
    explicit HeldByAChild(const std::function<bool()>& take) {
        EXPECT_EQ(::pipe(ready_), 0);
        EXPECT_EQ(::pipe(done_), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            const char answer = take() ? 'T' : 'F';
            (void)!::write(ready_[1], &answer, 1);
            char c;
            (void)!::read(done_[0], &c, 1);
            std::_Exit(0);
        }
        char answer = 0;
        took_ = pid_ > 0 && ::read(ready_[0], &answer, 1) == 1 && answer == 'T';
    }
    ~HeldByAChild() {
        end(false);
        for (int fd : {ready_[0], ready_[1], done_[0], done_[1]}) ::close(fd);
    }
    HeldByAChild(const HeldByAChild&) = delete;
    HeldByAChild& operator=(const HeldByAChild&) = delete;

    bool took() const { return took_; }
    // The child ends, let go or killed; once it has, its lock is gone with it.
    void end(bool kill) {
        if (pid_ <= 0) return;
        if (kill) ::kill(pid_, SIGKILL);
        else (void)!::write(done_[1], "x", 1);
        int status = 0;
        EXPECT_EQ(::waitpid(pid_, &status, 0), pid_);
        pid_ = -1;
    }

private:
    int ready_[2] = {-1, -1};
    int done_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool took_ = false;
};

}  // namespace pelko::testing
