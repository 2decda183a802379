#include "features/classroom/logs/CCTLogProblem.h"

#include "app/public/CUploadFiles.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/classroom/logs/CCTLogAnswer.h"
#include "features/classroom/logs/CHWItemInfo.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"

#include <memory>

using cocos2d::CCArray;

namespace {

// Digits '0' to '9' stand for the options 'A' to 'J'.
constexpr int kDigitToLetter = 'A' - '0';

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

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
    total = expected > kept ? expected : kept;
    return true;
}

bool CCTLogProblem::WriteKindJson(vqJson* out) {
    if (m_pItemInfo == nullptr)
        return false;
    auto* question = new vqJson();
    question->setStdString("item_id", m_pItemInfo->itemId);
    question->setInt("item_type", m_pItemInfo->itemType);
    question->setStdString("item_context", m_pItemInfo->itemContext);
    question->setInt("options_count", m_pItemInfo->optionsCount);
    question->setStdString("correct_answer", m_pItemInfo->correctAnswer);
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
    if (m_pItemInfo == nullptr || !m_pItemInfo->itemMd5.empty())
        return true;
    std::unique_ptr<vqJson> content(new vqJson());
    if (!content->parse(m_pItemInfo->itemContext.c_str()))
        return false;
    std::vector<vqJsonNode*>* list = content->getArray("list");
    if (list == nullptr || list->empty())
        return false;
    for (vqJsonNode* element : *list) {
        if (element->kind != vqJsonNode::kObject)
            continue;
        if (CLCBase* control = CLCBase::CreateFromJson(element->getObject(), 0))
            control->AddUploadFiles(batch);
    }
    return true;
}

bool CCTLogProblem::IsRight(CCTLogAnswer* answer) const {
    const std::string& correct = m_pItemInfo ? m_pItemInfo->correctAnswer : std::string();
    if (answer->a != 0)
        return !correct.empty() && answer->a == correct[0];
    return answer->answerText == correct;
}

int CCTLogProblem::GetCorrectRate() {
    unsigned int answers = m_pAnswers->count();
    if (answers == 0)
        return 0;
    unsigned int right = 0;
    for (unsigned int i = 0; i < answers; ++i)
        right += IsRight(static_cast<CCTLogAnswer*>(m_pAnswers->objectAtIndex(i))) ? 1 : 0;
    return static_cast<int>(right * 100 / answers);
}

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
        if (IsDigit(c))
            AppendOptionText(out, c);
        else
            *out += c;
    }
}

void CCTLogProblem::GetCorrectAnswerText(std::string* out) {
    out->clear();
    if (m_pItemInfo != nullptr)
        AppendConverted(out, m_pItemInfo->correctAnswer);
}

void CCTLogProblem::GetAnswerText(std::string* out, CCTLogAnswer* answer) {
    out->clear();
    if (answer->a == 0) {
        AppendConverted(out, answer->answerText);
    } else if (m_pItemInfo != nullptr && m_pItemInfo->IsTrueFalse()) {
        AppendOptionText(out, answer->a);
    } else {
        *out += static_cast<char>(answer->a + kDigitToLetter);
    }
}
