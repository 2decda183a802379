#include "ui/scene/vqPickedList.h"

std::vector<std::string> SplitPickedList(const std::string& data) {
    std::vector<std::string> entries;
    size_t start = 0;
    while (start < data.size()) {
        size_t end = data.find('\0', start);
        if (end == std::string::npos)
            end = data.size();
        if (end == start)
            break;
        entries.push_back(data.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}
