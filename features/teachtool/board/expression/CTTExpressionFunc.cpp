/*
 * Provides the functions a formula can call, each of which parses its arguments, computes a value
 * and typesets itself. CreateExpressionFunc picks the object by keyword, and ParseArgs must then
 * fill the argument list before Evaluate or Render has anything to work with. Arguments are full
 * expressions that can contain further calls, so parsing, evaluation and drawing recurse through
 * the same tree. One-argument functions are rows of a table, while two-argument ones are small
 * classes.
 */
#include "features/teachtool/board/expression/CTTExpressionFunc.h"

#include "features/teachtool/board/expression/CTTExpression.h"
#include "features/teachtool/board/expression/CTTExpressionCell.h"
#include "features/teachtool/board/expression/vqExpressionLayout.h"
#include "features/teachtool/board/objects/CTTDrawNode.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "runtime/vqScreenStateServices.h"

#include <strings.h>

#include <cmath>
#include <utility>

namespace {

// Arccot is computed as this minus the arctangent, which keeps the result between 0 and pi:
// arccot(1) is about 1.571 - 0.785 = 0.785.
constexpr float kHalfPi = 1.5707964f;

float DesignScale() {
    return GetScreenStateServices().GetDesignScales().x;
}

// How a one-argument call is typeset.
enum class Display { Named, Bars, Exponential, Radical };

// A one-argument function, computed in double precision from the float argument.
class CTTExpressionFuncUnary : public CTTExpressionFuncBase {
public:
    using Fn = double (*)(double);
    CTTExpressionFuncUnary(std::string name, Fn fn, Display display)
        : CTTExpressionFuncBase(std::move(name), 1), m_fn(fn), m_display(display) {
        // Only Named calls get the keyword and brackets that the base Render adds. The other
        // styles are drawn by RenderArgs alone.
        namedDisplay = display == Display::Named;
    }
    // Arguments outside a function's domain follow the maths library: the square root of a
    // negative number is NaN, and the cast to float keeps it.
    float Evaluate(float x) override { return static_cast<float>(m_fn(static_cast<double>(Arg(0, x)))); }
    bool RenderArgs(std::vector<cocos2d::CCNode*>* list, float s, const cocos2d::ccColor3B& colour) override {
        if (m_display == Display::Named)
            return CTTExpressionFuncBase::RenderArgs(list, s, colour);
        // The argument is built before anything is added, so a failure here leaves the list as it
        // was.
        cocos2d::CCNode* a = ArgLabel(0, s, colour);
        if (!a)
            return false;
        if (m_display == Display::Bars) {
            list->push_back(CreateMathLabel("|", colour, s));
            list->push_back(a);
            list->push_back(CreateMathLabel("|", colour, s));
        } else if (m_display == Display::Exponential) {
            cocos2d::CCLabelTTF* e = CreateMathLabel("e", colour, s);
            // The exponent keeps the full font size and starts halfway up the "e".
            list->push_back(LayoutRaised(e, a, 0.5f));
        } else {
            list->push_back(Radical(a, s, colour));
        }
        return true;
    }

private:
    static cocos2d::CCNode* Radical(cocos2d::CCNode* a, float s, const cocos2d::ccColor3B& colour) {
        const float w = a->getContentSize().width;
        // c is the height of the whole sign: the argument plus a quarter of the font size as room
        // under the bar. With s = 40 and an argument 100 wide and 50 high, c is 60, the argument
        // starts at x = 24 and the node measures 124 by 60.
        const float c = 0.25f * s + a->getContentSize().height;
        CTTDrawNode* sign = CTTDrawNode::create();
        sign->setContentSize(cocos2d::CCSize(0.4f * c + w, c));
        // The points run from the right end of the bar to its left end, down to the foot and back
        // up into the small hook.
        sign->AddPolygon(
            {cocos2d::CCPoint(0.4f * c + w, c), cocos2d::CCPoint(0.4f * c, c), cocos2d::CCPoint(0.25f * c, 0),
             cocos2d::CCPoint(0.1f * c, 0.25f * c), cocos2d::CCPoint(0, 0.15f * c)},
            colour, std::max(1.0f, 2 * DesignScale()), false, 255);
        a->setPosition(cocos2d::CCPoint(0.4f * c, 0));
        sign->addChild(a);
        return sign;
    }

    Fn m_fn;
    Display m_display;
};

class CTTExpressionFuncMin : public CTTExpressionFuncBase2 {
public:
    CTTExpressionFuncMin() : CTTExpressionFuncBase2("min") { namedDisplay = true; }
    // With equal values, or when either argument is NaN, the comparison is false and the second
    // argument's value is returned. Max behaves the same way.
    float Evaluate(float x) override { return Arg(0, x) < Arg(1, x) ? Arg(0, x) : Arg(1, x); }
};

class CTTExpressionFuncMax : public CTTExpressionFuncBase2 {
public:
    CTTExpressionFuncMax() : CTTExpressionFuncBase2("max") { namedDisplay = true; }
    float Evaluate(float x) override { return Arg(0, x) > Arg(1, x) ? Arg(0, x) : Arg(1, x); }
};

class CTTExpressionFuncPow : public CTTExpressionFuncBase2 {
public:
    // namedDisplay stays false, so pow(2, 3) appears as a 2 with a smaller raised 3, without
    // keyword, brackets or comma.
    CTTExpressionFuncPow() : CTTExpressionFuncBase2("pow") {}
    float Evaluate(float x) override {
        return static_cast<float>(std::pow(static_cast<double>(Arg(0, x)), static_cast<double>(Arg(1, x))));
    }
    bool RenderArgs(std::vector<cocos2d::CCNode*>* list, float s, const cocos2d::ccColor3B& colour) override {
        cocos2d::CCNode* a = ArgLabel(0, s, colour);
        cocos2d::CCNode* b = ArgLabel(1, 0.7f * s, colour);
        if (!a || !b)
            return false;
        list->push_back(LayoutRaised(a, b, 0.6f));
        return true;
    }
};

// log(a, b): the logarithm of b to the base a.
class CTTExpressionFuncLog : public CTTExpressionFuncBase2 {
public:
    CTTExpressionFuncLog() : CTTExpressionFuncBase2("log") {}
    // "log" with the base lowered at 0.7 size and the argument raised to the top.
    bool RenderArgs(std::vector<cocos2d::CCNode*>* list, float s, const cocos2d::ccColor3B& colour) override {
        cocos2d::CCLabelTTF* name = CreateMathLabel("log", colour, s);
        cocos2d::CCNode* a = ArgLabel(0, 0.7f * s, colour);
        cocos2d::CCNode* b = ArgLabel(1, s, colour);
        if (!name || !a || !b)
            return false;
        // The height has room for the base and the argument one above the other, so they may
        // overlap sideways without touching. With a gap of 2, a name and an argument 50 high and a
        // base 35 high, the layer is 87 high: the base fills 0 to 35, the argument 37 to 87, and
        // the name starts at 18.5.
        const float gap = 2 * DesignScale();
        const cocos2d::CCSize l = name->getContentSize();
        const float height =
            std::max(l.height, b->getContentSize().height + a->getContentSize().height + gap);
        cocos2d::CCLayer* layer = cocos2d::CCLayer::create();
        layer->setContentSize(cocos2d::CCSize(
            l.width + std::max(a->getContentSize().width, b->getContentSize().width), height));
        name->setPosition(cocos2d::CCPoint(0, (height - l.height) * 0.5f));
        // The base begins half a font size before the name's right end, which tucks it under the
        // last letter.
        a->setPosition(cocos2d::CCPoint(l.width - 0.5f * s, 0));
        b->setPosition(cocos2d::CCPoint(l.width, height - b->getContentSize().height));
        layer->addChild(name);
        layer->addChild(a);
        layer->addChild(b);
        list->push_back(layer);
        return true;
    }
    float Evaluate(float x) override {
        // Change of base by dividing two logarithms: log(2, 8) is 0.903 / 0.301 = 3. A base of 1
        // makes the divisor zero, so the result is infinite or NaN.
        return static_cast<float>(std::log10(static_cast<double>(Arg(1, x))) /
                                  std::log10(static_cast<double>(Arg(0, x))));
    }
};

// One row of the function table. The lambdas capture nothing, which is what lets them convert to
// the plain pointer fn. Angles are in radians, and a row without a display is shown with its
// keyword and brackets.
struct UnaryEntry {
    const char* name;
    CTTExpressionFuncUnary::Fn fn;
    Display display = Display::Named;
};

// The inverse hyperbolic functions are computed in single precision.
const UnaryEntry kUnary[] = {
    {"(", [](double a) { return a; }},
    {"abs", [](double a) { return std::fabs(a); }, Display::Bars},
    {"sqrt", [](double a) { return std::sqrt(a); }, Display::Radical},
    {"exp", [](double a) { return std::exp(a); }, Display::Exponential},
    {"sin", [](double a) { return std::sin(a); }},
    {"cos", [](double a) { return std::cos(a); }},
    {"tan", [](double a) { return std::tan(a); }},
    {"cot", [](double a) { return 1.0 / std::tan(a); }},
    {"sec", [](double a) { return 1.0 / std::cos(a); }},
    {"csc", [](double a) { return 1.0 / std::sin(a); }},
    {"arcsin", [](double a) { return std::asin(a); }},
    {"arccos", [](double a) { return std::acos(a); }},
    {"arctan", [](double a) { return std::atan(a); }},
    {"arccot", [](double a) { return static_cast<double>(kHalfPi) - std::atan(a); }},
    {"sinh", [](double a) { return std::sinh(a); }},
    {"cosh", [](double a) { return std::cosh(a); }},
    {"tanh", [](double a) { return std::tanh(a); }},
    {"coth", [](double a) { return 1.0 / std::tanh(a); }},
    {"sech", [](double a) { return 1.0 / std::cosh(a); }},
    {"csch", [](double a) { return 1.0 / std::sinh(a); }},
    {"arcsinh", [](double a) { return static_cast<double>(std::asinh(static_cast<float>(a))); }},
    {"arccosh", [](double a) { return static_cast<double>(std::acosh(static_cast<float>(a))); }},
    {"arctanh", [](double a) { return static_cast<double>(std::atanh(static_cast<float>(a))); }},
    {"arccoth", [](double a) { return 0.5 * std::log((a + 1) / (a - 1)); }},
    {"lg", [](double a) { return std::log10(a); }},
    {"ln", [](double a) { return std::log(a); }},
};

}  // namespace

CTTExpressionFuncBase::CTTExpressionFuncBase(std::string name, int argCount)
    : m_strName(std::move(name)), m_nArgCount(argCount) {}

CTTExpressionFuncBase::~CTTExpressionFuncBase() {
    for (CTTExpression* arg : m_args)
        arg->release();
}

// Works on a copy of the cursor and moves the caller's only after the closing bracket, so a failed
// call leaves it at the keyword. Nothing empties m_args here, so an object is parsed once.
bool CTTExpressionFuncBase::ParseArgs(const char** cursor, int depth) {
    const char* p = *cursor;
    if (m_strName == "(") {
        ++p;
    } else {
        // The keyword was matched without regard to case, so the typed one has the same length as
        // m_strName.
        p += m_strName.size();
        // A single blank may stand between keyword and bracket: "sin (x)" is read, while two
        // blanks end in error -3.
        if (IsExpressionBlank(*p))
            ++p;
        if (*p == '\0')
            return false;
        if (*p != '(') {
            SetExpressionError(-3);
            return false;
        }
        ++p;
    }
    // This bounds the recursion: a call at depth 63 may still have arguments at depth 64, but a
    // call at depth 64 is refused.
    if (depth + 1 > CTTExpression::kMaxDepth) {
        SetExpressionError(-1);
        return false;
    }
    for (int i = 0; i < m_nArgCount; ++i) {
        if (i > 0) {
            // The previous argument stopped at the first character it could not use. Too few
            // arguments show up here: min(x) has ")" where the comma is expected.
            if (*p != ',') {
                SetExpressionError(-5);
                return false;
            }
            ++p;
        }
        CTTExpression* arg = CTTExpression::create(depth + 1);
        if (!arg->Parse(&p))
            return false;
        // Arguments are retained once they have parsed. If a later one fails, those already stored
        // stay in m_args until the destructor releases them.
        arg->retain();
        m_args.push_back(arg);
    }
    // Too many arguments end here, since min(1, 2, 3) leaves the second comma where ")" has to be.
    if (*p != ')') {
        SetExpressionError(-4);
        return false;
    }
    *cursor = p + 1;
    return true;
}

float CTTExpressionFuncBase::Evaluate(float) {
    return 0;
}

bool CTTExpressionFuncBase::Render(std::vector<cocos2d::CCNode*>* list, float fontSize,
                                   const cocos2d::ccColor3B& colour) {
    if (!namedDisplay)
        return RenderArgs(list, fontSize, colour);
    // The bracket's keyword shows as nothing before its "(".
    const std::string shown = m_strName == "(" ? "(" : m_strName + "(";
    list->push_back(CreateMathLabel(shown.c_str(), colour, fontSize));
    // On failure the opening label is already in the list, so a false result means that the list
    // holds an incomplete row.
    if (!RenderArgs(list, fontSize, colour))
        return false;
    list->push_back(CreateMathLabel(")", colour, fontSize));
    return true;
}

bool CTTExpressionFuncBase::RenderArgs(std::vector<cocos2d::CCNode*>* list, float fontSize,
                                       const cocos2d::ccColor3B& colour) {
    for (size_t i = 0; i < m_args.size(); ++i) {
        if (i > 0)
            list->push_back(CreateMathLabel(", ", colour, fontSize));
        cocos2d::CCNode* arg = ArgLabel(i, fontSize, colour);
        if (!arg)
            return false;
        list->push_back(arg);
    }
    return true;
}

cocos2d::CCNode* CTTExpressionFuncBase::ArgLabel(size_t index, float fontSize,
                                                 const cocos2d::ccColor3B& colour) {
    return index < m_args.size() ? m_args[index]->BuildLabel(fontSize, colour) : nullptr;
}

// An argument that was not parsed counts as 0, so a call with an incomplete argument list can be
// evaluated without reading past the vector.
float CTTExpressionFuncBase::Arg(size_t index, float x) {
    return index < m_args.size() ? m_args[index]->Evaluate(x) : 0.0f;
}

CTTExpressionFuncBase* CreateExpressionFunc(const std::string& name) {
    CTTExpressionFuncBase* made = nullptr;
    auto is = [&](const char* keyword) { return strcasecmp(name.c_str(), keyword) == 0; };
    if (is("min"))
        made = new CTTExpressionFuncMin();
    else if (is("max"))
        made = new CTTExpressionFuncMax();
    else if (is("pow"))
        made = new CTTExpressionFuncPow();
    else if (is("log"))
        made = new CTTExpressionFuncLog();
    for (const UnaryEntry& entry : kUnary) {
        // The whole name is compared, so "sin" cannot match "sinh", and the object takes the
        // table's spelling: SIN(x) is shown as sin(x).
        if (!made && is(entry.name))
            made = new CTTExpressionFuncUnary(entry.name, entry.fn, entry.display);
    }
    // The caller receives an autoreleased object and has to retain it to keep it, as
    // CTTExpressionCell::Parse does.
    if (made)
        made->autorelease();
    return made;
}
