// zembrax-cli: the headless front end.
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char* kUsage =
    "Usage:\n"
    "  zembrax-cli --help       show this text\n"
    "  zembrax-cli --version    show the program's version\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string command = argv[1];
  if (command == "--help" || command == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (command == "--version") {
    std::printf("zembrax-cli %s\n", ZX_VERSION);
    return 0;
  }
  std::fprintf(stderr, "zembrax-cli: unknown command '%s'\n%s", command.c_str(), kUsage);
  return 2;
}
