#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"

#include <string>

class CTTExpressionFuncBase;
namespace cocos2d {
class CCLayer;
}

// One term of an expression and the operator that follows it.
class CTTExpressionCell : public cocos2d::CCObject {
public:
    enum Kind { kNumber = 1, kConstant = 2, kVariable = 3, kFunction = 4 };
    enum Operator { kNone = 0, kPlus = 1, kMinus = 2, kTimes = 3, kDivide = 4, kPower = 5 };

    static CTTExpressionCell* create(int depth);
    ~CTTExpressionCell() override;

    // Reads one term and the operator after it from the cursor; false when the term cannot be read.
    bool Parse(const char** cursor);
    // The term's own value at x, sign included (scratch reduction aside).
    float ValueAt(float x);
    // The term typeset as one row.
    virtual cocos2d::CCLayer* Render(float fontSize, const cocos2d::ccColor3B& colour);

    int depth = 0;
    int kind = kNumber;
    float sign = 1.0f;
    float value = 0;
    std::string constantName;
    CTTExpressionFuncBase* function = nullptr;  // retained
    int op = kNone;
    bool reduced = false;
    float reducedValue = 0;

private:
    // After an operand: the end, ")" or "," ends the expression here, else an operator must follow.
    bool ParseTail(const char** cursor);
};

// Sets the process-wide last-error code.
void SetExpressionError(int code);
// A blank between tokens: a space, a tab, or the separator byte 0x1C, which stored texts (the board file's
// JSON) turn into a space, so that a text reads the same before and after it is stored.
bool IsExpressionBlank(char c);
// Reads an operator at the cursor (after whitespace); false for anything else.
bool ParseExpressionOperator(const char** cursor, int* op);
// The constant's value and display text; false for another name.
bool LookupExpressionConstant(const std::string& name, float* value, std::string* shown);
