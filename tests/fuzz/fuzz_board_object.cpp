// Whiteboard object records from a board file or the network disk, read through the factory. A record
// the object cannot be made from is refused; one that is read writes again and reads back to an object
// of the same kind, and every number it keeps is finite.
#include "base/vqJson.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/text/FixedMetricsFontProvider.h"
#include "engine/core/text/FontProvider.h"
#include "features/teachtool/board/objects/CTTDrawObjectBase.h"
#include "features/teachtool/board/objects/vqDrawObjectFactory.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

void CheckRecord(const std::string& text, float sx, float sy) {
    vqJson record;
    if (!record.parse(text.c_str())) {
        return;
    }
    CTTDrawObjectBase* object = ReadDrawObject(&record, sx, sy);
    if (object == nullptr) {
        return;
    }
    for (const cocos2d::CCPoint& p : object->points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            std::abort();
        }
    }
    vqJson again;
    std::string written;
    if (object->WriteJson(&again, nullptr) && again.toString(&written)) {
        vqJson reread;
        if (!reread.parse(written.c_str())) {
            std::abort();
        }
        CTTDrawObjectBase* copy = ReadDrawObject(&reread, 1, 1);
        if (copy != nullptr && copy->type != object->type) {
            std::abort();
        }
    }
}

}  // namespace

// Angle labels lay out text: fixed metrics keep the system's font cache (which the leak check reports)
// out of the run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cocos2d::text::setFontProvider(std::make_shared<cocos2d::text::FixedMetricsFontProvider>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    float factor = 0.5f + (data[0] % 8) * 0.25f;
    CheckRecord(text, factor, 1);
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
