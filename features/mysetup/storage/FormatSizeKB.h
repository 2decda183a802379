#pragma once

#include <cstdint>
#include <string>

// A size in kilobytes as the settings pages show it: "%.1fKB" below 1024, "%.1fMB" below 1048576, else
// "%.1fGB". 64-bit, so that a disk of several terabytes stays positive.
std::string FormatSizeKB(int64_t kilobytes);
