#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"

#include <string>
#include <vector>

class CTTExpressionCell;
class vqJson;
namespace cocos2d {
class CCLayer;
class CCNode;
}

// One function of x as the teacher types it ("x^2+x-2", "log(2,x)"): the text, its parsed terms and the
// curve's colour. Numbers are single-precision floats. UI thread; Evaluate writes scratch state into the
// terms, so one caller evaluates an expression at a time.
class CTTExpression : public cocos2d::CCObject {
public:
    // Texts longer than this, or nesting brackets and function arguments deeper than kMaxDepth, do not
    // parse.
    static constexpr size_t kMaxText = 1024;
    static constexpr int kMaxDepth = 64;

    static CTTExpression* create(int depth = 0);
    explicit CTTExpression(int depth);
    ~CTTExpression() override;

    // Replaces text and terms from the cursor; the cursor is left after the last character used. False
    // (and no terms) when no term could be read.
    bool Parse(const char** cursor);
    bool Parse(const char* text) { return Parse(&text); }
    // The value at x; NaN for an expression without terms.
    float Evaluate(float x);
    // "cr" (kept when missing or unusable) and "exp", then parsed; always true.
    virtual bool ReadJson(vqJson* record);
    virtual bool WriteJson(vqJson* record);
    // The typeset formula: its nodes appended to the list (false without terms), as one row, and as one row
    // after "y =" in the expression's own colour.
    virtual bool RenderInto(std::vector<cocos2d::CCNode*>* list, float fontSize,
                            const cocos2d::ccColor3B& colour);
    virtual cocos2d::CCLayer* BuildLabel(float fontSize, const cocos2d::ccColor3B& colour);
    virtual cocos2d::CCLayer* BuildLabelWithPrefix(float fontSize, const cocos2d::ccColor3B& colour);

    const std::string& GetText() const { return m_strText; }
    int GetDepth() const { return m_nDepth; }
    bool HasTerms() const { return !m_terms.empty(); }
    const std::vector<CTTExpressionCell*>& GetTerms() const { return m_terms; }
    const cocos2d::ccColor3B& GetColor() const { return m_color; }
    void SetColor(const cocos2d::ccColor3B& color) { m_color = color; }
    // The "y =" label kept for the plot until the text changes; made on first use.
    cocos2d::CCNode* GetLabel(float fontSize);

private:
    void ClearTerms();
    void ReleaseLabel();

    std::string m_strText;
    cocos2d::CCNode* m_pLabel = nullptr;  // retained
    int m_nDepth = 0;
    cocos2d::ccColor3B m_color;
    std::vector<CTTExpressionCell*> m_terms;  // retained
};

// The key of the message for the last parse error (-1 to -5), or null.
const char* ExpressionErrorText();
int GetExpressionError();
