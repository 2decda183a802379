/*
 * Builds the row of one question as a stack of nodes. Create collects the parts from top to
 * bottom: the body, the status, the publisher line, the interaction bar and the explanations.
 * Stack then measures them and places them in one cell. Nothing is kept between calls: the row is
 * drawn from the record alone, so a change shows once the record is updated and the row is built
 * anew. Taps find their way back through user data that holds the question's id, for the
 * drop-downs together with the number of the drop-down.
 */
#include "features/homework/wrongbook/older/vqOlderWrongCell.h"

#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCNode.h"
#include "features/homework/wrongbook/older/CWrongInfo.h"
#include "features/homework/wrongbook/older/vqWrongChoices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCInteraction.h"
#include "ui/widgets/content/CLCInteractionComment.h"
#include "ui/widgets/content/CLCUserInfo.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CTouchSelectButton.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Sizes in design units, multiplied by the screen's design scale before use. At scale 1 the font
// is 35, the gap 12 and the side margin 17.5.
constexpr float kDesignFontSize = 35;
constexpr float kDesignGap = 12;
constexpr ccColor3B kTextColour{40, 40, 40};
constexpr ccColor3B kGrey{128, 128, 128};

float Gap() {
    return kDesignGap * GetScreenStateServices().GetDesignScale();
}

// Text rows keep half a line clear of either side.
float Margin() {
    return vqOlderWrongCell::FontSize() / 2;
}

// Wrapped inside the margin on either side.
CCNode* ColouredRow(const std::string& text, float width, const ccColor3B& colour) {
    const float margin = Margin();
    // Kept at 1 or more, so a width smaller than the two margins does not give the label a zero or
    // negative wrapping width.
    const float textWidth = std::max(width - 2 * margin, 1.0f);
    CLCText* label = CLCText::create();
    label->InitText("", vqOlderWrongCell::FontSize(), 0, colour, textWidth);
    label->multiLine = true;
    label->fixedSize = true;
    label->ignoreAnchorPointForPosition(false);
    label->setAnchorPoint(CCPointZero);
    // The height is measured from the wrapped text and must be set before the row below copies it;
    // one gap is added to it.
    label->setContentSize(CCSize(textWidth, label->MeasureHeight(text.c_str()) + Gap()));
    label->SetText(text.c_str());
    label->setPosition(CCPoint(margin, 0));
    CCNode* row = CCNode::create();
    row->setContentSize(CCSize(width, label->getContentSize().height));
    row->addChild(label);
    return row;
}

// A text of the "RscStrings" table named by its key.
std::string Text(const char* key) {
    return GetRscString(("@" + std::string(key)).c_str(), "");
}

using vqWrongChoices::Choice;

// The courses depend on the school stages of the user signed in, so that list is asked for anew
// with each row.
std::vector<Choice> ChoicesOf(int pair) {
    if (pair == vqOlderWrongCell::kStatePair)
        return vqWrongChoices::States();
    if (pair == vqOlderWrongCell::kReasonPair)
        return vqWrongChoices::Reasons();
    return vqWrongChoices::Courses(GetSessionUserServices().GetSchoolStageMask(), "@wrong_subject_other");
}

// The three drop-downs of a question its user may change, each showing the current value, one above the
// other: a caption with a long value does not fit a third of the width.
CCNode* ManageRow(const CWrongInfo& record, float width, const vqOlderWrongCell::Handlers& handlers) {
    // Both arrays are indexed by the pair number and follow the Pair enum: state, reason, course.
    const char* captions[] = {"wrong_list_status", "wrong_list_reason", "wrong_list_course"};
    const int values[] = {record.state, record.reasonType, record.course};
    const float rowHeight = 1.6f * vqOlderWrongCell::FontSize();
    CCNode* row = CCNode::create();
    row->setContentSize(CCSize(width, 3 * rowHeight));
    for (int pair = 0; pair < 3; ++pair) {
        CTouchSelectButton* button = CTouchSelectButton::create();
        // Without a button the whole row is given up, and MakeParts shows the plain status line in
        // its place.
        if (!button)
            return nullptr;
        button->GetLabel()->setColor(kTextColour);
        button->setContentSize(CCSize(width, rowHeight));
        for (const Choice& choice : ChoicesOf(pair))
            button->AddItem((Text(captions[pair]) + choice.text).c_str(), choice.value, nullptr);
        // A value that is not among the choices cannot be selected, for instance a course outside
        // the user's school stages. The button then shows its caption alone.
        if (!button->SelectById(values[pair]))
            button->SetText(Text(captions[pair]).c_str());
        // The y axis points up, so the first drop-down gets the highest position. With a font size
        // of 35 a row is 56 high, and the three sit at 112, 56 and 0.
        button->setPosition(CCPoint(0, (2 - pair) * rowHeight));
        button->SetHandler(handlers.target, handlers.pair,
                           vqOlderWrongCell::PairUserData(record.commId, pair));
        row->addChild(button);
    }
    return row;
}

std::string StatusLine(const CWrongInfo& record) {
    return Text("wrong_list_status") + Text(CWrongInfo::StateTextKey(record.state)) + "   " +
           Text("wrong_list_reason") + Text(CWrongInfo::ReasonTextKey(record.reasonType)) + "   " +
           Text("wrong_list_course") + vqWrongChoices::CourseName(record.course);
}
// "Published by", then the school, class and user for those with powers over schools, else the class (and
// the user when the owners show); class and user are each a tap away from their own list.
CCNode* PublisherRow(const CWrongInfo& record, float width, bool showOwner,
                     const vqOlderWrongCell::Handlers& handlers) {
    // A viewer with powers over schools gets school, class and owner. Others get the class, plus
    // the owner when showOwner is set, and no line at all when neither is there to show. Class 0
    // with showOwner off, for example, returns null.
    const bool schools = handlers.explanations.viewer.seesSchools;
    const int owner = record.userId != 0 ? record.userId : record.proxyUserId;
    const int user = schools || showOwner ? owner : 0;
    const int school = schools ? record.schoolId : 0;
    if (!schools && record.classId == 0 && user == 0)
        return nullptr;
    auto* caption =
        CCLabelTTF::create(Text("wrong_list_release").c_str(), "宋体", vqOlderWrongCell::FontSize());
    caption->setColor(kGrey);
    caption->setAnchorPoint(CCPointZero);
    CLCUserInfo* names = CLCUserInfo::create();
    names->fontSize = vqOlderWrongCell::FontSize();
    const float margin = Margin();
    // The names get what the caption and both margins leave of the width, again at least 1.
    names->InitUserInfo(0, school, record.classId, user, true,
                        std::max(width - 2 * margin - caption->getContentSize().width, 1.0f));
    // Names not known yet build the line once they arrive.
    names->Build();
    names->event.SetHandler(handlers.lister, handlers.publisher, nullptr);
    CCNode* row = CCNode::create();
    // The taller of caption and names sets the row's height. The caption is centred in it while
    // the names sit at the bottom.
    const float height = std::max(caption->getContentSize().height, names->getContentSize().height);
    row->setContentSize(CCSize(width, height));
    caption->setPosition(CCPoint(margin, (height - caption->getContentSize().height) / 2));
    row->addChild(caption);
    names->ignoreAnchorPointForPosition(false);
    names->setAnchorPoint(CCPointZero);
    names->setPosition(CCPoint(margin + caption->getContentSize().width, 0));
    row->addChild(names);
    return row;
}

CLCInteraction* InteractionBar(const CWrongInfo& record, float width, CCObject* target,
                               SEL_EventHandler handler) {
    CLCInteraction* bar = CLCInteraction::create();
    bar->favourited = record.collected;
    bar->canDeletePost = record.canManage;
    bar->canManageComments = record.canManage;
    bar->canReply = false;
    bar->authorId = record.userId;
    // The 64-bit time is handed over as two ints, the low 32 bits first and then the high ones. A
    // time of 4294967301 goes in as 5 and 1.
    bar->InitInteraction(static_cast<int>(record.inTime & 0xffffffff), static_cast<int>(record.inTime >> 32),
                         record.cntComment, record.commentsOpen, -1, -1, 0, record.cntCollect, -1, -1, false,
                         true, false, false, 0, false, false, width);
    bar->commentsPerPage = CWrongInfo::kCommentPageSize;
    // Division rounded up: no comments give 0 pages, exactly one full page gives 1, and one
    // comment more gives 2.
    bar->commentPageCount =
        (record.cntComment + CWrongInfo::kCommentPageSize - 1) / CWrongInfo::kCommentPageSize;
    bar->currentCommentPage = record.commentPage;
    for (const CWrongInfo::Comment& comment : record.comments) {
        CLCInteractionComment* shown =
            CLCInteractionComment::create(comment.time, comment.authorId, comment.body);
        // The comments object sends this id to the server when the comment is deleted, so it has
        // to be set here.
        shown->replyId = comment.replyId;
        bar->AddComment(shown);
    }
    bar->Build();
    // The plain id, not the packed form of the drop-downs: vqOlderWrongActions::OnBarEvent reads
    // the pointer back as the id itself.
    bar->event.SetHandler(target, handler, reinterpret_cast<void*>(static_cast<intptr_t>(record.commId)));
    return bar;
}

// The parts of the question, top first.
bool MakeParts(const CWrongInfo& record, float width, bool showOwner,
               const vqOlderWrongCell::Handlers& handlers, std::vector<CCNode*>* parts) {
    vqJson content;
    // Content that does not parse, or whose "main" gives no control, leaves the question without a
    // row, since Create then returns null.
    if (!content.parse(record.content.c_str()) || !vqOlderWrongCell::AppendBody(&content, width, parts))
        return false;
    CCNode* status = record.canManage ? ManageRow(record, width, handlers) : nullptr;
    parts->push_back(status ? status : ColouredRow(StatusLine(record), width, kTextColour));
    if (CCNode* publisher = PublisherRow(record, width, showOwner, handlers))
        parts->push_back(publisher);
    return true;
}

}  // namespace

namespace vqOlderWrongCell {

float FontSize() {
    return kDesignFontSize * GetScreenStateServices().GetDesignScale();
}

void* PairUserData(int commId, int pair) {
    // Question and drop-down share one pointer: question 57 with pair 1 becomes 57 * 4 + 1 = 229,
    // and reading it back gives 229 / 4 = 57 and 229 % 4 = 1. A pair must therefore stay below 4.
    // The id is widened before the multiplication, so with 64-bit pointers a large id does not
    // overflow.
    return reinterpret_cast<void*>(static_cast<intptr_t>(commId) * 4 + pair);
}

void ReadPairUserData(void* userData, int* commId, int* pair) {
    const auto value = reinterpret_cast<intptr_t>(userData);
    *commId = static_cast<int>(value / 4);
    *pair = static_cast<int>(value % 4);
}

CCNode* Create(const CWrongInfo& record, float width, bool showOwner, const Handlers& handlers) {
    std::vector<CCNode*> parts;
    if (!MakeParts(record, width, showOwner, handlers, &parts))
        return nullptr;
    parts.push_back(InteractionBar(record, width, handlers.target, handlers.bar));
    vqWrongResolveCells::Append(record, width, handlers.explanations, &parts);
    return Stack(parts, width);
}

// Pictures and note are appended even when "main" gave nothing; only the result tells the caller
// that the body is incomplete.
bool AppendBody(vqJson* body, float width, std::vector<CCNode*>* parts) {
    CLCBase* main = CLCBase::CreateFromJson(body->getObject("main", false), width);
    // The book is read here, not written.
    if (auto* edit = dynamic_cast<CLCEdit*>(main)) {
        // Editing is switched off before Build runs on the control.
        edit->editable = false;
        edit->inputEnabled = false;
    }
    if (main) {
        main->Build();
        parts->push_back(main);
    }
    if (CLCBase* pictures = CLCBase::CreateFromJson(body->getObject("imagelist", false), width)) {
        pictures->Build();
        parts->push_back(pictures);
    }
    const std::string note = body->getString("note", "");
    if (!note.empty())
        parts->push_back(TextRow(note, width));
    return main != nullptr;
}

CCNode* TextRow(const std::string& text, float width) {
    return ColouredRow(text, width, kTextColour);
}

// The parts must not be null. With a gap of 12 and parts 100 and 50 high, the cell is 12 + 112 +
// 62 = 186 high. top starts at 174, the first part lands at 74 and the second at 12, which leaves
// one gap at the top, between the parts and at the bottom.
CCNode* Stack(const std::vector<CCNode*>& parts, float width) {
    const float gap = Gap();
    float height = gap;
    for (CCNode* part : parts)
        height += part->getContentSize().height + gap;
    CCNode* cell = CCNode::create();
    cell->setContentSize(CCSize(width, height));
    float top = height - gap;
    for (CCNode* part : parts) {
        // Positions below mean the lower left corner, so parts of whatever kind are first brought
        // to that same anchor.
        part->ignoreAnchorPointForPosition(false);
        part->setAnchorPoint(CCPointZero);
        top -= part->getContentSize().height;
        part->setPosition(CCPoint(0, top));
        cell->addChild(part);
        top -= gap;
    }
    return cell;
}

}  // namespace vqOlderWrongCell
