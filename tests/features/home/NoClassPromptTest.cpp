#include "features/home/vqNoClassPrompt.h"

#include "base/vqJson.h"
#include "testing/AppTestFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using NoClassPrompt = vqtest::AppTestFixture;

// Who is asked, with which text and kind: a teacher or pupil without a class, a parent's first child
// without one (its name in the text, never as a format), a parent without children.
TEST_F(NoClassPrompt, TheUsersSituationChoosesTheTextAndKind) {
    installTextTables(R"({"MsgStrings":{"msg_teacher_emptyclass":"teacher","msg_student_emptyclass":"pupil",
                          "msg_parent_childnoclass":"%s has no class","msg_parent_emptychild":"no child"}})");
    using P = vqNoClassPrompt;
    struct Case {
        const char* name;
        P::Facts facts;
        bool shown;
        std::string text;
        int kind;
    } cases[] = {
        {"teacher of a school", {3, false, 501, {}}, true, "teacher", P::kTeacherInSchool},
        {"teacher alone", {3, false, 0, {}}, true, "teacher", P::kTeacherAlone},
        {"teacher with a class", {3, true, 501, {}}, false, "", 0},
        {"pupil", {1, false, 0, {}}, true, "pupil", P::kStudent},
        {"pupil in a class", {1, true, 0, {}}, false, "", 0},
        {"a child without class", {2, false, 0, {{"Ada", 601}, {"Ben %n%s", 0}}}, true, "Ben %n%s has no class",
         P::kChildWithoutClass},
        {"every child in a class", {2, false, 0, {{"Ada", 601}}}, false, "", 0},
        {"parent without children", {2, false, 0, {}}, true, "no child", P::kNoChild},
        {"another role", {5, false, 0, {}}, false, "", 0},
    };
    for (const Case& c : cases) {
        P::Choice choice;
        ASSERT_EQ(P::Choose(c.facts, &choice), c.shown) << c.name;
        if (!c.shown)
            continue;
        EXPECT_EQ(choice.text, c.text) << c.name;
        EXPECT_EQ(choice.kind, c.kind) << c.name;
        EXPECT_EQ(choice.parentButtons, c.kind == P::kNoChild) << c.name;
    }
}

// Five prompts, then one only after more than two days since the last.
TEST_F(NoClassPrompt, FiveShowsThenOneEveryTwoDays) {
    vqJson settings;
    int64_t last = 0;
    int64_t now = 1000000;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(vqNoClassPrompt::IsDue(&settings, &last, now)) << i;
        vqNoClassPrompt::Record(&settings, &last, now);
    }
    EXPECT_EQ(settings.getInt("noChildMsgCount", -1), 0);
    EXPECT_FALSE(vqNoClassPrompt::IsDue(&settings, &last, now + vqNoClassPrompt::kQuietSeconds));
    EXPECT_TRUE(vqNoClassPrompt::IsDue(&settings, &last, now + vqNoClassPrompt::kQuietSeconds + 1));

    // A new page object starts from the stored time.
    int64_t fresh = 0;
    EXPECT_FALSE(vqNoClassPrompt::IsDue(&settings, &fresh, now + 100));
    EXPECT_EQ(fresh, now);
    vqNoClassPrompt::Record(&settings, &fresh, now + vqNoClassPrompt::kQuietSeconds + 1);
    EXPECT_EQ(settings.getInt("noChildMsgCount", -1), 0);
    EXPECT_EQ(settings.getInt64("noChildMsgTime", 0), now + vqNoClassPrompt::kQuietSeconds + 1);
}

}  // namespace
