#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace barnvent {

// A file that cannot be read or written; the message is one line and names the file.
struct RenderFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The whole key script: from the file at `path`, or from standard input for "-".
std::string readKeyScriptFile(const std::string& path);

// Makes sure `dir` is a directory that files can go into, making it (and its parents) if missing.
void prepareOutputDir(const std::filesystem::path& dir);

// Writes `bytes` as the whole content of the file at `path`.
void writeOutputFile(const std::filesystem::path& path, const std::string& bytes);

// A path as it appears in a message: its characters, control bytes shown as '?'.
std::string shownPath(const std::filesystem::path& path);

} // namespace barnvent
