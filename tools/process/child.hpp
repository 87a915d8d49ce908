// Running the game as a child process for the reliability tools (the monkey, the kill test):
// started with its output where the tool wants it, waited for within a deadline, or killed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace process {

struct Child {
    pid_t pid = -1;
    int out = -1;  // the read end of its standard output, when piped
};

// Starts argv[0] with standard output into `out_file`, or into a pipe when `out_file` is empty,
// and standard error appended to `err_file`. Exits the tool when the system cannot start it.
Child start(const std::vector<std::string>& argv, const std::filesystem::path& out_file,
            const std::filesystem::path& err_file);

// Waits until the child ends or `deadline` passes; then it is killed and `timed_out` set.
// Returns the wait status.
int wait(Child& child, std::chrono::steady_clock::time_point deadline, bool& timed_out);

// Ends it at once (SIGKILL) and returns the wait status.
int kill(Child& child);

// "exit 3", "killed by signal 6 (Aborted)".
std::string describe_status(int status);

}  // namespace process
