#include "features/classroom/logs/CLCCTLogCell.h"

#include "engine/core/CCLayer.h"
#include "features/classroom/logs/CCTLogBase.h"
#include "features/classroom/logs/CCTLogDisplay.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CVQLabelTTF.h"
#include "ui/common/vqLabelFitting.h"
#include "ui/widgets/content/CLCImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr ccColor4B kBandColor{243, 242, 248, 255};
constexpr ccColor3B kNameColor{66, 66, 66};
constexpr ccColor3B kTitleColor{60, 60, 60};
constexpr float kDefaultTitleFontSize = 40;
constexpr int kNameWeight = 700;
constexpr int kTouchEnded = 2;

float TitleFontSize(float scale) {
    const float size =
        static_cast<float>(reinterpret_cast<intptr_t>(GetGlobalParam("UserDefineTitleFontSize")));
    return size < 0.1f ? kDefaultTitleFontSize * scale : size;
}

}  // namespace

CLCCTLogCell::~CLCCTLogCell() {
    ForgetDynamicText(&nameText);
    if (log) {
        ForgetDynamicText(&log->displayText);
        log->release();
    }
}

bool CLCCTLogCell::SetLog(CCTLogBase* record, float width) {
    setOpacity(255);
    // The row spans the list: its own pads keep the text off the edges.
    lrBorderGap = 0;
    if (width != 0)
        layoutWidth = width;
    if (record)
        record->retain();
    if (log) {
        ForgetDynamicText(&log->displayText);
        log->release();
    }
    log = record;
    nameText = record ? "#(U" + std::to_string(record->userId) + ")" : std::string();
    BindDynamicText(&nameText);
    return true;
}

bool CLCCTLogCell::BuildContent() {
    if (!log)
        return false;
    const float scale = CCTLogDisplay::DesignScale();
    const float pad = 40 * scale;
    const float avatarSide = 100 * scale;
    const float width = contentWidth;
    const float textWidth = width - pad - avatarSide - pad - pad;
    CCNode* content = log->CreateContentNode(textWidth);
    if (!content)
        return false;
    // Names not known yet are fetched; the cell is built again with them when they come.
    if (!log->displayText.empty())
        BindDynamicText(&log->displayText);

    const float bandHeight = std::trunc(4 * scale);
    CCLayerColor* band = CCLayerColor::create(kBandColor, width, bandHeight);

    CLCImage* avatar = CLCImage::create();
    avatar->SetClipImages("", "");
    avatar->SetUserLogo(log->userId, false);
    avatar->setContentSize(CCSize(avatarSide, avatarSide));
    AddTouchNode(avatar, this, touchnode_selector(CLCCTLogCell::OnAvatarTouch), false);

    CVQLabelTTF* nameLabel =
        CVQLabelTTF::create(nameText.c_str(), "宋体", CCTLogDisplay::NoteFontSize(), CCSizeZero,
                            kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop, true, false, kNameWeight);
    nameLabel->setColor(kNameColor);

    std::string title;
    log->GetTitle(&title);
    CVQLabelTTF* titleLabel =
        CreateEllipsisLabel(GetRscString(title.c_str()), true, TitleFontSize(scale), textWidth);
    titleLabel->setColor(kTitleColor);

    const float nameHeight = nameLabel->getContentSize().height;
    const float titleHeight = titleLabel->getContentSize().height;
    const float headerHeight = std::max(avatarSide, nameHeight + pad / 2 + titleHeight);
    const float contentHeight = content->getContentSize().height;
    const float height = bandHeight + pad + headerHeight + contentHeight;

    // Placed from the top down; the engine's y grows upward.
    const float headerTop = height - bandHeight - pad;
    const float textX = pad + avatarSide + pad;
    for (CCNode* node : {static_cast<CCNode*>(band), static_cast<CCNode*>(avatar),
                         static_cast<CCNode*>(nameLabel), static_cast<CCNode*>(titleLabel), content})
        node->setAnchorPoint(CCPointZero);
    band->setPosition(ccp(0, height - bandHeight));
    avatar->setPosition(ccp(pad, headerTop - (headerHeight + avatarSide) / 2));
    nameLabel->setPosition(ccp(textX, headerTop - nameHeight));
    titleLabel->setPosition(ccp(textX, headerTop - nameHeight - pad / 2 - titleHeight));
    content->setPosition(ccp(textX, 0));

    CCLayer* layer = CCLayer::create();
    layer->setContentSize(CCSize(width, height));
    for (CCNode* node : {static_cast<CCNode*>(band), static_cast<CCNode*>(avatar),
                         static_cast<CCNode*>(nameLabel), static_cast<CCNode*>(titleLabel), content})
        layer->addChild(node);
    addChild(layer);
    contentNode = layer;
    setContentSize(layer->getContentSize());
    return true;
}

void CLCCTLogCell::OnAvatarTouch(CCNode* /*node*/, int phase) {
    if (phase == kTouchEnded && log)
        GetPersonInfoServices().OpenPersonInfo(log->userId);
}
