/*
 * Lets the user type the other hosts and the aide of a lesson as two semicolon-separated lists and
 * puts them into the lesson's record. init builds the screen from a layout shared with another
 * editor: it takes two rows out, moves them to a new list and drops the old one. Completing parses
 * both texts into local lists, checks their format and then their length, and writes the record
 * only when everything passes. Leaving by the back button or key writes nothing. While the screen
 * is open its list is published as a global parameter.
 */
#include "features/live/vqLiveEditExtraScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveFormats.h"
#include "features/live/vqLiveItemInfo.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"

#include <string>
#include <vector>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

constexpr ccColor3B kToastText{255, 255, 255};
constexpr ccColor3B kToastGround{0, 0, 0};

void Toast(const char* key) {
    GetDialogServices().ShowAutoClearToast(GetMsgString(key), 2, 4, kToastText, kToastGround);
}

// Builds the text that ReadAccounts later splits again: "a1" and "b2" give "a1;b2", and an empty
// list gives an empty text.
std::string Joined(const std::vector<std::string>& accounts) {
    std::string text;
    for (const std::string& account : accounts)
        text += (text.empty() ? "" : ";") + account;
    return text;
}

// An empty edit is an empty list; false when a piece is neither a login name nor a mobile number.
bool ReadAccounts(CLCEdit* edit, std::vector<std::string>* accounts) {
    // Cleared first, so an empty or missing edit leaves an empty list and counts as valid: a
    // lesson may have no other host and no aide.
    accounts->clear();
    const char* text = edit ? edit->GetText() : nullptr;
    return !text || !*text || SplitAccountList(text, accounts);
}

}  // namespace

vqLiveEditExtraScene::~vqLiveEditExtraScene() {
    // onEnter published a pointer into this scene's list, which must not stay registered after the
    // scene is gone.
    RemoveGlobalParam("curlistview");
}

// A null record is refused here because init and takeRow read it without a test.
CCScene* vqLiveEditExtraScene::scene(vqLiveItemInfo* item) {
    if (!item)
        return nullptr;
    return CEasyScene::SceneOfNew(new vqLiveEditExtraScene(item));
}

bool vqLiveEditExtraScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    // The parent is required as well, since the new list is added to it in the old list's place.
    auto* layoutList = dynamic_cast<CLCListView*>(FindControl("ListView_71"));
    if (!layoutList || !layoutList->getParent())
        return false;
    if (auto* back = dynamic_cast<CLCButton*>(FindControl("return")))
        back->event.SetHandler(this, event_selector(vqLiveEditExtraScene::onBackClicked), nullptr);
    if (auto* complete = dynamic_cast<CLCButton*>(FindControl("Button_complete")))
        complete->event.SetHandler(this, event_selector(vqLiveEditExtraScene::onCompleteClicked), nullptr);
    // Both rows leave the list before it is removed below, otherwise they would go with it. Each
    // comes back with a reference this function has to release.
    CLCBase* hosts = takeRow(layoutList, "Panel_other_host", m_pItem->liverBak, &m_pHostsEdit);
    CLCBase* aides = takeRow(layoutList, "Panel_host_assistant", m_pItem->aides, &m_pAidesEdit);
    // Only these two rows of the shared layout belong to this editor: they move to a list of their own.
    m_pList = CLCListView::create();
    if (m_pList &&
        m_pList->InitList(1, 0, "ListView_extra", layoutList->getPosition(), layoutList->getContentSize())) {
        m_pList->setAnchorPoint(CCPointZero);
        layoutList->getParent()->addChild(m_pList);
        for (CLCBase* row : {hosts, aides})
            if (row)
                m_pList->AddItem(row, -1);
        m_pList->Relayout(0);
    }
    // Only now can the old list go: its position, size and parent were needed for the new one.
    layoutList->removeFromParent();
    // Gives back the references from takeRow; rows that were added live on through the new list.
    CC_SAFE_RELEASE(hosts);
    CC_SAFE_RELEASE(aides);
    return m_pList && m_pHostsEdit && m_pAidesEdit;
}

// Takes the row out of the list (retained until it is put back) and fills its edit; a lesson that has
// started shows its lists but takes no input.
CLCBase* vqLiveEditExtraScene::takeRow(CLCListView* list, const char* name,
                                       const std::vector<std::string>& accounts, CLCEdit** out) {
    CLCBase* row = CLCBase::TakeOut(list->FindByName(name));
    auto* edit = row ? dynamic_cast<CLCEdit*>(row->FindByName("TextField_13")) : nullptr;
    *out = edit;
    if (!edit)
        return row;
    // A typed row opens nothing: no arrow.
    if (CLCBase* arrow = row->FindByName("Image_14"))
        arrow->removeFromParent();
    if (!accounts.empty())
        edit->SetPlainText(Joined(accounts));
    // A draft stays editable whatever its state. For other lessons a liveState of 1 still allows
    // typing, 2 and above does not.
    if (!m_pItem->isDraft && m_pItem->liveState >= 2)
        edit->inputEnabled = false;
    return row;
}

void vqLiveEditExtraScene::onEnter() {
    // Set on every entry and not once in init, because other screens publish their lists under the
    // same name.
    if (m_pList)
        SetGlobalParam("curlistview", m_pList->listView);
    CEasyScene::onEnter();
    if (m_pList)
        m_pList->Relayout(0);
}

bool vqLiveEditExtraScene::onCompleteClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    std::vector<std::string> hosts;
    std::vector<std::string> aides;
    // The first failure ends the check, so one toast shows at a time. Formats come before counts
    // because the counts need the split lists: three well-formed hosts pass the format check and
    // then fail against kMaxHosts.
    if (!ReadAccounts(m_pHostsEdit, &hosts))
        Toast("@msg_livevideo_bad_host_format");
    else if (!ReadAccounts(m_pAidesEdit, &aides))
        Toast("@msg_livevideo_bad_aide_format");
    else if (hosts.size() > kMaxHosts)
        Toast("@msg_livevideo_bad_host_count");
    else if (aides.size() > kMaxAides)
        Toast("@msg_livevideo_bad_aide_count");
    else {
        // The only place that changes the record, reached after all four checks, so the two lists
        // change together or not at all.
        m_pItem->liverBak = std::move(hosts);
        m_pItem->aides = std::move(aides);
        CCDirector::sharedDirector()->popScene();
    }
    return true;
}

void vqLiveEditExtraScene::keyBackClicked() {
    onBackClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
}

bool vqLiveEditExtraScene::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

}  // namespace vqLiveVideoV2
