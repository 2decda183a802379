#include "features/teachtool/board/expression/CTTExpression.h"

#include "base/vqJson.h"
#include "engine/core/CCNode.h"
#include "features/teachtool/board/expression/CTTExpressionCell.h"
#include "features/teachtool/board/objects/vqDrawColors.h"
#include "runtime/vqColorText.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Brackets and function arguments nest by "(": deeper than the bound is refused before anything is read.
bool NestsTooDeep(const char* text) {
    int depth = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '(' && ++depth > CTTExpression::kMaxDepth)
            return true;
        if (*p == ')' && depth > 0)
            --depth;
    }
    return false;
}

struct Reduced {
    float value;
    int op;
};

// Replaces each "left op right" pair, always restarting from the left, by its value in the right term.
void ReduceLeftToRight(std::vector<Reduced>& terms, int first, int second) {
    for (size_t i = 0; i + 1 < terms.size();) {
        const int op = terms[i].op;
        if (op != first && op != second) {
            ++i;
            continue;
        }
        const float left = terms[i].value;
        float& right = terms[i + 1].value;
        if (op == CTTExpressionCell::kPower)
            right = static_cast<float>(std::pow(static_cast<double>(left), static_cast<double>(right)));
        else if (op == CTTExpressionCell::kTimes)
            right = left * right;
        else
            right = left / right;
        terms.erase(terms.begin() + static_cast<long>(i));
        i = 0;
    }
}

}  // namespace

CTTExpression* CTTExpression::create(int depth) {
    auto* expression = new CTTExpression(depth);
    expression->autorelease();
    return expression;
}

CTTExpression::CTTExpression(int depth) : m_nDepth(depth), m_color(GetDrawColor(5005)) {}

CTTExpression::~CTTExpression() {
    ClearTerms();
    ReleaseLabel();
}

void CTTExpression::ClearTerms() {
    for (CTTExpressionCell* cell : m_terms)
        cell->release();
    m_terms.clear();
}

void CTTExpression::ReleaseLabel() {
    if (m_pLabel)
        m_pLabel->release();
    m_pLabel = nullptr;
}

bool CTTExpression::Parse(const char** cursor) {
    const char* text = cursor ? *cursor : nullptr;
    m_strText = text ? text : "";
    ReleaseLabel();
    ClearTerms();
    if (!text)
        return false;
    if (m_nDepth == 0)
        SetExpressionError(0);
    // An overlong or too deeply nested text is refused whole.
    if (m_nDepth == 0 && (std::strlen(text) > kMaxText || NestsTooDeep(text))) {
        SetExpressionError(-1);
        return false;
    }
    while (**cursor != '\0') {
        CTTExpressionCell* cell = CTTExpressionCell::create(m_nDepth);
        if (!cell->Parse(cursor))
            break;
        cell->retain();
        m_terms.push_back(cell);
        if (cell->op == CTTExpressionCell::kNone)
            break;
    }
    if (m_terms.empty()) {
        SetExpressionError(-1);
        return false;
    }
    m_terms.back()->op = CTTExpressionCell::kNone;
    return true;
}

float CTTExpression::Evaluate(float x) {
    if (m_terms.empty())
        return std::numeric_limits<float>::quiet_NaN();
    if (m_terms.size() == 1)
        return m_terms.front()->ValueAt(x);
    std::vector<Reduced> terms;
    terms.reserve(m_terms.size());
    for (CTTExpressionCell* cell : m_terms) {
        cell->reduced = false;
        terms.push_back(Reduced{cell->ValueAt(x), cell->op});
    }
    ReduceLeftToRight(terms, CTTExpressionCell::kPower, CTTExpressionCell::kPower);
    ReduceLeftToRight(terms, CTTExpressionCell::kTimes, CTTExpressionCell::kDivide);
    float sum = terms.front().value;
    for (size_t i = 1; i < terms.size(); ++i)
        sum = terms[i - 1].op == CTTExpressionCell::kPlus ? sum + terms[i].value : sum - terms[i].value;
    return sum;
}

bool CTTExpression::ReadJson(vqJson* record) {
    if (!record)
        return true;
    cocos2d::ccColor3B color;
    if (ParseColor3B(record->getString("cr", nullptr), &color))
        m_color = color;
    const char* text = record->getString("exp", "");
    Parse(&text);
    return true;
}

bool CTTExpression::WriteJson(vqJson* record) {
    if (!record)
        return false;
    record->setStdString("cr", ColorToString(m_color));
    record->setStdString("exp", m_strText);
    return true;
}

const char* ExpressionErrorText() {
    static const char* const kKeys[] = {"@err_exp1", "@err_exp2", "@err_exp3", "@err_exp4", "@err_exp5"};
    const int code = GetExpressionError();
    return code <= -1 && code >= -5 ? kKeys[-code - 1] : nullptr;
}
