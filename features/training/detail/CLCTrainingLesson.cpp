/*
 * Draws one lesson as a row: a head line on top, then the poster at the left, the texts beside it
 * and, for an audition, a button at the right. SetLesson must come before the build, which fails
 * without a lesson. The bits of the lesson's tag choose the icon, the kind, the return ticks and
 * whether a price or a button appears. BuildContent makes and measures the pieces before placing
 * them, because the text column gets the width that poster and button leave. A tap is only
 * reported as an event carrying the lesson.
 */
#include "features/training/detail/CLCTrainingLesson.h"

#include "base/vqJson.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "features/training/records/CTrainingInfo.h"
#include "features/training/vqTrainingLabel.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CLayoutNodeTool.h"
#include "ui/common/CVQLabelTTF.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CStdButtonNode.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"
#include "ui/widgets/nodes/vqNodeRow.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr ccColor3B kText = {33, 33, 33};
constexpr ccColor3B kGrey = {80, 80, 80};
constexpr ccColor3B kPlaceholder = {211, 211, 211};
constexpr ccColor3B kSeparator = {236, 236, 236};
constexpr int kTouchEnded = 2;

// A grey tick with the text beside it.
CCNode* TickLabel(const char* key, float fontSize) {
    CVQLabelTTF* label = TrainingLabel(GetRscString(key), fontSize, 0, kGrey);
    CCSprite* tick = CCSprite::create("images/checkbox/greyok.png");
    // The tick takes the label's height: with a label 40 high, a picture 80 high is scaled by 0.5.
    // The tests guard against missing nodes and a division by zero.
    if (tick && label && tick->getContentSize().height > 0)
        tick->setScale(label->getContentSize().height / tick->getContentSize().height);
    return vqNodeRow({tick, label}, fontSize / 2);
}

}  // namespace

CLCTrainingLesson* CLCTrainingLesson::create() {
    auto* row = new CLCTrainingLesson();
    if (!row->init()) {
        // Deleted directly, since the row has not been given to the autorelease pool yet.
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

// Only stores the values and asks for no redraw, so it belongs before the build.
void CLCTrainingLesson::SetLesson(CTrainingInfo* institution, CTrainingLessonInfo* lesson) {
    m_institution = institution;
    m_lesson.reset(lesson);
}

CCNode* CLCTrainingLesson::buildHead(float f) const {
    const int tag = m_lesson->tag;
    // The audition bit wins when the trial bit is set as well. The icon and the kind text test the
    // bits in the same order, so they agree; keep both in step when adding a kind.
    const char* icon = (tag & kAudition) ? "ui/Training/mian.png" : (tag & kTrial) ? "ui/Training/yue.png" : "ui/Training/ke.png";
    const char* kind = (tag & kAudition) ? "@tr_s_audition" : (tag & kTrial) ? "@tr_s_suptaste" : "@tr_s_lesson";
    CCSprite* picture = CCSprite::create(icon);
    if (picture && picture->getContentSize().height > 0)
        picture->setScale(1.2f * f / picture->getContentSize().height);
    // The two return bits are tested apart from the kind and from each other, so a lesson can show
    // both ticks, one or none.
    CCNode* expiry = (tag & kReturnsOnExpiry) ? TickLabel("@tr_el_returns_expire", f) : nullptr;
    CCNode* anyTime = (tag & kReturnsAnyTime) ? TickLabel("@tr_el_returns_anytime", f) : nullptr;
    return vqNodeRow({picture, TrainingLabel(GetRscString(kind), f, 0, kText), expiry, anyTime}, f / 2);
}

CCNode* CLCTrainingLesson::buildPoster() const {
    const float s = GetScreenStateServices().GetDesignScale();
    const CCSize box(300 * s, 225 * s);
    std::vector<vqJsonNode*>* pictures = m_lesson->posters ? m_lesson->posters->getArray("imagelist") : nullptr;
    // The last picture of the list serves as the poster. A missing list, an empty one or a null
    // last entry all give null here and lead to the grey block.
    vqJson* last = pictures && !pictures->empty() && pictures->back() ? pictures->back()->getObject() : nullptr;
    if (last) {
        CDownloadImageNode* poster = CDownloadImageNode::create();
        if (poster && poster->InitWithColour(box, last->getString("rsc", ""), last->getInt("w", 0), last->getInt("h", 0),
                                             kPlaceholder)) {
            // The download starts only after the node was set up; if that fails, control falls
            // through to the grey block.
            poster->StartTask();
            return poster;
        }
    }
    // The block has the same 300 by 225 design size as a picture, so the texts keep their place
    // with or without a poster.
    const ccColor4B grey = {kSeparator.r, kSeparator.g, kSeparator.b, 255};
    return CCLayerColor::create(grey, box.width, box.height);
}

bool CLCTrainingLesson::BuildContent() {
    if (!m_lesson)
        return false;
    const float s = GetScreenStateServices().GetDesignScale();
    const float f = 35 * s;
    const float width = std::max(1.0f, contentWidth > 0 ? contentWidth : layoutWidth);
    const bool audition = (m_lesson->tag & kAudition) != 0;
    CCNode* button = audition ? MakeStdButtonNode(300, GetRscString("@tr_s_audition"), ccWHITE, 3, f / 48) : nullptr;
    CCNode* head = buildHead(f);
    CCNode* poster = buildPoster();
    // With a width of 1000, a poster of 300, a gap of 20 and a button of 200, the column is 1000 -
    // 300 - 20 - 220 = 460; without the button it is 680. The limit of 1 keeps a narrow row from
    // giving a zero or negative width.
    const float column = std::max(1.0f, width - vqShownWidth(poster) - gap - (button ? vqShownWidth(button) + gap : 0));
    CLayoutNodeTool* stack = CLayoutNodeTool::create();
    stack->AddNode(TrainingLabel(m_lesson->name, f, column, kText));
    // An audition shows no price, and below its abstract takes the place of the price note.
    if (!audition)
        if (CCNode* price = CTrainingLessonInfo::CreatePriceNode(m_lesson.get(), f))
            stack->AddNode(price);
    const std::string& note = audition ? m_lesson->abstract : m_lesson->priceNote;
    // An empty note adds no node, so the stack holds no blank line for it.
    if (!note.empty())
        stack->AddNode(TrainingLabel(note, 0.9f * f, column, kGrey));
    if (CLCClickList* tags = CTrainingLessonInfo::CreateTagList(m_lesson.get(), column, 0.75f * f))
        stack->AddNode(tags);
    CCLayer* texts = stack->BuildLayer(gap / 2, 0, nullptr);
    // The taller of poster and texts sets the body. With a poster of 225, texts of 260, a head of
    // 42 and a gap of 20 the row is 42 + 10 + 260 = 312 high: the head hangs from 312, the body
    // from 260, with 10 between them.
    const float body = std::max(vqShownHeight(poster), vqShownHeight(texts));
    const float headHeight = vqShownHeight(head);
    const float height = headHeight + gap / 2 + body;
    CCLayerColor* content = CCLayerColor::create(ccc4(255, 255, 255, 255), width, height);
    for (CCNode* node : {head, poster, static_cast<CCNode*>(texts), button}) {
        if (!node)
            continue;
        // Layers in cocos2d ignore their anchor when placed unless this is switched off; the
        // positions below count on a top left anchor.
        node->ignoreAnchorPointForPosition(false);
        node->setAnchorPoint(ccp(0, 1));
        content->addChild(node);
    }
    head->setPosition(ccp(0, height));
    poster->setPosition(ccp(0, body));
    texts->setPosition(ccp(vqShownWidth(poster) + gap, body));
    if (button) {
        // Replaces the anchor set in the loop, so the button ends at the right edge, halfway up
        // the body and not of the whole row.
        button->setAnchorPoint(ccp(1, 0.5f));
        button->setPosition(ccp(width, body / 2));
    }
    addChild(content);
    contentNode = content;
    AddTouchNode(content, this, touchnode_selector(CLCTrainingLesson::onTapped), false);
    return true;
}

void CLCTrainingLesson::onTapped(CCNode*, int phase) {
    // Earlier phases of the touch do nothing; the lesson is passed as a plain pointer, so a
    // handler that keeps it must retain it.
    if (phase == kTouchEnded)
        event.Fire(kEventItemTouch, this, m_lesson.get());
}
