#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"

#include <string>
#include <vector>

class CTTExpression;
namespace cocos2d {
class CCNode;
}

// One function call of an expression: its keyword and its argument expressions.
class CTTExpressionFuncBase : public cocos2d::CCObject {
public:
    CTTExpressionFuncBase(std::string name, int argCount);
    ~CTTExpressionFuncBase() override;

    // Cursor at the start of the keyword; reads "(", the arguments and ")".
    virtual bool ParseArgs(const char** cursor, int depth);
    virtual float Evaluate(float x);
    // The call typeset: named ones as keyword, "(", arguments, ")"; the others in their own form.
    virtual bool Render(std::vector<cocos2d::CCNode*>* list, float fontSize,
                        const cocos2d::ccColor3B& colour);
    // The arguments' rows separated by ", ".
    virtual bool RenderArgs(std::vector<cocos2d::CCNode*>* list, float fontSize,
                            const cocos2d::ccColor3B& colour);

    const std::string& GetName() const { return m_strName; }
    int GetArgCount() const { return m_nArgCount; }
    const std::vector<CTTExpression*>& GetArgs() const { return m_args; }
    bool namedDisplay = false;

protected:
    float Arg(size_t index, float x);
    // The argument typeset as a row at the size; null when it has none.
    cocos2d::CCNode* ArgLabel(size_t index, float fontSize, const cocos2d::ccColor3B& colour);

private:
    std::string m_strName;
    int m_nArgCount;
    std::vector<CTTExpression*> m_args;  // retained
};

// The common base of the two-argument functions.
class CTTExpressionFuncBase2 : public CTTExpressionFuncBase {
public:
    explicit CTTExpressionFuncBase2(std::string name) : CTTExpressionFuncBase(std::move(name), 2) {}
};

// A new function object for the keyword (letter case ignored, "(" the bracket), or null.
CTTExpressionFuncBase* CreateExpressionFunc(const std::string& name);
