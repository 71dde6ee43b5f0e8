#include "device/key_record.h"

#include "device/key_script.h"
#include "device/shown_text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace barnvent {

KeyRecordFile::KeyRecordFile(const std::string& path) : shownName_(shownText(path)) {
    if (path.empty()) throw KeyRecordError("the key record wants a file name");
    // Not blocking on the open: a named pipe without a reader would otherwise hold the program
    // before it has even started; it is refused below like every other file that is not regular.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd_ < 0) {
        throw KeyRecordError("cannot make the key record " + shownName_ + ": " + std::strerror(errno));
    }
    struct stat status {};
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        throw KeyRecordError("the key record " + shownName_ + " is not a regular file");
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

KeyRecordFile::~KeyRecordFile() {
    if (fd_ >= 0) ::close(fd_);
}

void KeyRecordFile::add(const Key& key) {
    if (!failure_.empty()) return;
    const std::string text = keyRecordText(key);
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t wrote = ::write(fd_, text.data() + written, text.size() - written);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            failure_ = wrote < 0 ? std::strerror(errno) : "nothing could be written";
            // Part of a key, such as "{Ent", would make the whole record unreadable.
            if (written > 0 && ::ftruncate(fd_, recorded_) != 0) failure_ += "; the last key is cut";
            return;
        }
        written += static_cast<std::size_t>(wrote);
    }
    recorded_ += static_cast<off_t>(written);
}

} // namespace barnvent
