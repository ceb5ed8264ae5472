#pragma once

#include <string>
#include <vector>

// Exit statuses of kelvo-cli.
constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitBadArguments = 2;
constexpr int kExitCancelled = 130;

// The whole of one kelvo-cli call, from the arguments after the program name
// to its exit status.
int RunCli(const std::vector<std::string>& arguments);
