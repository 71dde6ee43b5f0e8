#include "tools/render_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace barnvent {

namespace {

std::string reason(int error) {
    return error != 0 ? std::string(": ") + std::strerror(error) : std::string();
}

} // namespace

std::string shownPath(const std::filesystem::path& path) {
    std::string out;
    for (const char c : path.string()) out += (static_cast<unsigned char>(c) < ' ' || c == 127) ? '?' : c;
    return out;
}

std::string readKeyScriptFile(const std::string& path) {
    if (path == "-") {
        std::ostringstream text;
        text << std::cin.rdbuf();
        if (std::cin.bad()) throw RenderFileError("cannot read the key script from standard input");
        return text.str();
    }
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw RenderFileError("key script " + shownPath(path) + " is a directory, not a file");
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RenderFileError("cannot open key script " + shownPath(path) + reason(errno));
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw RenderFileError("cannot read key script " + shownPath(path) + reason(errno));
    return text;
}

void prepareOutputDir(const std::filesystem::path& dir) {
    std::error_code error;
    if (std::filesystem::is_directory(dir, error)) return;
    if (std::filesystem::exists(dir, error)) {
        throw RenderFileError("output directory " + shownPath(dir) + " is not a directory");
    }
    std::filesystem::create_directories(dir, error);
    if (error) {
        throw RenderFileError("cannot make output directory " + shownPath(dir) + ": " + error.message());
    }
}

void writeOutputFile(const std::filesystem::path& path, const std::string& bytes) {
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw RenderFileError("cannot write " + shownPath(path) + reason(errno));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw RenderFileError("cannot write " + shownPath(path) + reason(errno));
}

} // namespace barnvent
