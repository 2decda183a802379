/*
 * Shows a single post as one list cell, with an optional header above the list. The post arrives
 * either through SetPost(), with its cache, or as an id that onEnter() requests and onPostReply()
 * turns into a new cache. Both ways end in showPost(), which fills the header and adds the cell.
 * Either setter has to be called before the screen is entered, because only the first entry loads
 * anything. Background choices and picked pictures are passed on to the background object.
 */
#include "features/moments/screens/vqMomentsDetail.h"

#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/moments/cells/vqMomentsCell.h"
#include "features/moments/records/vqMomentsRequests.h"
#include "features/moments/screens/vqMomentsBackground.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

vqMomentsDetail* vqMomentsDetail::create() {
    // The new screen starts with one reference: a failed init() gives it back at once, a good one
    // leaves it to the autorelease pool.
    auto* screen = new vqMomentsDetail();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqMomentsDetail::scene(int postId) {
    vqMomentsDetail* screen = create();
    if (!screen)
        return nullptr;
    screen->SetPostId(postId);
    return CEasyScene::SceneHolding(screen);
}

vqMomentsDetail::~vqMomentsDetail() {
    if (m_pBackground) {
        // Drop() comes before the release, so the upload stops even if something else still holds
        // the background.
        m_pBackground->Drop();
        m_pBackground->release();
    }
}

bool vqMomentsDetail::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(vqMomentsTemplates::kLayout))
        return false;
    pageAppId = vqMomentsCell::kAppId;
    if (!bindWidgets()) {
        CCLog("moments: %s lacks the detail's widgets", vqMomentsTemplates::kLayout);
        return false;
    }
    return true;
}

bool vqMomentsDetail::bindWidgets() {
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_content"));
    // The list and the templates are required and make init() fail; the widgets looked up after
    // them may be absent.
    if (!m_pList || !m_pList->listView || !m_templates.TakeFrom(this, m_pList))
        return false;
    m_pList->setColor(ccc3(255, 255, 255));
    m_pList->setOpacity(255);
    if (CCNode* publish = FindControl("Button_send_circle_of_friends"))
        publish->removeFromParent();
    // The space at the end of "Panel_information " belongs to the row's name; without it the
    // lookup would not match.
    if (CCNode* bar = m_pList->FindRow("Panel_information "))
        bar->removeFromParent();
    // The header's place decides the screen's form: a panel inside the list is removed and there
    // is no background, while one outside is kept and gets a background object if it has the
    // picture widget.
    if (CLCBase* inList = m_pList->FindRow("Panel_bj")) {
        inList->removeFromParent();
    } else if ((m_pHeader = CLCBase::AsControl(FindControl("Panel_bj")))) {
        m_bHeaderOutside = true;
        m_pBackground = vqMomentsBackground::create(this, m_pHeader, 0);
        // create() returns an autoreleased object, so it is retained here and released in the
        // destructor.
        if (m_pBackground)
            m_pBackground->retain();
    }
    if (auto* title = FindChildAs<CLCText>(CLCBase::AsControl(FindControl("top")), "top_z"))
        title->SetText(GetRscString("@labeltxt_moment_detail"));
    if (CLCBase* back = CLCBase::AsControl(FindControl("return")))
        back->event.SetHandler(this, event_selector(vqMomentsDetail::onButtonEvent), nullptr);
    return true;
}

void vqMomentsDetail::SetPost(const vqMomentsPostCache::Item& item,
                              const std::shared_ptr<vqMomentsPostCache>& cache) {
    // An id set earlier is cleared, because onEnter() prefers a positive id and would request the
    // post instead of showing this one.
    m_nPostId = 0;
    m_item = item;
    m_cache = cache;
}

void vqMomentsDetail::onEnter() {
    CEasyScene::onEnter();
    // onEnter() runs again when a scene pushed above this one is popped; loading then would add
    // the cell a second time.
    if (m_bEntered)
        return;
    m_bEntered = true;
    if (m_pBackground)
        m_pBackground->Read();
    // The flag takes the result of the request, so one that could not be sent doesn't leave the
    // screen loading.
    if (m_nPostId > 0)
        m_bLoading = vqMomentsRequests::RequestPost(
            m_nPostId, {this, httpresponse_selector(vqMomentsDetail::onPostReply), nullptr});
    else
        showPost();
}

void vqMomentsDetail::onPostReply(int status, vqHttpResponse* response, void*) {
    m_bLoading = false;
    vqJson* reply = vqMomentsRequests::PostReply(status, response);
    if (!reply)
        return;
    // A valid reply without a "data" array is taken as a deleted post, unlike a failed reply,
    // which ends above.
    if (!reply->getArray("data")) {
        GetDialogServices().ShowMessageBox(GetRscString("@moment_deleted"), {{"@btntxt_ok", vqAnswers::kOk}});
        return;
    }
    // A fresh cache is filled, so the item shown and the cache handed to its cell belong together.
    m_cache = std::make_shared<vqMomentsPostCache>();
    m_cache->AppendReply(reply, m_nPostId);
    // A reply that yields no usable post leaves the item null, and showPost() then does nothing.
    m_item = m_cache->Size() > 0 ? m_cache->Items().front() : nullptr;
    showPost();
}

void vqMomentsDetail::showPost() {
    if (!m_item)
        return;
    if (m_bHeaderOutside)
        bindHeader();
    m_pCell = m_templates.AddCell(m_item, m_cache, m_pList, this, false);
    if (!m_pCell)
        return;
    // Detail mode is set before Reload(), so the list is laid out with the cell in its final form.
    m_pCell->SetDetail(true);
    m_pList->listView->Reload();
    m_pList->listView->ScrollToBeginning(false);
}

void vqMomentsDetail::bindHeader() {
    // An author id of 0 leaves the layout's picture and name, though the avatar still gets its
    // touch handler.
    const int author = m_item->getInt("uid", 0);
    if (auto* avatar = FindChildAs<CLCImage>(m_pHeader, "_userImage")) {
        m_pHeader->AddTouchNode(avatar, this, touchnode_selector(vqMomentsDetail::onAvatarTouch), false);
        if (author)
            avatar->SetUserLogo(author, false);
    }
    if (auto* name = FindChildAs<CLCText>(m_pHeader, "_UserNickName"); name && author)
        name->SetNickName(author, false, "%s");
    if (CLCBase* change = m_pHeader->FindByName("huanbeijing"))
        change->event.SetHandler(this, event_selector(vqMomentsDetail::onButtonEvent), nullptr);
}

void vqMomentsDetail::onAvatarTouch(CCNode*, int phase) {
    if (phase == 2 && m_item)
        GetPersonInfoServices().OpenPersonInfo(m_item->getInt("uid", 0));
}

bool vqMomentsDetail::onButtonEvent(int id, void* sender, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    CLCBase* control = CLCBase::AsControl(static_cast<CCObject*>(sender));
    const std::string name = control ? control->name : "";
    if (name == "return")
        keyBackClicked();
    else if (name == "huanbeijing" && m_pBackground)
        m_pBackground->ShowChoices();
    else
        return false;
    return true;
}

void vqMomentsDetail::keyBackClicked() {
    // ClosePopup() returns true only when it closed one, so with the pop-up open the first press
    // closes it and the second leaves the screen.
    if (!m_pBackground || !m_pBackground->ClosePopup())
        CCDirector::sharedDirector()->popScene();
}

void vqMomentsDetail::GetClipSize(CCSize* out) {
    *out = m_pBackground ? m_pBackground->ClipSize() : CCSize(0, 0);
}

float vqMomentsDetail::GetClipAspectRatio() {
    // Without a background the ratio is 1, the same fallback the background uses for a picture
    // without height.
    return m_pBackground ? m_pBackground->ClipAspectRatio() : 1;
}

bool vqMomentsDetail::SaveReturnedImage(int result, void* image, void*, void*) {
    // A result other than 1 brings no picture to save and is reported as handled.
    if (result != 1)
        return true;
    return m_pBackground && m_pBackground->SavePicked(image);
}
