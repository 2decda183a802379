#include "features/classmoments/vqClassMomentsVideo.h"

#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/extensions/CCScrollView.h"
#include "ui/common/YUVSprite.h"
#include "ui/widgets/base/vqDownloadImageNode.h"

using namespace cocos2d;

namespace {
constexpr ccColor3B kPreviewGround{211, 211, 211};
}  // namespace

vqClassMomentsVideo* vqClassMomentsVideo::create() {
    auto* video = new vqClassMomentsVideo();
    if (!video->init()) {
        video->release();
        return nullptr;
    }
    video->autorelease();
    return video;
}

bool vqClassMomentsVideo::InitFromPostVideo(vqJson* video, float width) {
    if (video && InitFromJson(video, width))
        return true;
    // A video the post names without its size is still shown, as an empty 16:9 layer.
    vqJson bare;
    if (!CLCBase::InitFromJson(&bare, width))
        return false;
    rsc = video ? video->getString("rsc", "") : "";
    videoWidth = videoHeight = 0;
    return true;
}

float vqClassMomentsVideo::KeptHeightLimit() {
    if (maxHeight <= 0 && m_pHeightList) {
        float limit = m_pHeightList->getViewSize().height;
        if (progressBar)
            limit -= progressBar->getContentSize().height + tbBorderGap;
        // Kept, so a list that later changes size does not reshape the video.
        maxHeight = limit > 0 ? limit : 0;
    }
    return maxHeight;
}

bool vqClassMomentsVideo::BuildContent() {
    float w = contentWidth;
    float h = 0;
    if (frameSprite && frameSprite->getContentSize().width > 0)
        h = frameSprite->getContentSize().height * w / frameSprite->getContentSize().width;
    else if (videoWidth > 0 && videoHeight > 0)
        h = videoHeight * w / videoWidth;
    else if (coverWidth > 0 && coverHeight > 0)
        h = coverHeight * w / coverWidth;
    if (h <= 0)
        h = w * kAspectHeight / kAspectWidth;
    const float limit = KeptHeightLimit();
    if (limit > 0 && limit < h) {
        w = w * limit / h;
        h = limit;
        if (frameSprite && videoWidth > 0)
            frameSprite->setScale(w / videoWidth);
    }
    CCLayerColor* layer = CCLayerColor::create(ccc4(layerColor.r, layerColor.g, layerColor.b, 255), w, h);
    if (!layer)
        return false;
    CCLog("CLCVideo w=%f h=%f body Width=%f", w, h, contentWidth);
    const CCPoint corner((contentWidth - w) / 2, 0);
    if (frameSprite) {
        frameSprite->removeFromParent();
        frameSprite->setPosition(corner);
        layer->addChild(frameSprite);
    } else if (!coverPath.empty() && coverWidth > 0 && coverHeight > 0) {
        vqDownloadImageNode* preview = GetDownloadImageNodeServices().CreateDownloadImageNode();
        if (!preview || !preview->InitImage(CCSize(w, h), coverPath, coverWidth, coverHeight, kPreviewGround))
            return false;
        preview->StartTask();
        preview->setPosition(corner);
        layer->addChild(preview);
    }
    addChild(layer);
    contentNode = layer;
    layer->setContentSize(CCSize(contentWidth, h));
    event.Fire(kEventContentBuilt, this, nullptr);
    return true;
}
