/*
 * Draws one reply as a list cell and runs the thumb and delete requests started from its corner
 * icon. AddToList fills the cell and builds it; BuildContent picks the icon from the viewer's
 * rights and stores the choice as the icon's tag, which OnIconTouched reads to choose the request.
 * A thumb answer is written into the reply record and raises its change counter, and visit
 * compares that counter with the one last drawn to ask for a rebuild. A delete answer only fires
 * an event, so taking the cell out of the list is left to the owner.
 */
#include "features/training/comments/CLCTrainingSimpleComment.h"

#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCLayerColor.h"
#include "features/training/comments/CTrainingCommentInfo.h"
#include "features/training/comments/vqTrainingCommentCells.h"
#include "features/training/comments/vqTrainingCommentRequests.h"
#include "features/training/records/CTrainingInfo.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/CVQLabelTTF.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/nodes/vqNodeRow.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr ccColor3B kText = {33, 33, 33};
constexpr ccColor3B kCount = {80, 80, 80};
constexpr ccColor3B kSeparator = {236, 236, 236};
constexpr int kTouchEnded = 2;

}  // namespace

// A failed init deletes the cell directly, as it is not in the autorelease pool yet. On success
// the pool holds the only reference, so the caller must retain the cell or add it to a parent.
CLCTrainingSimpleComment* CLCTrainingSimpleComment::create() {
    auto* cell = new CLCTrainingSimpleComment();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

CLCTrainingSimpleComment::~CLCTrainingSimpleComment() {
    // Requests and the confirmation box keep this cell as their callback target; without this a
    // late answer could reach a destroyed cell.
    vqTrainingCommentRequests::Forget(this);
}

// A null reply or list gives null before a cell is made. The width and the reply are set before
// Build, because BuildContent fails without a reply and takes its width from the layout.
CLCTrainingSimpleComment* CLCTrainingSimpleComment::AddToList(CTrainingSimpleCommentInfo* reply, CListView* list,
                                                              int id, bool withSeparator) {
    CLCTrainingSimpleComment* cell = reply && list ? create() : nullptr;
    if (!cell)
        return nullptr;
    cell->setOpacity(255);
    cell->SetLayoutWidth(list->getViewSize().width);
    cell->m_reply.reset(reply);
    cell->SetLayoutOrder(kGroup, id, 1);
    cell->setUserData(reply);
    cell->Build();
    if (withSeparator) {
        const float s = GetScreenStateServices().GetDesignScale();
        // The line is two design units thick but at least 1: at a scale of 0.3 the 0.6 is raised
        // to 1, so it stays visible.
        CLCEmpty* separator = CLCEmpty::CreateSeparator(std::max(1.0f, 2 * s), kSeparator);
        separator->SetLayoutOrder(kGroup, id, 0);
        separator->setUserData(reply);
        list->AddNode(separator);
    }
    list->AddNode(cell);
    return cell;
}

// Follows the links from reply to comment to institution; a missing link means no right to delete,
// and the cell then shows the thumb. Having written the reply gives no right here.
bool CLCTrainingSimpleComment::MayDelete() const {
    const CTrainingCommentInfo* comment = m_reply ? m_reply->comment : nullptr;
    const CTrainingInfo* institution = comment ? comment->institution : nullptr;
    return institution && GetSessionDataServices().HasAppPower(CTrainingInfo::kAppId, institution->county, -1);
}

bool CLCTrainingSimpleComment::BuildContent() {
    if (!m_reply)
        return false;
    // Noted before drawing, so that visit asks for a rebuild only when the counter moves after
    // this point.
    m_drawnCounter = m_reply->changeCounter;
    const float s = GetScreenStateServices().GetDesignScale();
    const float g = 40 * s;
    // The lower limit of 1 matters for the text too: cocos2d takes a label width of 0 as "do not
    // wrap".
    const float width = std::max(1.0f, contentWidth > 0 ? contentWidth : layoutWidth);
    CCNode* header = vqTrainingCommentCells::Header(m_reply->userId, m_reply->written, nullptr);
    m_icon = MayDelete() ? kIconDelete : kIconThumb;
    // The delete icon gets an empty count, for which IconWithCount makes no label.
    m_countText = m_icon == kIconThumb ? vqTrainingCommentRequests::ShortCount(m_reply->thumbCount) : "";
    const char* picture = m_icon == kIconDelete ? "ui/widgets/comment/chanchu02.png"
                                                : vqTrainingCommentRequests::ThumbIcon(m_reply->myThumb);
    CCNode* icon =
        vqTrainingCommentCells::IconWithCount(picture, m_countText, 1.5f * 35 * s, 0.8f * 25 * s, kCount, 5 * s);
    CVQLabelTTF* text = nullptr;
    if (!m_reply->text.empty()) {
        // The height of 0 lets the label grow with its wrapped lines; the real height is measured
        // below.
        text = CVQLabelTTF::create(m_reply->text.c_str(), kControlFont, 35 * s, CCSize(width, 0), kCCTextAlignmentLeft,
                                   kCCVerticalTextAlignmentTop, false, false, 0);
        if (text)
            text->setColor(kText);
    }
    const float headerHeight = vqShownHeight(header);
    const float textHeight = text ? vqShownHeight(text) + g : 0;
    // At scale 1 with a header of 96 and a text of 50 this is 96 + 40 + 90 = 226. The text then
    // starts at 90 and leaves 40 free below it; without a text the height is 136.
    const float height = headerHeight + g + textHeight;
    CCLayerColor* content = CCLayerColor::create(ccc4(255, 255, 255, 255), width, height);
    // Cocos2d layers ignore their anchor point when placed, so this must be off for the top left
    // anchor to count.
    header->ignoreAnchorPointForPosition(false);
    header->setAnchorPoint(ccp(0, 1));
    header->setPosition(ccp(0, height));
    content->addChild(header);
    if (text) {
        text->setAnchorPoint(ccp(0, 1));
        text->setPosition(ccp(0, height - headerHeight - g));
        content->addChild(text);
    }
    if (icon) {
        icon->ignoreAnchorPointForPosition(false);
        icon->setAnchorPoint(ccp(1, 1));
        icon->setPosition(ccp(width - g, height - g));
        // The tap acts on the icon that was drawn, even if the viewer's rights have changed since.
        icon->setTag(m_icon);
        content->addChild(icon);
        AddTouchNode(icon, this, touchnode_selector(CLCTrainingSimpleComment::OnIconTouched), false);
    }
    addChild(content);
    contentNode = content;
    return true;
}

// Requires a built cell, so a counter that moves before the first build asks for nothing. The
// flags are set ahead of the base visit, and any difference counts, not just a higher value.
void CLCTrainingSimpleComment::visit() {
    if (m_reply && built && m_reply->changeCounter != m_drawnCounter) {
        needsRebuild = true;
        relayoutOnRebuild = true;
    }
    CLCBase::visit();
}

// Deletion goes through a confirmation first, while a thumb is sent at once as the opposite of the
// current one: a given thumb is taken back. The record stays as it is until the server answers.
void CLCTrainingSimpleComment::OnIconTouched(CCNode* node, int phase) {
    if (phase != kTouchEnded || !node || !m_reply)
        return;
    if (node->getTag() == kIconDelete)
        vqTrainingCommentRequests::ConfirmDelete(this, msgbox_selector(CLCTrainingSimpleComment::onDeleteConfirmed));
    else
        vqTrainingCommentRequests::SendThumb(this, httpresponse_selector(CLCTrainingSimpleComment::onThumbReply),
                                             m_reply->id, !m_reply->myThumb);
}

void CLCTrainingSimpleComment::onThumbReply(int status, vqHttpResponse* response, void*) {
    int count = 0;
    bool mine = false;
    if (!m_reply || !vqTrainingCommentRequests::ReadThumbReply(status, response, &count, &mine))
        return;
    // Both values come from the server and are not worked out here, so thumbs given by others
    // meanwhile are counted too. The counter goes up last and makes visit redraw the cell.
    m_reply->thumbCount = count;
    m_reply->myThumb = mine;
    ++m_reply->changeCounter;
}

void CLCTrainingSimpleComment::onDeleteConfirmed(int, int buttonId, void*, void*) {
    // Any button other than OK ends here with nothing sent.
    if (buttonId == 1000 && m_reply)
        vqTrainingCommentRequests::SendDelete(this, httpresponse_selector(CLCTrainingSimpleComment::onDeleteReply),
                                              m_reply->id);
}

void CLCTrainingSimpleComment::onDeleteReply(int status, vqHttpResponse* response, void*) {
    if (!vqTrainingCommentRequests::ReadDeleteReply(status, response))
        return;
    // The event's handler may remove this cell and drop its last reference. The extra one keeps
    // the cell and its reply alive until Fire has returned.
    retain();
    event.Fire(kEventDeleted, this, m_reply.get());
    release();
}
