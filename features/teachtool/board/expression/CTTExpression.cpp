/*
 * Parses a function of x into a flat list of cells, each with the operator that joins it to the
 * next, and evaluates, stores and draws it from that list. Parse rebuilds the list and drops the
 * cached label; Evaluate and RenderInto then walk it from left to right, one combining numbers and
 * the other nodes. Both depend on the last cell's operator being kNone. The error code lives
 * outside the object: the outermost Parse resets it, and ExpressionErrorText maps it to a text
 * key.
 */
#include "features/teachtool/board/expression/CTTExpression.h"

#include "base/vqJson.h"
#include "engine/core/CCNode.h"
#include "features/teachtool/board/expression/CTTExpressionCell.h"
#include "features/teachtool/board/expression/vqExpressionLayout.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCLayerColor.h"
#include "features/teachtool/board/objects/vqDrawColors.h"
#include "runtime/vqColorText.h"

#include <algorithm>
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
        // A closing bracket without an opening one is ignored; a negative depth would let later
        // brackets nest deeper than the bound.
        if (*p == ')' && depth > 0)
            --depth;
    }
    return false;
}

}  // namespace

namespace {

// Small whole exponents (x^2, x^-1) by multiplying, as a plot asks for them at every sample.
float Power(float base, float exponent) {
    constexpr float kLargestMultiplied = 16;
    // Fractions, NaN, infinities and whole exponents beyond 16 go to pow.
    if (exponent == std::trunc(exponent) && std::fabs(exponent) <= kLargestMultiplied) {
        // The product is built in double and inverted at the end for a negative exponent: 2^-2
        // gives 4, then 0.25. An exponent of 0 gives 1 for any base.
        double result = 1;
        for (int i = 0; i < static_cast<int>(std::fabs(exponent)); ++i)
            result *= base;
        return static_cast<float>(exponent < 0 ? 1 / result : result);
    }
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

// The running value of a product or sum joined with the next value by op (plus, minus, times or divide);
// kNone starts the group.
float Joined(int op, float left, float right) {
    switch (op) {
        case CTTExpressionCell::kNone:
            return right;
        case CTTExpressionCell::kPlus:
            return left + right;
        case CTTExpressionCell::kMinus:
            return left - right;
        case CTTExpressionCell::kTimes:
            return left * right;
        default:
            return left / right;
    }
}

}  // namespace

CTTExpression* CTTExpression::create(int depth) {
    auto* expression = new CTTExpression(depth);
    // The caller gets no reference of its own and must retain the expression to keep it.
    expression->autorelease();
    return expression;
}

CTTExpression::CTTExpression(int depth) : m_nDepth(depth), m_color(GetDrawColor(5005)) {}

CTTExpression::~CTTExpression() {
    ClearTerms();
    ReleaseLabel();
}

void CTTExpression::ClearTerms() {
    // Matches the retain made in Parse for each stored cell.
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
    // The text is stored before any check, so a refused text can still be read back and saved.
    m_strText = text ? text : "";
    ReleaseLabel();
    ClearTerms();
    if (!text)
        return false;
    // Only the outermost expression clears the error; a nested one would otherwise wipe out an
    // error already found in the same text.
    if (m_nDepth == 0)
        SetExpressionError(0);
    // An overlong or too deeply nested text is refused whole.
    if (m_nDepth == 0 && (std::strlen(text) > kMaxText || NestsTooDeep(text))) {
        SetExpressionError(-1);
        return false;
    }
    // Each cell moves the shared cursor past what it read. The list ends at the end of the text,
    // at a cell that cannot be read, or after a cell with no operator behind it.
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
    // After an early stop the last cell may still carry an operator with no right side; clearing
    // it ends the list properly for Evaluate and RenderInto.
    m_terms.back()->op = CTTExpressionCell::kNone;
    return true;
}

float CTTExpression::Evaluate(float x) {
    // NaN marks an expression with no terms, so it cannot be mistaken for a real value such as 0.
    if (m_terms.empty())
        return std::numeric_limits<float>::quiet_NaN();
    if (m_terms.size() == 1)
        return m_terms.front()->ValueAt(x);
    // One pass, left to right, with a running power, product and sum: a power joins the term on its left;
    // a product closes the power before it, a sum or difference the product too. The operations and their
    // order are those of reducing powers, then products and quotients, then sums, each from the left.
    float sum = 0, product = 0;
    int sumOp = CTTExpressionCell::kNone, productOp = CTTExpressionCell::kNone;
    m_terms.front()->reduced = false;
    float power = m_terms.front()->ValueAt(x);
    // For 2+3*x^2 at x = 2: the plus moves 2 into sum and leaves power 3; the times moves 3 into
    // product and leaves power 2; the power sign makes that 4. The two joins after the loop give
    // product 12 and sum 14.
    for (size_t i = 1; i < m_terms.size(); ++i) {
        const int op = m_terms[i - 1]->op;
        m_terms[i]->reduced = false;
        const float value = m_terms[i]->ValueAt(x);
        if (op == CTTExpressionCell::kPower) {
            // Powers group from the left: 2^3^2 is 8^2 = 64, not 2^9.
            power = Power(power, value);
            continue;
        }
        product = Joined(productOp, product, power);
        if (op == CTTExpressionCell::kTimes || op == CTTExpressionCell::kDivide) {
            productOp = op;
        } else {
            sum = Joined(sumOp, sum, product);
            // Anything else between terms subtracts, as in the reduction.
            sumOp = op == CTTExpressionCell::kPlus ? op : CTTExpressionCell::kMinus;
            // The next Joined then starts a fresh product and ignores the old value.
            productOp = CTTExpressionCell::kNone;
        }
        power = value;
    }
    product = Joined(productOp, product, power);
    return Joined(sumOp, sum, product);
}

bool CTTExpression::ReadJson(vqJson* record) {
    if (!record)
        return true;
    cocos2d::ccColor3B color;
    // A missing or unreadable colour keeps the present one. The colour is set before Parse, which
    // drops the cached label, so the next GetLabel draws with it.
    if (ParseColor3B(record->getString("cr", nullptr), &color))
        m_color = color;
    const char* text = record->getString("exp", "");
    // The result of Parse is not passed on: true does not mean that there are terms to evaluate.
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

bool CTTExpression::RenderInto(std::vector<cocos2d::CCNode*>* list, float s,
                               const cocos2d::ccColor3B& colour) {
    if (m_terms.empty())
        return false;
    // Indexed by the operator's value, so kNone, kPlus, kMinus and kTimes must stay 0 to 3 in this
    // order.
    static const char* const kSigns[] = {"", "+", "-", "*"};
    size_t term = 0;
    // current is held back from the list because a following power or division still wraps it. In
    // x+1/2, x and "+" are listed first, then 1 becomes the numerator and the fraction is listed
    // as one node.
    cocos2d::CCNode* current = m_terms[0]->Render(s, colour);
    while (true) {
        const int op = m_terms[term]->op;
        if (op == CTTExpressionCell::kNone || term + 1 >= m_terms.size()) {
            list->push_back(current);
            return true;
        }
        ++term;
        if (op <= CTTExpressionCell::kTimes) {
            list->push_back(current);
            list->push_back(CreateMathLabel(kSigns[op], colour, s));
            current = m_terms[term]->Render(s, colour);
        } else if (op == CTTExpressionCell::kPower) {
            // The raised pair becomes the new current node, so a further power or a division
            // applies to the whole of it.
            current = LayoutRaised(current, m_terms[term]->Render(0.7f * s, colour), 0.6f);
        } else {
            // The fraction takes the node built so far as its numerator.
            cocos2d::CCNode* numerator = current;
            cocos2d::CCNode* denominator = m_terms[term]->Render(s, colour);
            // A sixteenth of the font size but at least 1: size 32 gives a line of 2, size 10
            // gives 1 instead of 0.625.
            const float bar = std::max(1.0f, s * 0.0625f);
            const float gap = s / 6;
            const cocos2d::CCSize n = numerator->getContentSize();
            const cocos2d::CCSize d = denominator->getContentSize();
            const float width = std::max(n.width, d.width);
            cocos2d::CCLayer* fraction = cocos2d::CCLayer::create();
            // From the bottom up: denominator, gap, line, gap, numerator. At size 48, with both
            // parts 50 high, that is 50 + 8 + 3 + 8 + 50 = 119.
            fraction->setContentSize(cocos2d::CCSize(width, n.height + d.height + 2 * gap + bar));
            denominator->setPosition(cocos2d::CCPoint(0, 0));
            cocos2d::CCLayerColor* line =
                cocos2d::CCLayerColor::create(cocos2d::ccc4(colour.r, colour.g, colour.b, 255), width, bar);
            line->setPosition(cocos2d::CCPoint(0, d.height + gap));
            numerator->setPosition(cocos2d::CCPoint(0, d.height + 2 * gap + bar));
            fraction->addChild(denominator);
            fraction->addChild(line);
            fraction->addChild(numerator);
            current = fraction;
        }
    }
}

cocos2d::CCLayer* CTTExpression::BuildLabel(float fontSize, const cocos2d::ccColor3B& colour) {
    std::vector<cocos2d::CCNode*> nodes;
    if (!RenderInto(&nodes, fontSize, colour))
        return nullptr;
    return LayoutLabelRow(nodes);
}

cocos2d::CCLayer* CTTExpression::BuildLabelWithPrefix(float fontSize, const cocos2d::ccColor3B& colour) {
    std::vector<cocos2d::CCNode*> nodes{CreateMathLabel("y =", m_color, fontSize)};
    if (!RenderInto(&nodes, fontSize, colour))
        return nullptr;
    return LayoutLabelRow(nodes);
}

cocos2d::CCNode* CTTExpression::GetLabel(float fontSize) {
    // Built once and kept until ReleaseLabel, so fontSize counts only for the call that builds it.
    // Without terms the result is null.
    if (!m_pLabel && !m_terms.empty()) {
        m_pLabel = BuildLabelWithPrefix(fontSize, m_color);
        if (m_pLabel)
            m_pLabel->retain();
    }
    return m_pLabel;
}

const char* ExpressionErrorText() {
    static const char* const kKeys[] = {"@err_exp1", "@err_exp2", "@err_exp3", "@err_exp4", "@err_exp5"};
    const int code = GetExpressionError();
    // Codes -1 to -5 map to entries 0 to 4, so -3 gives "@err_exp3"; 0 (no error) and other codes
    // give null.
    return code <= -1 && code >= -5 ? kKeys[-code - 1] : nullptr;
}
