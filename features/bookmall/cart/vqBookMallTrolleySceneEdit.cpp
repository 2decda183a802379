// The cart's edit mode: every book may be checked for removal, the ones checked go in one request, and
// leaving edit mode gives back the selection the cart had before.
#include "features/bookmall/cart/vqBookMallTrolleyScene.h"

#include "base/vqJson.h"
#include "features/bookmall/requests/vqBookMallRequests.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

namespace {

enum EditTag { kEditTag = 11, kDoneTag, kEditSelectAllTag, kDeleteTag };
constexpr int kOkAndCancel = 3;

bool Holds(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// Runs once, before any other edit method, since they use m_pEditBar unchecked. The bar is taken
// out of the page first, so its own parts are looked up in it afterwards and not in the root.
bool vqBookMallTrolleyScene::bindEditMode() {
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pEditBar = CLCBase::TakeOut(root->FindByName("Panel_69_0_0"));
    CLCBase* edit = root->FindByName("Panel_133_0");
    CLCBase* done = root->FindByName("Panel_133");
    if (!m_pEditBar || !edit || !done || !FindChildAs<CLCCheckButton>(m_pEditBar, "CheckBox_56"))
        return false;
    const std::pair<CLCBase*, int> heads[] = {{edit, kEditTag}, {done, kDoneTag}};
    for (const auto& [node, tag] : heads) {
        node->setTag(tag);
        root->AddTouchNode(node, this, touchnode_selector(vqBookMallTrolleyScene::OnEditTouch), false);
    }
    const std::pair<const char*, int> areas[] = {{"Panel_19", kEditSelectAllTag}, {"Panel_58", kDeleteTag}};
    for (const auto& [name, tag] : areas)
        if (CLCBase* area = m_pEditBar->FindByName(name)) {
            area->setTag(tag);
            m_pEditBar->AddTouchNode(area, this, touchnode_selector(vqBookMallTrolleyScene::OnEditTouch), false);
        }
    // The box shows what showRemovalSelection works out from m_forRemoval; a tap goes through the
    // area's tag and OnEditTouch.
    FindChildAs<CLCCheckButton>(m_pEditBar, "CheckBox_56")->manualCheck = true;
    m_pEditBar->setVisible(true);
    done->setVisible(false);
    edit->setVisible(true);
    return true;
}

void vqBookMallTrolleyScene::OnEditTouch(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || node == nullptr)
        return;
    switch (node->getTag()) {
        case kEditTag:
            if (!m_bEditing && !m_items.empty())
                enterEdit();
            break;
        case kDoneTag:
            if (m_bEditing)
                leaveEdit();
            break;
        case kEditSelectAllTag: {
            // Anything short of a full selection becomes full, and only a full one is cleared:
            // with 2 of 5 books checked all 5 get checked, with 5 of 5 none.
            const bool all = m_forRemoval.size() < m_items.size();
            m_forRemoval.clear();
            if (all)
                for (const vqBookMallCartItem& item : m_items)
                    m_forRemoval.push_back(item.Id);
            showRemovalSelection();
            break;
        }
        case kDeleteTag:
            if (m_forRemoval.empty())
                GetDialogServices().ShowMessageBox(GetMsgString("@msg_mall_select_del_commodity"),
                                                   {{"@btntxt_ok", vqAnswers::kOk}});
            else
                GetDialogServices().ShowMsgBox(GetMsgString("@msg_bookmall_is_delete"), nullptr, kOkAndCancel, this,
                                               msgbox_selector(vqBookMallTrolleyScene::OnDeleteAnswer));
            break;
    }
}

// Called only while not editing: a second call would add the edit bar to a parent while it still
// has one. The bar takes the place and z-order of the settlement bar, which is hidden but stays in
// the page.
void vqBookMallTrolleyScene::enterEdit() {
    m_bEditing = true;
    auto* root = static_cast<CLCBase*>(rootControl);
    root->FindByName("Panel_133_0")->setVisible(false);
    root->FindByName("Panel_133")->setVisible(true);
    // The selection is kept by product id and not by position, so it still fits when books are
    // removed in between.
    m_savedSelection.clear();
    for (const vqBookMallCartItem& item : m_items)
        if (item.selected)
            m_savedSelection.push_back(item.Id);
    m_forRemoval.clear();
    m_pEditBar->setPosition(m_pBar->getPosition());
    m_pBar->getParent()->addChild(m_pEditBar, m_pBar->getZOrder());
    m_pBar->setVisible(false);
    showRemovalSelection();
}

// Also the way out when the last book has been removed; the empty panel then shows in place of
// both the settlement bar and the edit button.
void vqBookMallTrolleyScene::leaveEdit() {
    m_bEditing = false;
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pEditBar->removeFromParent();
    root->FindByName("Panel_133")->setVisible(false);
    root->FindByName("Panel_133_0")->setVisible(!m_items.empty());
    m_pBar->setVisible(!m_items.empty());
    m_pEmpty->setVisible(m_items.empty());
    for (vqBookMallCartItem& item : m_items) {
        // Must run before m_savedSelection is cleared. With 3 and 7 saved and 7 removed meanwhile,
        // only 3 comes back selected.
        item.selected = Holds(m_savedSelection, item.Id);
        // Edit mode showed a box on each book; outside it a book that is not on sale has none, as
        // it can't be selected for the total.
        if (auto* box = FindChildAs<CLCCheckButton>(cellOf(item.Id), "CheckBox_56_0"))
            box->setVisible(item.IsOnSale());
    }
    m_savedSelection.clear();
    m_forRemoval.clear();
    showSelection(true);
}

void vqBookMallTrolleyScene::toggleForRemoval(int productId) {
    auto found = std::find(m_forRemoval.begin(), m_forRemoval.end(), productId);
    if (found == m_forRemoval.end())
        m_forRemoval.push_back(productId);
    else
        m_forRemoval.erase(found);
    showRemovalSelection();
}

// Redraws everything that depends on m_forRemoval, so each change to that list is followed by a
// call. Off-sale books get a box too, because they can be removed.
void vqBookMallTrolleyScene::showRemovalSelection() {
    for (const vqBookMallCartItem& item : m_items)
        if (auto* box = FindChildAs<CLCCheckButton>(cellOf(item.Id), "CheckBox_56_0")) {
            box->setVisible(true);
            box->SetChecked(Holds(m_forRemoval, item.Id));
            box->UpdateState();
        }
    auto* all = FindChildAs<CLCCheckButton>(m_pEditBar, "CheckBox_56");
    all->SetChecked(m_forRemoval.size() == m_items.size());
    all->UpdateState();
    std::string caption = GetRscString("@btntxt_delete");
    // Three checked books give the delete caption followed by "(3)"; none leaves the bare caption.
    if (!m_forRemoval.empty())
        caption += "(" + std::to_string(m_forRemoval.size()) + ")";
    SetChildText(m_pEditBar, "Label_59", caption);
}

void vqBookMallTrolleyScene::OnDeleteAnswer(int, int buttonId, void*, void*) {
    // A non-empty m_pendingRemoval means a removal is still unanswered; a second one would mix its
    // ids with those the reply is going to remove.
    if (buttonId != vqAnswers::kOk || m_forRemoval.empty() || !m_pendingRemoval.empty())
        return;
    // In the order of the list.
    for (const vqBookMallCartItem& item : m_items)
        if (Holds(m_forRemoval, item.Id))
            m_pendingRemoval.push_back(item.Id);
    vqJson body;
    body.addIntVector("", &m_pendingRemoval);
    // If the request can't be sent no reply will empty the list, and leaving the ids there would
    // block every later removal.
    if (!vqBookMallRequests::PostJson(vqBookMallRequests::MallPath("ShoppingCart/RemoveShoppingCart"), &body, this,
                                      httpresponse_selector(vqBookMallTrolleyScene::OnRemoveReply)))
        m_pendingRemoval.clear();
}

void vqBookMallTrolleyScene::OnRemoveReply(int status, vqHttpResponse* response, void*) {
    // The ids sent are used here instead of m_forRemoval, whose checks may have changed since.
    // They are moved out before the result is checked, so a failed reply also frees the way for
    // another attempt, with books and checks left as they were.
    const std::vector<int> removed = std::move(m_pendingRemoval);
    m_pendingRemoval.clear();
    if (CheckHttpResult(status, response, 0, nullptr, nullptr) == nullptr)
        return;
    for (int id : removed) {
        if (CLCBase* cell = cellOf(id))
            m_pList->RemoveNode(cell);
        m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                                     [&](const vqBookMallCartItem& item) { return item.Id == id; }),
                      m_items.end());
        // Ids that are gone must leave the checks as well, since the select-all box and the count
        // in the caption compare and show the size of this list.
        m_forRemoval.erase(std::remove(m_forRemoval.begin(), m_forRemoval.end(), id), m_forRemoval.end());
    }
    m_pList->Relayout(0);
    // Tested before showRemovalSelection, which would tick the select-all box for an empty cart
    // because 0 equals 0.
    if (m_items.empty() && m_bEditing) {
        leaveEdit();
        return;
    }
    if (m_bEditing)
        showRemovalSelection();
}
