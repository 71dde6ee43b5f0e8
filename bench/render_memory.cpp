// Measures barnvent-render --every on long key scripts and prints the figures as Markdown: for
// runs of 1,000 and 10,000 keys writing PNG files and of 100,000 keys (the longest script it
// reads) writing text files, which are quicker to make, the peak resident size (ru_maxrss) and
// the time of the whole run, and the screens written. With --before, an older
// barnvent-render is measured on the same scripts beside it, up to --before-keys keys.
//
//   render_memory RENDER [--before OLD_RENDER [--before-keys N]]
//
// Each script is the default dairy run, then the building's UA changed and the graph drawn again
// and again, each time with another value (16 keys a graph), padded with keys the graph's
// question ignores.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
    std::size_t keys;
    bool text;
};
constexpr Run runs[] = {{1'000, false}, {10'000, false}, {100'000, true}};
// An older barnvent-render kept every screen: 100,000 keys took it past 12 GB.
constexpr std::size_t defaultBeforeKeys = 10'000;

// One key of a script: a character, or a name in braces.
std::size_t keysIn(std::string_view script) {
    std::size_t keys = 0;
    for (std::size_t at = 0; at < script.size(); ++at) {
        if (script[at] == '{') at = script.find('}', at);
        ++keys;
    }
    return keys;
}

std::string keyScript(std::size_t keys) {
    std::string script =
        "{Enter}{Enter}n{Enter}1000{Enter}120{Enter}1.5{Enter}n20{Enter}75{Enter}3000{Enter}nannn";
    std::size_t count = keysIn(script);
    for (int graph = 0;; ++graph) {
        const std::string change = "yb" + std::to_string(1000 + graph % 500) + "{Enter}120{Enter}1.5{Enter}n";
        const std::size_t more = keysIn(change);
        if (count + more > keys) break;
        script += change;
        count += more;
    }
    script.append(keys - count, 'x');
    return script;
}

struct Measured {
    long peakKiB = 0;
    double seconds = 0;
    std::size_t files = 0;
    int exitCode = -1;
};

std::optional<Measured> measure(const fs::path& render, const fs::path& keys, bool text,
                                const fs::path& out) {
    std::vector<std::string> args{render.string(), "--keys", keys.string(), "--every", "--out", out.string()};
    if (text) args.emplace_back("--text");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, render.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return std::nullopt;
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return std::nullopt;
    Measured measured;
    measured.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    measured.peakKiB = usage.ru_maxrss;
    measured.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    for (const fs::directory_entry& entry : fs::directory_iterator(out)) {
        (void)entry;
        ++measured.files;
    }
    std::error_code ignored;
    fs::remove_all(out, ignored);
    return measured;
}

std::string shown(const std::optional<Measured>& measured) {
    if (!measured) return "not run | ";
    if (measured->exitCode != 0) return "failed (exit " + std::to_string(measured->exitCode) + ") | ";
    char text[64];
    std::snprintf(text, sizeof text, "%.1f MB | %.1f s", static_cast<double>(measured->peakKiB) / 1024.0,
                  measured->seconds);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_memory RENDER [--before OLD_RENDER [--before-keys N]]\n");
        return 2;
    }
    const fs::path render = argv[1];
    std::optional<fs::path> before;
    std::size_t beforeKeys = defaultBeforeKeys;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        if (option == "--before") {
            before = argv[i + 1];
        } else if (option == "--before-keys") {
            beforeKeys = std::strtoul(argv[i + 1], nullptr, 10);
        }
    }
    std::string pattern = (fs::temp_directory_path() / "barnvent-render-memory-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    const fs::path dir = pattern;

    std::printf("### barnvent-render --every on long key scripts (peak resident size, ru_maxrss)\n\n");
    std::printf("Goal: flat memory, 10,000 keys under 64 MB.\n\n");
    if (before) {
        std::printf(
            "| keys | files | screens written | peak resident size | time | before: peak resident size | "
            "before: time |\n|---|---|---|---|---|---|---|\n");
    } else {
        std::printf(
            "| keys | files | screens written | peak resident size | time |\n|---|---|---|---|---|\n");
    }
    for (const Run& run : runs) {
        const fs::path script = dir / ("keys-" + std::to_string(run.keys));
        std::ofstream(script, std::ios::binary) << keyScript(run.keys);
        const std::optional<Measured> now = measure(render, script, run.text, dir / "out");
        std::printf("| %zu | %s | %s | %s |", run.keys, run.text ? "text" : "PNG",
                    now ? std::to_string(now->files).c_str() : "-", shown(now).c_str());
        if (before) {
            const std::optional<Measured> then = run.keys <= beforeKeys
                                                     ? measure(*before, script, run.text, dir / "out-before")
                                                     : std::nullopt;
            std::printf(" %s |", shown(then).c_str());
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("\n");
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return 0;
}
