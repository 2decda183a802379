// The platform's picture list is read record by record: a cut-off record or a missing terminator must
// end the list without reading past the buffer.
#include "engine/core/CCAutoreleasePool.h"
#include "ui/drawing/views/CImageInfoForPickPicture.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ParsePictureList(data, size);
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
