// The quorvel executable: parses the command line and hands over to the shell.
#include <iostream>
#include <string>

#include "shell.h"

int main(int argc, char** argv) {
  qv::ShellOptions options;
  std::string error;
  if (!qv::ParseShellOptions(argc, argv, &options, &error)) {
    std::cerr << "quorvel: " << error << "\n\n" << qv::ShellUsage();
    return qv::Shell::kExitUsage;
  }
  if (options.help) {
    std::cout << qv::ShellUsage();
    return 0;
  }
  return qv::Shell(std::move(options)).Run();
}
