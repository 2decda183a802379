/*
 * Draws one training comment as a white block of header, stars, faces, text and pictures; the
 * short form cuts text and pictures and adds an action bar. The comment's changeCounter keeps the
 * drawing current: a thumb reply writes into the comment and raises the counter, and visit marks a
 * cell for rebuilding when its drawn counter differs. A tap on the block fires kEventItemTouch,
 * which AddToList wires to the detail scene. Deleting runs through a confirmation and a request
 * and ends in kEventDeleted, on which the owner has to act.
 */
#include "features/training/comments/CLCTrainingComment.h"

#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "features/training/comments/vqTrainingCommentCells.h"
#include "features/training/comments/vqTrainingCommentRequests.h"
#include "features/training/records/CTrainingInfo.h"
#include "features/training/vqTrainingLabel.h"
#include "features/training/vqTrainingScreens.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqTextUtilities.h"
#include "ui/common/CLayoutNodeTool.h"
#include "ui/common/CVQLabelTTF.h"
#include "ui/common/vqCounterNodes.h"
#include "ui/common/vqDisplayNodes.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCImageList.h"
#include "ui/widgets/nodes/vqNodeRow.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kGrey = {102, 102, 102};
constexpr ccColor3B kText = {33, 33, 33};
constexpr ccColor3B kSeparator = {236, 236, 236};
constexpr int kTouchEnded = 2;

float Scale() {
    return GetScreenStateServices().GetDesignScale();
}

}  // namespace


CLCTrainingComment* CLCTrainingComment::create() {
    auto* cell = new CLCTrainingComment();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

CLCTrainingComment::~CLCTrainingComment() {
    vqTrainingCommentRequests::Forget(this);
}

// Returns null and adds nothing when the comment or the list is null. The separator goes in first
// with order 0, the cell with order 1, under the same group and id; both carry the comment as user
// data, so either can be traced back to it.
CLCTrainingComment* CLCTrainingComment::AddToList(CTrainingCommentInfo* comment, CListView* list, int group, int id,
                                                  bool withSeparator, bool fullText) {
    CLCTrainingComment* cell = comment && list ? create() : nullptr;
    if (!cell)
        return nullptr;
    cell->setOpacity(255);
    cell->SetLayoutWidth(list->getViewSize().width);
    cell->SetComment(comment, fullText);
    cell->SetLayoutOrder(group, id, 1);
    cell->setUserData(comment);
    // Only cells made here open the detail scene on a tap; one made through create() just fires
    // the event for its owner to handle.
    cell->event.SetNextHandler(cell, event_selector(CLCTrainingComment::OnCellEvent), nullptr);
    // Comes after the width and the comment are set: BuildContent gives up without a comment and
    // falls back on layoutWidth for its width.
    cell->Build();
    if (withSeparator) {
        CLCEmpty* separator = CLCEmpty::CreateSeparator(std::max(1.0f, 2 * Scale()), kSeparator);
        separator->SetLayoutOrder(group, id, 0);
        separator->setUserData(comment);
        list->AddNode(separator);
    }
    list->AddNode(cell);
    return cell;
}

void CLCTrainingComment::SetComment(CTrainingCommentInfo* comment, bool fullText) {
    m_comment.reset(comment);
    m_fullText = fullText;
    if (!fullText)
        openViewerOnImageTap = false;
}

// Two ways lead to true: the app's power over the institution's county, or being the comment's
// author. A user id of 0 is ruled out, so that a session without a user does not match a comment
// whose userId is 0.
bool CLCTrainingComment::MayDelete() const {
    const CTrainingInfo* institution = m_comment ? m_comment->institution : nullptr;
    if (institution && GetSessionDataServices().HasAppPower(CTrainingInfo::kAppId, institution->county, -1))
        return true;
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return m_comment && user && user->m_nUserID != 0 && user->m_nUserID == m_comment->userId;
}

CCNode* CLCTrainingComment::buildHeader(float width) {
    const float s = Scale();
    CCNode* school = nullptr;
    if (m_comment->schoolId != 0) {
        CVQLabelTTF* label = vqTrainingCommentCells::NameLabel(m_comment->schoolId, true, 30 * s, 0, kGrey);
        // The room for the school's name beside the rest of the header: at scale 1 and width 700
        // it is 700 - 96 - 40 = 564. A wider label is held to that box at its present height, so
        // it does not grow by further lines.
        const float box = std::max(1.0f, width - 96 * s - 40 * s);
        if (label && label->getContentSize().width > box)
            label->setDimensions(CCSize(box, label->getContentSize().height));
        school = label;
    }
    return vqTrainingCommentCells::Header(m_comment->userId, m_comment->written, school);
}

// Gives null for a star score of 0 or less, and BuildContent then leaves the row out. The progress
// caption exists only for the values 1 and 2.
CCNode* CLCTrainingComment::buildStarRow() {
    if (m_comment->starScore <= 0)
        return nullptr;
    const float s = Scale();
    CCNode* progress = nullptr;
    if (m_comment->progress == 1 || m_comment->progress == 2)
        progress = TrainingLabel(GetRscString(m_comment->progress == 1 ? "@tr_ec_progress1" : "@tr_ec_progress2"),
                                 30 * s, 0, kGrey);
    return vqNodeRow({TrainingLabel(GetRscString("@tr_c_score"), 30 * s, 0, kGrey),
                      CreateStarRatingNode(static_cast<float>(m_comment->starScore), 45 * s), progress},
                     20 * s);
}

CCNode* CLCTrainingComment::buildFaceRow() {
    const struct {
        int score;
        const char* caption;
    } faces[] = {{m_comment->effectScore, "@tr_ec_score1"},
                 {m_comment->teacherScore, "@tr_ec_score2"},
                 {m_comment->environmentScore, "@tr_ec_score3"}};
    CCLayer* row = CCLayer::create();
    // A new CCLayer is as large as the window. AddFaceScore reads the row's size to place the next
    // item, so it has to start at zero.
    row->setContentSize(CCSizeZero);
    for (const auto& face : faces)
        AddFaceScore(row, face.score, face.caption);
    // Relies on BuildContent having cleared m_shownFaces; faces left from an earlier build would
    // let an empty row through.
    if (m_shownFaces.empty())
        return nullptr;
    return row;
}

// Appends one picture with its caption at the row's right end and widens the row. Scores outside 1
// to 5 are skipped and leave no gap.
void CLCTrainingComment::AddFaceScore(CCLayer* row, int score, const char* caption) {
    if (score < 1 || score > 5)
        return;
    const float s = Scale();
    m_shownFaces.push_back(score);
    CCSprite* picture = CCSprite::create(("images/star/face_" + std::to_string(score) + ".png").c_str());
    // At scale 1 the factor is 45 / 128, so a picture 128 high shows 45 high.
    if (picture)
        picture->setScale(s < 0.01f ? s : 45 * s / 128);
    const std::string text =
        std::string(GetRscString(caption)) + GetRscString(("@tr_ec_" + std::to_string(score)).c_str());
    CCLayer* item = vqNodeRow({picture, TrainingLabel(text, 30 * s, 0, kText)}, 10 * s);
    const CCSize before = row->getContentSize();
    // The gap is left out before the first item. At scale 1, a first item 200 wide sits at 0, the
    // next at 240, and if that one is 180 wide the row ends up 420 wide.
    const float x = before.width > 0 ? before.width + 40 * s : 0;
    item->setPosition(ccp(x, 0));
    row->addChild(item);
    row->setContentSize(CCSize(x + vqShownWidth(item), std::max(before.height, vqShownHeight(item))));
}

CCNode* CLCTrainingComment::buildText(float width) {
    const std::string& text = m_comment->text;
    if (text.empty())
        return nullptr;
    if (m_fullText) {
        m_shownText = text;
    } else {
        m_shownText.clear();
        // The count taken is compared with the text's size in bytes, so the dots appear only when
        // part of the text was left out.
        const int taken = AppendUtf8Prefix(&m_shownText, text.c_str(), kListTextChars);
        if (static_cast<size_t>(taken) < text.size())
            m_shownText += "...";
    }
    // A full text may be long: it is laid out whole, never cut at the label's limit.
    CVQLabelTTF* label = CVQLabelTTF::create(m_shownText.c_str(), kControlFont, 35 * Scale(), CCSize(width, 0),
                                             kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop, false, false, 0);
    if (label)
        label->setColor(kText);
    return label;
}

CCNode* CLCTrainingComment::buildPictures(float width) {
    if (!m_comment->pictures)
        return nullptr;
    CLCImageList* list = CLCImageList::create();
    if (!list || !list->InitFromJson(m_comment->pictures.get(), width) || list->GetImageCount() == 0)
        return nullptr;
    // The short form drops pictures from the end before Build, so they are not laid out, and
    // m_shownPictures below counts just those that remain.
    if (!m_fullText)
        while (list->images && list->images->count() > static_cast<unsigned>(kListPictures))
            list->images->removeLastObject();
    list->openViewerOnImageTap = false;
    list->gap = list->borderGap = list->lrBorderGap = list->tbBorderGap = 0;
    list->Build();
    m_shownPictures = list->GetImageCount();
    return list;
}

CCNode* CLCTrainingComment::buildActionBar(float width) {
    const float s = Scale();
    // Decided once per build and kept in m_deleteShown; a change of the user's rights shows only
    // after the next build.
    m_deleteShown = MayDelete();
    const ccColor3B colour = kText;
    struct Item {
        const char* icon;
        int count;
        int value;
    };
    std::vector<Item> items = {{vqTrainingCommentRequests::ThumbIcon(m_comment->myThumb), m_comment->thumbCount, kActionThumb},
                               {"ui/widgets/comment/pinglun02.png", m_comment->replyCount, kActionReply}};
    if (m_deleteShown)
        items.push_back({"ui/widgets/comment/chanchu02.png", 0, kActionDelete});
    CCLayer* bar = CCLayer::create();
    // The buttons share the width equally, each centred in its slot: at width 600, two sit at 150
    // and 450, three at 100, 300 and 500.
    const float slot = width / static_cast<float>(items.size());
    float height = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        CCLayer* button = CreateIconCountNode(items[i].icon, items[i].count, &colour);
        if (!button)
            continue;
        // A CCLayer ignores its anchor point by default; without this line the position would set
        // the button's left edge instead of its centre.
        button->ignoreAnchorPointForPosition(false);
        button->setAnchorPoint(ccp(0.5f, 0));
        button->setPosition(ccp(slot * (static_cast<float>(i) + 0.5f), 0));
        // The tag carries the action's value to onActionTouched, which passes it to OnActionBar.
        button->setTag(items[i].value);
        bar->addChild(button);
        AddTouchNode(button, this, touchnode_selector(CLCTrainingComment::onActionTouched), false);
        height = std::max(height, vqShownHeight(button));
    }
    bar->setContentSize(CCSize(width, std::max(height, 1.5f * 35 * s)));
    return bar;
}

// Builds everything from the comment's present state and fails without one. The helpers called
// below use m_comment unchecked and rely on the test here.
bool CLCTrainingComment::BuildContent() {
    if (!m_comment)
        return false;
    // Noted on every build; otherwise visit would find a difference in each frame and ask for a
    // rebuild again and again. The fields after it record what this build shows and must not keep
    // values of the last one.
    m_drawnCounter = m_comment->changeCounter;
    m_shownText.clear();
    m_shownPictures = 0;
    m_shownFaces.clear();
    m_actionBar = nullptr;
    m_deleteShown = false;
    const float s = Scale();
    const float g = 40 * s;
    // A positive contentWidth wins over layoutWidth; the lower bound of 1 keeps the labels and
    // slots from getting a zero or negative width.
    const float width = std::max(1.0f, contentWidth > 0 ? contentWidth : layoutWidth);
    CLayoutNodeTool* stack = CLayoutNodeTool::create();
    stack->AddNode(buildHeader(width));
    // The order here is the order in the stack. Blocks with nothing to show are null and are not
    // added.
    for (CCNode* block : {buildStarRow(), buildFaceRow(), buildText(width), buildPictures(width)})
        if (block)
            stack->AddNode(block);
    if (!m_fullText) {
        m_actionBar = buildActionBar(width);
        stack->AddNode(m_actionBar);
    }
    CCLayer* blocks = stack->BuildLayer(g, 0, nullptr);
    const float height = vqShownHeight(blocks);
    CCLayerColor* content = CCLayerColor::create(ccc4(255, 255, 255, 255), width, height);
    blocks->setPosition(ccp(0, 0));
    content->addChild(blocks);
    addChild(content);
    contentNode = content;
    AddTouchNode(content, this, touchnode_selector(CLCTrainingComment::onTapped), true);
    return true;
}

// Compares counters as the cell is drawn, so several cells showing the same comment each notice a
// change by themselves. The flags are set before the base class's visit, which can then act on
// them in the same frame.
void CLCTrainingComment::visit() {
    if (m_comment && built && m_comment->changeCounter != m_drawnCounter) {
        needsRebuild = true;
        relayoutOnRebuild = true;
    }
    CLCBase::visit();
}

void CLCTrainingComment::onTapped(CCNode*, int phase) {
    if (phase == kTouchEnded)
        event.Fire(kEventItemTouch, this, m_comment.get());
}

void CLCTrainingComment::onActionTouched(CCNode* node, int phase) {
    if (phase == kTouchEnded && node)
        OnActionBar(node->getTag());
}

bool CLCTrainingComment::OnCellEvent(int id, void*, void*, void*) {
    if (id != kEventItemTouch)
        return false;
    OpenDetail();
    return true;
}

// The thumb request asks for the opposite of the present state, and nothing changes on screen
// until the reply arrives. Reply opens the same detail scene as a tap on the cell.
void CLCTrainingComment::OnActionBar(int value) {
    if (!m_comment)
        return;
    if (value == kActionThumb)
        vqTrainingCommentRequests::SendThumb(this, httpresponse_selector(CLCTrainingComment::onThumbReply),
                                             m_comment->id, !m_comment->myThumb);
    else if (value == kActionReply)
        OpenDetail();
    else if (value == kActionDelete)
        vqTrainingCommentRequests::ConfirmDelete(this, msgbox_selector(CLCTrainingComment::onDeleteConfirmed));
}

bool CLCTrainingComment::OpenDetail() {
    vqTrainingScreens& screens = vqTrainingScreens::Get();
    // Both a missing factory and a factory that returns null lead to the notice and to false.
    CCScene* scene = m_comment && screens.commentScene ? screens.commentScene(m_comment.get()) : nullptr;
    if (!scene) {
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@tr_cd_title"));
        return false;
    }
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

// Takes the count and the state from the server's answer rather than adjusting them locally.
// Raising changeCounter is what gets the new values drawn; a failed reply leaves the comment
// untouched.
void CLCTrainingComment::onThumbReply(int status, vqHttpResponse* response, void*) {
    int count = 0;
    bool mine = false;
    if (!m_comment || !vqTrainingCommentRequests::ReadThumbReply(status, response, &count, &mine))
        return;
    m_comment->thumbCount = count;
    m_comment->myThumb = mine;
    ++m_comment->changeCounter;
}

void CLCTrainingComment::onDeleteConfirmed(int, int buttonId, void*, void*) {
    // Any button other than 1000 ends the deletion here, with nothing sent.
    if (buttonId == 1000 && m_comment)
        vqTrainingCommentRequests::SendDelete(this, httpresponse_selector(CLCTrainingComment::onDeleteReply),
                                              m_comment->id);
}

void CLCTrainingComment::onDeleteReply(int status, vqHttpResponse* response, void*) {
    if (!vqTrainingCommentRequests::ReadDeleteReply(status, response))
        return;
    // The owner may remove this cell: it is kept alive until the report is done.
    retain();
    // The cell does not take itself out of the list; that is left to whoever handles this event.
    event.Fire(kEventDeleted, this, m_comment.get());
    // This may free the cell, so no member may be used after it.
    release();
}
