#pragma once

#include <string>
#include <vector>

// The offered partitions as the settings dialog lists them, sorted.
std::vector<std::string> OfferedPartitionEntries();

// True when the letter's drive exists and has a file system the hard-disk test is offered on.
bool IsOfferedPartition(char letter);
