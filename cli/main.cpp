#include <string>
#include <vector>

#include "cli/cli_program.h"

int main(int argc, char** argv) { return RunCli(std::vector<std::string>(argv + 1, argv + argc)); }
