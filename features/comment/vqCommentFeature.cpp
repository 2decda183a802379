/*
 * Implements the service calls through which other subsystems use comment blocks, replies without
 * a block, the share sheet and the report box. CreateCommentBlock() turns plain settings into a
 * vqComment and returns it as a CLCBase; the later calls that take a block cast it back, and a
 * null or foreign widget gives 0, false or no effect. An owner that gave a block its list ends the
 * tie with DetachCommentBlock(). The remaining calls pass their arguments on to the class that
 * does the work.
 */
#include "features/comment/vqCommentFeature.h"

#include "features/comment/vqComment.h"
#include "features/comment/vqCommentDelegate.h"
#include "features/comment/vqCommentReply.h"
#include "features/comment/vqReportBox.h"
#include "features/comment/vqShareWxWbScene.h"

namespace {

// The sheet's flags name the targets it leaves out: none, so chat, the moments feed and the copied link
// are all offered.
constexpr unsigned kEveryInAppTarget = 0;

// Taking both sides as int lets constants declared with different types in two classes be compared
// by value.
constexpr bool Same(int a, int b) {
    return a == b;
}

}  // namespace

// Callers compare the event ids they receive with the constants of vqCommentServices, while the
// block fires its own. Renumbering one side alone stops the build here. kEventResized and
// kEventRelaid are one event under two names.
static_assert(Same(vqCommentServices::kEventShare, vqComment::kEventShare) &&
                  Same(vqCommentServices::kEventDeleteContent, vqComment::kEventDeleteContent) &&
                  Same(vqCommentServices::kEventCount, vqComment::kEventCount) &&
                  Same(vqCommentServices::kEventMoveView, vqComment::kEventMoveView) &&
                  Same(vqCommentServices::kEventResized, vqComment::kEventRelaid),
              "the block's events reach other subsystems unchanged");
static_assert(vqCommentServices::kShareWebPage == vqShareWxWbScene::kWebPage);

// Send() and DropAll() are called on the class, not on a member, so what vqCommentReply keeps
// would not go away with this object by itself.
vqCommentFeature::~vqCommentFeature() {
    vqCommentReply::DropAll();
}

// Returns null when the block cannot be made. The settings go in first, then the input state, the
// list and paging; the handler is connected last, so target hears nothing of what happens during
// the set-up.
CLCBase* vqCommentFeature::CreateCommentBlock(const vqCommentBlockSettings& settings, CListView* ownerList,
                                              cocos2d::CCObject* target, SEL_EventHandler handler) {
    vqComment* block = vqComment::create(settings.featureMask, settings.layoutType, settings.width,
                                         settings.authorId, settings.leftMargin);
    if (!block)
        return nullptr;
    block->rightMargin = settings.rightMargin;
    block->visibleHeight = settings.visibleHeight;
    block->appId = settings.appId;
    block->SetTweetId(settings.contentId);
    // An empty action list, an empty publish time and a context id of 0 mean "not given": the
    // block then keeps what it was created with.
    if (!settings.actions.empty())
        block->handleActionList(settings.actions);
    block->minLength = settings.minLength;
    block->maxLength = settings.maxLength;
    block->pageSize = settings.pageSize;
    block->calValue = settings.calValue;
    block->thumbSorted = settings.thumbSorted;
    block->commentAllowed = settings.commentAllowed;
    block->managesComments = settings.managesComments;
    // This setting decides whether the user's own comments get a reply button; buildCell() reads
    // it as replyOwnAllowed.
    block->replyOwnAllowed = settings.ownExtraButton;
    block->deleteOwnAllowed = settings.deleteOwnAllowed;
    block->unlikeAllowed = settings.unlikeAllowed;
    block->showLikedUsers = settings.showLikedUsers;
    if (!settings.publishTime.empty())
        block->setPublishTimeText(settings.publishTime);
    if (settings.context.id != 0)
        block->SetContext(settings.context.id, settings.context.subId, settings.context.userId,
                          settings.context.content);
    // Picks the inline field's hint from commentAllowed, so it has to follow the assignments
    // above; run earlier it would show the hint for the block's initial value.
    block->refreshInputState();
    block->setOwnerList(ownerList);
    block->enableLoadMore();
    block->event.SetHandler(target, handler, nullptr);
    return block;
}

float vqCommentFeature::GetCommentBarHeight(CLCBase* block) {
    auto* comment = dynamic_cast<vqComment*>(block);
    return comment ? comment->GetBasePanelHeight() : 0;
}

// The two counts are written together and only on success, so after false the caller's variables
// hold what they held before. The likes are those of the content, not of single comments.
bool vqCommentFeature::GetCommentCounts(CLCBase* block, int* comments, int* likes) {
    auto* comment = dynamic_cast<vqComment*>(block);
    vqCommentDelegate* counts = comment ? comment->getDelegate() : nullptr;
    if (!counts || !comments || !likes)
        return false;
    *comments = counts->getCount(vqComment::kCommentAction);
    *likes = counts->getCount(vqComment::kLike);
    return true;
}

void vqCommentFeature::ShowCollected(CLCBase* block, bool collected) {
    if (auto* comment = dynamic_cast<vqComment*>(block))
        comment->showCollected(collected);
}

void vqCommentFeature::DetachCommentBlock(CLCBase* block) {
    auto* comment = dynamic_cast<vqComment*>(block);
    if (!comment)
        return;
    // The list may hold the block as a row, and the block holds the list: the pair would never go.
    comment->setOwnerList(nullptr);
    // From here on the block's events no longer reach the target, which may go before the block
    // does.
    comment->event.ClearHandler();
}

bool vqCommentFeature::SendCommentReply(const vqCommentBlockSettings& settings, const std::string& text,
                                        cocos2d::CCObject* target, SEL_CommentReplied answered) {
    return vqCommentReply::Send(settings, text, target, answered);
}

void vqCommentFeature::ForgetCommentReplies(cocos2d::CCObject* target) {
    vqCommentReply::ForgetTarget(target);
}

// With no separate program link the ordinary link fills both places, and the sub id is 0. The
// c_str() pointers belong to the caller's strings and hold good for the call, not for as long as a
// sheet stays open.
bool vqCommentFeature::OpenShareSheet(int appId, int kind, const std::string& link, const std::string& title,
                                      const std::string& summary, const std::string& picture) {
    return vqShareWxWbScene::open(appId, 0, kind, link.c_str(), title.c_str(), summary.c_str(),
                                  picture.c_str(), false, link.c_str(), kEveryInAppTarget);
}

// Differs from OpenShareSheet() in the sub id, the flag passed as true and a program link of its
// own.
bool vqCommentFeature::OpenShareSheetWithLinks(int appId, int subId, int kind, const std::string& link,
                                               const std::string& title, const std::string& summary,
                                               const std::string& picture, const std::string& programLink) {
    return vqShareWxWbScene::open(appId, subId, kind, link.c_str(), title.c_str(), summary.c_str(),
                                  picture.c_str(), true, programLink.c_str(), kEveryInAppTarget);
}

cocos2d::CCObject* vqCommentFeature::ShowContentReport(cocos2d::CCNode* owner, int appId,
                                                       const std::string& contentId, int authorId) {
    // The pool takes the new box before anything can fail, so a popup that does not open needs no
    // clean-up and the caller gets null.
    auto* box = new vqReportBox();
    box->autorelease();
    // The content is set before the popup opens, and the type passed for it is 0.
    box->SetReportedContent(appId, contentId, authorId);
    return box->ShowReportPopup(owner, 0, authorId, 0) ? box : nullptr;
}

cocos2d::CCObject* vqCommentFeature::ShowReportPopup(cocos2d::CCNode* owner, int type, int userId) {
    auto* box = new vqReportBox();
    box->autorelease();
    return box->ShowReportPopup(owner, type, userId, 0) ? box : nullptr;
}
