// Entry of vondrellex. The help and version options are answered here, on
// standard output, before anything else is set up.
//
// The main window is not part of the program yet: without an option the
// entry says so and ends.

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* VersionLine = "Quorvandelistrand v0.1.1";

void PrintUsage() {
    std::fputs("Useable parameters:\n"
               "\t\"-o\" or \"--offline\"\tfull off-line mode;\n"
               "\t\"-v\" or \"--version\"\tversion information.\n",
               stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const char* first = argc > 1 ? argv[1] : "";
    if (std::strcmp(first, "-h") == 0 || std::strcmp(first, "--help") == 0) {
        PrintUsage();
        return 0;
    }
    if (std::strcmp(first, "-v") == 0 || std::strcmp(first, "--version") == 0) {
        std::puts(VersionLine);
        return 0;
    }
    std::fputs("vondrellex: the main window is not built yet; only -h and -v work so far.\n", stderr);
    return 0;
}
