// include-layers: reads the layer rules from the architecture page (docs/architecture.md, the
// table under "## The layer rules"), then the #include lines of every C++ file in the source tree,
// and reports each one that points somewhere the folder may not reach. Exit status 0 when every include is
// allowed, 1 when some are not (each reported as FILE:LINE: reason), 2 when the tree cannot be read.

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

// What a folder's files may include besides their own folder: the folders below it (some only
// from one file), and which headers from outside the C++ standard library.
struct FolderRule {
    std::set<std::string, std::less<>> mayInclude;
    std::map<std::string, std::string, std::less<>> onlyFrom; // folder -> the one file that may
    bool libraries = false;                                   // any library's headers
    bool curses = false;                                      // the curses headers too
    bool browser = false;                                     // the browser's headers too
    bool numbers = false;                                     // {fmt}
    bool anything = false; // tests and benchmarks may include whatever they exercise
};
using FolderRules = std::map<std::string, FolderRule, std::less<>>;

// The backquoted words of a table cell, in order.
std::vector<std::string> quotedWords(std::string_view cell) {
    std::vector<std::string> words;
    for (std::size_t open = cell.find('`'); open != std::string_view::npos; open = cell.find('`', open)) {
        const std::size_t close = cell.find('`', open + 1);
        if (close == std::string_view::npos) break;
        words.emplace_back(cell.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    return words;
}

std::vector<std::string> cellsOf(std::string_view row) {
    std::vector<std::string> cells;
    std::size_t start = row.find('|');
    while (start != std::string_view::npos) {
        const std::size_t end = row.find('|', start + 1);
        if (end == std::string_view::npos) break;
        std::string_view cell = row.substr(start + 1, end - start - 1);
        while (!cell.empty() && cell.front() == ' ') cell.remove_prefix(1);
        while (!cell.empty() && cell.back() == ' ') cell.remove_suffix(1);
        cells.emplace_back(cell);
        start = end;
    }
    return cells;
}

// One row of the layer table: the folder, the folders it may include ("`x/`", "`x/` from
// `file` only", or "anything"), and the other headers ("standard library", "{fmt}", "libraries",
// "curses", "the browser's", or "anything").
std::optional<std::pair<std::string, FolderRule>> parseRuleRow(std::string_view row) {
    const std::vector<std::string> cells = cellsOf(row);
    if (cells.size() != 3) return std::nullopt;
    const std::vector<std::string> folder = quotedWords(cells[0]);
    if (folder.size() != 1 || !folder[0].ends_with('/')) return std::nullopt;
    FolderRule rule;
    rule.anything = cells[1] == "anything";
    const std::vector<std::string> words = quotedWords(cells[1]);
    std::string last;
    for (const std::string& word : words) {
        if (word.ends_with('/')) {
            last = word.substr(0, word.size() - 1);
            rule.mayInclude.insert(last);
        } else if (!last.empty()) {
            rule.onlyFrom[last] = folder[0] + word;
        }
    }
    const std::string& headers = cells[2];
    rule.libraries = headers.find("libraries") != std::string::npos;
    rule.curses = headers.find("curses") != std::string::npos;
    rule.browser = headers.find("the browser's") != std::string::npos;
    rule.numbers = headers.find("{fmt}") != std::string::npos;
    return std::make_pair(folder[0].substr(0, folder[0].size() - 1), rule);
}

// The layer table of the architecture page: the rows of the first table after its heading
// "## The layer rules".
std::optional<FolderRules> readFolderRules(const fs::path& page) {
    std::ifstream in(page);
    if (!in) return std::nullopt;
    FolderRules rules;
    bool inSection = false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("## ")) {
            if (inSection) break;
            inSection = line == "## The layer rules";
            continue;
        }
        if (!inSection || !line.starts_with('|')) continue;
        if (auto rule = parseRuleRow(line)) rules.insert(std::move(*rule));
    }
    if (rules.empty()) return std::nullopt;
    return rules;
}

bool isBrowserHeader(std::string_view header) {
    return header == "emscripten.h" || header.starts_with("emscripten/");
}

bool isNumberHeader(std::string_view header) {
    return header == "fmt/format.h" || header == "fmt/compile.h";
}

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

void checkFile(const FolderRules& rules, const fs::path& root, const fs::path& file,
               std::vector<Violation>& violations) {
    const std::string relative = fs::relative(file, root).generic_string();
    const std::string folder = fs::relative(file, root).begin()->string();
    const auto found = rules.find(folder);
    if (found == rules.end()) {
        violations.push_back({relative, 0, "the folder " + folder + " has no place among the layers"});
        return;
    }
    const FolderRule& rule = found->second;
    std::ifstream in(file);
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        const std::optional<Include> include = parseInclude(text);
        if (!include || rule.anything) continue;
        const std::string& header = include->header;
        if (include->system) {
            if (isBrowserHeader(header) && !rule.browser) {
                violations.push_back(
                    {relative, lineNumber,
                     folder + " may not include <" + header + "> (only the web device knows a browser)"});
            } else if (isCursesHeader(header) && !rule.curses) {
                violations.push_back(
                    {relative, lineNumber,
                     folder + " may not include <" + header + "> (only the terminal device uses curses)"});
            } else if (!rule.libraries && !isStandardHeader(header) &&
                       !(rule.numbers && isNumberHeader(header))) {
                violations.push_back({relative, lineNumber,
                                      folder + " may include only standard headers, not <" + header + ">"});
            }
            continue;
        }
        const std::string target = includedFolder(root, file, header);
        if (target == folder) continue;
        if (!rule.mayInclude.contains(target)) {
            violations.push_back({relative, lineNumber, folder + " may not include " + target + "/"});
        } else if (const auto only = rule.onlyFrom.find(target);
                   only != rule.onlyFrom.end() && relative != only->second) {
            violations.push_back(
                {relative, lineNumber, "only " + only->second + " may include " + target + "/"});
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: include-layers ARCHITECTURE_PAGE SOURCE_ROOT\n", stderr);
        return 2;
    }
    const std::optional<FolderRules> rules = readFolderRules(argv[1]);
    if (!rules) {
        std::fprintf(stderr, "include-layers: %s holds no table under \"## The layer rules\"\n", argv[1]);
        return 2;
    }
    const fs::path root = fs::path(argv[2]).lexically_normal();
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        std::fprintf(stderr, "include-layers: %s is not a folder\n", argv[2]);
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
        std::fprintf(stderr, "include-layers: %s: %s\n", argv[2], error.message().c_str());
        return 2;
    }
    std::sort(files.begin(), files.end());
    std::vector<Violation> violations;
    for (const fs::path& file : files) checkFile(*rules, root, file, violations);
    for (const Violation& violation : violations) {
        std::printf("%s:%d: %s\n", violation.file.c_str(), violation.line, violation.reason.c_str());
    }
    std::printf("%zu files read, %zu includes the layers do not allow\n", files.size(), violations.size());
    return violations.empty() ? 0 : 1;
}
