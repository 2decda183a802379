#include "ui/widgets/content/CLCGapLine.h"

#include "base/vqJson.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqColorText.h"

using namespace cocos2d;

namespace {

constexpr int kFirstKind = 1;
constexpr int kLastKind = 10;
constexpr int kShownSize = 3;
constexpr const char* kStems[kLastKind] = {"xin", "cao", "feng", "gui", "niao", "shuang", "xu", "yu", "yuan", "hua"};
constexpr int kRoundLine = 9;

}  // namespace

std::string GetGapLineImagePath(int lineType, int size) {
    const int kind = lineType >= kFirstKind && lineType <= kLastKind ? lineType : kRoundLine;
    return std::string("images/multicontent/line/") + kStems[kind - 1] + std::to_string(size) + ".png";
}

CLCGapLine::CLCGapLine() {
    typeCode = kTypeCode;
    gap = borderGap = lrBorderGap = tbBorderGap = 0;
}

bool CLCGapLine::InitWithLineType(int type, float width) {
    if (type < kFirstKind || type > kLastKind)
        return false;
    lineType = type;
    setOpacity(255);
    if (width != 0)
        layoutWidth = width;
    return true;
}

bool CLCGapLine::InitFromJson(vqJson* item, float width) {
    if (!CLCBase::InitFromJson(item, width))
        return false;
    typeCode = kTypeCode;
    // The colour is taken even when the kind is then refused.
    ParseColor3B(item->getString("cr", nullptr), &lineColor);
    return InitWithLineType(item->getInt("linetype", 0), width);
}

bool CLCGapLine::SaveToJson(vqJson* json, const char* key) {
    if (!CLCBase::SaveToJson(json, key))
        return false;
    vqJson* target = key ? json->getObject(key, true) : json;
    target->setInt("linetype", lineType);
    target->setStdString("cr", ColorToString(lineColor));
    return true;
}

bool CLCGapLine::BuildContent() {
    CCSprite* line = CCSprite::create(GetGapLineImagePath(lineType, kShownSize).c_str());
    if (!line || line->getContentSize().width <= 0)
        return false;
    line->ignoreAnchorPointForPosition(false);
    line->setAnchorPoint(CCPointZero);
    line->setScale(layoutWidth / line->getContentSize().width);
    line->setColor(lineColor);
    line->setOpacity(255);
    line->setPosition(CCPointZero);
    CCLayer* layer = CCLayer::create();
    layer->setContentSize(CCSize(layoutWidth, line->getContentSize().height * line->getScale()));
    layer->addChild(line);
    addChild(layer);
    contentNode = layer;
    return true;
}
