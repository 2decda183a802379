#include "ui/widgets/content/CLCCreatorInfo.h"

#include "base/vqDateTime.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/layers/CCLayerRound.h"
#include "ui/widgets/base/vqDownloadImageNode.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr float kAvatarSide = 64;
constexpr ccColor3B kTagTextColour = {33, 33, 33};
constexpr ccColor3B kTagFill = {215, 245, 215};
constexpr ccColor3B kTagBorder = {211, 211, 211};

}  // namespace

CLCCreatorInfo::CLCCreatorInfo() {
    typeCode = kTypeCode;
    fontSize = static_cast<float>(StdFontSize(35));
}

bool CLCCreatorInfo::Init(int user, int64_t postedAt, const char* extra, float size, const ccColor3B& colour,
                          float width) {
    if (user == 0)
        return false;
    userId = user;
    time = postedAt;
    if (extra)
        extraText = extra;
    extraColour = colour;
    fontSize = size;
    setOpacity(255);
    if (width != 0)
        layoutWidth = width;
    return true;
}

std::string CLCCreatorInfo::LineText() {
    bool stale = false;
    std::string line = GetNameServices().GetDisplayName(userId, false, true, &stale);
    if (stale)
        GetNameServices().FetchIdInfo(userId, false, this, namefetched_selector(CLCCreatorInfo::OnNameFetched),
                                      nullptr);
    if (parts & kShowTime) {
        char when[kVqDateTextSize] = "";
        vq_format_relative_time(when, &time, false, false);
        line += ", ";
        line += when;
    }
    if (!extraText.empty())
        line += ",";
    return line;
}

CCLabelTTF* CLCCreatorInfo::MakeLabel(const std::string& text, float size, const ccColor3B& colour) {
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), kControlFont, size, false, false, kControlFontWeight);
    label->setColor(colour);
    label->setAnchorPoint(CCPointZero);
    return label;
}

CCNode* CLCCreatorInfo::MakeTagBox() {
    CCLabelTTF* label = MakeLabel(GetRscString(tagBoxText.c_str()), 0.8f * fontSize, kTagTextColour);
    const CCSize text = label->getContentSize();
    CCLayerRound* box = CCLayerRound::create();
    box->setOpacity(255);
    box->setColor(kTagFill);
    box->m_bFilled = true;
    box->m_bBordered = true;
    box->m_borderColor = kTagBorder;
    box->ignoreAnchorPointForPosition(false);
    box->setAnchorPoint(CCPointZero);
    box->setContentSize(CCSize(text.width + 80 * designScale, text.height + 20 * designScale));
    label->setAnchorPoint(ccp(0.5f, 0.5f));
    label->setPosition(ccp(box->getContentSize().width / 2, box->getContentSize().height / 2));
    box->addChild(label);
    AddTouchNode(box, this, touchnode_selector(CLCCreatorInfo::OnTagTouch), false);
    return box;
}

bool CLCCreatorInfo::BuildContent() {
    CCLayer* container = CCLayer::create();
    avatarNode = nullptr;
    if (parts & kShowAvatar) {
        avatarNode = GetDownloadImageNodeServices().CreateDownloadImageNode();
        const float side = kAvatarSide * designScale;
        if (avatarNode && avatarNode->InitImage(CCSize(side, side), "userlogo:" + std::to_string(userId), 0, 0,
                                                {255, 255, 255})) {
            avatarNode->StartTask();
            container->addChild(avatarNode);
        } else {
            avatarNode = nullptr;
        }
    }
    lineLabel = MakeLabel(LineText(), fontSize, captionColor);
    container->addChild(lineLabel);
    extraLabel = extraText.empty() ? nullptr : MakeLabel(extraText, fontSize, extraColour);
    if (extraLabel)
        container->addChild(extraLabel);
    tagBox = tagBoxText.empty() ? nullptr : MakeTagBox();
    if (tagBox)
        container->addChild(tagBox);

    float height = lineLabel->getContentSize().height;
    for (CCNode* node : {static_cast<CCNode*>(avatarNode), tagBox})
        height = node ? std::max(height, node->getContentSize().height) : height;
    auto place = [height](CCNode* node, float x) {
        node->setAnchorPoint(CCPointZero);
        node->setPosition(ccp(x, (height - node->getContentSize().height) / 2));
        return x + node->getContentSize().width;
    };
    float x = avatarNode ? place(avatarNode, 0) + gap : 0;
    x = place(lineLabel, x);
    if (extraLabel)
        place(extraLabel, x + gap);
    const float width = std::max(0.0f, contentWidth);
    if (tagBox)
        place(tagBox, width - gap - tagBox->getContentSize().width);
    container->setContentSize(CCSize(width, height));
    addChild(container);
    contentNode = container;
    return true;
}

void CLCCreatorInfo::OnNameFetched(int status, CCObject*) {
    if (status == 200)
        Build();
}

void CLCCreatorInfo::OnTagTouch(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        FireWithOrder(kEventTagTapped);
}
