#include "app/program_options.h"

#include "device/shown_text.h"

#include <cstddef>

namespace barnvent {

ProgramOptions parseProgramOptions(const std::vector<std::string_view>& args) {
    ProgramOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--record" || arg.starts_with("--record=")) {
            if (options.recordPath) throw ProgramUsageError("--record may be given once");
            std::string_view path;
            if (arg == "--record") {
                if (i + 1 >= args.size()) throw ProgramUsageError("--record wants a file name");
                path = args[++i];
            } else {
                path = arg.substr(std::string_view("--record=").size());
            }
            if (path.empty()) throw ProgramUsageError("--record wants a file name");
            options.recordPath = std::string(path);
        } else {
            throw ProgramUsageError("unexpected argument '" + shownText(arg) + "'");
        }
    }
    if ((options.help || options.version) && args.size() != 1) {
        throw ProgramUsageError("--help and --version stand alone");
    }
    return options;
}

std::string programHelp(std::string_view version) {
    std::string help = "barnvent " + std::string(version) + " - ventilation design aid for livestock barns\n";
    help += "\n"
            "Usage: barnvent [--record FILE]\n"
            "       barnvent --help | --version\n"
            "\n"
            "Describe the barn, the inside conditions to hold, the outdoor assumptions and\n"
            "the animals; barnvent draws the ventilation rates needed for temperature,\n"
            "moisture and carbon-dioxide control. It needs a terminal of at least 80x25.\n"
            "\n"
            "  --record FILE   keep every key of the session in FILE (made, or emptied\n"
            "                  first) as a key script, each key written as it is typed:\n"
            "                  one key per character, named keys in braces such as\n"
            "                  {Enter}, a line break after each Enter;\n"
            "                  barnvent-render --keys FILE plays the session again\n"
            "  -h, --help      show this text\n"
            "  --version       show the version\n"
            "\n"
            "Keys: menus take one letter, in either case; numbers are typed and end with\n"
            "Enter, Backspace deletes a character, Esc the whole line; Ctrl+C ends the\n"
            "program at once.\n"
            "\n"
            "Exit codes: 0 after a normal end; 1 when the graph cannot be shown or the\n"
            "terminal cannot be used; 2 for a wrong argument or a key record that cannot\n"
            "be made; 255 after Ctrl+C or SIGINT; 128 + the signal's number after SIGTERM\n"
            "(143) or SIGHUP (129, also when the terminal is closed).\n";
    return help;
}

} // namespace barnvent
