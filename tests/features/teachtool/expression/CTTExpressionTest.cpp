/*
 * Follows an expression from typed text to terms, to a float value and to its JSON record and
 * back. Most tests walk a table of cases and build a new expression for each row, so nothing
 * carries over from the row before. The error code and its message come from free functions and
 * not from the expression, so they are read right after the parse they describe. A failed parse
 * still keeps the text, while a parse cut short succeeds with the terms it has and leaves a code.
 */
#include "features/teachtool/board/expression/CTTExpression.h"

#include "base/vqJson.h"
#include "features/teachtool/board/expression/CTTExpressionCell.h"
#include "features/teachtool/board/objects/vqDrawColors.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

namespace {

// Filler for rows that are not evaluated. NaN compares unequal to everything, itself included, so
// it could not serve as an expected value in a comparison.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class Expression : public ::testing::Test {
protected:
    vqtest::EngineHarness harness;
};

// Parsing and evaluating the texts a teacher types, failures included (-1 is what a failed parse reports).
TEST_F(Expression, ParsesAndEvaluatesTypedTexts) {
    struct Case {
        const char* text;
        bool parses;
        float x;
        float expected;  // NaN: not evaluated (or NaN expected when parses)
        size_t terms;    // 0: not checked
    };
    // Powers group from the left: "2^3^2" is (2^3)^2 = 64, and "2*3^2^2/9" is 2 * 81 / 9 = 18. A
    // leading minus binds before the power, so "-x^2" at 3 gives 9. A number multiplies what
    // directly follows it: "2x" has two terms and "1.5.3" is 1.5 * 0.3, but "2 x" fails. What
    // cannot be continued is dropped after the last complete term: "x+" is x, and "2(x+1)(x-1)" is
    // just 2 with one term.
    const Case cases[] = {
        {"x^2+x-2", true, 1, 0, 4},
        {"x^-1", true, 4, 0.25f, 2},
        {"log(2,x)", true, 8, 3, 1},
        {"exp(0)", true, 0, 1, 1},
        {"2x", true, 3, 6, 2},
        {"2(x+1)", true, 2, 6, 2},
        {"2pi", true, 0, 2 * 3.1415927f, 2},
        {"3sin(x)", true, 0, 0, 2},
        {"2 x", false, 0, kNaN, 0},
        {"x2", false, 0, kNaN, 0},
        {"x(x+1)", false, 0, kNaN, 0},
        {"(x+1)(x-1)", false, 0, kNaN, 0},
        {"sin(x)cos(x)", false, 0, kNaN, 0},
        {"2(x+1)(x-1)", true, 5, 2, 1},
        {"x+", true, 7, 7, 1},
        {"x+)", true, 7, 7, 1},
        {"SIN(X)", true, 0, 0, 1},
        {"Pi", true, 0, 3.1415927f, 1},
        {"E", true, 0, 2.7182817f, 1},
        {"sin (x)", true, 0, 0, 1},
        {"sin  (x)", false, 0, kNaN, 0},
        {"sin x", false, 0, kNaN, 0},
        {"max(x, 2)", true, 1, 2, 1},
        {"max(x ,2)", true, 3, 3, 1},
        {"min(x,2)", true, 1, 1, 1},
        {"max(x 2)", false, 0, kNaN, 0},
        {"sin()", false, 0, kNaN, 0},
        {"1.5.3", true, 0, 1.5f * 0.3f, 2},
        {"1e2", true, 0, 100, 1},
        {"-x^2", true, 3, 9, 2},
        {"2^3^2", true, 0, 64, 3},
        {"8/2/2", true, 0, 2, 3},
        {"1-2+3", true, 0, 2, 3},
        {"2^-1", true, 0, 0.5f, 2},
        {"1+2*3^2", true, 0, 19, 4},
        {"x^0.5", true, 4, 2, 2},
        {"x^3-2^x", true, -2, -8.25f, 4},
        {"x^20", true, 2, 1048576, 2},
        {"2*3^2^2/9", true, 0, 18, 5},
        {"1-2*3-4/2^2+5", true, 0, -1, 7},
        {"2^3*4/2^2-1", true, 0, 7, 6},
        {"x/2*3", true, 4, 6, 3},
        {"arccoth(2)", true, 0, 0.5493061f, 1},
        {"pow(x,3)", true, 2, 8, 1},
        {"abs(-x)", true, 4, 4, 1},
        {"", false, 0, kNaN, 0},
        {")", false, 0, kNaN, 0},
        {",", false, 0, kNaN, 0},
        {"-", false, 0, kNaN, 0},
        {"foo(x)", false, 0, kNaN, 0},
        {"sin", false, 0, kNaN, 0},
        {"#", false, 0, kNaN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CTTExpression* expression = CTTExpression::create();
        const bool parsed = expression->Parse(c.text);
        // Fatal, because the rest of the row depends on which way the parse went.
        ASSERT_EQ(parsed, c.parses);
        // The text is kept on failure too, so a dialog or record can still show what was typed.
        EXPECT_EQ(expression->GetText(), c.text);
        if (!parsed) {
            EXPECT_EQ(GetExpressionError(), -1);
            EXPECT_STREQ(ExpressionErrorText(), "@err_exp1");
            EXPECT_TRUE(std::isnan(expression->Evaluate(1))) << "an expression without terms has no value";
            continue;
        }
        if (c.terms) {
            EXPECT_EQ(expression->GetTerms().size(), c.terms);
        }
        // The tolerance covers float rounding in rows such as "2pi"; 2^20 = 1048576 is exact in a
        // float.
        EXPECT_NEAR(expression->Evaluate(c.x), c.expected, 1e-4f);
    }
}

// Values outside a function's domain are NaN or infinite, never a crash; the plot skips them.
TEST_F(Expression, OutOfDomainValuesAreNotNumbers) {
    struct Case {
        const char* text;
        float x;
    };
    // The first argument of log is the base, so the last row asks for the logarithm of 1 to base
    // 1, which as a quotient of logarithms is 0/0.
    const Case cases[] = {{"sqrt(x)", -1}, {"ln(x)", -1}, {"arcsin(x)", 2}, {"log(1,x)", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CTTExpression* expression = CTTExpression::create();
        ASSERT_TRUE(expression->Parse(c.text));
        EXPECT_TRUE(std::isnan(expression->Evaluate(c.x)));
    }
    // Division by zero gives infinity, which isnan would not report, so the pole has a check of
    // its own.
    CTTExpression* pole = CTTExpression::create();
    ASSERT_TRUE(pole->Parse("1/x"));
    EXPECT_TRUE(std::isinf(pole->Evaluate(0)));
}

// The cursor stops after what was used; truncated parses keep their code for the message.
TEST_F(Expression, TruncatedParsesLeaveTheCursorAndTheCode) {
    struct Case {
        const char* text;
        size_t used;
        int code;
    };
    // Every row parses, because at least one complete term comes before the trouble: in "1+sin x"
    // the 1 is kept. The negative codes tell the kinds of trouble apart, a missing bracket in
    // "1+sin(x" giving -4 and a missing argument in "1+max(x)" giving -5.
    const Case cases[] = {
        {"x+1", 3, 0}, {"2(x+1)(x-1)", 6, -2}, {"1+sin x", 2, -3}, {"1+sin(x", 2, -4}, {"1+max(x)", 2, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const char* cursor = c.text;
        CTTExpression* expression = CTTExpression::create();
        // This form of Parse takes the cursor's address and moves it; c.text stays at the start,
        // so the difference is the number of characters used.
        ASSERT_TRUE(expression->Parse(&cursor));
        EXPECT_EQ(GetExpressionError(), c.code);
        // The position is compared for the complete parse alone: 3, the end of "x+1".
        if (c.code == 0) {
            EXPECT_EQ(static_cast<size_t>(cursor - c.text), c.used);
        }
        EXPECT_EQ(ExpressionErrorText() != nullptr, c.code != 0);
    }
}

// Outside texts are bounded: too long or too deeply nested texts fail whole.
TEST_F(Expression, HugeAndDeeplyNestedTextsFail) {
    // One bracket pair more than the limit, while the allowed text below has exactly the limit;
    // together they fix the boundary.
    const std::string deep =
        std::string(CTTExpression::kMaxDepth + 1, '(') + "x" + std::string(CTTExpression::kMaxDepth + 1, ')');
    // A fault after a complete term usually just cuts the parse short. Excess depth must fail the
    // whole text even there, which the leading "1+" checks.
    const std::string deepAfterATerm = "1+" + deep;
    const std::string allowed =
        std::string(CTTExpression::kMaxDepth, '(') + "x" + std::string(CTTExpression::kMaxDepth, ')');
    std::string longText = "x";
    // Grows by two from length 1, so it ends one or two characters past the limit, depending on
    // whether the limit is even or odd.
    while (longText.size() <= CTTExpression::kMaxText)
        longText += "+x";
    // 1048576 opening brackets: a parser that recursed for each of them would run out of stack, so
    // the limits must act first.
    const std::string huge(1 << 20, '(');
    // Pointers keep the list from copying the strings, one of which is a megabyte long.
    for (const std::string* text :
         std::initializer_list<const std::string*>{&deep, &deepAfterATerm, &longText, &huge}) {
        CTTExpression* expression = CTTExpression::create();
        // Prints just the first 20 characters on failure, since the texts can be huge.
        EXPECT_FALSE(expression->Parse(text->c_str())) << text->substr(0, 20);
        EXPECT_EQ(GetExpressionError(), -1);
    }
    CTTExpression* nested = CTTExpression::create();
    ASSERT_TRUE(nested->Parse(allowed.c_str()));
    EXPECT_FLOAT_EQ(nested->Evaluate(3), 3);
}

// The function's record: colour and text, read back into the same function; an unusable colour keeps the
// default line colour, a text that does not parse stays as text without terms.
TEST_F(Expression, RecordKeepsColourAndText) {
    struct Case {
        const char* record;
        cocos2d::ccColor3B color;
        const char* text;
        bool terms;
    };
    // Fetched by its id and not written out as numbers, so the test follows the palette.
    const cocos2d::ccColor3B line = GetDrawColor(5005);
    // Three ways to have no usable colour: a string that is not three numbers, a value that is not
    // a string, and no field at all. "2 x" keeps its text without terms, as does a record without
    // any text.
    const Case cases[] = {
        {R"({"cr":"248,111,117","exp":"x^2+x-2"})", {248, 111, 117}, "x^2+x-2", true},
        {R"({"cr":"red","exp":"x"})", line, "x", true},
        {R"({"cr":17,"exp":"2 x"})", line, "2 x", false},
        {R"({})", line, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        vqJson record;
        ASSERT_TRUE(record.parse(c.record));
        CTTExpression* expression = CTTExpression::create();
        // Reading succeeds in every row, even for the empty record; bad fields fall back one by
        // one and do not reject the record.
        EXPECT_TRUE(expression->ReadJson(&record));
        EXPECT_EQ(expression->GetColor().r, c.color.r);
        EXPECT_EQ(expression->GetColor().g, c.color.g);
        EXPECT_EQ(expression->GetColor().b, c.color.b);
        EXPECT_EQ(expression->GetText(), c.text);
        EXPECT_EQ(expression->HasTerms(), c.terms);

        vqJson written;
        ASSERT_TRUE(expression->WriteJson(&written));
        CTTExpression* back = CTTExpression::create();
        back->ReadJson(&written);
        EXPECT_EQ(back->GetText(), c.text);
        EXPECT_EQ(back->GetColor().r, c.color.r);
    }
}

// The board file's record turns tabs and the separator byte into spaces; a typed text holding them has the
// same terms before it is stored and after it is read back.
TEST_F(Expression, BlanksThatTheRecordTurnsIntoSpacesParseAsSpaces) {
    // A hex escape takes in every hex digit that follows it. Here "+" and "x" end it, but a digit
    // or a letter from a to f after \x1C would change the byte.
    for (const char* text : {"x^4^4+x-2+x-\x1C+x", "x-\t+x", "2*\x1Cx"}) {
        SCOPED_TRACE(text);
        CTTExpression* typed = CTTExpression::create();
        ASSERT_TRUE(typed->Parse(text));
        vqJson record;
        ASSERT_TRUE(typed->WriteJson(&record));
        CTTExpression* stored = CTTExpression::create();
        ASSERT_TRUE(stored->ReadJson(&record));
        // The two expressions are compared with each other and not with fixed numbers: what
        // matters is that storing changes nothing, wherever the blank makes the parse stop.
        EXPECT_EQ(stored->GetTerms().size(), typed->GetTerms().size());
        EXPECT_FLOAT_EQ(stored->Evaluate(1.5f), typed->Evaluate(1.5f));
    }
}

}  // namespace
