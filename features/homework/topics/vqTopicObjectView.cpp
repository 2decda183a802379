/*
 * Builds the view of one question as a tree: an outer vqTopicView, an inner area inside it, and
 * rows in that area for title, content, explanation, statistics and answer. CreateView makes the
 * shared part; a question type then adds its own rows to the inner area and calls FinishView
 * again, because the first layout ran without them. Rows are placed by their layout order keys, so
 * the order of the addChild calls does not decide where they stand. Failures travel up as null.
 */
#include "base/vqJson.h"
#include "engine/core/CCSprite.h"
#include "features/homework/topics/vqTopicObject.h"
#include "features/homework/topics/vqTopicView.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVote.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <climits>
#include <vector>

using namespace cocos2d;

namespace {

constexpr const char* kDeletePicture = "ui/NewHomeWork/shanchu.png";
constexpr const char* kReportPicture = "ui/NewHomeWork/baocuo.png";
constexpr const char* kRightMark = "ui/NewHomeWork/dui.png";
constexpr const char* kWrongMark = "ui/NewHomeWork/cuo.png";
// One below the -200 of the answer buttons; cocos2d offers a touch to lower numbers earlier.
constexpr int kIconPriority = -201;
// Values of an element's "type" that CreateContentView treats specially: for 53 it expects a
// CLCVote, for 10 a CLCEdit.
constexpr int kVoteType = 53;
constexpr int kTextType = 10;

// The white colour is not seen, since opacity 0 hides it; the area serves to group and place its
// children.
CLCLayout* MakeArea(const CCSize& size, const CCPoint& position) {
    CLCLayout* area = CLCLayout::create();
    if (!area || !area->InitWithSize(size, position, ccc3(255, 255, 255)))
        return nullptr;
    area->setOpacity(0);
    return area;
}

// A picture of its own size times the scale, as a layer that takes taps.
CLCLayout* MakeIcon(const char* path, float scale) {
    CCSprite* sprite = CCSprite::create(path);
    if (!sprite)
        return nullptr;
    // The layer takes the scaled size so that its area matches the drawn picture: 50 by 40 at
    // scale 1.5 gives 75 by 60.
    const CCSize size = sprite->getContentSize() * scale;
    CLCLayout* icon = MakeArea(size, CCPointZero);
    if (!icon)
        return nullptr;
    // A sprite is anchored at its centre by default, which would leave half of it outside the
    // layer's left and bottom edges.
    sprite->setAnchorPoint(CCPointZero);
    sprite->setScale(scale);
    icon->addChild(sprite);
    return icon;
}

}  // namespace

// Accepts null, so a caller can check the creation of the view and the presence of its inner area
// in one test.
CLCLayout* vqTopicObject::InnerArea(CLCLayout* view) {
    return view ? dynamic_cast<CLCLayout*>(view->getChildByTag(kInnerArea)) : nullptr;
}

// The inner area is laid out before the view that contains it, so the outer layout works with the
// finished inner one. The view itself must not be null.
void vqTopicObject::FinishView(CLCLayout* view) {
    if (CLCLayout* inner = InnerArea(view))
        inner->LayoutChildren(false);
    view->LayoutChildren(false);
}

// The range test leans on the numeric order of the mode constants: a mode inserted between
// kModeChecked and kModeStatistics would get an answer line too.
bool vqTopicObject::ShowsAnswerLine(int mode) {
    return mode == kModeEditList || (mode >= kModeChecked && mode <= kModeStatistics);
}

// Decides whether controls are shown, not whether they react: the question types let them take
// input in kModeAnswer alone.
bool vqTopicObject::ShowsAnswerControls(int mode) {
    return mode == kModeAnswer || mode == kModeChecked || mode == kModeFull || mode == kModeNoExplanation ||
           mode == kModePreview;
}

// An early return needs no cleanup: the view is autoreleased, so the pool frees an unfinished one,
// and its destructor takes it off the question's list of views.
CLCLayout* vqTopicObject::CreateView(float width, int mode) {
    if (!SaveToJson())
        return nullptr;
    // Stored before any row is made, because CreateTextRow, CreateTitleRow and CreateContentView
    // read width and mode from the members.
    this->width = width;
    this->mode = mode;
    vqTopicView* view = vqTopicView::create(this, width);
    if (!view)
        return nullptr;
    if (touchable)
        view->ReportTapsAs(kEventTapped, 0);
    if (mode != kModeCompact) {
        CLCLayout* spacer = MakeArea(CCSize(width, spacerHeight), CCPointZero);
        if (!spacer)
            return nullptr;
        spacer->setTag(1);
        // INT_MAX sorts the spacer behind the inner area, whose order is 1.
        spacer->SetLayoutOrder(INT_MAX, 0, 0);
        view->addChild(spacer);
    }
    // The margin is taken off both sides: width 1000 with margin 30 gives an area 940 wide
    // starting at x 30.
    CLCLayout* inner = MakeArea(CCSize(width - 2 * margin, 0), ccp(margin, 0));
    if (!inner)
        return nullptr;
    inner->setTag(kInnerArea);
    inner->SetLayoutOrder(1, 0, 0);
    view->addChild(inner);
    if (mode != kModeCompact) {
        // A missing title is tolerated and the view is built without it, whereas missing question
        // content below ends the whole build.
        if (CLCText* title = CreateTitleRow())
            inner->addChild(title);
    }
    CLCLayout* content = CreateContentView(questionContent.get());
    if (!content)
        return nullptr;
    content->SetLayoutOrder(kQuestionContent, 0, 0);
    inner->addChild(content);
    // In modes other than these four the explanation appears only if showExplanation is set.
    const bool explains = mode == kModeEditList || mode == kModeChecked || mode == kModeFull || mode == kModePreview;
    if (explains || showExplanation)
        AddExplanation(inner);
    if (mode == kModeStatistics && GetItemType() != kSubject)
        AddStatistics(inner);
    FinishView(view);
    return view;
}

// Builds the bare explanation without title or outer view. The width and margin stay in the
// members for later calls, and mode keeps its earlier value, which still decides how vote elements
// are set up.
CLCLayout* vqTopicObject::CreateExplanationView(float width, float margin, int) {
    this->width = width;
    this->margin = margin;
    return CreateContentView(explanationContent.get());
}

// The content is made before the title, so an empty explanation leaves no title standing alone.
// Failure adds nothing and does not stop CreateView.
void vqTopicObject::AddExplanation(CLCLayout* inner) {
    CLCLayout* explanation = CreateContentView(explanationContent.get());
    if (!explanation)
        return;
    CLCText* title = CreateTextRow(GetRscString("@hw_topic_resolve"));
    if (!title)
        return;
    title->SetLayoutOrder(kExplanationTitle, 0, 0);
    inner->addChild(title);
    explanation->SetLayoutOrder(kExplanationContent, 0, 0);
    inner->addChild(explanation);
}

// Multiplying as float keeps the fraction: 1 of 3 gives 33.3 rather than 33. With 5 of 4 the share
// comes to 125 and is cut to 100, and a student count of zero or less gives 0 without dividing.
// The two counts go into the text as they are.
void vqTopicObject::AddStatistics(CLCLayout* inner) {
    // Counts from the server are not trusted to keep the share between 0 and 100.
    const float share = studentCount > 0 ? static_cast<float>(correctCount) * 100 / studentCount : 0;
    std::string text;
    FormatRscString(&text, "@hw_txt_statistic", correctCount, studentCount,
                    static_cast<double>(std::clamp(share, 0.0f, 100.0f)));
    CLCText* row = CreateTextRow(text.c_str());
    if (!row)
        return;
    row->SetTextColor(ccc3(255, 0, 0));
    // CreateTextRow has already laid out the label, so the changed margin needs another
    // LayoutLabel.
    row->vMargin = 6 * DesignScaleY();
    row->LayoutLabel();
    row->setTag(kStatisticsLine);
    row->SetLayoutOrder(kStatisticsLine, 0, 0);
    inner->addChild(row);
}

// The base version is called by its qualified name because overrides of CreateView call this
// helper; a virtual call would come back to the override without end. After a line is added the
// view needs another FinishView.
CLCLayout* vqTopicObject::CreateViewWithAnswerLine(float width, int mode, const std::string& line) {
    CLCLayout* view = vqTopicObject::CreateView(width, mode);
    CLCLayout* inner = InnerArea(view);
    if (!inner || !ShowsAnswerLine(mode))
        return inner ? view : nullptr;
    CLCText* row = CreateTextRow(line.c_str());
    if (!row)
        return nullptr;
    row->setTag(kAnswerLine);
    row->SetLayoutOrder(kAnswerLine, 0, 0);
    inner->addChild(row);
    return view;
}

std::string vqTopicObject::LabelledCorrectAnswer() {
    std::string line;
    FormatRscString(&line, "%s: %s", GetRscString("@hw_topic_answer"), GetCorrectAnswerText().c_str());
    return line;
}

// The pointer is not an address but the option index itself, packed in by CreateAnswerButton.
// Events other than a click give -1.
int vqTopicObject::TappedIndex(int id, void* userValue) {
    return id == vqEvents::kClicked ? static_cast<int>(reinterpret_cast<intptr_t>(userValue)) : -1;
}

// The view must have an inner area, as a non-null result of CreateViewWithAnswerLine does; nothing
// is checked here.
void vqTopicObject::AddAnswerRow(CLCLayout* view, CLCLayout* row) {
    row->SetLayoutOrder(kAnswerRow, 0, 0);
    InnerArea(view)->addChild(row);
}

// Needs the width member to be set, since the row is sized from it. Null text gives no row.
CLCText* vqTopicObject::CreateTextRow(const char* text) {
    if (!text)
        return nullptr;
    CLCText* row = CLCText::create();
    if (!row)
        return nullptr;
    const float rowWidth = width - 2 * fontSize;
    const float initialHeight = 2 * padding + fontSize;
    // The label starts empty and gets its text after font, wrapping and margins are set, so that
    // the height is measured with those settings.
    row->InitText("", fontSize, 0, textColour, rowWidth);
    row->fontName = fontName;
    row->multiLine = true;
    row->fixedSize = true;
    row->hMargin = textInset;
    row->vAlign = 1;
    row->borderGap = row->tbBorderGap = 0;
    row->ignoreAnchorPointForPosition(false);
    row->setAnchorPoint(CCPointZero);
    row->setPosition(CCPointZero);
    row->setContentSize(CCSize(rowWidth, initialHeight));
    row->SetText(text);
    // The row grows with its text but never falls below one line plus padding. With padding 10 and
    // font size 40 the least height is 60; text measured at 95.6 gives 115.6, cut to 115.
    const float fitted = static_cast<float>(static_cast<int>(2 * padding + row->MeasureHeight(text)));
    row->setContentSize(CCSize(rowWidth, std::max(initialHeight, fitted)));
    row->LayoutLabel();
    return row;
}

// Gives null for a type outside kSubject to kFill, and also when an icon or mark it needs cannot
// be made; CreateView then shows the question without a title. Number 3 puts "3. " before the kind
// name, while zero or less leaves it out.
CLCText* vqTopicObject::CreateTitleRow() {
    const int type = GetItemType();
    if (type < kSubject || type > kFill)
        return nullptr;
    std::string text = GetKindName();
    if (number > 0)
        text = std::to_string(number) + ". " + text;
    CLCText* row = CreateTextRow(text.c_str());
    if (!row)
        return nullptr;
    row->setTag(kTitleRow);
    row->SetLayoutOrder(kTitleRow, 0, 0);
    if (mode == kModeEditList) {
        CLCLayout* remove = MakeIcon(kDeletePicture, DesignScaleY());
        CLCLayout* report = referId > 0 ? MakeIcon(kReportPicture, DesignScaleY()) : nullptr;
        if (!remove || (referId > 0 && !report))
            return nullptr;
        const float rowHeight = row->getContentSize().height;
        // Icons are placed from the right edge inwards, delete first. With width 1000, gap 20 and
        // icons 60 and 50 wide, delete stands at x 920 and report at 870. Without a referId above
        // 0 the report entry is null and the loop skips it.
        float right = width - CLCBase::GetDefaultGap();
        remove->setTag(kDeleteIcon);
        if (report)
            report->setTag(kReportIcon);
        for (auto [icon, handler] : {std::pair{remove, touchnode_selector(vqTopicObject::OnDeleteTouch)},
                                     std::pair{report, touchnode_selector(vqTopicObject::OnReportTouch)}}) {
            if (!icon)
                continue;
            const CCSize size = icon->getContentSize();
            right -= size.width;
            icon->setPosition(ccp(right, (rowHeight - size.height) / 2));
            icon->EnsureTouchPriority(kIconPriority);
            icon->AddTouchNode(icon, this, handler, false);
            row->addChild(icon);
        }
    }
    if (mode == kModeChecked && type != kSubject && !AddResultMark(row))
        return nullptr;
    return row;
}

// A result other than 0 or 1 is no failure: the row stays unmarked and true is returned. False
// means the picture could not be loaded.
bool vqTopicObject::AddResultMark(CLCText* row) {
    const int shown = GetResult();
    if (shown != 0 && shown != 1)
        return true;
    CCSprite* mark = CCSprite::create(shown == 1 ? kRightMark : kWrongMark);
    if (!mark)
        return false;
    const float inset = 8 * DesignScaleY();
    const CCSize rowSize = row->getContentSize();
    const float height = mark->getContentSize().height;
    // Fits the mark between the insets: a row 100 high with inset 8 leaves 84, so a picture 42
    // high is scaled by 2. The test avoids dividing by zero.
    if (height > 0)
        mark->setScale((rowSize.height - 2 * inset) / height);
    mark->setTag(kResultMark);
    // Anchored at its bottom right corner, the mark keeps its inset from both edges at any scale.
    mark->setAnchorPoint(ccp(1, 0));
    mark->setPosition(ccp(rowSize.width - inset, inset));
    row->addChild(mark);
    return true;
}

// Null means there is no list or an empty one. A list whose elements all fail to become controls
// still gives an area, only without children.
CLCLayout* vqTopicObject::CreateContentView(vqJson* content) {
    std::vector<vqJsonNode*>* list = content ? content->getArray("list") : nullptr;
    if (!list || list->empty())
        return nullptr;
    const float areaWidth = width - 2 * margin;
    CLCLayout* area = MakeArea(CCSize(areaWidth, 0), CCPointZero);
    if (!area)
        return nullptr;
    area->setTag(1);
    // The scope object lasts until the return, so the controls in the loop are created while it
    // exists. The origin is chosen by comparing pointers, so a copy of the explanation would count
    // as question content.
    CLCContentOriginScope scope(OriginOf(content == explanationContent.get() ? kExplanation : kQuestion));
    int made = 0;
    for (vqJsonNode* node : *list) {
        vqJson* element = node ? node->getObject() : nullptr;
        CLCBase* control = element ? CLCBase::CreateFromJson(element, areaWidth) : nullptr;
        if (!control)
            continue;
        // A touchable question gives its controls 0, the same priority its view receives in
        // CreateView.
        control->EnsureTouchPriority(touchable ? 0 : 100);
        const int type = element->getInt("type", 0);
        // Text is shown through an edit control with editing and input switched off. This is done
        // ahead of Build, so that the control is built with these settings.
        if (auto* edit = type == kTextType ? dynamic_cast<CLCEdit*>(control) : nullptr) {
            edit->SetTextColor(textColour);
            edit->fontSize = fontSize;
            edit->editable = false;
            edit->inputEnabled = false;
            edit->minHeight = 2 * padding + fontSize;
            edit->maxHeight = 10000 * fontSize;
            edit->tbBorderGap = 16 * DesignScaleY();
        }
        if (auto* vote = type == kVoteType ? dynamic_cast<CLCVote*>(control) : nullptr; vote && mode != kModeAnswer)
            vote->preview = false;
        // If several elements of the question match, the last one stays in resourceVideo;
        // explanation content never sets it.
        if (content == questionContent.get() && type == 30 && element->indexOf("fromrsc", false) >= 0)
            resourceVideo = control;
        control->Build();
        // Only controls that were made are counted, so orders and tags have no gaps: if the second
        // of three nodes fails, the other two get 1 and 2.
        ++made;
        control->SetLayoutOrder(made, 0, 0);
        control->setTag(made);
        area->addChild(control);
    }
    area->LayoutChildren(false);
    return area;
}

// The fixed height is what CreateAnswerButton centres its buttons on.
CLCLayout* vqTopicObject::CreateAnswerRow() {
    CLCLayout* row = MakeArea(CCSize(width - 2 * margin, 140 * DesignScaleY()), CCPointZero);
    if (row)
        row->setTag(kAnswerRow);
    return row;
}

// Only fires the event; removing the question is left to whoever handles it.
void vqTopicObject::OnDeleteTouch(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        event.Fire(kEventDelete, this, nullptr);
}

void vqTopicObject::OnReportTouch(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        event.Fire(kEventReport, this, nullptr);
}

// The row must have its final height already, because the button is centred on it when made. The
// normal picture is passed for the first two states.
CLCCheckButton* vqTopicObject::CreateAnswerButton(const char* normal, const char* checked, float side, float x,
                                                  CLCLayout* row, bool interactive, SEL_EventHandler handler,
                                                  int index) {
    CLCCheckButton* button = CLCCheckButton::create();
    if (!button || !button->InitWithImages(normal, normal, checked, CCSize(side, side)))
        return nullptr;
    button->ignoreAnchorPointForPosition(false);
    button->setAnchorPoint(ccp(0, 0.5f));
    button->setPosition(ccp(x, row->getContentSize().height / 2));
    button->EnsureTouchPriority(-200);
    // Without a handler, a tap on a button that is only shown does not reach the question.
    button->manualCheck = !interactive;
    // Index 0 becomes a null pointer, which TappedIndex reads back as option 0, so null must not
    // be taken for "no value".
    if (interactive)
        button->event.SetHandler(this, handler, reinterpret_cast<void*>(static_cast<intptr_t>(index)));
    row->addChild(button);
    return button;
}
