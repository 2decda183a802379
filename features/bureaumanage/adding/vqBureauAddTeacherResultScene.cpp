/*
 * Shows the person a staff look-up left in a shared record and, if the state allows it, adds that
 * person to the current bureau. create() takes the record, init() wires the buttons, and
 * ApplyState() hides the parts that do not fit the state. A click runs addToBureau(), whose reply
 * reaches onAddReply(); success marks the record as done and brings up the pop-up that init() had
 * set aside. m_addPending, m_added and m_nWaiting keep requests, additions and the waiting display
 * in step, also when the page is left midway.
 */
#include "features/bureaumanage/adding/vqBureauAddTeacherResultScene.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bureaumanage/adding/vqBureauAddTeacherScene.h"
#include "features/bureaumanage/home/vqBureauManagerScene.h"
#include "features/bureaumanage/staff/vqBureauTeacherMngScene.h"
#include "features/bureaumanage/vqBureauPages.h"
#include "features/classmgr/public/vqClassMgrAvatars.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/schoolmgr/public/vqSchoolMngData.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kPopupZOrder = 200;
constexpr int kPopupPriority = -20;
// In cocos2d a lower priority number is served first, so the buttons at -201 get a touch before
// the pop-up at -20 does.
constexpr int kPopupButtonPriority = -201;
constexpr const char* kListRows[] = {"Panel_73", "Panel_36", "Panel_37", "Panel_104", "Panel_110"};

// Takes the part's touch node away as well as its visibility. A null root or an unknown name does
// nothing, so optional parts need no check by the caller.
void Hide(CLCBase* root, const char* name) {
    if (CLCBase* child = root ? root->FindByName(name) : nullptr) {
        child->setVisible(false);
        child->RemoveTouchNode(child);
    }
}

// Packs a number into the handler's user data pointer; onButton() reads it back with the reverse
// casts.
void* ValueOf(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

}  // namespace

vqBureauAddTeacherResultScene::vqBureauAddTeacherResultScene(vqSchoolMngData* record) {
    mngData.reset(record);
}

vqBureauAddTeacherResultScene::~vqBureauAddTeacherResultScene() {
    StopWaiting();
}

// The record and its user are checked here because init() and ApplyState() use both without a
// test. When init() fails, release() drops the only reference and deletes the page.
vqBureauAddTeacherResultScene* vqBureauAddTeacherResultScene::create(vqSchoolMngData* record) {
    if (!record || !record->user)
        return nullptr;
    auto* page = new vqBureauAddTeacherResultScene(record);
    if (!page->init()) {
        page->release();
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqBureauAddTeacherResultScene::scene(vqSchoolMngData* record) {
    vqBureauAddTeacherResultScene* page = create(record);
    return page ? CEasyScene::SceneHolding(page) : nullptr;
}

bool vqBureauAddTeacherResultScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* back = FindChildAs<CLCButton>(root, "Button_back");
    auto* add = FindChildAs<CLCButton>(root, "Button_111");
    auto* again = FindChildAs<CLCButton>(root, "Button_1");
    auto* list = FindChildAs<CLCListView>(root, "ListView_27");
    if (!back || !add || !again || !list || !root->FindByName("Panel_36") || !TakePopup(root))
        return false;
    back->event.SetHandler(this, event_selector(vqBureauAddTeacherResultScene::onButton), ValueOf(kBack));
    again->event.SetHandler(this, event_selector(vqBureauAddTeacherResultScene::onButton), ValueOf(kBack));
    add->event.SetHandler(this, event_selector(vqBureauAddTeacherResultScene::addToBureau), nullptr);
    shownUserId = mngData->user->userId;
    ApplyState(root);
    // Each row is taken out and added at the end, so the list finishes in the order of kListRows
    // whatever the layout's order was. A missing row makes init() fail.
    for (const char* name : kListRows) {
        CLCBase* row = list->FindRow(name);
        if (!row)
            return false;
        // Leaving the list may drop the last reference to the row, so it is retained until the
        // list has it again.
        row->retain();
        list->listView->RemoveNode(row);
        list->AddItem(row, -1);
        row->release();
    }
    list->Relayout(0);
    list->SetContentOffset(CCPointZero, false);
    return true;
}

bool vqBureauAddTeacherResultScene::TakePopup(CLCBase* root) {
    // The pop-up is detached from the layout and held by the member, so it is no part of the page
    // until onAddReply() adds it.
    HoldTakenOut(popup, CLCBase::TakeOut(root->FindByName("popup_send")));
    auto* again = popup ? FindChildAs<CLCButton>(popup.get(), "button_cancel_0") : nullptr;
    auto* toList = popup ? FindChildAs<CLCButton>(popup.get(), "button_cancel") : nullptr;
    if (!again || !toList)
        return false;
    popup->EnsureTouchPriority(kPopupPriority);
    popup->SetKeepUnhandled(true);
    again->EnsureTouchPriority(kPopupButtonPriority);
    toList->EnsureTouchPriority(kPopupButtonPriority);
    again->event.SetHandler(this, event_selector(vqBureauAddTeacherResultScene::onButton), ValueOf(kLookUpAgain));
    toList->event.SetHandler(this, event_selector(vqBureauAddTeacherResultScene::onButton), ValueOf(kToStaffList));
    return true;
}

// What the look-up found decides which parts show; only an addable person can be added.
void vqBureauAddTeacherResultScene::ApplyState(CLCBase* root) {
    const vqUserInfo* user = mngData->user;
    const int state = mngData->searchState;
    SetChildText(root, "Label_6", user->name);
    SetChildText(root, "Label_7", user->loginName);
    CLCBase* person = root->FindByName("Panel_36");
    vqClassMgrAvatars::SetUserAvatar(person, "Image_8", user->userId, "Image_7", "Image_6");
    CLCBase* notes = root->FindByName("Panel_104");
    // An addable person keeps the add button and loses the notes, the second back button and the
    // organisation name. Parts are only hidden here, never shown again, so the method suits a
    // single call on a fresh layout.
    if (state == vqBureauAddTeacherScene::kAddable) {
        Hide(root, "Panel_104");
        Hide(root, "Button_1");
        Hide(person, "Label_7_0");
        return;
    }
    SetChildText(person, "Label_7_0", user->orgName);
    Hide(root, "Button_111");
    // Someone who belongs to a school keeps the note Label_4; in the remaining states Label_2 and
    // Label_3 stay instead.
    if (state == vqBureauAddTeacherScene::kOfASchool) {
        Hide(notes, "Label_2");
        Hide(notes, "Label_3");
    } else {
        Hide(notes, "Label_4");
    }
}

void vqBureauAddTeacherResultScene::onExit() {
    vqApp::CancelRequestsOf(this);
    StopWaiting();
    // The request was cancelled above, so no reply is left to clear this flag; a page that is
    // entered again could otherwise never send another. m_added is kept, so a finished addition is
    // not repeated.
    m_addPending = false;
    CEasyScene::onExit();
}

// Gives back one Hide() for each Show() this page made. With the count at 0 it does nothing, so
// the reply, onExit() and the destructor may all call it.
void vqBureauAddTeacherResultScene::StopWaiting() {
    for (; m_nWaiting > 0; --m_nWaiting)
        vqClassMgrWaiting::Hide();
}

// One request at a time and one addition per page.
bool vqBureauAddTeacherResultScene::addToBureau(int id, void*, void*, void*) {
    // The state is tested again although the button is hidden for other states, since the record
    // is shared and may have changed after the page was built.
    if (id != vqEvents::kClicked || m_addPending || m_added ||
        mngData->searchState != vqBureauAddTeacherScene::kAddable)
        return true;
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return true;
    vqHttpParams params;
    params.addInt("zone_id", vqBureauManagerScene::CurrentBureau());
    params.addUInt("user_id", static_cast<unsigned>(shownUserId));
    // The flag and the waiting display are set only once the request has started; if it does not
    // start, the button can be used again at once.
    if (!client->PostForm("/platform/bureau/addmembertoedu", this,
                          httpresponse_selector(vqBureauAddTeacherResultScene::onAddReply), nullptr, true, &params))
        return true;
    m_addPending = true;
    ++m_nWaiting;
    vqClassMgrWaiting::Show();
    return true;
}

void vqBureauAddTeacherResultScene::onAddReply(int status, vqHttpResponse* response, void*) {
    // Cleared before the reply is checked, so a failed addition can be tried again.
    m_addPending = false;
    StopWaiting();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    // Blocks further additions from this page, which also means the pop-up is added to the page no
    // more than once.
    m_added = true;
    mngData->done = true;
    popup->setVisible(true);
    static_cast<CLCBase*>(rootControl)->addChild(popup.get(), kPopupZOrder);
}

bool vqBureauAddTeacherResultScene::onButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    // kBack and kLookUpAgain both leave just this page, which uncovers the one below; only
    // kToStaffList goes back further, to the staff list.
    if (static_cast<int>(reinterpret_cast<intptr_t>(userData)) != kToStaffList) {
        CCDirector::sharedDirector()->popScene();
        return true;
    }
    PopToBureauPage<vqBureauTeacherMngScene>();
    return true;
}
