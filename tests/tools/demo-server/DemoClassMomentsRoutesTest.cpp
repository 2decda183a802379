/*
 * Lists, adds and removes class posts, art-show works, campaign works and check-ins over HTTP, and
 * checks which seeded users may do so. Requests go out through as(), which picks the user. The
 * class-space calls add call() on top, which packs a method and its arguments into one JSON text,
 * and publish() and listed() build those arguments. The two services that page through works share
 * checkPages(), which learns their differing field names from a WorkList. Changes are checked by
 * listing again or by counting rows in the database.
 */
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUsers.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kSpacePath = "/classspace/space.ashx";

// The class-space calls of class moments over HTTP, signed in as the seeded users.
class DemoClassMomentsRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    vqtest::DemoPlatformUser& as(const std::string& login) { return users.as(login); }
    // The call's "c".
    int call(const std::string& login, const char* method, vqJson& v, vqJson* reply) {
        // The request is one form field, args, whose text is a JSON object with the method under
        // "m" and the arguments under "v".
        vqJson args;
        args.setString("m", method);
        // A clone goes in, so args does not hold the caller's own object, which lives on the stack
        // in both publish() and listed().
        args.setObject("v", v.clone(), true);
        std::string text;
        args.toString(&text);
        as(login).post(kSpacePath, {{"args", text}}, reply);
        // A reply without "c" reads as 0, which is neither the 200 of an accepted post nor the 600
        // of a refused one.
        return reply->getInt("c", 0);
    }
    int publish(const std::string& login, int classId, int category, const std::string& content,
                int member = 0) {
        vqJson v;
        v.setInt("class_id", classId);
        v.setInt("category", category);
        v.setStdString("content_value", content);
        // A member of 0 leaves user_id out of the request, which is how users publish for
        // themselves here.
        if (member)
            v.setInt("user_id", member);
        vqJson reply;
        return call(login, "publish_content", v, &reply);
    }
    // Returns the row ids of class 601's posts in the order of the reply. A null first leaves out
    // both days, so last is read only along with it; a publisher of 0 leaves out the publisher.
    std::vector<int> listed(const std::string& login, const char* first, const char* last, int publisher) {
        vqJson v;
        v.setInt("v1", 601);
        // Only these categories are asked for, so the accepted post in category 120 of the
        // publishing test is of a kind this list does not request.
        const std::vector<int> photos{201, 202, 203, 204, 205, 206, 207, 208};
        v.addIntVector("v2", &photos);
        v.setInt("v4", 20);
        if (first) {
            v.setString("v5", first);
            v.setString("v6", last);
        }
        if (publisher)
            v.setInt("v7", publisher);
        vqJson reply;
        call(login, "get_content_list_by_categorys", v, &reply);
        std::vector<int> ids;
        // A reply without "v" or without its array gives an empty list of ids instead of a null
        // access.
        vqJson* out = reply.getObject("v", false);
        std::vector<vqJsonNode*>* posts = out ? out->getArray("v1") : nullptr;
        for (size_t i = 0; posts && i < posts->size(); ++i)
            ids.push_back((*posts)[i]->value.object->getInt("row_id", 0));
        return ids;
    }
    // Counts the posts of the whole table, not of one class, and returns the number as text.
    std::string count() { return platform.db().selectOne("SELECT COUNT(*) FROM classroom_content", {}); }
    // A service that lists a class's works a page at a time, and where its reply holds them.
    struct WorkList {
        const char* path;
        // The two services name the page number differently, "page_index" and "page", while both
        // call the size "page_size".
        const char* pageField;
        const char* idKey;
        const char* contentKey;
        const char* timeKey;
        // Finds the array of works inside a reply, whose depth differs by service. It may return
        // null, which checkPages() reads as no works.
        std::function<std::vector<vqJsonNode*>*(vqJson&)> works;
    };
    struct PageCase {
        const char* login;
        const char* classId;  // "": left out
        const char* page;
        const char* size;
        // Kept apart from ids because a page past the end is granted and empty, while a bad page
        // is refused and empty.
        bool refused;
        std::vector<int> ids;
    };
    // Each page asked for: refused or the works of those ids, each with its content as JSON text whose
    // addresses name the platform, and its time.
    void checkPages(const WorkList& list, const std::vector<PageCase>& cases) {
        for (const PageCase& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.login << " class " << c.classId << " page " << c.page << " size " << c.size);
            httplib::Params form{{list.pageField, c.page}, {"page_size", c.size}};
            // An empty classId sends no class_id field at all, which is not the same request as
            // one with an empty value.
            if (*c.classId)
                form.emplace("class_id", c.classId);
            vqJson reply;
            as(c.login).post(list.path, form, &reply);
            // The default of -1 makes a reply without a result count as refused.
            EXPECT_EQ(c.refused, reply.getInt("result", -1) != 0);
            std::vector<int> ids;
            std::vector<vqJsonNode*>* works = list.works(reply);
            for (size_t i = 0; works && i < works->size(); ++i) {
                vqJson* work = (*works)[i]->value.object;
                ids.push_back(work->getInt(list.idKey, 0));
                const std::string text = work->getString(list.contentKey, "");
                vqJson content;
                // The content is JSON kept as a string inside the JSON reply, so it has to be
                // parsed a second time.
                EXPECT_TRUE(content.parse(text.c_str()));
                // A remaining {base} would mean that the placeholder reached the client without
                // being replaced by the platform's address.
                EXPECT_EQ(std::string::npos, text.find("{base}"));
                EXPECT_NE(0, work->getInt64(list.timeKey, 0));
            }
            EXPECT_EQ(c.ids, ids);
        }
    }

    // The platform must be declared before users: members are initialised in the order of their
    // declaration, and users takes its address from the platform. They are destroyed in reverse,
    // so users goes first.
    vqtest::DemoPlatform platform;
    vqtest::DemoPlatformUsers users{platform.baseUrl()};
};

// Members publish to their class; what the feed cannot take is refused and not kept.
TEST_F(DemoClassMomentsRoutesTest, MembersPublishWhatTheFeedTakes) {
    // Taken before the table runs, so the final check does not depend on how many posts are
    // seeded.
    const std::string before = count();
    struct Case {
        const char* login;
        int classId;
        int category;
        std::string content;
        int member;
        int c;
    } const cases[] = {
        {"teacher.wang", 601, 203, R"({"content":"Trip","img":"a.jpg,64,48"})", 0, 200},
        {"pupil01", 601, 120, R"({"img":"b.jpg,64,48|c.jpg,64,48"})", 0, 200},
        {"pupil16", 601, 203, R"({"img":"a.jpg,64,48"})", 0, 600},         // another class's pupil
        {"teacher.wang", 601, 99, R"({"img":"a.jpg,64,48"})", 0, 600},     // no such category
        {"teacher.wang", 601, 203, R"({"content":"Only text"})", 0, 600},  // no picture
        {"teacher.wang", 601, 203, "not json", 0, 600},
        {"teacher.wang", 601, 203, R"({"img":"a\"b.jpg,1,1"})", 0, 600},    // a quote in a name
        {"teacher.wang", 601, 203, R"({"img":"a.jpg,64,48"})", 2001, 600},  // not her child
    };
    int kept = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(publish(c.login, c.classId, c.category, c.content, c.member), c.c)
            << c.login << " " << c.content;
        // The comparison adds 1 for each row that expects 200. Here that is the first two, so the
        // table must end with exactly two posts more than before.
        kept += c.c == 200;
    }
    EXPECT_EQ(count(), std::to_string(std::stoi(before) + kept));
}

// The photo list keeps to the chosen days and publisher.
TEST_F(DemoClassMomentsRoutesTest, TheListKeepsToTheDaysAndThePublisher) {
    // Post 12 is in this list, which starts on the 16th, and also in the last one, which ends on
    // the 16th. It therefore belongs to that day, and both bounds include their own day. It is
    // missing from the third list because its publisher is not 1001, as the second list shows. The
    // two blanks before each date must not keep it from being read.
    EXPECT_EQ(listed("teacher.wang", "  2026-12-16", "  2026-12-18", 0), (std::vector<int>{14, 13, 12}));
    EXPECT_EQ(listed("teacher.wang", nullptr, nullptr, 1001), (std::vector<int>{16, 13, 11}));
    EXPECT_EQ(listed("teacher.wang", "  2026-12-14", "  2026-12-16", 1001), (std::vector<int>{11}));
    // A day that is no day bounds nothing.
    EXPECT_EQ(listed("teacher.wang", "  not a day", "  2026-12-16", 0), (std::vector<int>{12, 11}));
}

}  // namespace

namespace {

// The talent service's works of a class: members page them newest first; others and bad pages are refused.
TEST_F(DemoClassMomentsRoutesTest, ArtShowWorksAreListedToMembersAPageAtATime) {
    // This service nests its works one level down, in "list" under "data", and the lambda returns
    // null if "data" is missing.
    const WorkList talents{"/rest/talent/gettalent.ashx",
                           "page_index",
                           "talent_id",
                           "talent_content",
                           "in_time",
                           [](vqJson& reply) {
                               vqJson* data = reply.getObject("data", false);
                               return data ? data->getArray("list") : nullptr;
                           }};
    // Class 601 has works 4 and 1, so with a size of 1 they fall on pages 1 and 2, and page 3 is
    // granted but empty. Page 0, size 0 and a size that is no number are refused rather than
    // corrected, unlike a size that is too large. pupil01 is refused for class 602, so membership
    // is checked for the class asked about.
    checkPages(talents, {
                            {"pupil01", "601", "1", "5", false, {4, 1}},
                            {"pupil01", "601", "2", "1", false, {1}},
                            {"pupil01", "601", "3", "1", false, {}},
                            {"teacher.zhao", "601", "1", "1", false, {4}},
                            {"pupil16", "601", "1", "5", true, {}},
                            {"pupil01", "602", "1", "5", true, {}},
                            {"pupil01", "601", "0", "5", true, {}},
                            {"pupil01", "601", "1", "0", true, {}},
                            // An oversized page is cut to the largest page.
                            {"pupil01", "601", "1", "100000", false, {4, 1}},
                            {"pupil01", "601", "1", "many", true, {}},
                        });
}

}  // namespace

TEST_F(DemoClassMomentsRoutesTest, CheckInsTheirCommentsAndLikesKeepToTheClassAndTheirAuthors) {
    // Posts as the given user and returns the reply's "code". A reply without one gives -1 and so
    // never passes for success.
    const auto code = [&](const std::string& login, const std::string& path, const httplib::Params& form) {
        vqJson reply;
        as(login).post(path, form, &reply);
        return reply.getInt("code", -1);
    };
    vqJson list;
    // The check-in list reports its outcome in "result", while the comment and like routes report
    // theirs in "code".
    as("pupil16").post("/share/dakashare.ashx", {{"method", "getdakalist"}, {"data", R"({"cls_id":601})"}},
                       &list);
    EXPECT_NE(0, list.getInt("result", 0)) << "another class's pupil";
    EXPECT_NE(0, code("pupil16", "/c2/comment/list", {{"q_id", "2"}, {"_id", "0"}, {"top", "5"}}));
    EXPECT_NE(0, code("pupil16", "/c2/thumb/ok", {{"q_id", "2"}}));

    as("pupil01").post("/share/dakashare.ashx", {{"method", "getdakalist"}, {"data", R"({"cls_id":601})"}},
                       &list);
    std::vector<int> ids;
    for (vqJsonNode* node : *list.getArray("data"))
        ids.push_back(node->getObject()->getInt("q_id", 0));
    EXPECT_EQ((std::vector<int>{2, 1}), ids);

    // The accepted comment must come before the listing below. The one of 700 characters is
    // refused and must not be kept.
    EXPECT_EQ(0, code("pupil01", "/c2/comment/ok", {{"q_id", "2"}, {"cont", "Nice"}, {"to_user_id", "0"}}));
    EXPECT_NE(0, code("pupil01", "/c2/comment/ok", {{"q_id", "2"}, {"cont", std::string(700, 'x')}}));
    vqJson comments;
    as("pupil03").post("/c2/comment/list", {{"q_id", "2"}, {"_id", "0"}, {"top", "5"}}, &comments);
    // The two are the comment that was there before and the one just added, so the overlong one is
    // not among them.
    ASSERT_EQ(2, comments.getInt("v2", 0));
    // The new comment is read from the second place, after the older one. Its id is taken from the
    // reply because it is not known beforehand.
    const std::string mine = std::to_string((*comments.getArray("v1"))[1]->getObject()->getInt("_id", 0));
    // Another pupil tries first, while the comment still exists, so the refusal is about the
    // author. The author's own call then succeeds with the same id.
    EXPECT_NE(0, code("pupil03", "/c2/comment/cancel", {{"q_id", "2"}, {"_id", mine}})) << "not the author";
    EXPECT_EQ(0, code("pupil01", "/c2/comment/cancel", {{"q_id", "2"}, {"_id", mine}}));

    // Liking again is not an error: both calls answer 0, yet the list of likers names user 2001
    // once.
    EXPECT_EQ(0, code("pupil01", "/c2/thumb/ok", {{"q_id", "2"}}));
    EXPECT_EQ(0, code("pupil01", "/c2/thumb/ok", {{"q_id", "2"}}));
    vqJson likers;
    as("pupil03").post("/c2/thumb/list", {{"q_id", "2"}}, &likers);
    std::vector<int> users;
    likers.getIntVector("v1", &users);
    EXPECT_EQ((std::vector<int>{2001}), users) << "one like a user";
}

TEST_F(DemoClassMomentsRoutesTest, AnArtShowWorkIsDeletedByItsAuthorOnly) {
    vqJson reply;
    // The refusal is tried before the author's deletion, because a work that is already gone could
    // not show who may delete it.
    as("pupil01").get("/rest/talent/removetalent.ashx?talent_id=1", &reply);
    EXPECT_NE(0, reply.getInt("result", 0)) << "another pupil's work";
    as("pupil02").get("/rest/talent/removetalent.ashx?talent_id=1", &reply);
    EXPECT_EQ(0, reply.getInt("result", -1));
    // Listing again as a member shows the effect: of works 4 and 1, only 4 is left.
    as("pupil01").post("/rest/talent/gettalent.ashx",
                       {{"class_id", "601"}, {"page_index", "1"}, {"page_size", "10"}}, &reply);
    std::vector<int> talents;
    for (vqJsonNode* node : *reply.getObject("data", false)->getArray("list"))
        talents.push_back(node->getObject()->getInt("talent_id", 0));
    EXPECT_EQ((std::vector<int>{4}), talents);
}

// The activity service's campaign works of a class: members page them newest first with their content and
// the clock reading of their hand-in; others and bad pages are refused.
TEST_F(DemoClassMomentsRoutesTest, CampaignWorksAreListedToMembersAPageAtATime) {
    // Here "data" is itself the array of works, with no "list" below it as in the talent service.
    const WorkList works{
        "/rest/activity/getclsdata.ashx", "page", "ua_id", "ua_content", "submit_time", [](vqJson& reply) {
            return reply.getArray("data");
        }};
    // Leaving out the class is refused even for a pupil who belongs to one, so the service does
    // not fall back on the caller's own class.
    checkPages(works, {
                          // The withdrawn work and the other class's stay out.
                          {"pupil01", "601", "1", "5", false, {32, 31}},
                          {"pupil01", "601", "2", "1", false, {31}},
                          {"pupil01", "601", "3", "1", false, {}},
                          {"teacher.zhao", "602", "1", "5", false, {34}},
                          {"pupil16", "601", "1", "5", true, {}},
                          {"pupil01", "", "1", "5", true, {}},
                          {"pupil01", "601", "0", "5", true, {}},
                          {"pupil01", "601", "1", "many", true, {}},
                          // An oversized page is cut to the largest page.
                          {"pupil01", "601", "1", "100000", false, {32, 31}},
                      });
    vqJson first;
    // Page 2 with a size of 1 holds just the older of works 32 and 31, so the first entry of the
    // reply is work 31.
    as("pupil01").post("/rest/activity/getclsdata.ashx",
                       {{"class_id", "601"}, {"page", "2"}, {"page_size", "1"}}, &first);
    vqJson* work = (*first.getArray("data"))[0]->getObject();
    // Midnight of that day in UTC is 1796428800, and ten hours add 36000 seconds. A time shifted
    // by a local time zone would miss this value by the zone's offset.
    EXPECT_EQ(1796464800, work->getInt64("submit_time", 0)) << "2026-12-05 10:00:00 read as UTC";
    EXPECT_EQ(3, work->getInt("active_state", 0)) << "a finished campaign";
    EXPECT_STREQ("Reading week", work->getString("active_name", ""));
    EXPECT_EQ(7, work->getInt("active_id", 0));
    vqJson content;
    ASSERT_TRUE(content.parse(work->getString("ua_content", "")));
    EXPECT_NE(nullptr, content.getObject("main", false));
}

TEST_F(DemoClassMomentsRoutesTest, ACampaignWorkIsDeletedByItsAuthorOrATeacherOfTheClass) {
    struct Case {
        const char* login;
        const char* query;
        bool done;
    };
    // The rows run in order on one database. Work 31 must survive the attempts by another pupil
    // and under the wrong campaign, then go at its author's request, and a repeat of that same
    // request must fail. The teacher's row removes work 32 by right of the class rather than as
    // its author.
    const Case cases[] = {
        {"pupil02", "active=7&ua=31", false},  // another pupil's work
        {"pupil01", "active=8&ua=31", false},  // not a work of that campaign
        {"pupil01", "active=7&ua=33", false},  // withdrawn already
        {"pupil01", "active=7&ua=31", true},      {"pupil01", "active=7&ua=31", false},  // gone
        {"teacher.zhao", "active=7&ua=32", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.login << " " << c.query);
        vqJson reply;
        as(c.login).get(std::string("/rest/activity/removewk.ashx?") + c.query, &reply);
        // Only success or refusal is compared, so a refused row may answer with any result other
        // than 0.
        EXPECT_EQ(c.done, reply.getInt("result", -1) == 0);
    }
    // Work 33 was withdrawn from the start, so once 31 and 32 are removed, class 601 has no row
    // left with del = 0.
    EXPECT_EQ("0", platform.db().selectOne(
                       "SELECT COUNT(*) FROM campaign_works WHERE class_id = 601 AND del = 0", {}));
}
