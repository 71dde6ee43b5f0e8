// include-layers: reads the #include lines of every C++ file in the source tree and reports each one
// that points somewhere the folder may not reach. Exit status 0 when every include is allowed, 1
// when some are not (each reported as FILE:LINE: reason), 2 when the tree cannot be read.

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What a folder's files may include besides their own folder: the folders below it, and whether
// headers from outside the C++ standard library may be used at all.
struct FolderRule {
    std::set<std::string, std::less<>> mayInclude;
    bool standardLibraryOnly = true;
    bool anything = false; // tests and benchmarks may include whatever they exercise
};

// The layers of the program, from the bottom up. The moist-air relations and the scenario rest
// on the standard library alone; the console model may draw into the bitmap; the devices show
// both; the session joins the scenario to the console; the screens of the program use all of those
// but not each other and never a device; the program itself sits on top of them.
const std::map<std::string, FolderRule, std::less<>>& folderRules() {
    static const std::map<std::string, FolderRule, std::less<>> rules{
        {"physics", {{}}},
        {"scenario", {{}}},
        {"pixels", {{}}},
        {"console", {{"pixels"}}},
        {"device", {{"console", "pixels"}, false}},
        {"terminal", {{"device", "console", "pixels"}, false}},
        {"session", {{"scenario", "physics", "console", "pixels"}}},
        {"entry", {{"scenario", "physics", "console", "pixels", "session"}}},
        {"animals", {{"scenario", "physics", "console", "pixels", "session"}}},
        {"graph", {{"scenario", "physics", "console", "pixels", "session"}}},
        {"app",
         {{"entry", "animals", "graph", "session", "scenario", "physics", "console", "pixels", "device",
           "terminal"},
          false}},
        {"tools",
         {{"app", "entry", "animals", "graph", "session", "scenario", "physics", "console", "pixels",
           "device"},
          false}},
        // The page's entry runs the program, as app/main.cpp does on the terminal, and saves the
        // graph's numbers as barnvent-render does; its device shows the screens in the canvas.
        {"web",
         {{"app", "tools", "graph", "session", "scenario", "physics", "console", "pixels", "device"}, false}},
        {"bench", {{}, false, true}},
        {"tests", {{}, false, true}},
    };
    return rules;
}

// Of the program, only its entry point opens the terminal device.
constexpr std::string_view terminalFolder = "terminal";
constexpr std::string_view terminalUser = "app/main.cpp";

// The browser's interfaces belong to the web device alone.
constexpr std::string_view webFolder = "web";
bool isBrowserHeader(std::string_view header) {
    return header == "emscripten.h" || header.starts_with("emscripten/");
}

// The console writes and reads its numbers with {fmt} and fast_float, header-only, so that they
// build with every standard library; no other folder of the standard library alone uses them.
bool isConsoleNumberHeader(std::string_view folder, std::string_view header) {
    return folder == "console" &&
           (header == "fmt/format.h" || header == "fmt/compile.h" || header == "fast_float/fast_float.h");
}

// The curses headers belong to the terminal device alone.
bool isCursesHeader(std::string_view header) {
    return header == "curses.h" || header == "ncurses.h" || header == "term.h" ||
           header.starts_with("ncursesw/") || header.starts_with("ncurses/");
}

bool isStandardHeader(std::string_view header) {
    static const std::set<std::string, std::less<>> headers{"algorithm",
                                                            "any",
                                                            "array",
                                                            "atomic",
                                                            "barrier",
                                                            "bit",
                                                            "bitset",
                                                            "cassert",
                                                            "cctype",
                                                            "cerrno",
                                                            "cfenv",
                                                            "cfloat",
                                                            "charconv",
                                                            "chrono",
                                                            "cinttypes",
                                                            "climits",
                                                            "clocale",
                                                            "cmath",
                                                            "codecvt",
                                                            "compare",
                                                            "complex",
                                                            "concepts",
                                                            "condition_variable",
                                                            "coroutine",
                                                            "csetjmp",
                                                            "csignal",
                                                            "cstdarg",
                                                            "cstddef",
                                                            "cstdint",
                                                            "cstdio",
                                                            "cstdlib",
                                                            "cstring",
                                                            "ctime",
                                                            "cuchar",
                                                            "cwchar",
                                                            "cwctype",
                                                            "deque",
                                                            "exception",
                                                            "execution",
                                                            "expected",
                                                            "filesystem",
                                                            "format",
                                                            "forward_list",
                                                            "fstream",
                                                            "functional",
                                                            "future",
                                                            "initializer_list",
                                                            "iomanip",
                                                            "ios",
                                                            "iosfwd",
                                                            "iostream",
                                                            "istream",
                                                            "iterator",
                                                            "latch",
                                                            "limits",
                                                            "list",
                                                            "locale",
                                                            "map",
                                                            "memory",
                                                            "memory_resource",
                                                            "mutex",
                                                            "new",
                                                            "numbers",
                                                            "numeric",
                                                            "optional",
                                                            "ostream",
                                                            "queue",
                                                            "random",
                                                            "ranges",
                                                            "ratio",
                                                            "regex",
                                                            "scoped_allocator",
                                                            "semaphore",
                                                            "set",
                                                            "shared_mutex",
                                                            "source_location",
                                                            "span",
                                                            "sstream",
                                                            "stack",
                                                            "stdexcept",
                                                            "stop_token",
                                                            "streambuf",
                                                            "string",
                                                            "string_view",
                                                            "syncstream",
                                                            "system_error",
                                                            "thread",
                                                            "tuple",
                                                            "type_traits",
                                                            "typeindex",
                                                            "typeinfo",
                                                            "unordered_map",
                                                            "unordered_set",
                                                            "utility",
                                                            "valarray",
                                                            "variant",
                                                            "vector",
                                                            "version"};
    return headers.contains(header);
}

struct Violation {
    std::string file; // relative to the tree's root
    int line = 0;
    std::string reason;
};

bool isCppSource(const fs::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".cpp" || extension == ".h" || extension == ".hpp" || extension == ".cc";
}

// Build trees (they hold CMake's own probe sources), version control and hidden folders are not
// part of the source.
bool isSkippedDirectory(const fs::path& path) {
    const std::string name = path.filename().string();
    if (name.starts_with('.') || name == "build") return true;
    std::error_code error;
    return fs::exists(path / "CMakeCache.txt", error);
}

// The folder a quoted include names: includes are written from the root ("console/console.h");
// one that climbs out of its own folder ("../entry/x.h") is resolved against the including file.
std::string includedFolder(const fs::path& root, const fs::path& file, const std::string& include) {
    if (include.find('/') == std::string::npos) {
        return fs::relative(file, root).begin()->string();
    }
    if (include.starts_with("./") || include.starts_with("../")) {
        const fs::path resolved = fs::relative((file.parent_path() / include).lexically_normal(), root);
        return resolved.begin()->string();
    }
    return include.substr(0, include.find('/'));
}

// One #include line: whether it names a system header (<...>) and the header as written.
struct Include {
    bool system = false;
    std::string header;
};

// Reads "#include <x>" or "#include "x"", with any blanks around the hash; nothing else.
std::optional<Include> parseInclude(std::string_view line) {
    const auto skipBlanks = [&line] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    };
    skipBlanks();
    if (!line.starts_with('#')) return std::nullopt;
    line.remove_prefix(1);
    skipBlanks();
    constexpr std::string_view keyword = "include";
    if (!line.starts_with(keyword)) return std::nullopt;
    line.remove_prefix(keyword.size());
    skipBlanks();
    if (line.empty() || (line.front() != '<' && line.front() != '"')) return std::nullopt;
    const char close = line.front() == '<' ? '>' : '"';
    const std::size_t end = line.find(close, 1);
    if (end == std::string_view::npos) return std::nullopt;
    return Include{close == '>', std::string(line.substr(1, end - 1))};
}

void checkFile(const fs::path& root, const fs::path& file, std::vector<Violation>& violations) {
    const std::string relative = fs::relative(file, root).generic_string();
    const std::string folder = fs::relative(file, root).begin()->string();
    const auto rule = folderRules().find(folder);
    if (rule == folderRules().end()) {
        violations.push_back({relative, 0, "the folder " + folder + " has no place among the layers"});
        return;
    }
    std::ifstream in(file);
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        const std::optional<Include> include = parseInclude(text);
        if (!include || rule->second.anything) continue;
        const std::string& header = include->header;
        if (include->system) {
            if (isBrowserHeader(header) && folder != webFolder) {
                violations.push_back(
                    {relative, lineNumber,
                     folder + " may not include <" + header + "> (only the web device knows a browser)"});
            } else if (isCursesHeader(header) && folder != terminalFolder) {
                violations.push_back(
                    {relative, lineNumber,
                     folder + " may not include <" + header + "> (only the terminal device uses curses)"});
            } else if (rule->second.standardLibraryOnly && !isStandardHeader(header) &&
                       !isConsoleNumberHeader(folder, header)) {
                violations.push_back({relative, lineNumber,
                                      folder + " may include only standard headers, not <" + header + ">"});
            }
            continue;
        }
        const std::string target = includedFolder(root, file, header);
        if (target == folder) continue;
        if (!rule->second.mayInclude.contains(target)) {
            violations.push_back({relative, lineNumber, folder + " may not include " + target + "/"});
        } else if (target == terminalFolder && relative != terminalUser) {
            violations.push_back(
                {relative, lineNumber, "only " + std::string(terminalUser) + " may include " + target + "/"});
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: include-layers SOURCE_ROOT\n", stderr);
        return 2;
    }
    const fs::path root = fs::path(argv[1]).lexically_normal();
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        std::fprintf(stderr, "include-layers: %s is not a folder\n", argv[1]);
        return 2;
    }
    std::vector<fs::path> files;
    for (auto entry = fs::recursive_directory_iterator(root, error);
         entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        if (error) break;
        if (entry->is_directory() && isSkippedDirectory(entry->path())) {
            entry.disable_recursion_pending();
        } else if (entry->is_regular_file() && isCppSource(entry->path()) &&
                   entry->path().parent_path() != root) {
            files.push_back(entry->path());
        }
    }
    if (error) {
        std::fprintf(stderr, "include-layers: %s: %s\n", argv[1], error.message().c_str());
        return 2;
    }
    std::sort(files.begin(), files.end());
    std::vector<Violation> violations;
    for (const fs::path& file : files) checkFile(root, file, violations);
    for (const Violation& violation : violations) {
        std::printf("%s:%d: %s\n", violation.file.c_str(), violation.line, violation.reason.c_str());
    }
    std::printf("%zu files read, %zu includes the layers do not allow\n", files.size(), violations.size());
    return violations.empty() ? 0 : 1;
}
