#include "features/login/vqLayoutFormat.h"

std::string FillLayoutFormat(const std::string& format, const std::string& value, int times) {
    std::string out;
    size_t from = 0;
    for (int filled = 0; filled < times; ++filled) {
        const size_t at = format.find("%s", from);
        if (at == std::string::npos)
            break;
        out.append(format, from, at - from).append(value);
        from = at + 2;
    }
    return out.append(format, from, std::string::npos);
}
