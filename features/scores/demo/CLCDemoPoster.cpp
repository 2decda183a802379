/*
 * Shows a poster picture with up to two link buttons laid over its lower part. SetContent stores
 * the links and hands the parsed text to the base class; BuildContent places the picture and then
 * the buttons as its children. Each button carries a tag, and OnButtonTouch picks the link by that
 * tag.
 */
#include "features/scores/demo/CLCDemoPoster.h"

#include "app/public/vqShellServices.h"
#include "app/public/vqUriOrigin.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCContentOrigin.h"

using namespace cocos2d;

namespace {

constexpr int kTap = 2;
constexpr int kIntroduceTag = 1;
constexpr int kCaseTag = 2;
constexpr size_t kMaxPoster = 64 * 1024;

}  // namespace

bool CLCDemoPoster::SetContent(const std::string& posterText, const std::string& introduceLink,
                               const std::string& caseText) {
    if (posterText.empty() || posterText.size() > kMaxPoster)
        return false;
    poster = posterText;
    // The links are stored before InitFromJson, so they are in place whenever BuildContent runs.
    introduce = introduceLink;
    caseLink = caseText;
    vqJson content;
    if (!content.parse(poster.c_str()))
        return false;
    // The scope object must live until InitFromJson returns, so that the content is set up while
    // its origin is marked as outside.
    CLCContentOriginScope outside(vqContentOrigin::Outside);
    return InitFromJson(&content, 0);
}

// The additions start with '&', so the link must already have a query: "p?id=3" with the title
// "A&B" becomes "p?id=3&showflag=4&scenetitle=A%26B".
std::string CLCDemoPoster::ButtonLink(const std::string& link, const char* titleKey) {
    return link + "&showflag=4&scenetitle=" + vq_url_encode_component(GetRscString(titleKey, ""));
}

bool CLCDemoPoster::BuildContent() {
    // The pointers belong to children of the previous picture, so they are dropped before a new
    // one is placed.
    buttons.clear();
    const CCSize box = PictureBox(false);
    CCNode* picture = box.width > 0 ? PlacePicture(box, nullptr) : nullptr;
    if (!picture)
        return false;
    std::vector<std::pair<const char*, int>> shown;
    if (!introduce.empty())
        shown.push_back({"images/demo/introduce.png", kIntroduceTag});
    if (!caseLink.empty())
        shown.push_back({"images/demo/case.png", kCaseTag});
    std::vector<CCSprite*> sprites;
    float width = 0;
    for (const auto& [path, tag] : shown) {
        CCSprite* button = CCSprite::create(path);
        if (!button)
            continue;
        button->setScale(designScale);
        button->ignoreAnchorPointForPosition(false);
        button->setAnchorPoint(CCPointZero);
        button->setTag(tag);
        width = button->getContentSize().width * designScale;
        sprites.push_back(button);
    }
    const float n = static_cast<float>(sprites.size());
    // Equal gaps go around the buttons: a picture 700 wide with two buttons of 200 gives (700 -
    // 400) / 3 = 100, so they start at 100 and 400. Without buttons the divisor is still 1.
    const float gap = (picture->getContentSize().width - n * width) / (n + 1);
    for (size_t i = 0; i < sprites.size(); ++i) {
        sprites[i]->setPosition(
            ccp(gap + static_cast<float>(i) * (gap + width), picture->getContentSize().height / 7));
        picture->addChild(sprites[i]);
        AddTouchNode(sprites[i], this, touchnode_selector(CLCDemoPoster::OnButtonTouch), false);
        buttons.push_back(sprites[i]);
    }
    return true;
}

void CLCDemoPoster::OnButtonTouch(CCNode* node, int phase) {
    if (phase != kTap || !node)
        return;
    const bool intro = node->getTag() == kIntroduceTag;
    const std::string& link = intro ? introduce : caseLink;
    if (!link.empty())
        GetShellServices().RunURIFrom(
            ButtonLink(link, intro ? "@demo_introduce_title" : "@demo_case_title").c_str(),
            vqUriOrigin::Message);
}
