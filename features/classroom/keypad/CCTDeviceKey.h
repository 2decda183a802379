#pragma once

#include <string>

// The key suffix a receiver's name gives: the name itself when it is only letters and digits, otherwise
// the lower-case SHA-1 hex of it.
std::string MakeDeviceKey(const std::string& deviceName);
