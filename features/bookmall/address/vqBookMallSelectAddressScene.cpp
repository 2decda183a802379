/*
 * Shows the user's addresses, either to pick one for the opener or to manage them. Each enter and
 * each accepted change fetches the whole list again, and OnAddresses() rebuilds m_addresses and
 * the cells together. A cell's tag is the index of its address in that vector, which is how taps
 * find their address. In pick mode the result goes into the opener's own object through m_pChosen,
 * followed by the callback.
 */
#include "features/bookmall/address/vqBookMallSelectAddressScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/common/vqBookMallArea.h"
#include "features/bookmall/requests/vqBookMallRequests.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

constexpr int kOkAndCancel = 3;
constexpr int kSeparatorTag = -1;

int SignedInUser() {
    // 0 stands for nobody signed in.
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

}  // namespace

CCScene* vqBookMallSelectAddressScene::scene(int mode, vqBookMallAddressInfo* chosen, CCObject* target,
                                             SEL_BookMallAddressDone callback) {
    vqBookMallSelectAddressScene* screen = create();
    if (screen == nullptr)
        return nullptr;
    screen->m_nMode = mode;
    // Neither chosen nor target is copied or retained here, so both have to outlive this screen.
    screen->m_pChosen = chosen;
    screen->m_pTarget = target;
    screen->m_pCallback = callback;
    return SceneHolding(screen);
}

vqBookMallSelectAddressScene::~vqBookMallSelectAddressScene() {
    // The two templates are not part of the shown layout any more, so this class lets go of them
    // itself.
    CC_SAFE_RELEASE(m_pCell);
    CC_SAFE_RELEASE(m_pSeparator);
}

bool vqBookMallSelectAddressScene::init() {
    pageAppId = kAppId;
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* list = FindChildAs<CLCListView>(root, "ListView_58");
    auto* back = FindChildAs<CLCButton>(root, "Button_3");
    m_pAddButton = root->FindByName("Panel_57");
    if (!list || !list->listView || !back || !m_pAddButton)
        return false;
    // The templates are taken out before RemoveAllCells() below, so that clearing the list cannot
    // take them along. They are cloned for each address.
    m_pCell = CLCBase::TakeTemplate(root, "Panel_85");
    m_pSeparator = CLCBase::TakeTemplate(root, "Panel_571");
    if (!m_pCell || !m_pSeparator)
        return false;
    m_pList = list->listView;
    m_pList->RemoveAllCells();
    back->event.SetHandler(this, event_selector(vqBookMallSelectAddressScene::OnBack), nullptr);
    root->AddTouchNode(m_pAddButton, this, touchnode_selector(vqBookMallSelectAddressScene::OnTouch), false);
    return true;
}

void vqBookMallSelectAddressScene::onEnter() {
    CEasyScene::onEnter();
    // Every enter, also back from the editor: the book may have changed.
    reload();
}

void vqBookMallSelectAddressScene::reload() {
    // Emptying the vector together with the list makes an index from an old cell fail the range
    // checks while the request is on its way.
    m_pList->RemoveAllCells();
    m_addresses.clear();
    vqBookMallRequests::Get(vqBookMallRequests::MallPath("GetAllUserAddress"), this,
                            httpresponse_selector(vqBookMallSelectAddressScene::OnAddresses));
}

void vqBookMallSelectAddressScene::OnAddresses(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    std::vector<vqJsonNode*>* items = reply ? reply->getArray("data") : nullptr;
    // After a failed request, or a reply without a data array, the list stays as reload() left it:
    // empty.
    if (items == nullptr)
        return;
    // Cleared again because two requests can be under way, such as one from entering and one from
    // a change; the later reply then replaces the earlier one instead of adding to it.
    m_pList->RemoveAllCells();
    m_addresses.clear();
    for (vqJsonNode* node : *items) {
        vqJson* object = node ? node->getObject() : nullptr;
        if (object == nullptr)
            continue;
        // Entries that are no objects were skipped above and do not count towards the limit. With
        // 100 addresses stored, the next object ends the loop.
        if (m_addresses.size() == kMaxAddresses)
            break;
        vqBookMallAddressInfo address;
        address.parse(object);
        // Stored before the cell is made, so the index passed to addCell() is the address's own
        // place: 0 for the first one.
        m_addresses.push_back(address);
        // The opener's copy follows changes made here.
        if (m_nMode == kPick && m_pChosen && m_pChosen->addressid == address.addressid) {
            *m_pChosen = address;
            tell();
        }
        addCell(address, m_addresses.size() - 1);
    }
    // One layout pass after the loop covers all the new cells.
    m_pList->Relayout(0);
    m_pList->ScrollToBeginning(false);
}

void vqBookMallSelectAddressScene::addCell(const vqBookMallAddressInfo& address, size_t index) {
    CLCBase* cell = CLCBase::Clone(m_pCell);
    if (cell == nullptr)
        return;
    // The same index goes on the cell, on its edit and remove areas and into the check box's user
    // data, since each handler sees just the control that was touched.
    const int tag = static_cast<int>(index);
    cell->setVisible(true);
    cell->setTag(tag);
    SetChildText(cell, "Label_90", address.ReceiverText());
    const std::string area = vqBookMallAreaName(address);
    std::string where;
    // The formatted text is used when there is an area name; without one the plain detail is
    // shown.
    FormatRscString(&where, "@bookmall_receiving_address", (area + address.detail).c_str());
    SetChildText(cell, "Label_90_0_2", area.empty() ? address.detail : where);
    if (auto* box = FindChildAs<CLCCheckButton>(cell, "CheckBox_46")) {
        box->manualCheck = true;
        box->SetChecked(address.isdefault);
        box->UpdateState();
        box->event.SetHandler(this, event_selector(vqBookMallSelectAddressScene::OnDefaultClicked),
                              reinterpret_cast<void*>(static_cast<intptr_t>(index)));
    }
    CLCBase* remover = cell->FindByName("Panel_48_0");
    // When picking, the whole cell is the touch target and removing is not offered. When managing,
    // the cell itself does not react, just the areas inside it.
    if (m_nMode == kPick) {
        if (remover)
            remover->setVisible(false);
        cell->AddTouchNode(cell, this, touchnode_selector(vqBookMallSelectAddressScene::OnTouch), false);
    } else if (remover) {
        remover->setTag(tag);
        cell->AddTouchNode(remover, this, touchnode_selector(vqBookMallSelectAddressScene::OnTouch), false);
    }
    // Editing is possible in both modes.
    if (CLCBase* editor = cell->FindByName("Panel_48")) {
        editor->setTag(tag);
        cell->AddTouchNode(editor, this, touchnode_selector(vqBookMallSelectAddressScene::OnTouch), false);
    }
    m_pList->AddNode(cell);
    if (CLCBase* gap = CLCBase::Clone(m_pSeparator)) {
        gap->setVisible(true);
        // Separators are cells of the list too. Their tag lies outside the index range, so that
        // setDefault() can skip them.
        gap->setTag(kSeparatorTag);
        m_pList->AddNode(gap);
    }
}

void vqBookMallSelectAddressScene::tell() {
    // The opener may have passed no target or no callback; then nothing is called.
    if (m_pTarget && m_pCallback)
        (m_pTarget->*m_pCallback)(0, 0, 0, 0);
}

void vqBookMallSelectAddressScene::pick(size_t index) {
    if (index >= m_addresses.size())
        return;
    // The address is written before tell(), so the opener's callback already reads the new one.
    if (m_pChosen)
        *m_pChosen = m_addresses[index];
    tell();
    CCDirector::sharedDirector()->popScene();
}

void vqBookMallSelectAddressScene::setDefault(size_t index) {
    if (index >= m_addresses.size())
        return;
    // The loop moves the mark to the tapped cell right away and takes it off all others, without
    // waiting for the server. With index 2, the cell tagged 2 is checked, and those tagged 0, 1
    // and 3 are unchecked.
    for (int i = 0; i < m_pList->GetCellCount(); ++i) {
        CLCBase* cell = CLCBase::AsControl(m_pList->GetNodeAt(i));
        auto* box = cell && cell->getTag() != kSeparatorTag ? FindChildAs<CLCCheckButton>(cell, "CheckBox_46") : nullptr;
        if (box) {
            box->SetChecked(cell->getTag() == static_cast<int>(index));
            box->UpdateState();
        }
    }
    // The change is made on a copy; m_addresses gets the new default flag with the reload that
    // follows the server's consent.
    vqBookMallAddressInfo address = m_addresses[index];
    address.isdefault = true;
    vqJson body;
    address.write(&body, SignedInUser());
    vqBookMallRequests::PostJson(vqBookMallRequests::MallPath("UpdateUserAddress"), &body, this,
                                 httpresponse_selector(vqBookMallSelectAddressScene::OnChangeReply));
}

void vqBookMallSelectAddressScene::remove(size_t index) {
    if (index >= m_addresses.size())
        return;
    // The answer handler is not told which address was meant, so the index waits here until the
    // user has answered.
    m_nPendingRemove = index;
    GetDialogServices().ShowMsgBox("@msg_bookmall_is_del_address", nullptr, kOkAndCancel, this,
                                   msgbox_selector(vqBookMallSelectAddressScene::OnRemoveAnswer));
}

void vqBookMallSelectAddressScene::OnRemoveAnswer(int, int buttonId, void*, void*) {
    // The range is tested a second time because a reply may have rebuilt the list while the
    // question was open.
    if (buttonId != vqAnswers::kOk || m_nPendingRemove >= m_addresses.size())
        return;
    vqBookMallRequests::Get(
        vqBookMallRequests::MallPath("RemoveUserAddress?" +
                                     vqBookMallRequests::Query("addressId", m_addresses[m_nPendingRemove].addressid)),
        this, httpresponse_selector(vqBookMallSelectAddressScene::OnChangeReply));
}

void vqBookMallSelectAddressScene::OnChangeReply(int status, vqHttpResponse* response, void*) {
    // Shared by setting the default and removing. Both fetch the list anew instead of patching it,
    // so the cell indices match the vector again.
    if (CheckHttpResult(status, response, 0, nullptr, nullptr))
        reload();
}

bool vqBookMallSelectAddressScene::OnDefaultClicked(int id, void*, void*, void* userData) {
    // The user data is the index that addCell() stored for this box.
    if (id == CLCCheckButton::kEventClicked)
        setDefault(static_cast<size_t>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

void vqBookMallSelectAddressScene::OnTouch(CCNode* node, int phase) {
    CLCBase* control = CLCBase::AsControl(node);
    if (phase != kTouchNodeTapped || control == nullptr)
        return;
    // A negative tag turns into a huge number here and then fails each range check against
    // m_addresses.
    const size_t index = static_cast<size_t>(control->getTag());
    // The add button is compared by pointer first, because its tag is no index. Both editor calls
    // pass the empty callback nothing(), since onEnter() reloads the list on the way back anyway.
    // The name tests come before the pick, which is meant for a touch on the cell itself.
    if (control == m_pAddButton)
        vqAppEntryFactories::PushOrTell(
            vqBookMallAddAddressScene::scene(vqBookMallAddAddressScene::kAdd, this,
                                             bookmall_address_selector(vqBookMallSelectAddressScene::nothing), nullptr),
            GetRscString("@bookmall_add_address"));
    else if (control->name == "Panel_48" && index < m_addresses.size())
        vqAppEntryFactories::PushOrTell(
            vqBookMallAddAddressScene::scene(vqBookMallAddAddressScene::kEdit, this,
                                             bookmall_address_selector(vqBookMallSelectAddressScene::nothing),
                                             &m_addresses[index]),
            GetRscString("@bookmall_my_address"));
    else if (control->name == "Panel_48_0")
        remove(index);
    else if (m_nMode == kPick)
        pick(index);
}

void vqBookMallSelectAddressScene::keyBackClicked() {
    // Going back does not call the opener and leaves the chosen address as it is.
    CCDirector::sharedDirector()->popScene();
}

bool vqBookMallSelectAddressScene::OnBack(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        keyBackClicked();
    return true;
}
