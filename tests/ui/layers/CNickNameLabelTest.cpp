/*
 * Tests a label that shows a user's or a group's name inside a format, cuts or fits it, and
 * updates itself when a requested name arrives. The recording name source holds known names, marks
 * some as stale and queues requests, which a test answers by hand to choose when and with what
 * result each one ends.
 */
#include "ui/layers/CNickNameLabel.h"

#include "testing/EngineHarness.h"
#include "testing/RecordingNames.h"

#include <gtest/gtest.h>

#include <string>

using cocos2d::CCSize;

namespace {

// With the fixed-metrics font an ASCII character is half the size wide.
constexpr float kSize = 20;

class NickNameLabel : public ::testing::Test {
protected:
    // Passes the values that the cases vary and fixes the rest; "~" is the suffix that marks a
    // shortened name.
    CNickNameLabel* Make(int id, const char* format, float width, bool fit, int cut) {
        const CCSize dimensions(width, 0);
        return CNickNameLabel::create(id, 0, format, "", kSize, &dimensions, 0, 0, fit, cut, "~", false,
                                      false, 700);
    }

    vqtest::EngineHarness harness;
    vqtest::RecordingNames names;
};

TEST_F(NickNameLabel, FormatsCutsAndFitsTheName) {
    // The second name has a percent sign of its own, which must come out unchanged. In the format
    // only %s is filled in and %% becomes one %, while %d stays as text.
    names.names[1] = "Annabel";
    names.names[2] = "100% Bo";
    // A cut of -1 means no limit, 0 leaves the suffix alone, and a cut equal to the length, 7 for
    // "Annabel", adds no suffix. In the 65-point case a fifth character would need 50 + 20 = 70
    // points, so four are kept.
    struct Case {
        int id;
        const char* format;
        float width;  // 0: no width
        bool fit;
        int cut;
        const char* shown;
    } cases[] = {
        {1, "by %s.", 0, false, -1, "by Annabel."},
        {2, "%s %d%%", 0, false, -1, "100% Bo %d%"},
        {1, "%s", 0, false, 0, "~"},
        {1, "%s", 0, false, 4, "Anna~"},
        {1, "%s", 0, false, 7, "Annabel"},
        {1, "%s", 200, true, -1, "Annabel"},
        // Four characters and ".." take 60 of the 65 points; the label's suffix stands for the dots.
        {1, "%s", 65, true, -1, "Anna~"},
        // The cut comes first: "Annabel!" cut to "Annab~", then fitted into 55 points.
        {1, "%s!", 55, true, 5, "Ann~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.cut) + " " + std::to_string(c.width));
        CNickNameLabel* label = Make(c.id, c.format, c.width, c.fit, c.cut);
        ASSERT_NE(label, nullptr);
        EXPECT_STREQ(label->getString(), c.shown);
    }
    EXPECT_TRUE(names.fetches.empty()) << "known names are not fetched";
}

TEST_F(NickNameLabel, AStaleNameIsShownAndRefreshedOnceWhileTheLabelIsHeld) {
    names.names[3] = "Old";
    names.stale[3] = true;
    CNickNameLabel* label = CNickNameLabel::createForUser(3, kSize);
    // The test's own reference keeps the label alive between the answers.
    label->retain();
    EXPECT_STREQ(label->getString(), "Old");
    ASSERT_EQ(names.fetches.size(), 1u);
    names.AnswerFetch(true, "New");
    EXPECT_STREQ(label->getString(), "New");
    // The answer settles the name: updating the label does not start another request.
    EXPECT_TRUE(names.fetches.empty());

    names.stale[3] = true;
    // Asks for the stale name 3 and then turns the label to id 4, which has no known name, so the
    // text is empty when the answer for 3 comes in.
    label->SetNickName(3, 0, "%s");
    label->SetNickName(4, 0, "%s");
    names.AnswerFetch(true, "Newest");
    EXPECT_STREQ(label->getString(), "") << "an answer for an id the label no longer shows is not applied";
    names.AnswerFetch(false);
    EXPECT_STREQ(label->getString(), "");
    label->release();
}

// Counts its instances, so that a test sees a dropped label freed.
class CountedLabel : public CNickNameLabel {
public:
    CountedLabel() { ++alive; }
    ~CountedLabel() override { --alive; }
    static inline int alive = 0;
};

TEST_F(NickNameLabel, ALabelDroppedBeforeTheAnswerIsNotUpdatedAndIsFreedWhenTheRequestEnds) {
    auto* label = new CountedLabel();
    ASSERT_TRUE(label->initWithString("1", "", kSize));
    label->SetNickName(5, 1, "%s");
    ASSERT_EQ(names.fetches.size(), 1u);
    EXPECT_TRUE(names.fetches[0].isGroup);
    // Drops the test's only reference. The label still counts as alive because the pending request
    // holds it, so the answer never reaches a freed object.
    label->release();
    EXPECT_EQ(CountedLabel::alive, 1);
    names.AnswerFetch(true, "Class");
    EXPECT_EQ(CountedLabel::alive, 0);
}

}  // namespace
