/*
 * Holds one question with the answers given to it, moves both between JSON and memory, and turns
 * them into a cocos2d layer. CreateContentNode stacks the question's controls and the line written
 * by BuildSummary, which draws on the correct rate, the correct answer and the answers of single
 * users. Option digits stay as stored, which is the form IsRight compares, and are converted just
 * for display. Writing and drawing need a question to be set first.
 */
#include "features/classroom/logs/CCTLogProblem.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CUploadFiles.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLayer.h"
#include "features/classroom/logs/CCTLogAnswer.h"
#include "features/classroom/logs/CCTLogDisplay.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/controls/CLCText.h"

#include <memory>

using cocos2d::CCArray;

namespace {

// Digits '0' to '9' stand for the options 'A' to 'J'.
constexpr int kDigitToLetter = 'A' - '0';

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr cocos2d::ccColor3B kSeparatorColor{245, 245, 245};
// A pupil sees only the class's summary, not what related users answered.
constexpr int kPupilRole = 1;

}  // namespace

// CCArray::create returns an autoreleased array, so without the retain it would be gone once the
// pool drains; the destructor gives this reference back.
CCTLogProblem::CCTLogProblem() : CCTLogBase(kProblem), m_pAnswers(CCArray::create()) {
    m_pAnswers->retain();
}

CCTLogProblem::~CCTLogProblem() {
    if (m_pItemInfo != nullptr)
        m_pItemInfo->release();
    m_pAnswers->release();
}

CCTLogProblem* CCTLogProblem::create() {
    auto* record = new CCTLogProblem();
    record->autorelease();
    return record;
}

void CCTLogProblem::SetItemInfo(CHWItemInfo* item) {
    // Retained before the old one is released: when the same item is set again, the other order
    // could destroy it in between.
    if (item != nullptr)
        item->retain();
    if (m_pItemInfo != nullptr)
        m_pItemInfo->release();
    m_pItemInfo = item;
}

void CCTLogProblem::AddAnswer(CCTLogAnswer* answer) {
    m_pAnswers->addObject(answer);
}

bool CCTLogProblem::ReadKindJson(vqJson* kind) {
    SetItemInfo(nullptr);
    vqJson* question = kind->getObject("p", false);
    if (question == nullptr)
        return false;
    CHWItemInfo* item = CHWItemInfo::create();
    if (!item->ReadJson(question))
        return false;
    SetItemInfo(item);
    // The earlier answers are dropped after the new question has been read; a failed read has
    // returned by then and leaves them in place.
    m_pAnswers->removeAllObjects();
    if (std::vector<vqJsonNode*>* answers = kind->getArray("answer")) {
        for (vqJsonNode* element : *answers) {
            if (element->kind != vqJsonNode::kObject)
                continue;
            CCTLogAnswer* answer = CCTLogAnswer::create();
            if (answer->ReadJson(element->getObject()))
                AddAnswer(answer);
        }
    }
    int kept = static_cast<int>(m_pAnswers->count());
    int expected = kind->getInt("total", 0);
    // Not below the number of answers kept: "total" 30 with 28 answers gives 30, while a missing
    // "total" reads as 0 and gives 28.
    total = expected > kept ? expected : kept;
    return true;
}

bool CCTLogProblem::WriteKindJson(vqJson* out) {
    if (m_pItemInfo == nullptr)
        return false;
    auto* question = new vqJson();
    question->setStdString("item_id", m_pItemInfo->questionId);
    question->setInt("item_type", m_pItemInfo->item_type);
    question->setStdString("item_context", m_pItemInfo->item_context);
    question->setInt("options_count", m_pItemInfo->options_count);
    question->setStdString("correct_answer", m_pItemInfo->correct_answer);
    if (!m_pItemInfo->explain.empty())
        question->setStdString("explain", m_pItemInfo->explain);
    out->setObject("p", question, true);
    out->setInt("total", total);
    for (unsigned int i = 0; i < m_pAnswers->count(); ++i) {
        auto* answer = static_cast<CCTLogAnswer*>(m_pAnswers->objectAtIndex(i));
        auto* written = new vqJson();
        answer->WriteJson(written);
        out->appendObjectToArray("answer", written, true);
    }
    return true;
}

void CCTLogProblem::GetTitle(std::string* out) {
    *out = "@ctr_title";
}

bool CCTLogProblem::AddUploadFiles(CUploadFiles* batch) {
    // Having nothing to upload counts as success; false below means that the content does not
    // parse or has no controls in its "list".
    if (m_pItemInfo == nullptr || !m_pItemInfo->item_md5.empty())
        return true;
    // The question comes from the class-test page: its content may not name files of this computer.
    CLCContentOriginScope outside(vqContentOrigin::Outside);
    std::unique_ptr<vqJson> content(new vqJson());
    if (!content->parse(m_pItemInfo->item_context.c_str()))
        return false;
    std::vector<vqJsonNode*>* list = content->getArray("list");
    if (list == nullptr || list->empty())
        return false;
    for (vqJsonNode* element : *list) {
        if (element->kind != vqJsonNode::kObject)
            continue;
        // The origin scope opened above lasts until the method returns, so it covers each control
        // made here. An element that yields no control is passed over.
        if (CLCBase* control = CLCBase::CreateFromJson(element->getObject(), 0))
            control->AddUploadFiles(batch);
    }
    return true;
}

// An answer is either one character in a, or, when a is 0, a text. The character is compared with
// the first character of the correct answer; the text must match it whole, so "31" is wrong where
// "13" is correct. A character answer is wrong when there is no question.
bool CCTLogProblem::IsRight(CCTLogAnswer* answer) const {
    const std::string& correct = m_pItemInfo ? m_pItemInfo->correct_answer : std::string();
    if (answer->a != 0)
        return !correct.empty() && answer->a == correct[0];
    return answer->answerText == correct;
}

// Counted over the submitted answers, not over total: 2 right of 3 gives 200 / 3 = 66, however
// many students are missing. The early return avoids a division by zero.
int CCTLogProblem::GetCorrectRate() {
    unsigned int answers = m_pAnswers->count();
    if (answers == 0)
        return 0;
    unsigned int right = 0;
    for (unsigned int i = 0; i < answers; ++i)
        right += IsRight(static_cast<CCTLogAnswer*>(m_pAnswers->objectAtIndex(i))) ? 1 : 0;
    return static_cast<int>(right * 100 / answers);
}

// For a true/false question '1' is right and any other character is wrong. Otherwise the digit is
// shifted by 17 character codes, so '2' becomes 'C'.
void CCTLogProblem::AppendOptionText(std::string* out, char digit) const {
    if (m_pItemInfo != nullptr && m_pItemInfo->IsTrueFalse())
        *out += GetRscString(digit == '1' ? "@labeltxt_common_right" : "@labeltxt_common_wrong");
    else
        *out += static_cast<char>(digit + kDigitToLetter);
}

void CCTLogProblem::AppendConverted(std::string* out, const std::string& text) const {
    if (m_pItemInfo == nullptr || !m_pItemInfo->HasOptionDigits()) {
        *out += text;
        return;
    }
    for (char c : text) {
        // Characters between the digits are kept: with lettered options "0,2" becomes "A,C".
        if (IsDigit(c))
            AppendOptionText(out, c);
        else
            *out += c;
    }
}

void CCTLogProblem::GetCorrectAnswerText(std::string* out) {
    out->clear();
    if (m_pItemInfo != nullptr)
        AppendConverted(out, m_pItemInfo->correct_answer);
}

void CCTLogProblem::GetAnswerText(std::string* out, CCTLogAnswer* answer) {
    out->clear();
    // A zero a means that the answer is in answerText, which may hold several digits; otherwise a
    // is itself the one digit to convert.
    if (answer->a == 0) {
        AppendConverted(out, answer->answerText);
    } else if (m_pItemInfo != nullptr && m_pItemInfo->IsTrueFalse()) {
        AppendOptionText(out, answer->a);
    } else {
        *out += static_cast<char>(answer->a + kDigitToLetter);
    }
}

// Appends to the text already in out. The first answer found for the user decides, and later ones
// of the same user are ignored. A user without an answer yields false, so a missing answer does
// not colour the summary as a wrong one does.
bool CCTLogProblem::AppendAnswerOf(std::string* out, int userId) {
    for (unsigned int i = 0; i < m_pAnswers->count(); ++i) {
        auto* answer = static_cast<CCTLogAnswer*>(m_pAnswers->objectAtIndex(i));
        if (answer->uid != userId)
            continue;
        std::string text;
        GetAnswerText(&text, answer);
        *out += text;
        return !IsRight(answer);
    }
    *out += GetRscString("@ctr_notsubmit");
    return false;
}

bool CCTLogProblem::BuildSummary(std::string* out) {
    std::string part;
    GetCorrectAnswerText(&part);
    *out = GetRscString("@hw_edit_judge_answer") + part;
    const int answered = static_cast<int>(m_pAnswers->count());
    *out += "; ";
    *out += FormatRscString(&part, "@hw_info_submitrate", answered);
    *out += ", ";
    *out += FormatRscString(&part, "@hw_info_correctrate", static_cast<double>(GetCorrectRate()));
    // AddAnswer does not raise total, so the difference can be zero or negative and is then left
    // out; 28 answers of 30 give ":2".
    if (total - answered > 0) {
        *out += ", ";
        *out += GetRscString("@ctr_notsubmit");
        AppendFormat(out, ":%d", total - answered);
    }
    vqSessionUserServices& user = GetSessionUserServices();
    if (user.GetUserRole() == kPupilRole)
        return false;
    bool anyWrong = false;
    for (CFriendUserInfo* related : GetSessionDataServices().GetFriendList()) {
        if (related->m_nRelMode != CFriendUserInfo::kRelModeClass || related->m_nClassId != classId)
            continue;
        *out += "; ";
        *out += related->m_nUserId == user.GetUserId() ? CCTLogDisplay::ToolText("log_selfanswer")
                                                       : related->m_strUserName;
        *out += ":";
        // The call stands before the || because it also appends the user's text; the other way
        // round, the first wrong answer would keep all later users out of the line.
        anyWrong = AppendAnswerOf(out, related->m_nUserId) || anyWrong;
    }
    return anyWrong;
}

cocos2d::CCNode* CCTLogProblem::CreateContentNode(float width) {
    if (m_pItemInfo == nullptr)
        return nullptr;
    const float fontSize = CCTLogDisplay::NoteFontSize();
    const float scale = CCTLogDisplay::DesignScale();
    m_pItemInfo->designScale = scale;
    m_pItemInfo->fontSize = fontSize;
    CCArray* controls = CCArray::create();
    m_pItemInfo->CreateShowControls(controls);
    controls->addObject(
        CLCEmpty::CreateSeparator(static_cast<float>(static_cast<int>(4 * scale)), kSeparatorColor));

    std::string summary;
    const bool anyWrong = BuildSummary(&summary);
    CLCText* line = CLCText::create();
    line->InitText("", fontSize, 0, CCTLogDisplay::kPlain, width);
    line->SetText(summary.c_str());
    line->SetTextColor(anyWrong ? CCTLogDisplay::kHighlight : CCTLogDisplay::kPlain);
    controls->addObject(line);
    displayText = summary;

    float height = 0;
    // A first pass builds the controls at the given width, because the total height must be known
    // before the topmost one can be placed.
    for (unsigned int i = 0; i < controls->count(); ++i) {
        auto* control = static_cast<CLCBase*>(controls->objectAtIndex(i));
        // The cell places the content: no control keeps a side gap of its own.
        control->lrBorderGap = 0;
        control->SetLayoutWidth(width);
        control->Build();
        height += control->getContentSize().height;
    }
    // Placed from the top down; the engine's y grows upward.
    cocos2d::CCLayer* layer = cocos2d::CCLayer::create();
    layer->setContentSize(cocos2d::CCSize(width, height));
    // Each control's lower left corner is set, since its anchor is zero: heights 40, 5 and 20 make
    // a layer of 65 with the controls at 25, 20 and 0.
    float top = height;
    for (unsigned int i = 0; i < controls->count(); ++i) {
        auto* control = static_cast<CLCBase*>(controls->objectAtIndex(i));
        top -= control->getContentSize().height;
        control->setAnchorPoint(cocos2d::CCPointZero);
        control->setPosition(cocos2d::CCPoint(0, top));
        layer->addChild(control);
    }
    return layer;
}
