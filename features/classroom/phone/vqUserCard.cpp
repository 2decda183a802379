/*
 * Builds a layer from up to three children added back to front: background sprite, round avatar,
 * name label. A background that loads sets the card's height and selects the smaller font. The
 * avatar's side comes from that height, so the size is settled before the avatar is made, and a
 * missing avatar ends the build before any layer exists.
 */
#include "features/classroom/phone/vqUserCard.h"

#include "base/vqText.h"
#include "engine/core/CCClippingNode.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/CDynaTextMng.h"
#include "ui/common/vqDisplayNodes.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/content/CLCImage.h"

using namespace cocos2d;

namespace {

constexpr int kNameChars = 5;

CCNode* MakeAvatar(int userId, float side) {
    if (userId <= 0 || side <= 0)
        return nullptr;
    CLCImage* logo = CLCImage::create();
    if (!logo)
        return nullptr;
    logo->InitWithRect(CCSize(side, side), CCPointZero, ccc3(255, 255, 255));
    logo->SetUserLogo(userId, false);
    CCClippingNode* round = CreateCircleClipNode(logo);
    if (round)
        round->setAnchorPoint(ccp(0.5f, 0.5f));
    return round;
}

std::string ShortName(int userId) {
    bool stale = false;
    std::string name = GetNameServices().GetDisplayName(userId, false, true, &stale);
    // The card shows the name at hand even when it is stale; the fetch is only started here and
    // the name isn't read again.
    if (stale)
        GetNameServices().FetchIdInfo(userId, false, nullptr, nullptr, nullptr);
    // substr counts bytes, so five characters are first turned into a byte length; a plain cut at
    // 5 would split the second of two three-byte Chinese characters.
    return name.substr(0, vq_utf8_prefix_bytes(name.c_str(), kNameChars));
}

}  // namespace

CCLayer* MakeUserCard(const ccColor3B& textColor, int userId, const char* picture, float width) {
    const float margin = 20 * GetScreenStateServices().GetDesignScale();
    CCSprite* back = picture && *picture ? CCSprite::create(picture) : nullptr;
    const float fontSize = back ? StdFontSize(35) : 2.0f * StdFontSize(45);
    CCSize size(width, width);
    if (back) {
        // The picture is fitted by width and its height follows: 600 x 300 on a width of 300 gives
        // scale 0.5 and a 300 x 150 card.
        back->setScale(width / back->getContentSize().width);
        size = CCSize(width, back->getContentSize().height * back->getScale());
    }
    // A height of 400 with a margin of 20 gives 0.67 * 340 = 227.8. A card no higher than three
    // margins gives zero or less, which MakeAvatar refuses.
    const float side = 0.67f * (size.height - 3 * margin);
    CCNode* avatar = MakeAvatar(userId, side);
    if (!avatar)
        return nullptr;
    CCLayer* card = CCLayer::create();
    card->setContentSize(size);
    if (back) {
        back->setPosition(ccp(size.width / 2, size.height / 2));
        card->addChild(back);
    }
    avatar->setPosition(ccp(size.width / 2, size.height - margin - side / 2));
    card->addChild(avatar);
    CCLabelTTF* name =
        CCLabelTTF::create(ShortName(userId).c_str(), "宋体", fontSize, CCSizeZero, kCCTextAlignmentCenter,
                           kCCVerticalTextAlignmentTop, false, false, 700);
    if (name) {
        name->setColor(textColor);
        if (CDynaTextMng* texts = CDynaTextMng::Registered())
            texts->BindLabelTTF(name);
        name->setPosition(ccp(size.width / 2, name->getContentSize().height / 2 + margin));
        card->addChild(name);
    }
    return card;
}
