#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace barnvent {

// What a finished child process left behind.
struct ChildResult {
    int exitCode = -1; // -1 when it did not exit normally
    std::string out;   // its standard output
    std::string err;   // its standard error
};

// Runs `program` with `args` (no shell) in the directory `workDir`, its standard input from
// `input` (or /dev/null when empty) and its output caught in files there, and waits for it.
ChildResult runChild(const std::filesystem::path& program, const std::vector<std::string>& args,
                     const std::filesystem::path& workDir, const std::filesystem::path& input = {});

} // namespace barnvent
