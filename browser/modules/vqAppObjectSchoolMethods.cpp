#include "browser/modules/vqAppObjectSchoolMethods.h"

#include <cstring>

namespace {

struct SchoolMethod {
    const char* name;
    vqJSHandler handler;
};

// Filled as the class-board, school-data and device methods are built.
constexpr SchoolMethod kSchoolMethods[] = {
    {"", nullptr},
};

}  // namespace

vqJSHandler vqAppObjectSchoolMethods::Find(const char* method) {
    for (const SchoolMethod& entry : kSchoolMethods) {
        if (method && std::strcmp(entry.name, method) == 0)
            return entry.handler;
    }
    return nullptr;
}
