#include "features/classmoments/CArtShowAttachmentInformation.h"

#include "base/vqJson.h"

namespace {
constexpr int kMinSide = 10;
}  // namespace

bool CArtShowAttachmentInformation::ParseJson(vqJson* object) {
    if (!object)
        return false;
    rsc = object->getString("rsc", "");
    w = object->getInt("w", 0);
    h = object->getInt("h", 0);
    return !rsc.empty() && w >= kMinSide && h >= kMinSide;
}
