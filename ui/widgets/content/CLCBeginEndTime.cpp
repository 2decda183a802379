/*
 * Shows a begin time and an optional end time as caption and value rows, and lets the user change
 * them through a date picker. Setup and SetRange store the times, and BuildContent turns them into
 * labels, with a placeholder where a time is 0. A tap on a value goes through OpenPicker, which
 * lets the owner adjust the date window before the picker shows. The picked time comes back to
 * OnBeginPicked or OnEndPicked, which keep the two times in order and rebuild the rows.
 */
#include "ui/widgets/content/CLCBeginEndTime.h"

#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDisplayNodes.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/popups/CSetTimeNode.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr int64_t kNoEnd = -1;

// Null gives an empty caption, so the lookup is never called with null.
std::string CaptionText(const char* textOrKey) {
    return textOrKey ? GetRscString(textOrKey) : "";
}

}  // namespace

CLCBeginEndTime::CLCBeginEndTime() {
    typeCode = kTypeCode;
    beginCaption = GetRscString("@btntxt_common_begintime");
    endCaption = GetRscString("@btntxt_common_endtime");
}

bool CLCBeginEndTime::Setup(int64_t beginTime, int64_t endTime, float width) {
    setOpacity(255);
    if (width != 0)
        layoutWidth = width;
    return SetRange(beginTime, endTime);
}

// With begin 1000, an end of 400 becomes 1000, an end of 0 stays 0 and shows the placeholder, and
// -1 drops the row and stores 0. Before the control runs, the values are just stored for the first
// build.
bool CLCBeginEndTime::SetRange(int64_t beginTime, int64_t endTime) {
    hasEnd = endTime != kNoEnd;
    begin = beginTime;
    // An unchosen end stays unchosen; only a chosen one before the begin is raised.
    end = hasEnd ? endTime : 0;
    if (end != 0 && end < begin)
        end = begin;
    if (isRunning())
        Build();
    return true;
}

// Stores the text without rebuilding, so a caption changed on a built control shows from the next
// Build on.
void CLCBeginEndTime::SetBeginCaption(const char* textOrKey) {
    beginCaption = CaptionText(textOrKey);
}

void CLCBeginEndTime::SetEndCaption(const char* textOrKey) {
    endCaption = CaptionText(textOrKey);
}

CCLabelTTF* CLCBeginEndTime::MakeCaption(const std::string& text) {
    CCLabelTTF* label = CCLabelTTF::create(text.c_str(), kControlFont, fontSize, false, false, kControlFontWeight);
    label->setColor(captionColor);
    label->setAnchorPoint(CCPointZero);
    return label;
}

// A time of 0 counts as not chosen and takes the placeholder in the hint colour; the arrow follows
// the text's colour. The width is held at 0 or more, because a caption wider than the content
// leaves a negative remainder.
CCLabelTTF* CLCBeginEndTime::MakeValue(int64_t time, const char* placeholderKey, float width, bool withArrow) {
    char text[kVqDateTextSize] = "";
    if (time != 0)
        vq_format_date(text, time, kValueParts);
    const ccColor3B& colour = time != 0 ? valueColor : hintColor;
    CCLabelTTF* label = CCLabelTTF::create(time != 0 ? text : GetRscString(placeholderKey), kControlFont,
                                           fontSize, CCSize(std::max(0.0f, width), 0), kCCTextAlignmentLeft,
                                           false, false, kControlFontWeight);
    label->setColor(colour);
    label->setAnchorPoint(CCPointZero);
    if (withArrow)
        AddArrowToLabel(label, colour);
    return label;
}

bool CLCBeginEndTime::BuildContent() {
    CCLayer* holder = CCLayer::create();
    beginCaptionLabel = MakeCaption(beginCaption);
    // A value starts at the shared column, or a gap after its caption when the caption reaches
    // further. With a column of 100 and a gap of 10, a caption 80 wide gives 100 and one 120 wide
    // gives 130.
    const auto valueX = [this](CCLabelTTF* caption) {
        return std::max(valueColumn, caption->getContentSize().width + gap);
    };
    const float valueWidth = contentWidth - valueX(beginCaptionLabel);
    // The begin row always shows its arrow; only an editable control takes taps.
    beginValueLabel = MakeValue(begin, "@btntxt_begintime", valueWidth, true);
    if (editable)
        AddTouchNode(beginValueLabel, this, touchnode_selector(CLCBeginEndTime::OnBeginTouch), false);
    // Cleared on each build, so that a control rebuilt without its end row keeps no pointers to
    // the earlier labels.
    endCaptionLabel = endValueLabel = nullptr;
    if (hasEnd) {
        endCaptionLabel = MakeCaption(endCaption);
        endValueLabel = MakeValue(end, "@btntxt_endtime", valueWidth, editable);
        if (editable)
            AddTouchNode(endValueLabel, this, touchnode_selector(CLCBeginEndTime::OnEndTouch), false);
    }

    // A row gap of practically 0 means not set, and the general gap stands in for it.
    const float between = rowGap < 0.01f ? gap : rowGap;
    const float beginHeight = beginCaptionLabel->getContentSize().height;
    float height = beginHeight;
    if (hasEnd)
        height += endCaptionLabel->getContentSize().height + between;
    // Y grows upwards, so the begin row sits at the top. With captions 40 high and 10 between
    // them, the height is 90, the begin row lies at 50 and the end row at 0.
    const float beginY = height - beginHeight;
    beginCaptionLabel->setPosition(ccp(0, beginY));
    beginValueLabel->setPosition(ccp(valueX(beginCaptionLabel), beginY));
    holder->addChild(beginCaptionLabel);
    holder->addChild(beginValueLabel);
    if (hasEnd) {
        const float endY = beginY - endCaptionLabel->getContentSize().height - between;
        endCaptionLabel->setPosition(ccp(0, endY));
        endValueLabel->setPosition(ccp(valueX(endCaptionLabel), endY));
        holder->addChild(endCaptionLabel);
        holder->addChild(endValueLabel);
    }
    holder->setContentSize(CCSize(contentWidth, height));
    addChild(holder);
    contentNode = holder;
    return true;
}

void CLCBeginEndTime::OpenPicker(int64_t centre, int64_t value, int64_t keep, int eventId,
                                 SEL_EventHandler handler) {
    if (centre == 0)
        centre = vq_now();
    // The default span of 31 days reaches 15.5 days to either side of the centre.
    int64_t first = centre - pickerSpan / 2;
    int64_t last = first + pickerSpan;
    if (keep != 0) {
        first = std::min(first, keep);
        last = std::max(last, keep);
    }
    // The handler gets the addresses of both limits and may write to them, so this has to come
    // before ShowRange reads them.
    event.Fire(eventId, &first, &last);
    CSetTimeNode* picker = CSetTimeNode::create();
    // The picker holds its handler's target from the moment it shows.
    picker->SetHandler(this, handler, nullptr);
    if (!picker->ShowRange(static_cast<time_t>(value), static_cast<time_t>(first), static_cast<time_t>(last)))
        picker->ClearHandler();
}

void CLCBeginEndTime::OnBeginTouch(CCNode*, int phase) {
    if (phase == kTouchNodeTapped && editable)
        OpenPicker(begin, begin, 0, kEventBeginPicker, event_selector(CLCBeginEndTime::OnBeginPicked));
}

// The window is centred on the begin, yet widened to hold a chosen end that lies far from it. The
// picker starts at the later of the two times.
void CLCBeginEndTime::OnEndTouch(CCNode*, int phase) {
    if (phase == kTouchNodeTapped && editable)
        OpenPicker(begin, std::max(begin, end), end, kEventEndPicker, event_selector(CLCBeginEndTime::OnEndPicked));
}

bool CLCBeginEndTime::OnBeginPicked(int id, void* picker, void*, void*) {
    if (id != CSetTimeNode::kOk || !picker)
        return false;
    begin = static_cast<CSetTimeNode*>(picker)->GetSelectedTime();
    // The time picked last wins: here a chosen end is raised, while OnEndPicked lowers a chosen
    // begin. A begin of 500 with an end picked at 300 gives 300 for both.
    if (end != 0 && end < begin)
        end = begin;
    Rebuild();
    return true;
}

bool CLCBeginEndTime::OnEndPicked(int id, void* picker, void*, void*) {
    if (id != CSetTimeNode::kOk || !picker)
        return false;
    end = static_cast<CSetTimeNode*>(picker)->GetSelectedTime();
    if (begin != 0 && begin > end)
        begin = end;
    Rebuild();
    return true;
}

void CLCBeginEndTime::Rebuild() {
    Build();
    // The rebuilt rows may differ in height, so a list that holds this control has to place its
    // items again.
    if (CListView* list = GetOwnerListView())
        list->Relayout(0);
}
