#include "features/live/vqLiveWidgets.h"

#include "base/vqJson.h"
#include "features/live/vqLiveDetailScene.h"
#include "runtime/vqScreenStateServices.h"
#include "engine/core/CCSprite.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInterval.h"
#include "features/live/vqLiveRoomRules.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/FillContentListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

constexpr int kContentOrder = 100;
constexpr float kSpacerHeight = 50;
// Below this a label's new height is rounding, not a new line.
constexpr float kGrowthThreshold = 0.1f;

}  // namespace

void ShowLiveWaitingSprite(CCSprite* sprite, CCNode* parent, const CCPoint& centre, int z) {
    constexpr float kTurnDegrees = 90;
    if (!sprite || !parent || sprite->getParent())
        return;
    sprite->setPosition(centre);
    parent->addChild(sprite, z);
    sprite->runAction(CCRepeatForever::create(CCRotateBy::create(1, kTurnDegrees)));
}

void HideLiveWaitingSprite(CCSprite* sprite) {
    if (!sprite || !sprite->getParent())
        return;
    sprite->stopAllActions();
    sprite->removeFromParent();
}

void ShowLiveQualityChoice(CLCBase* controlBar, int32_t quality) {
    if (!controlBar)
        return;
    int32_t others[2] = {};
    int count = 0;
    for (int32_t q : {kQualityLow, kQualityMiddle, kQualityHigh})
        if (q != quality && count < 2)
            others[count++] = q;
    const std::pair<const char*, int32_t> texts[] = {
        {"Button_110", quality}, {"Button_112", others[0]}, {"Button_112_0", others[1]}};
    for (const auto& [name, shown] : texts)
        if (auto* button = FindChildAs<CLCButton>(controlBar, name))
            button->SetText(GetRscString(QualityTextKey(shown), ""));
    if (CLCBase* list = controlBar->FindByName("Image_111"))
        list->setVisible(false);
}

void HideFareWidgets(CLCBase* layout) {
    if (!layout)
        return;
    for (const char* name : {"fare_rmb_1", "fare_rmb_2"})
        if (CLCBase* widget = layout->FindByName(name))
            widget->removeFromParent();
    if (CLCBase* fare = layout->FindByName("fare_rmb"))
        fare->setVisible(false);
}

int FillContentList(CLCListView* listView, vqJson* json, float width) {
    return FillContentListView(listView, json, width, kContentOrder);
}

void AddListSpacer(CLCListView* listView, const ccColor3B& colour, int order) {
    CLCLayout* row = listView ? CLCLayout::create() : nullptr;
    const CCSize size(listView ? listView->getContentSize().width : 0,
                      kSpacerHeight * GetScreenStateServices().GetDesignScale());
    if (!row || !row->InitWithSize(size, CCPointZero, colour))
        return;
    row->setOpacity(0);
    row->setTag(0);
    if (order > 0)
        row->SetLayoutOrder(order, 0, 0);
    listView->AddItem(row, -1);
}

float ShowWrappedText(CLCBase* parent, const char* labelName, const std::string& text) {
    auto* label = parent ? dynamic_cast<CLCText*>(parent->FindByName(labelName)) : nullptr;
    if (!label)
        return 0;
    cocos2d::CCSize box = label->getContentSize();
    // A label that takes its text's size, or was read without its width, would never wrap: it spans the
    // parent instead, its margin on both sides.
    if (!label->fixedSize || box.width < 1) {
        label->fixedSize = true;
        box.width = std::max(0.0f, parent->getContentSize().width - 2 * label->getPositionX());
        label->SetSize(box);
    }
    const float grow = label->MeasureHeight(text.c_str()) - box.height;
    if (grow > kGrowthThreshold) {
        label->SetSize(cocos2d::CCSize(box.width, box.height + grow));
        label->setPositionY(label->getPositionY() + grow / 2);
    }
    label->SetText(text.c_str());
    return grow > kGrowthThreshold ? grow : 0;
}

void SetGrowingText(CLCBase* block, const char* labelName, const std::string& text) {
    GrowHeight(block, ShowWrappedText(block, labelName, text));
}

void GrowHeight(CLCBase* control, float grow) {
    if (!control || grow <= 0)
        return;
    const cocos2d::CCSize size = control->getContentSize();
    control->SetSize(cocos2d::CCSize(size.width, size.height + grow));
}

CLCVideo* MakeLiveRecordingPlayer(const std::string& url, float width, float maxHeight,
                                  cocos2d::CCObject* target, SEL_EventHandler handler) {
    if (!vqLiveDetailScene::IsReplayAddress(url))
        return nullptr;
    vqJson item;
    item.setInt("type", CLCVideo::kTypeCode);
    item.setStdString("url", url);
    CLCVideo* video = CLCVideo::create();
    if (!video || !video->InitFromJson(&item, width))
        return nullptr;
    video->videoWidth = 16;
    video->videoHeight = 9;
    video->serverState = 200;
    video->watchLogEnabled = false;
    video->maxHeight = maxHeight;
    video->event.SetHandler(target, handler, nullptr);
    video->Build();
    return video;
}

}  // namespace vqLiveVideoV2
