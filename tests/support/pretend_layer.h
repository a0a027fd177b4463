#pragma once
// Processes that the program takes for the Windows compatibility layer's: zodov_standin under
// the layer's loader name "wine", which maps the program it is given as the layer does (see
// zodov_standin.cpp). The program tells Zo_dov's windows by such a process, and a Zo_dov of
// its own folder by the program file the process maps.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "support/test_folder.h"

extern char** environ;

namespace pelko::testing {

class PretendLayer {
public:
    // A folder of its own holding "bin/wine", the stand-in under the layer's name.
    PretendLayer() {
        dir_ = freshTestFolder("pelko-layer-");
        std::filesystem::create_directories(dir_ / "bin");
        std::error_code ec;
        std::filesystem::create_hard_link(PELKO_ZODOV_STANDIN, loader(), ec);
        if (ec) std::filesystem::copy_file(PELKO_ZODOV_STANDIN, loader(), ec);
    }
    ~PretendLayer() {
        for (pid_t pid : pids_) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    PretendLayer(const PretendLayer&) = delete;
    PretendLayer& operator=(const PretendLayer&) = delete;

    // The folder to put on PATH so that the program starts Zo_dov through this layer.
    std::filesystem::path bin() const { return dir_ / "bin"; }
    std::filesystem::path loader() const { return dir_ / "bin" / "wine"; }
    const std::filesystem::path& folder() const { return dir_; }

    // A program file for the layer to run, made in this layer's folder unless it is there.
    std::filesystem::path program(const std::string& name = "Jw_win.exe") const {
        const std::filesystem::path p = dir_ / name;
        std::filesystem::create_directories(p.parent_path());
        if (!std::filesystem::exists(p)) {
            FILE* f = std::fopen(p.c_str(), "wb");
            if (f) {
                std::fputs("MZ pretend Windows program", f);
                std::fclose(f);
            }
        }
        return p;
    }

    // A process of the layer running the program, with no window of its own: the windows of a
    // FakeZodov that names it are that program's. 0 when it did not start.
    pid_t run(const std::filesystem::path& program) {
        const std::string loaderPath = loader().string(), programPath = program.string();
        const char* argv[] = {loaderPath.c_str(), programPath.c_str(), nullptr};
        std::vector<std::string> env{"PELKO_STANDIN_NO_WINDOW=1"};
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, const_cast<char* const*>(argv), envp.data()) != 0) return 0;
        pids_.push_back(pid);
        // Once it has mapped the program, its memory map shows it.
        for (int i = 0; i < 500 && !mapped(pid, program); ++i) usleep(10000);
        return pid;
    }

private:
    static bool mapped(pid_t pid, const std::filesystem::path& program) {
        FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/maps").c_str(), "r");
        if (!f) return false;
        bool found = false;
        char line[4096];
        const std::string name = std::filesystem::canonical(program).string();
        while (!found && std::fgets(line, sizeof line, f)) found = std::string(line).find(name) != std::string::npos;
        std::fclose(f);
        return found;
    }

    std::filesystem::path dir_;
    std::vector<pid_t> pids_;
};

}  // namespace pelko::testing
