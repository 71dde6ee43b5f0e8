#pragma once

#include "console/key.h"

#include <stdexcept>
#include <string>
#include <sys/types.h>

namespace barnvent {

// A key record file that cannot be made; the message is one line and names the file.
struct KeyRecordError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The file a session's keys are kept in, as a key script: one key per character, named keys in
// braces, a line break after each Enter so that the file reads screen by screen. Each key goes
// to the file with a write of its own the moment it is added, so whatever ends the process
// leaves every key added before.
class KeyRecordFile {
public:
    // Makes the regular file at `path`, or empties the one there, with the permissions 0666 less
    // the umask, as the shell's > does. Throws KeyRecordError, also for a path that names
    // anything other than a regular file (a directory, a pipe, a device).
    explicit KeyRecordFile(const std::string& path);
    ~KeyRecordFile();
    KeyRecordFile(const KeyRecordFile&) = delete;
    KeyRecordFile& operator=(const KeyRecordFile&) = delete;

    void add(const Key& key);

    // Once a write fails, no further key is added (a record with a gap would replay another
    // session); this says why, empty while every key was written.
    const std::string& failure() const { return failure_; }
    // The file's name as it may appear in a message.
    const std::string& shownName() const { return shownName_; }

private:
    int fd_ = -1;
    off_t recorded_ = 0; // bytes of whole keys in the file
    std::string shownName_;
    std::string failure_;
};

} // namespace barnvent
