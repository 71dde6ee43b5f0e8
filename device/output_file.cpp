#include "device/output_file.h"

#include "device/shown_text.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <system_error>
#include <unistd.h>

namespace barnvent {

namespace {

namespace fs = std::filesystem;

std::string shown(const fs::path& path) {
    return shownText(path.string());
}

// Makes a new file beside `target` under a name of its own: hidden, so that a listing of the
// finished files does not catch it, and unique to this process. Returns its descriptor, or -1
// with errno set.
int openBeside(const fs::path& target, fs::path& made) {
    static unsigned count = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ".";
        name.append(target.filename().string())
            .append(".")
            .append(std::to_string(::getpid()))
            .append("-")
            .append(std::to_string(++count))
            .append(".tmp");
        made = target.parent_path() / name;
        const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// A file written under a temporary name, which takes its own name when whole.
class TemporaryFile {
public:
    explicit TemporaryFile(fs::path target) : target_(std::move(target)) {
        fd_ = openBeside(target_, path_);
        if (fd_ < 0) {
            const int error = errno;
            path_.clear();
            fail(error);
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    // A file that never took its own name is removed: no part of it is left.
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!renamed_ && !path_.empty()) ::unlink(path_.c_str());
    }

    void write(std::string_view bytes) {
        std::size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t wrote = ::write(fd_, bytes.data() + written, bytes.size() - written);
            if (wrote < 0 && errno == EINTR) continue;
            // A write that takes nothing without a reason is a full disk by another name.
            if (wrote <= 0) fail(wrote < 0 ? errno : ENOSPC);
            written += static_cast<std::size_t>(wrote);
        }
    }
    // Some file systems tell of a full disk only when the file is closed.
    void close() {
        const int result = ::close(fd_);
        fd_ = -1;
        if (result != 0 && errno != EINTR) fail(errno);
    }
    void rename() {
        if (::rename(path_.c_str(), target_.c_str()) != 0) fail(errno);
        renamed_ = true;
    }

private:
    [[noreturn]] void fail(int error) const {
        throw OutputFileError("cannot write " + shown(target_) + ": " + std::strerror(error));
    }

    fs::path target_;
    fs::path path_;
    int fd_ = -1;
    bool renamed_ = false;
};

} // namespace

void prepareOutputDir(const fs::path& dir) {
    std::error_code error;
    if (!fs::is_directory(dir, error)) {
        if (fs::exists(dir, error)) {
            throw OutputFileError("output directory " + shown(dir) + " is not a directory");
        }
        fs::create_directories(dir, error);
        if (error) {
            throw OutputFileError("cannot make output directory " + shown(dir) + ": " + error.message());
        }
    }
    fs::path probe;
    const int fd = openBeside(dir / "probe", probe);
    if (fd < 0) {
        throw OutputFileError("cannot write into output directory " + shown(dir) + ": " +
                              std::strerror(errno));
    }
    ::close(fd);
    ::unlink(probe.c_str());
}

void writeWholeFiles(const std::vector<OutputFile>& files) {
    std::vector<std::unique_ptr<TemporaryFile>> written;
    written.reserve(files.size());
    for (const auto& [path, bytes] : files) {
        written.push_back(std::make_unique<TemporaryFile>(path));
        written.back()->write(bytes);
        written.back()->close();
    }
    for (const auto& file : written) file->rename();
}

void writeWholeFile(const fs::path& path, std::string_view bytes) {
    writeWholeFiles({{path, bytes}});
}

} // namespace barnvent
