/*
 * Shows the person held in the shared school record and lets the user add them to the current
 * school. The search state is read while the page is built and fixes which parts stay visible. A
 * click on the add button posts the person's id, and an accepted reply marks the record as done
 * and puts a prepared confirmation over the page. That confirmation leads back one page or to the
 * teacher list. Leaving the page cancels its requests and clears the waiting indicators it
 * counted.
 */
#include "features/schoolmgr/adding/vqOnlineAddTeacherResultScene.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classmgr/public/vqClassMgrAvatars.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/schoolmgr/adding/vqOnlineAddTeacherScene.h"
#include "features/schoolmgr/adding/vqPopToTeacherList.h"
#include "features/schoolmgr/public/vqSchoolMngData.h"
#include "features/schoolmgr/public/vqUserInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

namespace {

// In cocos2d a lower priority number gets a touch first, so the confirmation's buttons at -201
// come ahead of the confirmation itself at -20.
constexpr int kConfirmZOrder = 200;
constexpr int kConfirmPriority = -20;
constexpr int kConfirmButtonPriority = -201;

// Takes the child's touch node away as well as its visibility. A name the layout lacks is passed
// over quietly.
void Hide(CLCBase* root, const char* name) {
    if (CLCBase* child = root->FindByName(name)) {
        child->setVisible(false);
        child->RemoveTouchNode(child);
    }
}

void* ValueOf(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

}  // namespace

// The retain here pairs with the release in the destructor, so the record lives at least as long
// as the page.
vqOnlineAddTeacherResultScene::vqOnlineAddTeacherResultScene(vqSchoolMngData* record) : mngData(record) {
    CC_SAFE_RETAIN(mngData);
}

vqOnlineAddTeacherResultScene::~vqOnlineAddTeacherResultScene() {
    StopWaiting();
    CC_SAFE_RELEASE(confirmation);
    CC_SAFE_RELEASE(mngData);
}

vqOnlineAddTeacherResultScene* vqOnlineAddTeacherResultScene::create(vqSchoolMngData* record) {
    // init() and ApplyState read through record->user without a check, so a record without a
    // person has to be refused here.
    if (!record || !record->user)
        return nullptr;
    auto* page = new vqOnlineAddTeacherResultScene(record);
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqOnlineAddTeacherResultScene::scene(vqSchoolMngData* record) {
    vqOnlineAddTeacherResultScene* page = create(record);
    return page ? CEasyScene::SceneHolding(page) : nullptr;
}

bool vqOnlineAddTeacherResultScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* back = FindChildAs<CLCButton>(root, "Button_3");
    auto* add = FindChildAs<CLCButton>(root, "Button_73");
    auto* ok = FindChildAs<CLCButton>(root, "Button_65");
    // The confirmation is built up front, so a layout that lacks its buttons stops the page from
    // opening and cannot surprise the user after a successful add.
    if (!back || !add || !ok || !root->FindByName("Panel_31") || !root->FindByName("Panel_64") ||
        !BuildConfirmation())
        return false;
    back->event.SetHandler(this, event_selector(vqOnlineAddTeacherResultScene::onButton), ValueOf(kBack));
    // Button_65 does the same as the back button: both carry kBack and leave the page.
    ok->event.SetHandler(this, event_selector(vqOnlineAddTeacherResultScene::onButton), ValueOf(kBack));
    add->event.SetHandler(this, event_selector(vqOnlineAddTeacherResultScene::addToSchool), nullptr);
    // Copied because the record is shared and its user can be overwritten by a later search;
    // addToSchool sends this copy.
    shownUserId = mngData->user->userId;
    ApplyState(root);
    return true;
}

bool vqOnlineAddTeacherResultScene::BuildConfirmation() {
    ui::Widget* widget = LoadLayoutWidget(kConfirmLayout);
    confirmation = widget ? CLCBase::CreateFromWidget(CCPointZero, widget) : nullptr;
    auto* again = confirmation ? FindChildAs<CLCButton>(confirmation, "button_cancel_0") : nullptr;
    auto* toList = confirmation ? FindChildAs<CLCButton>(confirmation, "button_cancel") : nullptr;
    if (!again || !toList)
        return false;
    // The confirmation has no parent until an add succeeds, so this reference keeps it alive until
    // then. The destructor gives it back.
    confirmation->retain();
    confirmation->EnsureTouchPriority(kConfirmPriority);
    confirmation->SetKeepUnhandled(true);
    again->EnsureTouchPriority(kConfirmButtonPriority);
    toList->EnsureTouchPriority(kConfirmButtonPriority);
    again->event.SetHandler(this, event_selector(vqOnlineAddTeacherResultScene::onButton), ValueOf(kSearchAgain));
    toList->event.SetHandler(this, event_selector(vqOnlineAddTeacherResultScene::onButton),
                             ValueOf(kToTeacherList));
    return true;
}

// What the search found decides which parts of the page show; only an addable person can be added.
void vqOnlineAddTeacherResultScene::ApplyState(CLCBase* root) {
    const vqUserInfo* user = mngData->user;
    const int state = mngData->searchState;
    SetChildText(root, "Label_96_0_0", user->name.c_str());
    SetChildText(root, "Label_96_0", user->loginName.c_str());
    vqClassMgrAvatars::SetUserAvatar(root->FindByName("Panel_64"), "Image_65_0_1", user->userId, "Image_65_0",
                                     "Image_65");
    const bool elsewhere = state == vqOnlineAddTeacherScene::kOfAnotherSchool ||
                           state == vqOnlineAddTeacherScene::kOfBureau;
    if (elsewhere)
        SetChildText(root, "Label_139", user->orgName.c_str());
    else
        Hide(root, "Label_139");
    if (state != vqOnlineAddTeacherScene::kAddable)
        Hide(root, "Button_73");
    if (state != vqOnlineAddTeacherScene::kOfThisSchool)
        Hide(root, "Panel_58");
    if (!elsewhere) {
        Hide(root, "Panel_58_0");
        Hide(root, "Button_65");
    }
    if (state != vqOnlineAddTeacherScene::kAddable)
        Hide(root, "Panel_58_0_1");
}

// Also runs when another scene is pushed on top, not just when the page goes away. The cancelled
// request will not clear m_addPending, so it is reset here; otherwise the add button would stay
// dead after a return.
void vqOnlineAddTeacherResultScene::onExit() {
    vqApp::CancelRequestsOf(this);
    StopWaiting();
    m_addPending = false;
    CEasyScene::onExit();
}

// Calls Hide once for each Show this page has counted, so indicators raised elsewhere are left
// alone. With a count of zero it does nothing, which lets onExit, the reply and the destructor all
// call it.
void vqOnlineAddTeacherResultScene::StopWaiting() {
    for (; m_nWaiting > 0; --m_nWaiting)
        vqClassMgrWaiting::Hide();
}

bool vqOnlineAddTeacherResultScene::addToSchool(int id, void*, void*, void*) {
    // A second tap while a request runs, or after a successful add, is swallowed here, so the
    // person is not posted twice.
    if (id != vqEvents::kClicked || m_addPending || m_added)
        return true;
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return true;
    vqHttpParams params;
    params.addInt("zone_id", GetSessionDataServices().GetSchoolZoneId());
    params.addUInt("user_id", static_cast<unsigned>(shownUserId));
    if (!client->PostForm("/platform/school/addteachertoschool", this,
                          httpresponse_selector(vqOnlineAddTeacherResultScene::onAddToSchoolReply), nullptr, true,
                          &params))
        return true;
    // Set only once the client has taken the request. If PostForm refuses, no reply would come to
    // clear the flag or the indicator, and the button must stay usable.
    m_addPending = true;
    ++m_nWaiting;
    vqClassMgrWaiting::Show();
    return true;
}

void vqOnlineAddTeacherResultScene::onAddToSchoolReply(int status, vqHttpResponse* response, void*) {
    // Cleared before the result is checked, so a refused add can be tried again. Only an accepted
    // one sets m_added, which blocks the button for good and also ensures the confirmation is
    // added to the root just once.
    m_addPending = false;
    StopWaiting();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    m_added = true;
    mngData->done = true;
    static_cast<CLCBase*>(rootControl)->addChild(confirmation, kConfirmZOrder);
}

// Serves the buttons of both the page and the confirmation. kBack and kSearchAgain each pop one
// scene, and only kToTeacherList goes further back.
bool vqOnlineAddTeacherResultScene::onButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    const int value = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (value == kToTeacherList)
        PopToTeacherList();
    else
        CCDirector::sharedDirector()->popScene();
    return true;
}
