/*
 * Shows one post's counts and text in a panel lifted out of a layout, and acts on that post. The
 * labels are filled by updateCounts, which onEnter calls only when the global update parameter is
 * 1. A like goes to the server first, and the post and its label change only after a good reply.
 * The comment and detail screens are given the same post item and pushed on top, and the global
 * parameters tell this bar on its return whether the post was changed or deleted.
 */
#include "features/moments/screens/vqMomentsToolbar.h"

#include "app/public/vqAppClients.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/moments/cells/vqMomentsCell.h"
#include "features/moments/cells/vqMomentsCommentText.h"
#include "features/moments/records/vqMomentsRequests.h"
#include "features/moments/records/vqMomentsViewer.h"
#include "features/moments/screens/vqMomentsComment.h"
#include "features/moments/screens/vqMomentsDetail.h"
#include "features/moments/screens/vqMomentsPopup.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CEasyScene.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

constexpr int kSuccessFlags = kMsgBoxSuccessIcon;

// A null scene is ignored, so callers can pass the result of SceneHolding unchecked.
void Push(CCScene* scene) {
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
}

}  // namespace

vqMomentsToolbar* vqMomentsToolbar::create(const vqMomentsPostCache::Item& item,
                                           const std::shared_ptr<vqMomentsPostCache>& cache) {
    auto* bar = new vqMomentsToolbar();
    if (!bar->initWith(item, cache)) {
        bar->release();
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

vqMomentsToolbar::~vqMomentsToolbar() {
    // Like requests name this object as their reply target, so none may outlive it.
    GetApiServerServices().CancelRequestsOf(this);
}

bool vqMomentsToolbar::initWith(const vqMomentsPostCache::Item& item,
                                const std::shared_ptr<vqMomentsPostCache>& cache) {
    if (!item || !init())
        return false;
    ui::Widget* widget = LoadLayoutWidget(kLayout);
    CLCBase* root = widget ? CLCBase::CreateFromWidget(CCPointZero, widget) : nullptr;
    // Only "Panel_9" is kept: it is taken out of the loaded tree and becomes this bar's child.
    m_pPanel = root ? CLCBase::TakeOut(root->FindByName("Panel_9")) : nullptr;
    if (!m_pPanel)
        return false;
    m_item = item;
    m_cache = cache;
    m_nPostId = item->getInt("mid", 0);
    m_pPanel->setPosition(CCPointZero);
    m_pPanel->setVisible(true);
    addChild(m_pPanel);
    // addChild holds its own reference, so the one that came from TakeOut is given up here. From
    // now on m_pPanel lives as long as it is a child.
    m_pPanel->release();
    setContentSize(m_pPanel->getContentSize());
    m_pLikes = FindChildAs<CLCText>(m_pPanel, "Label_number");
    m_pComments = FindChildAs<CLCText>(m_pPanel, "Label_number2");
    m_pText = FindChildAs<CLCText>(m_pPanel, "Label_28");
    for (const char* name : {"Button_comments", "Button_praise", "Button_check"}) {
        // A missing button is skipped, while a missing label makes the whole creation fail,
        // because updateCounts uses all three labels without a check.
        if (CLCBase* button = m_pPanel->FindByName(name))
            button->event.SetHandler(this, event_selector(vqMomentsToolbar::onButtonEvent), nullptr);
    }
    return m_pLikes && m_pComments && m_pText;
}

void vqMomentsToolbar::onEnter() {
    CLCLayout::onEnter();
    // A post deleted meanwhile closes the viewer; nothing of it is read.
    if (GetGlobalParam(vqMomentsCell::kDeleteParam) == GlobalParamInt(m_nPostId)) {
        CCDirector::sharedDirector()->popScene();
        return;
    }
    // The value 1 is set after a like here and by other moments screens. It names no post, so the
    // counts are redrawn even when another post changed.
    if (GetGlobalParam(vqMomentsCell::kUpdateParam) == GlobalParamInt(1))
        updateCounts();
}

void vqMomentsToolbar::updateCounts() {
    m_pLikes->SetText(vqMomentsCommentText::LikeCount(m_item->getInt("likes", 0)).c_str());
    // The comment count goes through the same formatter as the likes.
    m_pComments->SetText(vqMomentsCommentText::LikeCount(m_item->getInt("cnt_comment", 0)).c_str());
    std::string text;
    if (std::vector<vqJsonNode*>* objects = m_item->getArray("object")) {
        for (vqJsonNode* node : *objects) {
            vqJson* object = node ? node->getObject() : nullptr;
            // The text of the first picture object is shown and later ones are ignored; a post
            // without one gets an empty label.
            if (object && object->getInt("type", 0) == vqMomentsPost::kPictures) {
                text = object->getString("text", "");
                break;
            }
        }
    }
    m_pText->SetText(text.c_str());
}

bool vqMomentsToolbar::onButtonEvent(int id, void* sender, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    const std::string name = vqMomentsPopup::NameOf(sender);
    if (name == "Button_praise")
        onLikeClicked();
    else if (name == "Button_comments")
        openComments();
    else
        openDetail();
    return true;
}

void vqMomentsToolbar::onLikeClicked() {
    if (m_bLiking)
        return;
    // A negative index means the viewer is not among the likers, so the click adds a like;
    // otherwise it takes the like back.
    const bool like = vqMomentsPost::LikerIndex(m_item.get(), vqMomentsViewer::Id()) < 0;
    // The flag takes the result of SendLike, so a request that could not be sent leaves the button
    // usable. While it is true, further clicks are dropped.
    m_bLiking = vqMomentsRequests::SendLike(m_nPostId, like, m_item->getInt("uid", 0),
                                            {this, httpresponse_selector(vqMomentsToolbar::onLikeReply), nullptr});
}

void vqMomentsToolbar::onLikeReply(int status, vqHttpResponse* response, void*) {
    m_bLiking = false;
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr)) {
        GetDialogServices().ShowMessageBox(GetMsgString("@msg_share_addgoodfail"), {{"@btntxt_ok", vqAnswers::kOk}});
        return;
    }
    // Read before ApplyLikeTaken updates the item, since the message depends on whether the viewer
    // was a liker before this reply.
    const bool liked = vqMomentsPost::LikerIndex(m_item.get(), vqMomentsViewer::Id()) < 0;
    vqMomentsPost::ApplyLikeTaken(m_item.get(), vqMomentsViewer::Id());
    const int likes = m_item->getInt("likes", 0);
    // The count the like made, as it is: no "999+" here.
    m_pLikes->SetText(likes > 0 ? std::to_string(likes).c_str() : "");
    GetDialogServices().ShowMsgBox(GetMsgString(liked ? "@msg_share_addgoodsuccess" : "@msg_share_delgoodsuccess"),
                                   nullptr, kSuccessFlags, nullptr, nullptr);
    // Lets screens that check this parameter on entry redraw their counts.
    SetGlobalParam(vqMomentsCell::kUpdateParam, GlobalParamInt(1));
}

void vqMomentsToolbar::openComments() {
    vqMomentsComment* screen = vqMomentsComment::create();
    if (!screen)
        return;
    screen->SetPost(m_item);
    Push(CEasyScene::SceneHolding(screen));
}

void vqMomentsToolbar::openDetail() {
    vqMomentsDetail* detail = vqMomentsDetail::create();
    if (!detail)
        return;
    // The detail screen gets the cache along with the post, unlike the comment screen, which takes
    // the post alone.
    detail->SetPost(m_item, m_cache);
    Push(CEasyScene::SceneHolding(detail));
}
