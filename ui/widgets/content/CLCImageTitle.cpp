#include "ui/widgets/content/CLCImageTitle.h"

#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "ui/common/vqDisplayNodes.h"
#include "ui/widgets/base/vqDownloadImageNode.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr float kThumbnailShare = 0.125f;
constexpr ccColor3B kPlaceholder = {211, 211, 211};

CCLabelTTF* MakeText(const std::string& text, float fontSize, float width, CCTextAlignment align,
                     const ccColor3B& colour) {
    return CreateWrappedLabel(text, CLCBase::kControlFont, fontSize, width, align, colour);
}

float ShownHeight(CCNode* node) { return node ? node->getContentSize().height * node->getScaleY() : 0; }

}  // namespace

CLCImageTitle::CLCImageTitle() {
    typeCode = kTypeCode;
    titleFontSize = 45 * designScale;
    summaryFontSize = 35 * designScale;
}

CLCImageTitle::~CLCImageTitle() { ForgetDynamicText(&title); }

bool CLCImageTitle::InitFromJson(vqJson* item, float width) {
    if (!CLCBase::InitFromJson(item, width))
        return false;
    return InitImageTitle(item->getInt("style", 0), item->getString("text", nullptr),
                          item->getString("img", nullptr), item->getInt("w", 0), item->getInt("h", 0),
                          item->getString("summary", nullptr), width);
}

bool CLCImageTitle::InitImageTitle(int newStyle, const char* newTitle, const char* newImage, int w, int h,
                                   const char* newSummary, float width) {
    setOpacity(255);
    if (width != 0)
        layoutWidth = width;
    style = newStyle;
    if ((style != 0 && style != 1) || !newTitle || !*newTitle)
        return false;
    title = newTitle;
    if (newImage)
        image = newImage;
    pictureWidth = w;
    pictureHeight = h;
    if (image.empty()) {
        pictureWidth = pictureHeight = 0;
        style = 1;
    }
    if (newSummary)
        summary = newSummary;
    thumbnailSize = static_cast<int>(layoutWidth * kThumbnailShare);
    BindDynamicText(&title);
    return true;
}

CCNode* CLCImageTitle::CreateImageNode(float width) {
    if (image.empty()) {
        CCSprite* picture = style == 1 ? CCSprite::create(defaultPicture.c_str()) : nullptr;
        if (picture && picture->getContentSize().width > 0) {
            picture->setScale(width / picture->getContentSize().width);
            picture->ignoreAnchorPointForPosition(false);
            picture->setAnchorPoint(CCPointZero);
        }
        return picture;
    }
    vqDownloadImageNode* node = CreateContentPictureNode();
    if (!node)
        return nullptr;
    // A picture of unknown size shows as a square.
    const float height = style == 1 || pictureWidth <= 0 ? width : pictureHeight * width / pictureWidth;
    if (style == 1)
        node->SetCropToFill(true);
    return node->InitImage(CCSize(width, height), image, pictureWidth, pictureHeight, kPlaceholder) ? node
                                                                                                      : nullptr;
}

bool CLCImageTitle::BuildContent() {
    const float width = contentWidth, s = gap;
    const float textWidth = style == 1 ? std::max(0.0f, width - (s + thumbnailSize)) : width;
    const float pictureSide = style == 1 ? static_cast<float>(thumbnailSize) : width;
    CCLabelTTF* titleLabel =
        MakeText(title, titleFontSize, textWidth, style == 1 ? kCCTextAlignmentLeft : kCCTextAlignmentCenter,
                 titleColor);
    if (!titleLabel)
        return false;
    CCLabelTTF* summaryLabel =
        summary.empty() ? nullptr : MakeText(summary, summaryFontSize, textWidth, kCCTextAlignmentLeft, summaryColor);
    CCNode* picture = CreateImageNode(pictureSide);
    const float pictureHeight = ShownHeight(picture);
    CCLayer* layer = CCLayer::create();
    float height = 0;
    if (style == 1) {
        const float textHeight = ShownHeight(titleLabel) + (summaryLabel ? s + ShownHeight(summaryLabel) : 0);
        height = std::max(textHeight, pictureHeight);
        if (picture)
            picture->setPosition(ccp(0, (height - pictureHeight) / 2));
        const float x = s + pictureSide;
        float y = (height - textHeight) / 2;
        if (summaryLabel) {
            summaryLabel->setPosition(ccp(x, y));
            y += ShownHeight(summaryLabel) + s;
        }
        titleLabel->setPosition(ccp(x, y));
    } else {
        height = s + pictureHeight + ShownHeight(titleLabel) + (summaryLabel ? ShownHeight(summaryLabel) + s : 0);
        float y = 0;
        if (summaryLabel) {
            summaryLabel->setPosition(CCPointZero);
            y += ShownHeight(summaryLabel) + s;
        }
        titleLabel->setPosition(ccp(0, y));
        y += ShownHeight(titleLabel) + s;
        if (picture)
            picture->setPosition(ccp(0, y));
    }
    layer->setContentSize(CCSize(width, height));
    layer->addChild(titleLabel);
    if (summaryLabel)
        layer->addChild(summaryLabel);
    if (picture)
        layer->addChild(picture);
    addChild(layer);
    contentNode = layer;
    return true;
}
