/*
 * Checks how sections are added, deleted and given times, apart from the screen that shows them.
 * vqScheduleSectionChanges works on the same data, times and timetable reader as the fixture,
 * sends each change to the fake server and tells a listener when rows or times have to be redrawn.
 * A test changes the shared data, starts a change, waits with settled() and compares the form
 * sent, the lessons left and the calls heard. Only one change may be on its way at a time, and a
 * reply counts only for the timetable it was sent for.
 */
#include "engine/core/CCArray.h"
#include "features/timetable/grid/vqScheduleSectionChanges.h"
#include "features/timetable/grid/vqScheduleTimetableRead.h"
#include "features/timetable/public/vqScheduleCacheFile.h"
#include "features/timetable/records/vqScheduleData.h"
#include "features/timetable/records/vqScheduleLessonInfo.h"
#include "features/timetable/records/vqSectionTimeGaps.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kTexts =
    R"({"RscStrings":{"schedule_toomanycourse":"Too many","schedule_time_repeat":"Overlap",
  "schedule_master_only_modify":"Class only"}})";

// Stands in for the grid and writes the calls down in order, so "rows 12" means a redraw with
// twelve sections. An empty list proves that the grid was left alone.
class HeardGrid : public vqScheduleSectionListener {
public:
    void OnSectionsChanged(int maxSection) override { heard.push_back("rows " + std::to_string(maxSection)); }
    void OnSectionTimesShown(int section) override { heard.push_back("times " + std::to_string(section)); }
    std::vector<std::string> heard;
};

class SectionChanges : public vqtest::SignedInScreenFixture {
protected:
    // Signing in comes first, as the requests need a user. The create() results are autoreleased
    // and therefore retained. All three paths accept by default; tests that need a refusal or a
    // delay register another reply over these.
    void SetUp() override {
        startSignedIn(app, server, vqtest::SessionUser::teacher(1001).inClass(601, 501), kTexts);
        data = vqScheduleData::create();
        data->retain();
        data->kind = 32;
        data->classId = 601;
        times = vqSectionTimeGaps::create();
        times->retain();
        read = vqScheduleTimetableRead::create(data, times, vqScheduleCacheFile());
        read->retain();
        changes = vqScheduleSectionChanges::create(data, times, read);
        changes->retain();
        changes->SetListener(&grid);
        for (const char* path : {"/newtimetable/section/create", "/newtimetable/section/casdelete",
                                 "/newtimetable/section/modify"})
            server.on("POST", path, vqtest::jsonReply(R"({"result":0})"));
    }
    // Releases in reverse order of creation, so `changes` goes before the objects it was given.
    // The members, the listener among them, are destroyed only after this body. The macro skips
    // null pointers, which covers a SetUp() that stopped early.
    ~SectionChanges() override {
        CC_SAFE_RELEASE(changes);
        CC_SAFE_RELEASE(read);
        CC_SAFE_RELEASE(times);
        CC_SAFE_RELEASE(data);
    }
    // Shows the fields of the latest request to a path in the order sent, so the comparison also
    // fixes field order and spelling. With no request the list is empty and the comparison fails
    // plainly.
    std::vector<std::string> formOf(const std::string& path) {
        std::vector<std::string> fields;
        const std::vector<vqtest::RecordedRequest> sent = server.requestsTo(path);
        if (!sent.empty())
            for (const auto& [name, value] : sent.back().form)
                fields.push_back(name + "=" + value);
        return fields;
    }
    // Waits for the answer whatever it is; a refused or outdated change ends the wait as well, so
    // the outcome has to be checked separately.
    bool settled() {
        return harness.stepUntil([&] { return !changes->IsChanging(); });
    }
    void addLesson(int week, int section, const char* subject) {
        vqScheduleLessonInfo* lesson = vqScheduleLessonInfo::create();
        lesson->week = week;
        lesson->section = section;
        lesson->subject = subject;
        // The array holds its own reference, so the autoreleased lesson needs no retain here.
        data->lessons->addObject(lesson);
    }
    // One entry per lesson in array order, each followed by a blank: day 3, section 9 with "Later"
    // reads "3/9Later ".
    std::string lessons() {
        std::string text;
        for (unsigned i = 0; i < data->lessons->count(); ++i) {
            auto* lesson = static_cast<vqScheduleLessonInfo*>(data->lessons->objectAtIndex(i));
            text +=
                std::to_string(lesson->week) + "/" + std::to_string(lesson->section) + lesson->subject + " ";
        }
        return text;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    HeardGrid grid;
    vqScheduleData* data = nullptr;
    vqSectionTimeGaps* times = nullptr;
    vqScheduleTimetableRead* read = nullptr;
    vqScheduleSectionChanges* changes = nullptr;
};

TEST_F(SectionChanges, ASectionIsAddedAfterTheLastOneUpToTwenty) {
    // The argument is the current last section, so 11 asks the server for section 12, with both
    // times empty.
    ASSERT_TRUE(changes->AddSection(11));
    // A second tap before the answer sends nothing: one section, one row.
    EXPECT_FALSE(changes->AddSection(11));
    ASSERT_TRUE(settled());
    EXPECT_EQ(server.requestsTo("/newtimetable/section/create").size(), 1u);
    EXPECT_EQ(formOf("/newtimetable/section/create"),
              (std::vector<std::string>{"classid=601", "sectionid=12", "starttime=", "endtime="}));
    EXPECT_EQ(grid.heard, std::vector<std::string>{"rows 12"});

    // Twenty is the limit: the message appears and the call refuses before anything is sent.
    EXPECT_FALSE(changes->AddSection(20));
    EXPECT_EQ(dialogs.boxTexts().back(), "Too many");
    // Gives a request sent by mistake a few frames to arrive before the count is compared.
    harness.steps(3);
    EXPECT_EQ(server.requestsTo("/newtimetable/section/create").size(), 1u);
}

TEST_F(SectionChanges, AReplyForATimetableNoLongerShownChangesNothing) {
    vqtest::CannedReply held = vqtest::jsonReply(R"({"result":0})");
    held.holdUntilReleased = true;
    server.on("POST", "/newtimetable/section/casdelete", held);
    addLesson(1, 9, "Art");
    ASSERT_TRUE(changes->DeleteSection(9, 0, 1001));
    // The deletion has to reach the server before the timetable changes, or the test would not
    // cover an answer that comes too late.
    ASSERT_TRUE(server.waitForRequests(1));
    data->kind = 0;
    read->Load(1, 602, 1001, 0);  // another timetable is shown meanwhile
    // Placed in section 9 on purpose: if the late answer were applied, this lesson would vanish.
    addLesson(2, 9, "Music");
    server.release();
    // The outdated answer is dropped, but it still ends the change; otherwise no further change
    // could ever be sent.
    ASSERT_TRUE(settled());
    EXPECT_EQ(lessons(), "2/9Music ") << "the deletion must not reach the timetable loaded since";
    EXPECT_TRUE(grid.heard.empty());
}

TEST_F(SectionChanges, WhileOneChangeIsOnItsWayNoOtherIsSent) {
    vqtest::CannedReply held = vqtest::jsonReply(R"({"result":0})");
    held.holdUntilReleased = true;
    server.on("POST", "/newtimetable/section/casdelete", held);
    addLesson(1, 9, "Art");
    ASSERT_TRUE(changes->DeleteSection(9, 0, 1001));
    EXPECT_FALSE(changes->DeleteSection(9, 0, 1001)) << "a second tap must not delete a second section";
    // Adding, setting and clearing times are held off by the same pending deletion, not just a
    // second deletion.
    EXPECT_FALSE(changes->AddSection(9));
    EXPECT_FALSE(changes->SetTimes(2, "08:45", "09:30"));
    EXPECT_FALSE(changes->ClearTimes(2));
    server.release();
    ASSERT_TRUE(settled());
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(grid.heard, std::vector<std::string>{"rows 8"});
    EXPECT_EQ(times->GetStartTime(2), nullptr) << "times not sent are not shown";
}

TEST_F(SectionChanges, DeletingTheLastSectionRemovesItsLessonsAndTimes) {
    // With target 0 the user id falls back to the third argument, 1001; any other target is sent
    // itself. For kind 1 the lessons go but the section's times stay.
    struct Case {
        int kind;
        int target;
        const char* userId;
        bool timesRemoved;
    } cases[] = {
        {32, 0, "Userid=1001", true}, {8, 2001, "Userid=2001", true}, {1, 2001, "Userid=2001", false}};
    for (const Case& c : cases) {
        data->kind = c.kind;
        // The round before leaves two lessons behind, which would otherwise show up in this
        // round's result.
        data->lessons->removeAllObjects();
        addLesson(1, 8, "Art");
        addLesson(2, 9, "Gone");
        addLesson(3, 10, "Later");
        times->SetTimes(9, "17:00", "17:40");
        grid.heard.clear();
        ASSERT_TRUE(changes->DeleteSection(9, c.target, 1001));
        ASSERT_TRUE(settled());
        EXPECT_EQ(formOf("/newtimetable/section/casdelete"),
                  (std::vector<std::string>{c.userId, "Classid=601", "sectionid=9"}));
        // "Gone" disappears with section 9 and "Later" moves from section 10 to 9, while section 8
        // is untouched.
        EXPECT_EQ(lessons(), "1/8Art 3/9Later ") << c.kind;
        EXPECT_EQ(times->GetStartTime(9) == nullptr, c.timesRemoved) << c.kind;
        EXPECT_EQ(grid.heard, std::vector<std::string>{"rows 8"});
    }
    server.on("POST", "/newtimetable/section/casdelete", vqtest::jsonReply(R"({"result":1})"));
    // The loop's remaining lessons are still in the list, so the check below searches for this one
    // instead of comparing the whole text.
    addLesson(4, 9, "Kept");
    ASSERT_TRUE(changes->DeleteSection(9, 0, 1001));
    ASSERT_TRUE(settled());
    EXPECT_NE(lessons().find("4/9Kept"), std::string::npos) << "a refused deletion leaves the grid alone";
}

TEST_F(SectionChanges, RemovingASectionsLessonsMovesTheLaterOnesUp) {
    addLesson(1, 1, "A");
    addLesson(1, 2, "B");
    addLesson(2, 2, "C");
    addLesson(1, 3, "D");
    // Works directly on the array and sends nothing. Both lessons of section 2 go, though on
    // different days, and D moves from section 3 to 2.
    vqScheduleSectionChanges::RemoveSectionLessons(data->lessons, 2);
    EXPECT_EQ(lessons(), "1/1A 1/2D ");
    // A section of -1 empties the list instead of removing a single section.
    vqScheduleSectionChanges::RemoveSectionLessons(data->lessons, -1);
    EXPECT_EQ(lessons(), "");
}

TEST_F(SectionChanges, SectionTimesAreCheckedSentAndPutBackWhenRefused) {
    times->SetTimes(1, "08:00", "08:45");
    times->SetTimes(2, "08:50", "09:30");
    // Section 1 ends at 08:45, so a start at 08:40 overlaps it. A start at exactly 08:45 is
    // allowed, as the accepted change below shows.
    EXPECT_FALSE(changes->SetTimes(2, "08:40", "09:20"));
    EXPECT_EQ(dialogs.boxTexts().back(), "Overlap");
    // These times would pass the overlap check, so the refusal comes from the kind alone.
    data->kind = 1;
    EXPECT_FALSE(changes->SetTimes(2, "08:45", "09:30"));
    EXPECT_EQ(dialogs.boxTexts().back(), "Class only");
    harness.steps(3);
    EXPECT_TRUE(server.requestsTo("/newtimetable/section/modify").empty());

    data->kind = 8;
    ASSERT_TRUE(changes->SetTimes(2, "08:45", "09:30"));
    ASSERT_TRUE(settled());
    EXPECT_EQ(formOf("/newtimetable/section/modify"),
              (std::vector<std::string>{"classid=601", "sectionid=2", "starttime=08:45", "endtime=09:30"}));
    EXPECT_STREQ(times->GetStartTime(2), "08:45");
    EXPECT_EQ(grid.heard.back(), "times 2");

    server.on("POST", "/newtimetable/section/modify", vqtest::jsonReply(R"({"result":5})"));
    // The new times are shown before the answer; the refusal then has to restore both the start
    // and the end that were valid before, 08:45 and 09:30.
    ASSERT_TRUE(changes->SetTimes(2, "09:00", "09:40"));
    EXPECT_STREQ(times->GetStartTime(2), "09:00") << "shown while on its way";
    ASSERT_TRUE(settled());
    EXPECT_STREQ(times->GetStartTime(2), "08:45");
    EXPECT_STREQ(times->GetEndTime(2), "09:30");
}

TEST_F(SectionChanges, ClearingATimeSendsNoTimesWhateverTheKind) {
    // SetTimes() is refused for this kind, but clearing goes through.
    data->kind = 1;
    times->SetTimes(3, "10:00", "10:40");
    ASSERT_TRUE(changes->ClearTimes(3));
    ASSERT_TRUE(settled());
    EXPECT_EQ(formOf("/newtimetable/section/modify"),
              (std::vector<std::string>{"classid=601", "sectionid=3", "starttime=", "endtime="}));
    // A cleared start is an empty string and not null, which is what a deleted section gives. The
    // end does not come back empty but reads "06:00", so an empty start is the sign of a cleared
    // time.
    EXPECT_STREQ(times->GetStartTime(3), "");
    EXPECT_STREQ(times->GetEndTime(3), "06:00");
}

}  // namespace
