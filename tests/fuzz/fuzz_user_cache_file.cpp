// The board's user cache file on arbitrary bytes: reading never runs past the data, and whatever it
// accepts is written out so that it reads back to the same users.
#include "features/classboard/vqClassShowUserFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vqClassShowUserFile file;
    if (!file.Parse(std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    vqClassShowUserFile again;
    if (!again.Parse(file.Serialize()) || again.users.size() != file.users.size() ||
        again.schoolId != file.schoolId || again.faceMark != file.faceMark)
        std::abort();
    for (size_t i = 0; i < file.users.size(); ++i) {
        for (int t = 0; t < vqClassShowUserItem::kTextCount; ++t) {
            if (again.users[i].texts[t] != file.users[i].texts[t])
                std::abort();
        }
    }
    return 0;
}
