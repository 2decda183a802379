/*
 * Checks how a timetable entry turns ids into a title and how the text helpers format times, days
 * and widths. The fixture signs in with a small set of texts, puts a recording name service in
 * place of the real one and draws into a real label. Names reach the title through that service:
 * either they are stored before the call, or the entry asks for them and the test answers the
 * fetch later.
 */
#include "engine/core/CCLabelTTF.h"
#include "features/timetable/records/vqScheduleInfo.h"
#include "features/timetable/vqScheduleTexts.h"
#include "runtime/vqNameServices.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingNames.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Expected strings below are built from these texts: " v" is the suffix after a title, and "%d" in
// the lesson text takes the section number.
constexpr const char* kTexts =
    R"({"RscStrings":{"classspace_cur_classname":" v","hw_info_answer_none":"No time",
  "labeltxt_common_week1":"Mon","labeltxt_common_week7":"Sun","schedule_whichlesson":" lesson %d"}})";

class ScheduleTitles : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        startSignedIn(app, server, vqtest::SessionUser::parent(1001), kTexts);
        label = CLCText::create();
        label->InitText("", 30, 0, cocos2d::ccBLACK, 900);
        // The label comes autoreleased and the tests step frames, so the fixture keeps its own
        // reference. The destructor body drops it before the members, and so the app, are
        // destroyed.
        label->retain();
    }
    ~ScheduleTitles() override { CC_SAFE_RELEASE(label); }
    std::string shown() const { return label->GetLabel() ? label->GetLabel()->getString() : ""; }

    vqtest::RecordingNames names;
    // Declared after names, so the registration ends before the object it points to is destroyed.
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    CLCText* label = nullptr;
};

TEST_F(ScheduleTitles, APersonAClassOrAClassWithItsChildren) {
    names.names[names.Key(7, false)] = "Ms Wang";
    names.names[names.Key(601, true)] = "P3-1";
    names.names[names.Key(2001, false)] = "Ann";
    names.names[names.Key(2002, false)] = "Bo";
    struct Case {
        int classId, userId;
        std::vector<int> children;
        bool suffix;
        const char* title;
        const char* shown;
    } cases[] = {
        {0, 7, {}, false, "Ms Wang", "Ms Wang"},
        {0, 7, {}, true, "Ms Wang", "Ms Wang v"},
        {601, 0, {}, false, "P3-1", "P3-1"},
        {601, 0, {}, true, "P3-1", "P3-1 v"},
        {601, 0, {2001}, false, "(Ann)", "P3-1(Ann)"},
        {601, 0, {2001, 2002}, true, "(Ann,Bo)", "P3-1(Ann,Bo) v"},
    };
    // The returned title and the label differ on purpose. For class 601 with children 2001 and
    // 2002 the title is only "(Ann,Bo)", while the label shows "P3-1(Ann,Bo) v" with the class
    // name in front and the suffix behind.
    for (const Case& c : cases) {
        vqScheduleInfo* entry = vqScheduleInfo::create();
        entry->Init(c.classId, c.userId, 0);
        entry->childIds = c.children;
        EXPECT_STREQ(entry->GetTitle(label, c.suffix), c.title) << c.title;
        EXPECT_EQ(entry->title, c.title);
        EXPECT_EQ(shown(), c.shown) << c.title;
        EXPECT_STREQ(entry->GetTitle(nullptr, c.suffix), c.title) << "the title is made again";
    }
}

TEST_F(ScheduleTitles, ALabelFollowsANameThatArrivesLater) {
    vqScheduleInfo* entry = vqScheduleInfo::create();
    entry->Init(601, 0, 0);
    EXPECT_STREQ(entry->GetTitle(label, false), "");
    // An ASSERT, because AnswerFetch below needs a fetch that is waiting.
    ASSERT_FALSE(names.fetches.empty()) << "a missing name is fetched";
    names.AnswerFetch(true, "P3-1");
    harness.step();
    // The label asks for its own answer; answer every request the way the name service does.
    while (!names.fetches.empty())
        names.AnswerFetch(true, "P3-1");
    harness.step();
    EXPECT_EQ(shown(), "P3-1");
}

TEST_F(ScheduleTitles, AChildEntryIsTheChildsTimetable) {
    vqScheduleInfo* entry = vqScheduleInfo::create();
    // A nonzero third argument makes the entry a child's: it becomes the target and the sole child
    // id, although class 601 is given too. With zero there, kind and target stay 0.
    entry->Init(601, 0, 2001);
    EXPECT_EQ(entry->kind, vqScheduleInfo::kKindChild);
    EXPECT_EQ(entry->targetId, 2001);
    EXPECT_EQ(entry->childIds, std::vector<int>{2001});
    vqScheduleInfo* own = vqScheduleInfo::create();
    own->Init(601, 0, 0);
    EXPECT_EQ(own->kind, 0);
    EXPECT_EQ(own->targetId, 0);
    // Nobody's title asks the name service for nobody.
    vqScheduleInfo* nobody = vqScheduleInfo::create();
    nobody->Init(0, 0, 0);
    EXPECT_STREQ(nobody->GetTitle(nullptr, false), "");
    EXPECT_TRUE(names.fetches.empty());
}

TEST_F(ScheduleTitles, TimeRangesDaysAndWidths) {
    // An empty start alone decides for the "no time" text, even when an end is given.
    EXPECT_EQ(FormatTimeRange("", "08:45"), "No time");
    EXPECT_EQ(FormatTimeRange("08:00", "08:45"), "08:00-08:45");
    // The day counts from 0 and the lesson number is printed as given, so (6, 12) gives "Sun
    // lesson 12".
    EXPECT_EQ(FormatWeekSection(0, 3), "Mon lesson 3");
    EXPECT_EQ(FormatWeekSection(6, 12), "Sun lesson 12");
    label->setContentSize(cocos2d::CCSize(900, 40));
    const float shortWidth = MeasureTextWidth("ab", label);
    EXPECT_GT(shortWidth, 0);
    EXPECT_LT(shortWidth, MeasureTextWidth("abcdef", label));
    // Text wider than the label is reported as the label's own width, here 900.
    EXPECT_FLOAT_EQ(MeasureTextWidth(std::string(500, 'w').c_str(), label), 900);
    EXPECT_EQ(MeasureTextWidth("ab", nullptr), 0);
}

}  // namespace
