/*
 * Reads one term of a formula text into a cell, and later gives the term's value at x or its
 * typeset row. Parse takes an optional sign, then a number, constant, x or function call, and
 * finally the operator that links this cell to the next one. For a call it hands the cursor to a
 * function object, whose arguments are whole expressions one level deeper. The error code is
 * shared by the whole process.
 */
#include "features/teachtool/board/expression/CTTExpressionCell.h"

#include "features/teachtool/board/expression/CTTExpressionFunc.h"
#include "features/teachtool/board/expression/vqExpressionLayout.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "runtime/vqTextTables.h"

#include <strings.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

int g_lastError = 0;

void SkipBlanks(const char** cursor) {
    while (IsExpressionBlank(**cursor))
        ++*cursor;
}

bool EndsOperand(char c) {
    return c == '\0' || c == ')' || c == ',';
}

bool IsOperatorChar(char c) {
    // strchr also finds the terminating zero of its string, so the end of the text must be ruled
    // out first.
    return c != '\0' && std::strchr("+-*/^", c) != nullptr;
}

}  // namespace

bool IsExpressionBlank(char c) {
    return c == ' ' || c == '\t' || c == '\x1C';
}

void SetExpressionError(int code) {
    g_lastError = code;
}

int GetExpressionError() {
    return g_lastError;
}

bool ParseExpressionOperator(const char** cursor, int* op) {
    SkipBlanks(cursor);
    // The order matches the Operator values minus one: "*" stands at index 2, so op becomes 3,
    // kTimes.
    const char* operators = "+-*/^";
    // The end of the text counts as success without an operator, and the cursor stays on the zero.
    if (**cursor == '\0') {
        *op = CTTExpressionCell::kNone;
        return true;
    }
    const char* found = IsOperatorChar(**cursor) ? std::strchr(operators, **cursor) : nullptr;
    if (!found)
        return false;
    *op = static_cast<int>(found - operators) + 1;
    ++*cursor;
    SkipBlanks(cursor);
    return true;
}

bool LookupExpressionConstant(const std::string& name, float* value, std::string* shown) {
    if (strcasecmp(name.c_str(), "e") == 0) {
        *value = 2.7182817f;
        *shown = "e";
        return true;
    }
    if (strcasecmp(name.c_str(), "pi") == 0) {
        *value = 3.1415927f;
        *shown = GetRscString("@btntxt_pi", "");
        return true;
    }
    return false;
}

CTTExpressionCell* CTTExpressionCell::create(int depth) {
    auto* cell = new CTTExpressionCell();
    cell->depth = depth;
    cell->autorelease();
    return cell;
}

CTTExpressionCell::~CTTExpressionCell() {
    if (function)
        function->release();
}

bool CTTExpressionCell::ParseTail(const char** cursor) {
    SkipBlanks(cursor);
    // The ")" or "," stays under the cursor, because ParseArgs of the enclosing call checks for
    // it.
    if (EndsOperand(**cursor)) {
        op = kNone;
        return true;
    }
    if (ParseExpressionOperator(cursor, &op))
        return true;
    SetExpressionError(-2);
    return false;
}

bool CTTExpressionCell::Parse(const char** cursor) {
    kind = kNumber;
    op = kNone;
    SkipBlanks(cursor);
    const char* p = *cursor;
    if (EndsOperand(*p)) {
        SetExpressionError(-1);
        return false;
    }
    if (*p == '+' || *p == '-') {
        sign = *p == '-' ? -1.0f : 1.0f;
        ++p;
        if (*p == '\0') {
            SetExpressionError(-1);
            return false;
        }
    }
    if (std::isdigit(static_cast<unsigned char>(*p)) || *p == '.') {
        value = static_cast<float>(std::atof(p));
        bool dot = false;
        while (std::isdigit(static_cast<unsigned char>(*p)) || (*p == '.' && !dot)) {
            dot = dot || *p == '.';
            ++p;
        }
        *cursor = p;
        if (*p == '\0')
            return true;
        // A number directly followed by another term multiplies it: 2x, 2(x+1), 2pi.
        if (!IsExpressionBlank(*p) && !EndsOperand(*p) && !IsOperatorChar(*p)) {
            // The cursor is left on the next term's first character: for 2x this cell holds 2 and
            // kTimes, and the following cell starts at x.
            op = kTimes;
            return true;
        }
        return ParseTail(cursor);
    }
    const char* nameEnd = p;
    while (std::isalpha(static_cast<unsigned char>(*nameEnd)))
        ++nameEnd;
    std::string name(p, nameEnd);
    if (name.empty()) {
        if (*p != '(')
            return false;
        // A plain bracket is a one-argument function, so grouping reuses the argument parsing and
        // a sign in front covers the whole group: -(x+1) at x = 2 gives -3.
        name = "(";
    }
    // The whole run of letters is compared, so "exp" goes on to the function lookup and is not
    // taken for the constant e.
    if (LookupExpressionConstant(name, &value, &constantName)) {
        kind = kConstant;
        *cursor = nameEnd;
        return ParseTail(cursor);
    }
    if (name == "x" || name == "X") {
        kind = kVariable;
        *cursor = nameEnd;
        return ParseTail(cursor);
    }
    CTTExpressionFuncBase* made = CreateExpressionFunc(name);
    if (!made)
        return false;
    kind = kFunction;
    // The function arrives autoreleased. This reference is given back by the destructor, also when
    // ParseArgs fails below.
    made->retain();
    function = made;
    *cursor = p;
    if (!function->ParseArgs(cursor, depth))
        return false;
    return ParseTail(cursor);
}

float CTTExpressionCell::ValueAt(float x) {
    // A reduced term returns its stored result as it stands, without applying the sign again.
    if (reduced)
        return reducedValue;
    switch (kind) {
        case kNumber:
        case kConstant:
            return value * sign;
        case kVariable:
            return x * sign;
        default:
            return function ? function->Evaluate(x) * sign : 0.0f;
    }
}

cocos2d::CCLayer* CTTExpressionCell::Render(float fontSize, const cocos2d::ccColor3B& colour) {
    std::vector<cocos2d::CCNode*> nodes;
    const std::string minus = sign < 0 ? "-" : "";
    switch (kind) {
        case kNumber:
            // The signed value is formatted here, so the minus comes from the number format and
            // the prefix is not used.
            nodes.push_back(CreateNumberLabel(colour, value * sign, fontSize));
            break;
        case kConstant:
            nodes.push_back(CreateMathLabel((minus + constantName).c_str(), colour, fontSize));
            break;
        case kVariable:
            nodes.push_back(CreateMathLabel((minus + "x").c_str(), colour, fontSize));
            break;
        default:
            if (sign < 0)
                nodes.push_back(CreateMathLabel("-", colour, fontSize));
            if (function)
                function->Render(&nodes, fontSize, colour);
            break;
    }
    return LayoutLabelRow(nodes);
}
