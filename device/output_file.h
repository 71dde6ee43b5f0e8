#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace barnvent {

// An output file or directory that cannot be made or written; the message is one line and names it.
struct OutputFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Makes sure `dir` is a directory that files can be written into, making it (and its parents)
// if missing: a file is made in it and removed again, so that a directory that refuses new
// files is told before any work is done. Throws OutputFileError.
void prepareOutputDir(const std::filesystem::path& dir);

// A file's name and its whole content.
using OutputFile = std::pair<std::filesystem::path, std::string_view>;

// Writes each file whole or not at all: the bytes go to a new file under a temporary name in the
// same directory, which takes the file's own name only once every byte is written and the file
// is closed. Files given together are renamed together once all of them are written, so that
// such a set is left complete or not at all. A file of the same name is replaced. Throws
// OutputFileError, leaving no temporary file behind.
void writeWholeFiles(const std::vector<OutputFile>& files);
void writeWholeFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace barnvent
