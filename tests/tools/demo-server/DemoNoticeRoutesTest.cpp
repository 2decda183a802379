/*
 * Publishes notices and reads teacher and bureau lists over HTTP on a running demo platform, then
 * compares the result code of the reply with the rows left in the database. The fixture holds the
 * platform, and gtest builds a new fixture for each test, so a test starts with a platform object
 * of its own. Requests go out through users that the fixture signs in by login name, while checks
 * go straight to the database and so don't depend on what a reply claims. Tables of cases pair a
 * login and a target with the expected code, where 0 means accepted.
 */
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kPublish = "/notice/base/publishnoticejsonv2";

// Both arguments are pasted in without escaping, so a title must hold no quote or backslash. The
// scopes are the inside of the JSON array: one object, or several joined by commas, as in
// {"type":32,"id":601},{"type":8,"id":440100}.
std::string noticeBody(const std::string& title, const std::string& scopes) {
    return R"({"title":")" + title + R"(","content":"text","type":1,"scopes":[)" + scopes + "]}";
}

// Publishing school notices over HTTP, signed in as the seeded users.
class DemoNoticeRoutesTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a platform
    // that did not start.
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    // Makes a separate signed-in user at each call. A failed sign-in is recorded but does not stop
    // the test, so the requests that follow then fail as well.
    std::unique_ptr<vqtest::DemoPlatformUser> as(const std::string& login) {
        auto user = std::make_unique<vqtest::DemoPlatformUser>(platform.baseUrl());
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "teacher.li" gets teach123, "parent01" parent123, and a login with neither prefix
        // the pupils' password.
        const char* password = login.rfind("teacher", 0) == 0  ? "teach123"
                               : login.rfind("parent", 0) == 0 ? "parent123"
                                                               : "pupil123";
        EXPECT_TRUE(user->signIn(login, password)) << login;
        return user;
    }
    // The selected value comes back as text, hence the comparisons with "1" and "0"; titles and a
    // computed number are read through it too.
    std::string count(const char* sql, const demo::DbValues& values = {}) {
        return platform.db().selectOne(sql, values);
    }

    vqtest::DemoPlatform platform;
};

// Only teachers publish, and only to scopes they manage: the classes they teach, the schools they
// administer, the areas of their bureau and what lies in them, and people of those. A refused notice
// reaches nobody.
TEST_F(DemoNoticeRoutesTest, ASenderPublishesOnlyToTheScopesItManages) {
    // One scope out of reach refuses the whole notice: class 601 alone is accepted from
    // teacher.wang, but 601 together with area 440100 gives 10301. An unknown scope type, 99, is
    // refused in the same way.
    struct Case {
        const char* login;
        const char* scopes;
        int result;
    } const cases[] = {
        {"pupil01", R"({"type":16,"id":501})", 10301},
        {"pupil01", R"({"type":32,"id":601})", 10301},
        {"parent01", R"({"type":128,"id":2001})", 10301},
        {"teacher.wang", R"({"type":32,"id":601})", 0},
        {"teacher.wang", R"({"type":128,"id":2001})", 0},
        {"teacher.wang", R"({"type":128,"id":1003})", 0},
        {"teacher.wang", R"({"type":8,"id":440106})", 0},
        {"teacher.wang", R"({"type":8,"id":440100})", 10301},
        {"teacher.wang", R"({"type":16,"id":502})", 10301},
        {"teacher.wang", R"({"type":1,"id":440000})", 10301},
        {"teacher.wang", R"({"type":128,"id":4001})", 10301},
        {"teacher.wang", R"({"type":32,"id":601},{"type":8,"id":440100})", 10301},
        {"teacher.li", R"({"type":16,"id":501})", 0},
        {"teacher.li", R"({"type":16,"id":502})", 0},
        {"teacher.li", R"({"type":8,"id":440106,"role":1})", 0},
        {"teacher.li", R"({"type":4,"id":440106})", 0},
        {"teacher.li", R"({"type":8,"id":440000})", 10301},
        {"teacher.zhao", R"({"type":8,"id":440106})", 0},
        {"teacher.zhao", R"({"type":8,"id":440100})", 10301},
        {"teacher.zhao", R"({"type":128,"id":1002})", 0},
        {"teacher.zhao", R"({"type":99,"id":1})", 10301},
    };
    // Numbering gives every case a title of its own, "notice 1", "notice 2" and so on, so the
    // count by title can't pick up a notice of an earlier case.
    int number = 0;
    for (const Case& c : cases) {
        const std::string title = "notice " + std::to_string(++number);
        vqJson reply;
        EXPECT_EQ(as(c.login)->postBody(kPublish, noticeBody(title, c.scopes), "application/json", &reply), c.result)
            << c.login << " to " << c.scopes;
        // The code alone would not reveal a notice that was refused and stored all the same, so
        // its row is counted as well.
        EXPECT_EQ(count("SELECT COUNT(*) FROM notices WHERE title = ?", {title}), c.result == 0 ? "1" : "0")
            << c.login << " to " << c.scopes;
    }
    // This second route must turn a pupil away too, and no notice may be stored with the text as
    // its title.
    EXPECT_EQ(as("pupil01")->get("/notice/SMS/distributionsms?smstext=hello"), 10301);
    EXPECT_EQ(count("SELECT COUNT(*) FROM notices WHERE title = 'hello'"), "0");
}

// A class notice for its parents reaches the parents of its pupils, who are not in the class themselves; one
// for everybody reaches them too, one for the pupils does not.
TEST_F(DemoNoticeRoutesTest, AClassNoticeForItsParentsReachesThePupilsParents) {
    // The role goes into the JSON as a bare number. By the expected receivers, 2 addresses the
    // parents, 1 the pupils and 0 both.
    const struct {
        const char* role;
        bool parents;
        bool pupils;
    } cases[] = {{"2", true, false}, {"0", true, true}, {"1", false, true}};
    int number = 0;
    for (const auto& c : cases) {
        const std::string title = "class notice " + std::to_string(++number);
        ASSERT_EQ(
            as("teacher.wang")
                ->postBody(kPublish,
                           noticeBody(title, std::string(R"({"type":32,"id":601,"role":)") + c.role + "}"),
                           "application/json"),
            0)
            << c.role;
        // Finds the notice by the title made for this round and asks for exactly one receiver row,
        // so a user entered twice does not pass as reached.
        const auto receives = [&](int64_t user) {
            return count(
                       "SELECT COUNT(*) FROM notice_receivers r JOIN notices n ON n.id = r.notice_id WHERE "
                       "n.title = ? "
                       "AND r.user_id = ?",
                       {title, user}) == "1";
        };
        EXPECT_EQ(receives(3001), c.parents) << "role " << c.role << ": Ada's parent";
        EXPECT_EQ(receives(2001), c.pupils) << "role " << c.role << ": Ada";
    }
}

// Teachers publishing at the same moment get one notice each, with an id of its own and its own receivers.
TEST_F(DemoNoticeRoutesTest, NoticesPublishedAtOnceGetIdsOfTheirOwn) {
    const char* teachers[] = {"teacher.wang", "teacher.li", "teacher.zhao"};
    std::vector<std::unique_ptr<vqtest::DemoPlatformUser>> senders;
    // Ten sessions share three teachers: teacher.wang gets indexes 0, 3, 6 and 9, so a teacher
    // also competes with herself. Signing in beforehand leaves only the publishing to the threads.
    for (int i = 0; i < 10; ++i)
        senders.push_back(as(teachers[i % 3]));
    for (int round = 0; round < 3; ++round) {
        // The list has its full size before a thread starts, so every thread writes to its own
        // element and nothing is moved; that is why no lock is needed.
        std::vector<std::string> ids(senders.size());
        std::vector<std::thread> threads;
        for (size_t i = 0; i < senders.size(); ++i) {
            // The index is captured by value because the loop changes it while the thread runs.
            // The rest may be captured by reference, since the threads are joined before the round
            // ends.
            threads.emplace_back([&, i] {
                vqJson reply;
                const std::string title = "round " + std::to_string(round) + " notice " + std::to_string(i);
                if (senders[i]->postBody(kPublish, noticeBody(title, R"({"type":128,"id":2001})"), "application/json",
                                         &reply) == 0)
                    ids[i] = reply.getChildString("data", "noticeid", "");
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        // A set drops duplicates, so ten ids with one given out twice leave nine. Failed requests
        // leave empty ids, and two of those also count as one.
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << "round " << round;
        for (size_t i = 0; i < ids.size(); ++i) {
            // Looking up the title by id shows that a sender was told the id of its own notice and
            // not that of a neighbour.
            EXPECT_EQ(count("SELECT title FROM notices WHERE id = ?", {ids[i]}),
                      "round " + std::to_string(round) + " notice " + std::to_string(i));
            // The scope is a single user, so a second row would be a receiver from another notice.
            EXPECT_EQ(count("SELECT COUNT(*) FROM notice_receivers WHERE notice_id = ?", {ids[i]}), "1") << ids[i];
        }
    }
}

// An id that is already taken, or a notice that cannot be stored, is answered as a failure, and nothing of
// the notice stays.
TEST_F(DemoNoticeRoutesTest, ANoticeThatWasNotStoredIsReportedAndLeavesNothing) {
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    // Read once, before the inserts below raise the count. With 4 notices stored it is 5, and
    // second 1000 then yields the taken id n-1000-5; thirty seconds from now on are covered.
    const std::string next = count("SELECT COUNT(*) + 1 FROM notices");
    for (int64_t second = now; second < now + 30; ++second)
        platform.db().run("INSERT INTO notices (id, title, pubtime, creator_id, content) VALUES (?, 'taken', 0, 1001, '')",
                          {"n-" + std::to_string(second) + "-" + next});
    auto teacher = as("teacher.wang");
    vqJson reply;
    ASSERT_EQ(teacher->postBody(kPublish, noticeBody("fresh", R"({"type":128,"id":2001})"), "application/json", &reply),
              0);
    // The returned id must lead to "fresh"; finding "taken" would mean that the reply named a row
    // that was there before.
    EXPECT_EQ(count("SELECT title FROM notices WHERE id = ?", {std::string(reply.getChildString("data", "noticeid", ""))}), "fresh");

    // SQLite's ABORT undoes only the statement that failed. Rows written by earlier statements of
    // the same transaction vanish only when the whole transaction is rolled back, which is what
    // the count of "lost" checks.
    platform.db().runScript(
        "CREATE TRIGGER no_scopes BEFORE INSERT ON notice_scopes BEGIN SELECT RAISE(ABORT, 'full'); END;");
    EXPECT_EQ(teacher->postBody(kPublish, noticeBody("lost", R"({"type":128,"id":2001})"), "application/json"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM notices WHERE title = 'lost'"), "0");
}

}  // namespace

namespace {

// A school's teachers (with their login names) are read by its own teachers and by those who manage the
// school; a bureau's members by its members and the bureaus of the areas above it.
TEST_F(DemoNoticeRoutesTest, TeacherAndBureauListsAreReadOnlyByTheirOwnAndTheirManagers) {
    // Rights run downwards: teacher.li may read the bureau 440106, while teacher.wang is refused
    // 440100. Being a pupil or a parent opens neither kind of list.
    struct Case {
        const char* login;
        const char* path;
        const char* zone;
        int result;
    } const cases[] = {
        {"teacher.wang", "/platform/school/getteacherlist", "501", 0},
        {"teacher.wang", "/platform/school/getteacherlist", "502", 10301},
        {"teacher.li", "/platform/school/getteacherlist", "502", 0},
        {"pupil02", "/platform/school/getteacherlist", "501", 10301},
        {"parent02", "/platform/school/getteacherlist", "501", 10301},
        {"teacher.zhao", "/platform/bureau/getedumemberlist", "440106", 0},
        {"teacher.li", "/platform/bureau/getedumemberlist", "440106", 0},
        {"teacher.wang", "/platform/bureau/getedumemberlist", "440100", 10301},
        {"pupil02", "/platform/bureau/getedumemberlist", "440106", 10301},
    };
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(as(c.login)->post(c.path, {{"zone_id", c.zone}}, &reply), c.result)
            << c.login << " " << c.path << " " << c.zone;
    }
}

}  // namespace
