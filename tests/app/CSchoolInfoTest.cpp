/*
 * Checks how a school gathers its courses, classes, structure units and teachers and, where its
 * flags ask for them, related schools. A load sends one request per list, and the lists are built,
 * sorted and linked before the waiter is called back. Tests script good replies with answerAll,
 * override one where a failure is wanted, and step the harness until the callback has its result.
 * A school takes one waiter at a time, and -1 can mean a failed or stopped download but also data
 * that was ready at once.
 */
#include "app/public/CSchoolInfo.h"

#include "app/public/CSchoolRecords.h"
#include "base/vqJson.h"
#include "tests/app/ZoneTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Course 5 has no short name and is left out.
constexpr const char* kCourses =
    R"({"result":0,"data":[{"course":2,"course_name":"Maths","course_short_name":"M"},
    {"course":9,"course_name":"Art","course_short_name":"A"},{"course":5,"course_name":"No short name"}]})";
constexpr const char* kClasses = R"({"result":0,"data":[
    {"zone_id":301,"zone_name":"b class","grade":3,"members":30,"sch_mode":2},
    {"zone_id":302,"zone_name":"A class","grade":1,"members":25,"graduate_year":2},
    {"zone_id":303,"zone_name":"C class","grade":3,"members":20,"sch_mode":4},
    {"zone_name":"no id","sch_mode":6,"graduate_year":1}]})";
// Units 4 and 7 stay; 8 is dropped for its type 10 and the last one for its id 0.
constexpr const char* kStructure = R"({"data":[{"id":7,"level":2,"type":12},{"id":4,"level":1,"type":12},
    {"id":8,"level":1,"type":10},{"id":0,"level":3,"type":12}]})";
// Both teachers say they are head teacher of 301; the one sorted later by name wins.
constexpr const char* kTeachers = R"({"data":[
    {"teacher_id":1001,"teacher_name":"zed","teacher_course":[2],
     "teach_class":[{"zone_id":301,"master":1,"course":[2]},{"zone_id":302,"course":[2]},{"zone_id":999}]},
    {"teacher_id":1002,"teacher_name":"Amy","gender":2,"teach_class":[{"zone_id":301,"master":1}]},
    {"teacher_id":1003,"teacher_name":""}]})";
constexpr const char* kCampus =
    R"({"data":[{"zone_id":61,"parent_zone_id":50},{"zone_id":60},{"zone_id":0}]})";
constexpr const char* kLower = R"({"data":[{"zone_id":72},{"zone_id":71}]})";

class SchoolInfoTest : public vqtest::ZoneTestFixture {
protected:
    void TearDown() override {
        for (CSchoolInfo* school : made)
            school->release();
        ZoneTestFixture::TearDown();
    }
    CSchoolInfo* makeSchool(int campus, int center) {
        vqJson json;
        EXPECT_TRUE(json.parse(("{\"zone_id\":50,\"zone_name\":\"School\",\"mode_form\":101,\"campus\":" +
                                std::to_string(campus) + ",\"center\":" + std::to_string(center) + "}")
                                   .c_str()));
        auto* school = new CSchoolInfo(sharedHost);
        EXPECT_TRUE(school->ParseJson(&json, userRole));
        made.push_back(school);
        return school;
    }
    // A later replyAt for one of these paths replaces the reply, so a test that wants a failure
    // calls this first. Calling it again puts the good replies back.
    void answerAll() {
        replyAt("GET", "/meta/metacourse.ashx", 200, kCourses);
        replyAt("GET", "/rest/classes/classlist.ashx", 200, kClasses);
        replyAt("GET", "/rest/classes/schstruct.ashx", 200, kStructure);
        replyAt("GET", "/rest/classes/allteacher.ashx", 200, kTeachers);
        replyAt("GET", "/rest/classes/campus.ashx", 200, kCampus);
        replyAt("GET", "/rest/centerschool/getlistbysc.ashx", 200, kLower);
    }
    bool load(CSchoolInfo* school, vqtest::ZoneCaller* who) {
        return school->Load(who, (SEL_vqCallBack)(&vqtest::ZoneCaller::onResult), 0);
    }
    int loadAndWait(CSchoolInfo* school) {
        caller.results.clear();
        EXPECT_TRUE(load(school, &caller));
        EXPECT_TRUE(harness.stepUntil([&] { return !caller.results.empty(); }));
        return caller.results.empty() ? -99 : caller.results[0];
    }
    // The folder is that of user 1001, who is also a teacher in kTeachers, so MyClassGrades speaks
    // of that teacher's classes.
    std::string fileOf(const std::string& name) { return "quillan/share/user/1001/" + name; }
    std::vector<CSchoolInfo*> made;
};

// Takes one field from each record, so that a test can compare the choice and the order of a list
// in one go.
template <typename Record, typename Key>
std::vector<Key> keysOf(const std::vector<Record*>& records, Key Record::*key) {
    std::vector<Key> keys;
    for (Record* record : records)
        keys.push_back(record->*key);
    return keys;
}

TEST_F(SchoolInfoTest, BuildsSortsAndLinksTheListsOfAFullDownload) {
    answerAll();
    CSchoolInfo* school = makeSchool(1, 1);
    EXPECT_EQ(loadAndWait(school), 0);
    ASSERT_TRUE(school->IsReady());
    EXPECT_EQ(keysOf(school->Courses(), &CCourseInfo::m_nCourseId), (std::vector<int>{9, 2}));
    // The order ignores case: by plain character codes "b class" would come last.
    EXPECT_EQ(keysOf(school->Classes(), &CClassInfo::m_strName),
              (std::vector<std::string>{"A class", "b class", "C class"}));
    EXPECT_EQ(school->ClassGrades(), (std::vector<int>{1, 3}));
    // The user's own grades follow the order of teach_class: 301 gives 3, 302 gives 1, and 999,
    // which is not in the class list, gives none. ClassGrades is sorted instead and names grade 3
    // once for its two classes.
    EXPECT_EQ(school->MyClassGrades(), (std::vector<int>{3, 1}));
    // The last class element, even one left out, says how the school counts its years.
    EXPECT_EQ(school->SchoolMode(), 6);
    EXPECT_TRUE(school->GraduateYearFlag());
    // 30 + 25 + 20 from the three classes that have an id.
    EXPECT_EQ(school->TotalMembers(), 75);
    EXPECT_EQ(keysOf(school->Teachers(), &CTeacherInfo::m_strName), (std::vector<std::string>{"Amy", "zed"}));
    EXPECT_EQ(school->FindClass(301)->m_nHeadTeacherId, 1001);
    EXPECT_EQ(school->FindClassOfHeadTeacher(1001)->m_nZoneId, 301);
    // Amy's claim on 301 was overwritten, so she heads no class.
    EXPECT_EQ(school->FindClassOfHeadTeacher(1002), nullptr);
    EXPECT_EQ(school->FindTeacher(1002)->m_nGender, 2);
    // Class 999 still counts among the teacher's classes.
    EXPECT_EQ(school->FindTeacher(1001)->m_classes.size(), 3u);
    EXPECT_EQ(school->FindCourse(5), nullptr);
    EXPECT_EQ(keysOf(school->StructureUnits(), &CSchoolZone::m_nId), (std::vector<int>{4, 7}));
    EXPECT_EQ(keysOf(school->ChildSchools(), &CSchoolZone::m_nId), (std::vector<int>{60, 61}));
    // These keep the order of the reply, whereas the child schools above come out as 60, 61 from a
    // reply that has 61 first.
    EXPECT_EQ(keysOf(school->LowerLevelSchools(), &CSchoolZone::m_nId), (std::vector<int>{72, 71}));

    std::vector<vqtest::RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 6u);
    // Matched by path, so the order in which the six arrive does not matter.
    for (const vqtest::RecordedRequest& request : requests) {
        if (request.path == "/rest/classes/allteacher.ashx") {
            EXPECT_EQ(request.queryValue("zone_id"), "50");
            EXPECT_EQ(request.queryValue("size"), "2000");
        }
        if (request.path == "/rest/classes/campus.ashx") {
            EXPECT_EQ(request.queryValue("zone_id"), "50");
        }
        if (request.path == "/rest/centerschool/getlistbysc.ashx") {
            EXPECT_EQ(request.queryValue("sc_id"), "50");
        }
    }
}

TEST_F(SchoolInfoTest, CampusAndCentreSchoolsAskForTheirSchoolsAndNeedEveryReply) {
    // Each school makes four requests, plus one for campus and one for center, so 1 and 1 give 6.
    // In the last row the campus request fails, and the four good replies are not enough: the load
    // ends with -1.
    struct Case {
        int campus;
        int center;
        bool campusAnswers;
        size_t requests;
        int result;
    } cases[] = {
        {0, 0, true, 4, 0}, {1, 0, true, 5, 0}, {0, 1, true, 5, 0}, {1, 1, true, 6, 0}, {1, 0, false, 5, -1}};
    for (const Case& c : cases) {
        answerAll();
        if (!c.campusAnswers)
            replyAt("GET", "/rest/classes/campus.ashx", 500, "{}");
        // The server keeps counting across the rows, so each row looks at the difference.
        const size_t before = server.requests().size();
        CSchoolInfo* school = makeSchool(c.campus, c.center);
        EXPECT_EQ(loadAndWait(school), c.result) << c.campus << c.center;
        EXPECT_EQ(server.requests().size() - before, c.requests) << c.campus << c.center;
        EXPECT_EQ(school->IsReady(), c.result == 0);
    }
}

TEST_F(SchoolInfoTest, OneWaiterAtATimeAndReadyDataAnswersMinusOneAtOnce) {
    answerAll();
    CSchoolInfo* school = makeSchool(0, 0);
    vqtest::ZoneCaller second;
    caller.results.clear();
    EXPECT_TRUE(load(school, &caller));
    EXPECT_FALSE(load(school, &second));
    ASSERT_TRUE(harness.stepUntil([&] { return !caller.results.empty(); }));
    EXPECT_EQ(caller.results, std::vector<int>{0});
    EXPECT_TRUE(second.results.empty());
    // The school holds no reference to the waiter once it has answered.
    EXPECT_EQ(caller.retainCount(), 1u);

    // With the data ready, Load calls back before it returns. This -1 is no failure, so a caller
    // has to ask IsReady to tell the two apart.
    EXPECT_TRUE(load(school, &second));
    EXPECT_EQ(second.results, std::vector<int>{-1});
    EXPECT_EQ(server.requests().size(), 4u);
}

// A download that ends with nobody waiting leaves its files for the next load, which reads them
// without asking again.
TEST_F(SchoolInfoTest, ADownloadNobodyWaitsForIsReadByTheNextLoad) {
    answerAll();
    CSchoolInfo* school = makeSchool(0, 0);
    ASSERT_TRUE(school->Download(false));
    waitForEarlierReplies();
    EXPECT_TRUE(school->FilesWaiting());
    EXPECT_FALSE(school->IsReady());
    // With files still unread, Download returns true without starting anything.
    ASSERT_TRUE(school->Download(false));
    EXPECT_FALSE(school->IsDownloading());
    EXPECT_TRUE(load(school, &caller));
    EXPECT_EQ(caller.results, std::vector<int>{-1});
    EXPECT_TRUE(school->IsReady());
    EXPECT_EQ(school->Classes().size(), 3u);
    // A download for this school makes four requests, so a load that downloaded again would push
    // the count past five.
    EXPECT_EQ(server.requests().size(), 5u);
}

TEST_F(SchoolInfoTest, AnUnusableReplyKeepsTheEarlierFileAndFailsTheLoad) {
    const std::string earlier = R"({"data":[{"zone_id":1,"zone_name":"Old"}]})";
    // All of these arrive with status 200, so the body alone decides: a non-zero result, a code of
    // 500, no data list, an array at the top, and text that is not JSON.
    for (const char* body : {R"({"result":3,"data":[]})", R"({"code":500,"data":[]})", R"({"result":0})",
                             R"([1,2])", "not json"}) {
        answerAll();
        replyAt("GET", "/rest/classes/classlist.ashx", 200, body);
        // The usable older file does not save the load: it stays as it was and the result is still
        // -1.
        home.writeFile(fileOf("classlist.json"), earlier);
        CSchoolInfo* school = makeSchool(0, 0);
        EXPECT_EQ(loadAndWait(school), -1) << body;
        EXPECT_EQ(home.readFile(fileOf("classlist.json")), earlier) << body;
    }
}

TEST_F(SchoolInfoTest, AClosedScreenIsNotCalledAndAStoppedDownloadAnswersTheWaiter) {
    answerAll();
    CSchoolInfo* school = makeSchool(0, 0);
    auto* closed = new vqtest::ZoneCaller();
    EXPECT_TRUE(load(school, closed));
    // The waiter is given up while the download is under way; the school must still finish and
    // become ready.
    closed->release();
    waitForEarlierReplies();
    EXPECT_TRUE(school->IsReady());

    // A fresh school is needed, as the first is ready and would answer -1 at once with no download
    // to stop.
    CSchoolInfo* other = makeSchool(0, 0);
    caller.results.clear();
    EXPECT_TRUE(load(other, &caller));
    // CancelReads answers the waiter before it returns. Replies that come in later must not answer
    // it again, so the count of results stays at 1.
    other->CancelReads();
    EXPECT_EQ(caller.results, std::vector<int>{-1});
    EXPECT_FALSE(other->IsDownloading());
    waitForEarlierReplies();
    EXPECT_EQ(caller.results.size(), 1u);
}

}  // namespace
