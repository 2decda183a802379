#pragma once

#include <string>

// The score-sheet template the server names: its address and the name it is saved under.
class vqScoreTemplate {
public:
    // An address without a scheme gets "https://"; one of another scheme than http or https is refused ("").
    static std::string Address(const std::string& path);
    // The base name followed by the extension of the address's last path segment from its first "." (its
    // query and fragment left out), keeping only letters, digits, "." and "-"; ".xls" when none is left.
    static std::string FileName(const std::string& address, const std::string& base);
};
