/*
 * Builds the screen for one comment's thread or for all comments of an item. scene() checks its
 * arguments and wraps the screen in a scene, create() constructs it, and init() loads the layout,
 * makes a comment block, copies the opener's settings into it and places it below the list. The
 * opener is a plain pointer that init() and copySettings() read, so it must be alive while the
 * screen is built. The back button and the back key both end in keyBackClicked().
 */
#include "features/comment/vqCommentDetail.h"

#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/comment/vqComment.h"
#include "features/comment/vqCommentDelegate.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

// Request kinds the thread screen takes over from the opener; the like kinds of comments stay its own.
constexpr int kCopiedKinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12};

}  // namespace

vqCommentDetail* vqCommentDetail::create(vqCommentManager* opener, std::shared_ptr<vqJson> record,
                                         int authorId, int mode) {
    // The constructor leaves one reference. A failed init() gives it up at once, a successful one
    // hands it to the autorelease pool, so the caller owns nothing and must add or retain the
    // screen.
    auto* screen = new vqCommentDetail(opener, std::move(record), authorId, mode);
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqCommentDetail::scene(vqCommentManager* opener, std::shared_ptr<vqJson> record, int authorId,
                                int mode) {
    // init() reads the opener without testing it, and the thread mode fills its list from the
    // record, so both are settled here. Mode 0 makes no use of the record and may pass null.
    if (!opener || (mode == kOneComment && !record))
        return nullptr;
    vqCommentDetail* screen = create(opener, std::move(record), authorId, mode);
    if (!screen)
        return nullptr;
    CCScene* scene = CCScene::create();
    scene->addChild(screen);
    // Lets code that holds only the scene get back to the screen through the scene's user object.
    scene->setUserObject(screen);
    return scene;
}

vqCommentDetail::vqCommentDetail(vqCommentManager* opener, std::shared_ptr<vqJson> record, int authorId,
                                 int mode)
    : m_nMode(mode), m_nAuthorId(authorId), m_pOpener(opener), m_record(std::move(record)) {}

vqCommentDetail::~vqCommentDetail() {
    // The inner widget goes first: it detaches itself from the borrowed controller.
    if (m_pComment)
        m_pComment->removeFromParent();
    // Balances the retain() in init(). It comes after the widget is removed, because the widget
    // works with this delegate until then.
    if (m_pHeldDelegate)
        m_pHeldDelegate->release();
}

bool vqCommentDetail::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    // A control that is missing and one of another type both come out as null from the cast, so
    // the single test below covers both.
    m_pListView = dynamic_cast<CLCListView*>(FindControl("ListView_23"));
    auto* back = CLCBase::AsControl(FindControl("Button_116"));
    auto* title = dynamic_cast<CLCText*>(FindControl("Label_117"));
    if (!m_pListView || !m_pListView->listView || !back || !title) {
        CCLog("comments: %s lacks its widgets", kLayout);
        return false;
    }
    if (m_nMode == kOneComment)
        title->SetText(GetRscString("@labeltxt_share_reply"));
    back->event.SetHandler(this, event_selector(vqCommentDetail::onBack), nullptr);
    const int layout = m_nMode == kOneComment ? vqComment::kThread : vqComment::kAllComments;
    m_pComment = vqComment::create(0, layout, m_pListView->getContentSize().width, m_nAuthorId, 0);
    if (!m_pComment)
        return false;
    m_pComment->setOwnerList(m_pListView->listView);
    m_pComment->loadViaOwnerList = true;
    m_pComment->enableLoadMore();
    if (m_nMode == kOneComment) {
        // The thread reads from the opener's own delegate, so both work on one comment cache. The
        // cast to CCObject is there to hold a reference; when it gives null, nothing is held and
        // the destructor releases nothing.
        vqCommentDelegate* delegate = m_pOpener->getDelegate();
        m_pHeldDelegate = dynamic_cast<CCObject*>(delegate);
        if (m_pHeldDelegate)
            m_pHeldDelegate->retain();
        m_pComment->setDelegate(delegate);
        m_pComment->setThreadComment(m_record);
    }
    copySettings();
    addChild(m_pComment);
    // The list gives up the bar's height and moves up by as much, which frees the strip below it:
    // 900 high at y 0 with a bar of 100 becomes 800 high at y 100.
    const float barHeight = m_pComment->GetBasePanelHeight();
    m_pListView->SetViewSize(m_pListView->GetViewSize() - CCSize(0, barHeight));
    m_pListView->setPositionY(m_pListView->getPositionY() + barHeight);
    return true;
}

// Needs m_pComment to exist. The values are copied once, so a later change in the opener does not
// reach an open screen.
void vqCommentDetail::copySettings() {
    vqCommentManager* from = m_pOpener;
    vqComment* to = m_pComment;
    to->appId = from->getAppId();
    to->SetTweetId(from->getTweetId());
    to->SetContext(from->getContextId(), from->getContextSubId(), from->getContextUserId(),
                   from->getContextContent());
    to->ascending = from->getAscending();
    to->calValue = from->getCalValue(false);
    to->commentAllowed = from->canComment();
    to->replyOwnAllowed = from->canReplyOwn();
    to->deleteOwnAllowed = from->canDeleteOwn();
    to->managesComments = from->canManageComments();
    to->unlikeAllowed = from->canUnlike();
    to->filter = from->getFilter() != 0;
    to->maxLength = from->getMaxLength();
    to->minLength = from->getMinLength();
    for (int kind : kCopiedKinds)
        to->setActionUrl(kind, from->getActionUrl(kind));
}

bool vqCommentDetail::onBack(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        keyBackClicked();
    return true;
}

void vqCommentDetail::keyBackClicked() {
    // Pops only while this screen's own scene is running. A second back event during a change of
    // scenes, or one that comes with another scene on top, would otherwise pop the wrong scene.
    // The test relies on scene() adding the screen directly to its scene.
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getRunningScene() == getParent())
        director->popScene();
}
