/*
 * Lists the muted members of the current group chat whose names contain the search text, each with
 * an avatar and the mute time left. A search builds the zone's muted list and adds matching user
 * ids as results; cell creation then looks each id up again in that list to fill a row. Row times
 * are written when a row is created and again on each entry to the scene.
 */
#include "features/chat/screens/vqWeChatSearchBannScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqWeChatBannaUseInfo.h"
#include "base/vqClock.h"
#include "engine/core/CCScene.h"
#include "features/chat/screens/vqChatEntry.h"
#include "features/chat/screens/vqChatSearchLine.h"
#include "features/chat/screens/vqChatTexts.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

using namespace cocos2d;

namespace {

constexpr const char* kRow = "panel_search_0_0";
constexpr const char* kName = "TextField_35";
constexpr const char* kTimeLeft = "TextField_40";
constexpr ccColor3B kAvatarGround{211, 211, 211};

// The zone of the current group chat with its muted members; null without one.
CGroupInfo* MutedZone() {
    // A failed BuildMutedList counts as having no zone, so callers need just one null check.
    CGroupInfo* zone = vqChatEntry::CurrentZone();
    return zone && zone->BuildMutedList() ? zone : nullptr;
}

// The result is the pointer held in the zone's list, not a copy. A null zone is walked as an empty
// list and gives null.
const vqWeChatBannaUseInfo* FindMuted(CGroupInfo* zone, int userId) {
    for (const vqWeChatBannaUseInfo* muted :
         zone ? zone->MutedMembers() : std::vector<vqWeChatBannaUseInfo*>())
        if (muted->m_nUserId == userId)
            return muted;
    return nullptr;
}

}  // namespace

CCScene* vqWeChatSearchBannScene::scene() {
    return SceneHolding(create());
}

bool vqWeChatSearchBannScene::init() {
    return initWithRow(kRow, {kName, kTimeLeft});
}

void vqWeChatSearchBannScene::onEnter() {
    // The base class enters first, then rows kept from an earlier visit get their times recomputed
    // against the present clock.
    vqChatMemberSearchScene::onEnter();
    RefreshRemainingTimes();
}

void vqWeChatSearchBannScene::search(const std::string& text) {
    beginResults(text);
    CGroupInfo* zone = MutedZone();
    if (zone == nullptr || zone->MutedMembers().empty())
        return;
    // The match is a case-sensitive substring test on the stored name: "an" finds "Dana", "AN"
    // does not.
    for (const vqWeChatBannaUseInfo* muted : zone->MutedMembers())
        if (muted->m_strUserName.find(text) != std::string::npos)
            addResult(muted->m_nUserId);
    endResults();
}

void vqWeChatSearchBannScene::RefreshRemainingTimes() {
    CGroupInfo* zone = MutedZone();
    CListView* list = m_bar.list->listView;
    for (int i = 0; zone && i < list->GetCellCount(); ++i) {
        CCNode* row = list->GetNodeAt(i);
        // The row's tag is taken as the user id. Indexes without a node, and members no longer in
        // the muted list, are passed over.
        if (const vqWeChatBannaUseInfo* muted = row ? FindMuted(zone, row->getTag()) : nullptr)
            showTimeLeft(row, *muted);
    }
}

void vqWeChatSearchBannScene::showTimeLeft(CCNode* row, const vqWeChatBannaUseInfo& muted) {
    CLCBase* control = CLCBase::AsControl(row);
    auto* field = control ? dynamic_cast<CLCText*>(control->FindByName(kTimeLeft)) : nullptr;
    if (field == nullptr)
        return;
    field->SetText(vqChatTexts::MuteLeftText(muted.m_nBlockTime, vq_now(), kLongestShown).c_str());
    field->textColor = vqChatSearchLine::kMatchColour;
    field->setColor(vqChatSearchLine::kMatchColour);
}

CCNode* vqWeChatSearchBannScene::CreateCellNode(vqListViewCellNodeData* data) {
    // Uses the list as it stands, without building it again. An id that is no longer muted yields
    // no row.
    const vqWeChatBannaUseInfo* muted =
        FindMuted(vqChatEntry::CurrentZone(), static_cast<int>(data->GetId()));
    CLCBase* row = muted ? newRow(muted->m_nUserId) : nullptr;
    if (row == nullptr)
        return nullptr;
    if (CLCBase* place = row->FindByName("_userImage")) {
        CLCImage* avatar = CLCImage::create();
        avatar->InitWithRect(place->getContentSize(), CCPoint(0, 0), kAvatarGround);
        avatar->SetUserLogo(muted->m_nUserId, false);
        place->addChild(avatar);
    }
    CLCBase* name = row->FindByName(kName);
    const std::string shown = vqChatTexts::ShownText(muted->m_strUserName, vqChatTexts::LineBreaks::Drop);
    vqChatSearchLine::Show(name, vqChatSearchLine::Fit(shown, name), m_strKey,
                           vqChatSearchLine::kOtherColour);
    showTimeLeft(row, *muted);
    return row;
}
