#include "ui/scene/vqPickedPicture.h"

#include "engine/core/CCImage.h"
#include "engine/core/gif/vqGifUtils.h"
#include "runtime/vqReturnRecord.h"

using cocos2d::vqGifInfo;
using cocos2d::vqGifUtils;

bool vqPickedPicture::IsAnimatedGif(const vqReturnRecord& result) {
    const char* path = result.text();
    vqGifInfo gif;
    return IsFile(result.type) && path && vqGifUtils::isGif(path) && vqGifUtils::getGifInfo(path, &gif) &&
           gif.frameCount > 1;
}

bool vqPickedPicture::Size(const vqReturnRecord& result, int* width, int* height) {
    if (!IsFile(result.type)) {
        *width = result.code;
        *height = result.value;
        return true;
    }
    cocos2d::CCImage image;
    if (!result.text() || !image.initWithImageFile(result.text(), cocos2d::CCImage::kFmtUnKnown))
        return false;
    *width = image.getWidth();
    *height = image.getHeight();
    return true;
}
