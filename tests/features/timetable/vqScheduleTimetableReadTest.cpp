/*
 * Loads timetables from a fake HTTP server and checks which path is asked, which lessons are kept,
 * what the cache file holds and what the listener hears. A load clears the old lessons, and its
 * reply fills the shared data and section times before the listener gets a note of the row count.
 * Tests wait on the number of notes, which grows over a whole test, so each further load waits for
 * a higher count. Loads with nothing to request answer at once, without a step.
 */
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/timetable/grid/vqScheduleTimetableRead.h"
#include "features/timetable/public/vqScheduleCacheFile.h"
#include "features/timetable/records/vqScheduleData.h"
#include "features/timetable/records/vqScheduleLessonInfo.h"
#include "features/timetable/records/vqSectionTimeGaps.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What the grid heard, as "read 8", "read 8 guide" or "candidates".
class HeardGrid : public vqScheduleReadListener {
public:
    void OnTimetableRead(int maxSection, bool guide) override {
        heard.push_back("read " + std::to_string(maxSection) + (guide ? " guide" : ""));
    }
    void OnReferenceCandidates() override { heard.push_back("candidates"); }
    std::vector<std::string> heard;
};

// Builds one course as JSON. The subject goes in unescaped, so it must hold no quote or backslash.
std::string Lesson(int week, int section, const char* subject = "Maths") {
    return R"({"ClassId":601,"TeacherId":1001,"Week":)" + std::to_string(week) + R"(,"Section":)" +
           std::to_string(section) + R"(,"Subject":")" + subject + R"("})";
}

// Both arguments are the inside of a JSON array, with the elements already joined by commas; an
// empty text gives an empty array.
std::string ClassReply(const std::string& courses, const std::string& sections = "") {
    return R"({"result":0,"msg":"ok","data":{"Sections":[)" + sections + R"(],"Courses":[)" + courses + "]}}";
}

class ScheduleRead : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        startSignedIn(app, server, vqtest::SessionUser::teacher(1001).inClass(601, 501));
        data = vqScheduleData::create();
        // create() hands out objects the caller does not own, so each one is retained here and
        // released in the destructor.
        data->retain();
        times = vqSectionTimeGaps::create();
        times->retain();
        read = vqScheduleTimetableRead::create(data, times, vqScheduleCacheFile());
        read->retain();
        read->SetListener(&grid);
        // cacheText() gives an empty text for a file it cannot open, so without a path a test that
        // looks for a missing key would pass for the wrong reason.
        ASSERT_FALSE(vqScheduleCacheFile().Path().empty());
    }
    ~ScheduleRead() override {
        // The reader holds a pointer to the grid member, so a read still under way is cancelled
        // while the grid exists. The reader is null if SetUp stopped before creating it.
        if (read)
            read->Cancel();
        CC_SAFE_RELEASE(read);
        CC_SAFE_RELEASE(times);
        CC_SAFE_RELEASE(data);
    }
    // Counts the notes since the start of the test, not since the last call.
    bool heard(size_t count) {
        return harness.stepUntil([&] { return grid.heard.size() >= count; });
    }
    std::string cacheText() {
        std::ifstream file(vqScheduleCacheFile().Path());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    int lessonCount() const { return static_cast<int>(data->lessons->count()); }
    vqScheduleLessonInfo* lesson(int index) const {
        return static_cast<vqScheduleLessonInfo*>(data->lessons->objectAtIndex(static_cast<unsigned>(index)));
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    HeardGrid grid;
    vqScheduleData* data = nullptr;
    vqSectionTimeGaps* times = nullptr;
    vqScheduleTimetableRead* read = nullptr;
};

TEST_F(ScheduleRead, EachKindReadsItsPath) {
    // In mode 1 the kind picks the path: 1 and 2 read the pupil's timetable, 8 and 32 the class's.
    // In mode 2 the teacher's path is read for kind 0 as well as 32, with no query.
    struct Case {
        int mode;
        int kind;
        const char* path;
        const char* query;
    } cases[] = {
        {1, 1, "/newtimetable/timetable/student", "studentid=2001&classid=601"},
        {1, 2, "/newtimetable/timetable/student", "studentid=2001&classid=601"},
        {1, 8, "/newtimetable/timetable/class", "classid=601"},
        {1, 32, "/newtimetable/timetable/class", "classid=601"},
        {2, 0, "/newtimetable/timetable/teacher", ""},
        {2, 32, "/newtimetable/timetable/teacher", ""},
    };
    server.on("GET", "/newtimetable/timetable/student", vqtest::jsonReply(ClassReply(Lesson(1, 1))));
    server.on("GET", "/newtimetable/timetable/class", vqtest::jsonReply(ClassReply(Lesson(1, 1))));
    server.on("GET", "/newtimetable/timetable/teacher", vqtest::jsonReply(R"({"result":0,"data":[]})"));
    size_t count = 0;
    for (const Case& c : cases) {
        data->kind = c.kind;
        read->Load(c.mode, 601, 1001, 2001);
        EXPECT_TRUE(dialogs.waitingShown) << c.path;
        ASSERT_TRUE(heard(++count)) << c.path;
        const std::vector<vqtest::RecordedRequest> sent = server.requests();
        // One request for each load: a class timetable that has lessons does not go on to ask for
        // the pupil list.
        ASSERT_EQ(sent.size(), count);
        EXPECT_EQ(sent.back().method, "GET");
        EXPECT_EQ(sent.back().path, c.path);
        EXPECT_EQ(sent.back().query, c.query) << c.path;
        EXPECT_FALSE(dialogs.waitingShown) << c.path;
    }
    // A timetable of no kind is read from nowhere and shows an empty grid at once.
    for (int kind : {0, 16, 64}) {
        // The note is checked without a step in between, so it must come from inside Load().
        data->kind = kind;
        read->Load(1, 601, 1001, 0);
        EXPECT_EQ(grid.heard.back(), "read 8") << kind;
        EXPECT_FALSE(read->IsReading());
    }
    EXPECT_EQ(server.requests().size(), count);
}

TEST_F(ScheduleRead, AGoodReplyIsCachedAndItsLessonsShown) {
    data->kind = 32;
    server.on("GET", "/newtimetable/timetable/class",
              vqtest::jsonReply(ClassReply(Lesson(1, 0) + "," + Lesson(2, 11) + "," + Lesson(3, 21) + "," +
                                               Lesson(3, 4, "Art") + "," + Lesson(3, 4, "Again") + ",5",
                                           R"({"Id":1,"StartTime":"08:00","EndTime":"08:40"})")));
    read->Load(1, 601, 1001, 0);
    ASSERT_TRUE(heard(1));
    // Section 21 is dropped before the rows are counted, so 11 is the highest section left; it is
    // above the least count of 8.
    EXPECT_EQ(grid.heard.back(), "read 11");
    // Section 0 is kept, section 21 and the second lesson of one slot are not.
    ASSERT_EQ(lessonCount(), 3);
    EXPECT_EQ(lesson(0)->section, 0);
    // Lessons keep the order of the reply, so index 2 is the first of the two lessons for day 3,
    // section 4. The later "Again" is dropped.
    EXPECT_EQ(lesson(2)->subject, "Art");
    EXPECT_TRUE(lesson(1)->exists);
    EXPECT_STREQ(times->GetStartTime(1), "08:00");
    vqJson cached;
    ASSERT_TRUE(cached.parse(cacheText().c_str()));
    // The key is the class id and the teacher id. The entry keeps the reply's data but not its
    // result and msg.
    vqJson* stored = cached.getObject("601_1001", false);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->findNode("result", false), nullptr);
    EXPECT_EQ(stored->findNode("msg", false), nullptr);
    EXPECT_NE(stored->getObject("data", false), nullptr);

    // Lessons stopping at 5 still give 8 rows; the next timetable's reply joins the first in the file.
    data->kind = 8;
    server.on("GET", "/newtimetable/timetable/class", vqtest::jsonReply(ClassReply(Lesson(5, 5))));
    read->Load(1, 602, 1001, 0);
    ASSERT_TRUE(heard(2));
    EXPECT_EQ(grid.heard.back(), "read 8");
    ASSERT_TRUE(cached.parse(cacheText().c_str()));
    EXPECT_NE(cached.getObject("601_1001", false), nullptr);
    EXPECT_NE(cached.getObject("602_1001", false), nullptr);
}

TEST_F(ScheduleRead, ABadReplyShowsItsMessageAndAnEmptyGrid) {
    data->kind = 8;
    // A refusal in the body, a body that is no JSON and an HTTP error with a good body must all
    // end alike.
    struct Case {
        int status;
        const char* body;
    } cases[] = {
        {200, R"({"result":3,"msg":"Not your class"})"},
        {200, "not json"},
        {500, R"({"result":0})"},
    };
    size_t count = 0;
    for (const Case& c : cases) {
        server.on("GET", "/newtimetable/timetable/class", vqtest::jsonReply(c.body, c.status));
        // A lesson left from before shows that a failed load empties the list too.
        vqScheduleLessonInfo* old = vqScheduleLessonInfo::create();
        data->lessons->addObject(old);
        read->Load(1, 601, 1001, 0);
        ASSERT_TRUE(heard(++count)) << c.body;
        EXPECT_EQ(grid.heard.back(), "read 8") << c.body;
        EXPECT_EQ(lessonCount(), 0) << c.body;
    }
    EXPECT_FALSE(dialogs.boxes.empty()) << "the failure is told";
    EXPECT_EQ(cacheText().find("601_1001"), std::string::npos);
}

TEST_F(ScheduleRead, ANewLoadDropsTheReadOnItsWay) {
    data->kind = 8;
    vqtest::CannedReply held = vqtest::jsonReply(ClassReply(Lesson(1, 1, "Old")));
    held.holdUntilReleased = true;
    server.on("GET", "/newtimetable/timetable/class", held);
    read->Load(1, 601, 1001, 0);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(dialogs.waitingShown);
    // Each load gets a higher number than the one before, even when it requests nothing.
    const int64_t first = read->LoadNumber();
    data->kind = 0;
    read->Load(1, 602, 1001, 0);  // no kind: nothing to wait for
    EXPECT_GT(read->LoadNumber(), first);
    EXPECT_FALSE(dialogs.waitingShown) << "the dropped read's box goes with it";
    server.release();
    // Nothing more should be heard, so there is no event to wait for; the steps give the released
    // reply time to arrive.
    harness.steps(10);
    EXPECT_EQ(grid.heard, std::vector<std::string>{"read 8"}) << "the old reply shows nothing";
    EXPECT_EQ(lessonCount(), 0);
}

// An empty class timetable takes two requests. The first reply shows the empty grid, then the
// class's pupil list is read and its pupils become the candidates. Ids 0 and -3, the second 2001
// and the elements that are no objects are skipped. In the name, the control character and the
// line break each turn into one space, which gives "Ada" and "Lee" two spaces apart.
TEST_F(ScheduleRead, AnEmptyClassTimetableOffersItsPupilsTimetables) {
    data->kind = 32;
    server.on("GET", "/newtimetable/timetable/class", vqtest::jsonReply(ClassReply("")));
    server.on(
        "GET", "/newtimetable/timetable/studentlist",
        vqtest::jsonReply(R"({"result":0,"data":[{"Id":2001,"Name":"Ada\u0007\nLee"},{"Id":0,"Name":"x"},
                  {"Id":-3,"Name":"y"},{"Id":2001,"Name":"again"},"z",7,{"Id":2002,"Name":"Ben"}]})"));
    data->lessons->addObject(vqScheduleLessonInfo::create());
    read->Load(1, 601, 1001, 0);
    ASSERT_TRUE(heard(2));
    EXPECT_EQ(grid.heard, (std::vector<std::string>{"read 8", "candidates"}));
    EXPECT_EQ(lessonCount(), 0) << "the timetable shown before is gone";
    ASSERT_EQ(data->refCandidates.size(), 2u);
    EXPECT_EQ(data->refCandidates[0].id, 2001);
    EXPECT_EQ(data->refCandidates[0].name, "Ada  Lee");
    EXPECT_EQ(data->refCandidates[1].id, 2002);
    EXPECT_EQ(server.requestsTo("/newtimetable/timetable/studentlist").back().query, "classid=601");

    // Nobody to take over from: the guide picture.
    server.on("GET", "/newtimetable/timetable/studentlist", vqtest::jsonReply(R"({"result":0,"data":[]})"));
    read->Load(1, 601, 1001, 0);
    // Two notes came from the first load, so the second load's last note is the fourth.
    ASSERT_TRUE(heard(4));
    EXPECT_EQ(grid.heard.back(), "read 8 guide");
    EXPECT_TRUE(data->refCandidates.empty());
}

TEST_F(ScheduleRead, TheTeachersWeekAndAFloodOfLessons) {
    // i % 7 + 1 runs through days 1 to 7 and i / 7 % 21 through sections 0 to 20. The first 147
    // lessons fill each slot once and the other 9853 repeat a taken slot. Section 20 is still
    // accepted, so the grid gets 20 rows.
    std::string lessons;
    for (int i = 0; i < 10000; ++i)
        lessons += (i ? "," : "") + std::string(R"({"TeacherId":1001,"Week":)") + std::to_string(i % 7 + 1) +
                   R"(,"Section":)" + std::to_string(i / 7 % 21) +
                   R"(,"ClassInfo":[{"ClassId":601,"ClassName":"P3-1"}]})";
    server.on("GET", "/newtimetable/timetable/teacher",
              vqtest::jsonReply(R"({"result":0,"data":[)" + lessons + "]}"));
    read->Load(2, 0, 1001, 0);
    ASSERT_TRUE(heard(1));
    EXPECT_EQ(grid.heard.back(), "read 20");
    EXPECT_EQ(lessonCount(), 7 * 21) << "one lesson a slot";
    EXPECT_STREQ(lesson(0)->GetClassNamesText(), "P3-1");

    // The teacher's data must be a list. An object in its place counts as an empty timetable and
    // brings up the guide.
    server.on("GET", "/newtimetable/timetable/teacher", vqtest::jsonReply(R"({"result":0,"data":{"x":1}})"));
    read->Load(2, 0, 1001, 0);
    ASSERT_TRUE(heard(2));
    EXPECT_EQ(grid.heard.back(), "read 8 guide");
}

}  // namespace
