// Child processes with fork and exec.
#include "tools/process/child.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace process {

// Runs a program with its output sent to a file or a pipe, and later collects its end. A Child
// holds the pid and, when piped, the read end; one call of wait or kill must follow start, to reap
// the process, close the pipe and reset the Child.
Child start(const std::vector<std::string>& argv, const std::filesystem::path& out_file,
            const std::filesystem::path& err_file) {
    int pipe_fds[2] = {-1, -1};
    // Close-on-exec drops both ends when the program starts, while the copy dup2 puts on
    // descriptor 1 stays open.
    if (out_file.empty() && ::pipe2(pipe_fds, O_CLOEXEC) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    Child c;
    c.pid = ::fork();
    if (c.pid < 0) {
        std::perror("fork");
        std::exit(2);
    }
    if (c.pid == 0) {
        int out = out_file.empty() ? pipe_fds[1] : ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        // _exit leaves the stdio buffers copied from the parent unflushed, so pending output is
        // not written twice.
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
        ::execv(args[0], args.data());
        std::fprintf(stderr, "cannot start %s: %s\n", args[0], std::strerror(errno));
        ::_exit(127);
    }
    // With the parent's write end left open, reading would never reach end of file.
    if (out_file.empty()) {
        ::close(pipe_fds[1]);
        c.out = pipe_fds[0];
    }
    return c;
}

int wait(Child& child, std::chrono::steady_clock::time_point deadline, bool& timed_out) {
    timed_out = false;
    int status = 0;
    for (;;) {
        pid_t done = ::waitpid(child.pid, &status, WNOHANG);
        if (done == child.pid) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            timed_out = true;
            return kill(child);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (child.out >= 0) ::close(child.out);
    child = {};
    return status;
}

// A child that has ended but is not yet reaped keeps its pid, so the signal changes nothing and
// waitpid gives the child's own status.
int kill(Child& child) {
    int status = 0;
    ::kill(child.pid, SIGKILL);
    ::waitpid(child.pid, &status, 0);
    if (child.out >= 0) ::close(child.out);
    child = {};
    return status;
}

std::string describe_status(int status) {
    if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    return "status " + std::to_string(status);
}

}  // namespace process
