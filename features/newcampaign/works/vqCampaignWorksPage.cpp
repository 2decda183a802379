/*
 * Turns one page of campaign works into records appended to a works list, and opens the filtered
 * works screen. The list's state is settled before its works are appended, and DoReloadEnd comes
 * last, once the page is complete.
 */
#include "features/newcampaign/works/vqCampaignWorksPage.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/newcampaign/records/CampaignData.h"
#include "features/newcampaign/records/vqWorkData.h"
#include "features/newcampaign/works/vqCLCWorkList.h"
#include "features/newcampaign/works/vqCapWorkListScene.h"
#include "features/newcampaign/works/vqWorkDelegate.h"

#include <cstddef>
#include <vector>

namespace {

// Works beyond this many in one page are not read: twenty are asked for.
constexpr size_t kMaxPageElements = 200;

}  // namespace

bool FeedCampaignWorksPage(vqJson* reply, CampaignData* campaign, int campaignId, vqCLCWorkList* list) {
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return false;
    std::vector<vqJsonNode*>* elements = data->getArray("activity");
    const size_t count = elements ? elements->size() : 0;
    // Counts raw elements, before any are skipped: a page of twenty with one unusable entry
    // appends nineteen works and still leaves the list open for the next page.
    if (count < static_cast<size_t>(vqCLCWorkList::kPageSize))
        list->setState(vqCLCWorkList::kEnded);
    for (size_t i = 0; i < count && i < kMaxPageElements; ++i) {
        vqJsonNode* element = (*elements)[i];
        vqJson* object = element && element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        if (!object || object->getInt("ua_id", 0) <= 0)
            continue;
        // With a campaign the record comes from the campaign itself; without one a separate record
        // is made, which needs its campaign id filled in below.
        vqWorkData* work = campaign ? campaign->GetWork(*object) : vqWorkData::create(*object, nullptr);
        if (!work)
            continue;
        if (!campaign)
            work->campaignId = campaignId;
        list->appendWork(work);
    }
    list->DoReloadEnd();
    return true;
}

void OpenWorksListFiltered(CampaignData* campaign, int campaignId, int action, int value) {
    cocos2d::CCScene* scene = vqCapWorkListScene::scene(CampaignData::kAppId, campaignId);
    auto* screen = vqCapWorkListScene::screenOf(scene);
    if (!screen)
        return;
    // At most one filter is non-zero: action 7 with value 31 gives (0, 31, 0). It is set before
    // the push, so it is in place when the scene first enters.
    screen->setWorksFilter(action == vqWorkDelegate::kActionSchool ? value : 0,
                           action == vqWorkDelegate::kActionClass ? value : 0,
                           action == vqWorkDelegate::kActionAuthor ? value : 0);
    screen->setCampaign(campaign);
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
}
