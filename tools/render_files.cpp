#include "tools/render_files.h"

#include "device/key_script.h"
#include "device/shown_text.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace barnvent {

namespace {

std::string reason(int error) {
    return error != 0 ? std::string(": ") + std::strerror(error) : std::string();
}

// Closes an opened script file whichever way the reading ends.
struct ScriptFile {
    ScriptFile(int descriptor, bool ownDescriptor) : fd(descriptor), opened(ownDescriptor) {}
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;
    ~ScriptFile() {
        if (opened) ::close(fd);
    }
    int fd;
    bool opened;
};

} // namespace

std::vector<Key> readKeyScript(const std::string& path) {
    const bool fromInput = path == "-";
    const std::string source =
        fromInput ? std::string("the key script from standard input") : "key script " + shownText(path);
    const int fd = fromInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw RenderFileError("cannot open " + source + reason(errno));
    const ScriptFile file(fd, !fromInput);
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        throw RenderFileError(source + " is a directory, not a file");
    }
    KeyScriptParser parser({maxScriptBytes, maxScriptKeys});
    std::vector<Key> keys;
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw RenderFileError("cannot read " + source + reason(errno));
        if (got == 0) break;
        parser.feed({buffer.data(), static_cast<std::size_t>(got)}, keys);
    }
    parser.finish();
    return keys;
}

} // namespace barnvent
