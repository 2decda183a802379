/*
 * Turns expressions into rows of labels and inspects them by walking the node tree. typeset()
 * parses a text, builds its row and has collect() copy each label's text, size and place into a
 * flat list. The tests then compare the order of the texts, or how labels lie relative to one
 * another, so they do not depend on exact pixel positions.
 */
#include "features/teachtool/board/expression/CTTExpression.h"
#include "features/teachtool/board/expression/vqExpressionLayout.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holds copies, so the list stays usable after the row's nodes are gone.
struct Piece {
    std::string text;
    float fontSize;
    cocos2d::CCPoint world;  // lower-left corner in the row
};

// The labels of a typeset row in drawing order, with where they sit.
void collect(cocos2d::CCNode* node, std::vector<Piece>* out) {
    if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(node))
        out->push_back(
            {label->getString(), label->getFontSize(), label->convertToWorldSpace(cocos2d::CCPoint(0, 0))});
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
        collect(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), out);
}

// Every row is built at size 30, which the size checks rely on. A text that does not parse is
// recorded as a failure, and a null row gives an empty list.
std::vector<Piece> typeset(const char* text, bool prefix = false) {
    CTTExpression* expression = CTTExpression::create();
    EXPECT_TRUE(expression->Parse(text)) << text;
    const cocos2d::ccColor3B colour{248, 111, 117};
    cocos2d::CCLayer* row =
        prefix ? expression->BuildLabelWithPrefix(30, colour) : expression->BuildLabel(30, colour);
    std::vector<Piece> pieces;
    if (row)
        collect(row, &pieces);
    return pieces;
}

std::vector<std::string> texts(const std::vector<Piece>& pieces) {
    std::vector<std::string> out;
    for (const Piece& piece : pieces)
        out.push_back(piece.text);
    return out;
}

class ExpressionTypesetting : public ::testing::Test {
protected:
    vqtest::EngineHarness harness;
};

TEST_F(ExpressionTypesetting, NumbersShowTheirFewestDecimals) {
    struct Case {
        float value;
        const char* text;
    };
    // Up to four decimals are written plainly, as in 0.3333. Values needing more switch to
    // exponent form with six decimals, so 0.12345 becomes 1.234500e-01. The last row shows the
    // float nearest to 1e30, digit by digit.
    const Case cases[] = {{2, "2"},
                          {-2, "-2"},
                          {0.5f, "0.5"},
                          {0.25f, "0.25"},
                          {0.3333f, "0.3333"},
                          {0.12345f, "1.234500e-01"},
                          {3.14159f, "3.141590e+00"},
                          {1e30f, "1000000015047466219876688855040"}};
    for (const Case& c : cases)
        EXPECT_EQ(FormatAxisNumber(c.value), c.text) << c.value;
}

// What a teacher reads: each term, operator and special form in order, exponents and bases smaller.
TEST_F(ExpressionTypesetting, TermsOperatorsAndFormsComeInOrder) {
    struct Case {
        const char* text;
        std::vector<std::string> labels;
    };
    // A number takes its sign into its own label, "-2", while a function gets a separate "-". The
    // product implied in "2x" is shown with a "*". In "x/2" the denominator's label comes before
    // the numerator's.
    const Case cases[] = {
        {"x^2+x-2", {"x", "2", "+", "x", "-", "2"}},
        {"-2", {"-2"}},
        {"-sin(x)", {"-", "sin(", "x", ")"}},
        {"2x", {"2", "*", "x"}},
        {"(x+1)", {"(", "x", "+", "1", ")"}},
        {"max(x,2)", {"max(", "x", ", ", "2", ")"}},
        {"abs(x)", {"|", "x", "|"}},
        {"exp(x)", {"e", "x"}},
        {"pow(x,3)", {"x", "3"}},
        {"log(2,x)", {"log", "2", "x"}},
        {"x/2", {"2", "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(texts(typeset(c.text)), c.labels);
    }
    EXPECT_EQ(texts(typeset("x^2+x-2", true)),
              (std::vector<std::string>{"y =", "x", "2", "+", "x", "-", "2"}));
}

TEST_F(ExpressionTypesetting, ExponentsRiseAndLogBasesSinkAtSmallerSize) {
    const std::vector<Piece> square = typeset("x^2");
    ASSERT_EQ(square.size(), 2u);
    // Index 0 is the base and index 1 the exponent, sized 0.7 * 30 = 21.
    EXPECT_FLOAT_EQ(square[1].fontSize, 0.7f * 30);
    EXPECT_GT(square[1].world.y, square[0].world.y);
    EXPECT_GT(square[1].world.x, square[0].world.x);

    const std::vector<Piece> log = typeset("log(2,x)");
    ASSERT_EQ(log.size(), 3u);
    // The labels are "log", the base 2 and the argument x, in that order.
    EXPECT_FLOAT_EQ(log[1].fontSize, 0.7f * 30);
    EXPECT_LT(log[1].world.y, log[2].world.y) << "the base lies below the argument";

    const std::vector<Piece> fraction = typeset("x/2");
    // The fraction bar is not a label, so two pieces are all there is: the denominator first, then
    // the numerator.
    ASSERT_EQ(fraction.size(), 2u);
    EXPECT_LT(fraction[0].world.y, fraction[1].world.y) << "the denominator under the numerator";
}

}  // namespace
