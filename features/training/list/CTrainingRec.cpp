#include "features/training/list/CTrainingRec.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCString.h"
#include "features/training/log/TrainingLog.h"
#include "features/training/records/CTrainingInfo.h"
#include "features/training/vqTrainingLabel.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CLayoutNodeTool.h"
#include "ui/common/CVQLabelTTF.h"
#include "ui/common/vqDisplayNodes.h"
#include "ui/common/vqFramedNodes.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"
#include "ui/widgets/nodes/vqNodeRow.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr ccColor3B kName = {33, 33, 33};
constexpr ccColor3B kText = {80, 80, 80};
constexpr ccColor3B kPlaceholder = {211, 211, 211};
constexpr ccColor3B kSeparator = {236, 236, 236};
constexpr ccColor3B kBadge = {255, 0, 0};
constexpr int kTouchEnded = 2;

}  // namespace

std::string FormatTrainingDistance(int metres) {
    if (metres < 0)
        return {};
    char text[32];
    if (metres < 1000)
        std::snprintf(text, sizeof(text), "%dm", metres);
    else
        std::snprintf(text, sizeof(text), "%.2fkm", metres / 1000.0);
    return text;
}

CTrainingRec* CTrainingRec::create() {
    auto* cell = new CTrainingRec();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool CTrainingRec::SetInfo(float width, CTrainingInfo* record) {
    setOpacity(255);
    if (width != 0)
        SetLayoutWidth(width);
    if (!record)
        return false;
    m_record.reset(record);
    m_sinceCheck = 0;
    m_contentHash = record->ContentHash();
    return true;
}

CCNode* CTrainingRec::buildRatingRow(float fontSize) const {
    const CTrainingScoreInfo& stars = m_record->starScore;
    const float average = stars.count > 0 ? static_cast<float>(stars.sum) / static_cast<float>(stars.count) : 0;
    CCNode* rating = CreateStarRatingNode(std::clamp(average, 0.0f, 5.0f), 1.5f * fontSize);
    CCNode* count = nullptr;
    if (stars.count != 0) {
        std::string text;
        FormatRscString(&text, "@tr_s_scnt", stars.count);
        count = TrainingLabel(text, fontSize, 0, kName);
    }
    return vqNodeRow({rating, count}, gap);
}

CLCClickList* CTrainingRec::tagList(CCArray* words, unsigned count, float width, float fontSize) const {
    CLCClickList* list = CLCClickList::create();
    if (!list || !list->Init(0.75f * fontSize, width))
        return nullptr;
    list->borderGap = list->lrBorderGap = list->tbBorderGap = 0;
    list->itemGap = gap / 3;
    list->normalColor = list->highlightColor = kText;
    list->rowBackground = "images/btn/thinframe.png";
    list->rowBackgroundInsets = CCRect(3, 3, 26, 26);
    list->tintRowBackground = true;
    list->rowBackgroundColor = kPlaceholder;
    const std::string distance = FormatTrainingDistance(m_record->distance);
    if (!distance.empty())
        list->SetBackgroundSprite(TrainingLabel(distance, fontSize, 0, kText), false, false);
    for (unsigned i = 0; i < count; ++i)
        list->AddItem(nullptr, static_cast<CCString*>(words->objectAtIndex(i))->getCString(), 0, nullptr);
    list->Build();
    return list;
}

CCNode* CTrainingRec::buildTagRow(float width, float fontSize) const {
    CCArray* words = CCArray::create();
    if (!m_record->block.empty())
        words->addObject(CCString::create(m_record->block));
    SplitTagWords(m_record->keyWords, words);
    const unsigned total = std::min<unsigned>(words->count(), kMaxTags);
    if (total == 0)
        return nullptr;
    // Tags join one by one; the first that makes a second row leaves again and no further one is tried.
    CLCClickList* fitting = nullptr;
    for (unsigned count = 1; count <= total; ++count) {
        CLCClickList* list = tagList(words, count, width, fontSize);
        if (!list || (list->lineCount > 1 && fitting))
            break;
        fitting = list;
    }
    return fitting;
}

CCNode* CTrainingRec::buildGiftLine(const std::string& text, const char* badge, float width, float fontSize) const {
    CCNode* frame = MakeFramedLabel(badge, 0.7f * fontSize, kBadge);
    const float textWidth = std::max(1.0f, width - vqShownWidth(frame) - gap);
    return vqNodeRow({frame, TrainingLabel(text, fontSize, textWidth, kText)}, gap);
}

bool CTrainingRec::BuildContent() {
    CTrainingInfo* record = m_record.get();
    if (!record)
        return false;
    const float s = GetScreenStateServices().GetDesignScale();
    const float f = 30 * s;
    const float width = contentWidth > 0 ? contentWidth : layoutWidth;
    const CCSize posterSize(300 * s, 225 * s);
    CDownloadImageNode* poster = CDownloadImageNode::create();
    if (!poster || !poster->InitWithColour(posterSize, record->poster.c_str(), record->posterWidth,
                                           record->posterHeight, kPlaceholder))
        return false;
    poster->StartTask();
    const float column = std::max(1.0f, width - posterSize.width - gap);
    CLayoutNodeTool* stack = CLayoutNodeTool::create();
    stack->AddNode(TrainingLabel(record->name, 35 * s, column, kName));
    stack->AddNode(buildRatingRow(f));
    if (!record->abstract.empty())
        stack->AddNode(TrainingLabel(record->abstract, f, column, kText));
    if (CCNode* tags = buildTagRow(column, f)) {
        stack->AddNode(tags);
        const ccColor4B line = {kSeparator.r, kSeparator.g, kSeparator.b, 255};
        stack->AddNode(CCLayerColor::create(line, column, std::max(1.0f, 2 * s)));
        if (!record->phoneCallGift.empty())
            stack->AddNode(buildGiftLine(record->phoneCallGift, "@tr_s_gift", column, f));
        if (!record->gift.empty())
            stack->AddNode(buildGiftLine(record->gift, "@tr_s_lgift", column, f));
    }
    CCLayer* text = stack->BuildLayer(gap / 2, 0, nullptr);
    const float height = std::max(posterSize.height, vqShownHeight(text));
    CCLayerColor* content = CCLayerColor::create(ccc4(255, 255, 255, 255), width, height);
    poster->ignoreAnchorPointForPosition(false);
    poster->setAnchorPoint(ccp(0, 1));
    poster->setPosition(ccp(0, height));
    content->addChild(poster);
    text->ignoreAnchorPointForPosition(false);
    text->setAnchorPoint(ccp(0, 1));
    text->setPosition(ccp(posterSize.width + gap, height));
    content->addChild(text);
    addChild(content);
    contentNode = content;
    AddTouchNode(content, this, touchnode_selector(CTrainingRec::OnCellTouch), false);
    return true;
}

void CTrainingRec::OnCellTouch(CCNode*, int phase) {
    if (phase == kTouchEnded)
        event.Fire(kEventItemTouch, this, m_record.get());
}

void CTrainingRec::visit() {
    if (isVisible() && m_record) {
        m_sinceCheck += CCDirector::sharedDirector()->getDeltaTime();
        if (m_sinceCheck >= kCheckSeconds)
            checkRecord();
    }
    CLCBase::visit();
}

void CTrainingRec::checkRecord() {
    m_sinceCheck = 0;
    const unsigned now = m_record->ContentHash();
    if (now != m_contentHash) {
        m_contentHash = now;
        Build();
        if (CListView* list = GetOwnerListView())
            list->Relayout(0);
    }
    CListView* list = GetOwnerListView();
    if (m_shownLogged || !list || !list->IsChildFullyVisible(this))
        return;
    if (m_record->IsVisitor())
        TrainingLog(1, m_record->id, 0, 0, 0);
    m_shownLogged = true;
}
