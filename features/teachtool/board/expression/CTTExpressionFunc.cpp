#include "features/teachtool/board/expression/CTTExpressionFunc.h"

#include "features/teachtool/board/expression/CTTExpression.h"
#include "features/teachtool/board/expression/CTTExpressionCell.h"

#include <strings.h>

#include <cmath>
#include <utility>

namespace {

constexpr float kHalfPi = 1.5707964f;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A one-argument function, computed in double precision from the float argument.
class CTTExpressionFuncUnary : public CTTExpressionFuncBase {
public:
    using Fn = double (*)(double);
    CTTExpressionFuncUnary(std::string name, Fn fn) : CTTExpressionFuncBase(std::move(name), 1), m_fn(fn) {}
    float Evaluate(float x) override { return static_cast<float>(m_fn(static_cast<double>(Arg(0, x)))); }

private:
    Fn m_fn;
};

class CTTExpressionFuncMin : public CTTExpressionFuncBase2 {
public:
    CTTExpressionFuncMin() : CTTExpressionFuncBase2("min") {}
    float Evaluate(float x) override { return Arg(0, x) < Arg(1, x) ? Arg(0, x) : Arg(1, x); }
};

class CTTExpressionFuncMax : public CTTExpressionFuncBase2 {
public:
    CTTExpressionFuncMax() : CTTExpressionFuncBase2("max") {}
    float Evaluate(float x) override { return Arg(0, x) > Arg(1, x) ? Arg(0, x) : Arg(1, x); }
};

class CTTExpressionFuncPow : public CTTExpressionFuncBase2 {
public:
    CTTExpressionFuncPow() : CTTExpressionFuncBase2("pow") {}
    float Evaluate(float x) override {
        return static_cast<float>(std::pow(static_cast<double>(Arg(0, x)), static_cast<double>(Arg(1, x))));
    }
};

// log(a, b): the logarithm of b to the base a.
class CTTExpressionFuncLog : public CTTExpressionFuncBase2 {
public:
    CTTExpressionFuncLog() : CTTExpressionFuncBase2("log") {}
    float Evaluate(float x) override {
        return static_cast<float>(std::log10(static_cast<double>(Arg(1, x))) /
                                  std::log10(static_cast<double>(Arg(0, x))));
    }
};

struct UnaryEntry {
    const char* name;
    CTTExpressionFuncUnary::Fn fn;
};

// The inverse hyperbolic functions are computed in single precision.
const UnaryEntry kUnary[] = {
    {"(", [](double a) { return a; }},
    {"abs", [](double a) { return std::fabs(a); }},
    {"sqrt", [](double a) { return std::sqrt(a); }},
    {"exp", [](double a) { return std::exp(a); }},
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

bool CTTExpressionFuncBase::ParseArgs(const char** cursor, int depth) {
    const char* p = *cursor;
    if (m_strName == "(") {
        ++p;
    } else {
        p += m_strName.size();
        if (IsBlank(*p))
            ++p;
        if (*p == '\0')
            return false;
        if (*p != '(') {
            SetExpressionError(-3);
            return false;
        }
        ++p;
    }
    if (depth + 1 > CTTExpression::kMaxDepth) {
        SetExpressionError(-1);
        return false;
    }
    for (int i = 0; i < m_nArgCount; ++i) {
        if (i > 0) {
            if (*p != ',') {
                SetExpressionError(-5);
                return false;
            }
            ++p;
        }
        CTTExpression* arg = CTTExpression::create(depth + 1);
        if (!arg->Parse(&p))
            return false;
        arg->retain();
        m_args.push_back(arg);
    }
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
        if (!made && is(entry.name))
            made = new CTTExpressionFuncUnary(entry.name, entry.fn);
    }
    if (made)
        made->autorelease();
    return made;
}
