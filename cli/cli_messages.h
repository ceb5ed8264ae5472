#pragma once

#include <string>

// Exit statuses of kelvo-cli.
constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitBadArguments = 2;
constexpr int kExitCancelled = 130;

// "kelvo-cli: " and the message, on standard error.
void PrintError(const std::string& message);
