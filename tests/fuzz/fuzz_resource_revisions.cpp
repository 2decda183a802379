// The stored revisions of a resource come from the key-value store, which anyone holding its sign can
// write: any bytes. The first line is read as the reply's key, the rest as its value; a number is read only
// from a key ending in digits, and the value never past its end.
#include "features/teaching_resources/older/history/CRscHistroyInfo.h"

#include "engine/core/CCAutoreleasePool.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t newline = text.find('\n');
    const std::string key = text.substr(0, newline);
    const std::string value = newline == std::string::npos ? std::string() : text.substr(newline + 1);
    int revision = -1;
    if (CRscHistroyInfo::ReadRevisionNumber(key, &revision) &&
        (revision < 0 || key.empty() || key.back() < '0' || key.back() > '9'))
        std::abort();
    CRscHistroyInfo* info = CRscHistroyInfo::create(revision, value);
    info->ReadVersion();
    info->ReviseNote();
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
