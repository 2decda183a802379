/*
 * Exercises the course routes of the demo platform: lists and items, progress, buying, favourites,
 * state changes, paid orders and play statistics. Requests are sent as named users, and most tests
 * run a table of cases that pairs a form with the expected ids or result code. Where a reply
 * cannot prove what was stored, the tests read the platform's database directly, and they also
 * write to it to set up an order state or an author. Helpers turn replies into plain vectors and
 * strings so that one comparison covers a whole list.
 */
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUsers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// These are result codes of the service's replies, as returned by get and post of a user, and not
// HTTP statuses.
constexpr int kNotAllowed = 10301;
constexpr int kNotFound = 10404;

// The seeded courses: 1 free and published, 2 paid and published (a poster), 3 waiting for audit; all of
// teacher.li, who holds the course app's power.
class DemoMoocRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    // The ids of a list reply (pages of 10 unless the form says), or the refusal's result negated.
    std::vector<int> list(const std::string& login, httplib::Params form) {
        // The form is a multimap, so adding the size without this check would leave two values in
        // a form that already has one.
        if (form.find("page_size") == form.end())
            form.emplace("page_size", "10");
        vqJson reply;
        const int result = users.as(login).post("/appframework/get", form, &reply);
        std::vector<int> ids;
        // Ids are positive, so one negative element cannot be mistaken for a course: a refusal
        // with 10301 is compared as -10301.
        if (result != 0)
            return {-result};
        // A granted list must carry the data array even when it is empty; the pointer is not
        // tested here.
        for (vqJsonNode* node : *reply.getArray("data"))
            ids.push_back(node->getObject()->getInt("_id", 0));
        return ids;
    }
    // Fetches one course through the list route. The returned object belongs to the caller's reply
    // and is valid only as long as that is; a reply without rows gives null.
    vqJson* course(const std::string& login, int id, vqJson* reply) {
        EXPECT_EQ(users.as(login).post("/appframework/get", {{"_id", std::to_string(id)}}, reply), 0);
        std::vector<vqJsonNode*>* data = reply->getArray("data");
        return data && !data->empty() ? (*data)[0]->getObject() : nullptr;
    }
    // Reads the stored state and not a reply, so a refused change can be shown to have left no
    // trace. The number comes back as text.
    std::string tagOf(int id) {
        return platform.db().selectOne("SELECT tag FROM mooc_courses WHERE id = ?", {int64_t{id}});
    }

    // Declared before users, whose initialiser asks it for the base URL.
    vqtest::DemoPlatform platform;
    vqtest::DemoPlatformUsers users{platform.baseUrl()};
};

TEST_F(DemoMoocRoutesTest, ListsShowPublishedCoursesToAllAndTheRestToAuthorsAndManagers) {
    // The ids are expected in reply order, highest first. A page of one shows the paging: from 2
    // and 1, page 2 with size 1 leaves 1. The two malformed values are refused differently, page 0
    // with 1 and the type that is no number with 10301.
    struct Case {
        const char* name;
        const char* login;
        httplib::Params form;
        std::vector<int> ids;
    } const cases[] = {
        {"a pupil sees the published courses", "pupil01", {{"app_id", "1155"}}, {2, 1}},
        {"a manager sees every state", "teacher.li", {{"app_id", "1155"}}, {3, 2, 1}},
        {"the audit channel is empty for a pupil", "pupil01", {{"tag", "2"}}, {}},
        {"the audit channel of a manager", "teacher.li", {{"tag", "2"}}, {3}},
        {"a type and a grade", "pupil01", {{"type", "2"}, {"grade_code", "128"}}, {2}},
        {"the posters", "pupil01", {{"tag", "4"}}, {2}},
        {"the user's favourites", "pupil01", {{"user_id", "2001"}, {"collect", "1"}}, {1}},
        {"another user's favourites", "pupil02", {{"user_id", "2001"}, {"collect", "1"}}, {-kNotAllowed}},
        {"an author's published courses", "pupil02", {{"user_id", "1002"}}, {2, 1}},
        {"one page of one", "pupil01", {{"page_index", "2"}, {"page_size", "1"}}, {1}},
        {"a page out of range", "pupil01", {{"page_index", "0"}}, {-1}},
        {"a filter that is no number", "pupil01", {{"type", "maths"}}, {-kNotAllowed}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list(c.login, c.form), c.ids) << c.name;
}

TEST_F(DemoMoocRoutesTest, AnItemCarriesTheHeaderAndTheAskersOwnFlags) {
    vqJson reply;
    vqJson* item = course("pupil01", 1, &reply);
    ASSERT_NE(item, nullptr);
    // The title field is itself a JSON document in a string; the readable title and the count are
    // inside it.
    vqJson header;
    ASSERT_TRUE(header.parse(item->getString("title", "")));
    EXPECT_STREQ(header.getString("title", ""), "Fractions made easy");
    EXPECT_EQ(header.getInt("cnt", 0), 2);
    // The default -1 keeps a missing flag apart from a flag that is 0.
    EXPECT_EQ(item->getInt("is_collect", -1), 1);
    EXPECT_EQ(item->getInt("cnt_collect", -1), 1);
    vqJson other;
    // Points item at the second user's document; the first one is no longer needed.
    item = course("pupil02", 1, &other);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getInt("is_collect", -1), 0) << "the flags are the asker's";
    vqJson content;
    // The course document travels as a string in msg and has to be parsed before its lessons can
    // be looked up.
    ASSERT_EQ(users.as("pupil02").get("/appframework/cont?_id=1", &content), 0);
    vqJson document;
    ASSERT_TRUE(document.parse(content.getString("msg", "")));
    EXPECT_NE(document.getObject("lessons", false), nullptr);
    EXPECT_EQ(users.as("pupil02").get("/appframework/cont?_id=3", &content), kNotFound)
        << "a course waiting for audit is not shown to others";
}

TEST_F(DemoMoocRoutesTest, ProgressAndViewsAreTheSignedInUsersOwn) {
    {
        vqJson reply;
        ASSERT_EQ(users.as("pupil01").get("/appframework/play/summary?_id=1&user_id=2001", &reply), 0);
        // The attachment is compared as text, so its spacing and order must come back exactly as
        // they were stored.
        EXPECT_STREQ(reply.getObject("data", true)->getString("attach", ""), R"({"list":[50,0]})");
        // Same course and same user_id, but another user asks.
        EXPECT_EQ(users.as("pupil02").get("/appframework/play/summary?_id=1&user_id=2001", &reply),
                  kNotAllowed);
    }
    // Only the first row may store anything. The others break the range, the shape or the length
    // of the attachment, or name an unknown course.
    struct Case {
        const char* name;
        httplib::Params form;
        int result;
    } const cases[] = {
        {"a percent and its list", {{"_id", "1"}, {"progress", "50"}, {"attach", R"({"list":[100,0]})"}}, 0},
        {"above 100", {{"_id", "1"}, {"progress", "101"}, {"attach", R"({"list":[100,0]})"}}, 1},
        {"no list", {{"_id", "1"}, {"progress", "5"}, {"attach", "[1,2]"}}, 1},
        {"too long",
         {{"_id", "1"}, {"progress", "5"}, {"attach", R"({"list":[)" + std::string(20000, '1') + "]}"}},
         1},
        {"no such course", {{"_id", "99"}, {"progress", "5"}, {"attach", R"({"list":[5]})"}}, kNotFound},
    };
    for (const Case& c : cases)
        EXPECT_EQ(users.as("pupil02").post("/appframework/play/progress", c.form), c.result) << c.name;
    // Reading the row after the whole table shows that none of the refused attachments replaced
    // the accepted one.
    EXPECT_EQ(platform.db().selectOne(
                  "SELECT attach FROM mooc_progress WHERE course_id = 1 AND user_id = 2002", {}),
              R"({"list":[100,0]})");
    EXPECT_EQ(platform.db().selectOne(
                  "SELECT attach FROM mooc_progress WHERE course_id = 1 AND user_id = 2001", {}),
              R"({"list":[50,0]})")
        << "another user's progress stays";

    ASSERT_EQ(users.as("pupil02").get("/appframework/view?_id=1"), 0);
    // One view touches two places: the counter on the course and a row for the viewer in
    // mooc_views.
    EXPECT_EQ(platform.db().selectOne("SELECT cnt_view FROM mooc_courses WHERE id = 1", {}), "15");
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM mooc_views WHERE user_id = 2002", {}), "1");
}

TEST_F(DemoMoocRoutesTest, ABoughtCourseIsOrderedOnceAndPaidThroughTheOrderCentre) {
    vqJson reply;
    ASSERT_EQ(users.as("pupil02").get("/appframework/order/buy?_id=2", &reply), 0);
    const std::string orderNo = reply.getChildString("data", "order_no", "");
    ASSERT_FALSE(orderNo.empty());
    // Joins price and buyer into one text so that a single comparison covers both. The price is
    // kept in hundredths: 1990 is 19.90.
    EXPECT_EQ(platform.db().selectOne(
                  "SELECT trade_summary || '/' || user_id FROM pay_orders WHERE master_no = ?", {orderNo}),
              "1990/2002");
    ASSERT_EQ(users.as("pupil02").get("/appframework/order/buy?_id=2", &reply), 0);
    EXPECT_EQ(reply.getChildString("data", "order_no", ""), orderNo)
        << "asking again continues the open order";
    vqJson item;
    // An open order does not make the course bought; the flag depends on the state of the order.
    EXPECT_EQ(course("pupil02", 2, &item)->getInt("is_buy", -1), 0) << "not bought before it is paid";

    // Sets the paid state directly in the database, standing in for the payment itself. From here
    // on the course counts as bought, and the buyer count goes from 11 to 12.
    platform.db().run("UPDATE pay_orders SET order_state = 7 WHERE master_no = ?", {orderNo});
    vqJson bought;
    vqJson* paid = course("pupil02", 2, &bought);
    EXPECT_EQ(paid->getInt("is_buy", -1), 1);
    EXPECT_EQ(paid->getInt("cnt_buy", -1), 12) << "the eleven seeded buyers and this one";
    EXPECT_EQ(users.as("pupil02").get("/appframework/order/buy?_id=2", &reply), 1) << "bought already";
    // The is_buy filter must find the same purchase that the flag on the item shows.
    EXPECT_EQ(list("pupil02", {{"user_id", "2002"}, {"is_buy", "1"}}), std::vector<int>{2});
    // Course 1 is free, 3 waits for audit and 99 does not exist. Only a nonzero result is
    // demanded, not a particular code.
    for (const char* id : {"1", "3", "99"})
        EXPECT_NE(users.as("pupil02").get(std::string("/appframework/order/buy?_id=") + id, &reply), 0)
            << "a free, unpublished or missing course has no order: " << id;
}

TEST_F(DemoMoocRoutesTest, FavouritesAreKeptAndLetGoByTheirUser) {
    ASSERT_EQ(users.as("pupil02").get("/appframework/collect?app_id=1155&_id=2&act=1"), 0);
    // Repeated on purpose: keeping a favourite twice must succeed and still leave one row.
    ASSERT_EQ(users.as("pupil02").get("/appframework/collect?app_id=1155&_id=2&act=1"), 0);
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM mooc_favorites WHERE course_id = 2", {}), "1");
    ASSERT_EQ(users.as("pupil02").get("/appframework/collect?app_id=1155&_id=2&act=2"), 0);
    // The count covers all users, so 0 also shows that nobody else keeps this course.
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM mooc_favorites WHERE course_id = 2", {}), "0");
    // Act 1 keeps and act 2 lets go; another value is malformed. The unpublished course below is
    // reported as not found.
    EXPECT_EQ(users.as("pupil02").get("/appframework/collect?app_id=1155&_id=2&act=3"), 1);
    EXPECT_EQ(users.as("pupil02").get("/appframework/collect?app_id=1155&_id=3&act=1"), kNotFound);
}

TEST_F(DemoMoocRoutesTest, OnlyManagersChangeStatesAndAuthorsOnlyDelete) {
    // The rows share one database and run in order, so each tag is the state after its own row.
    // Course 3 becomes 1 on approval, must stay 1 through two refusals, and ends at 17.
    struct Case {
        const char* name;
        const char* login;
        int id;
        const char* change;
        int result;
        const char* tag;
    } const cases[] = {
        {"a pupil may not recommend", "pupil01", 1, "&tag=13&up=1", kNotAllowed, "9"},
        {"a manager approves", "teacher.li", 3, "&tag=1&up=1", 0, "1"},
        {"a bit beyond the six", "teacher.li", 3, "&tag=64&up=1", 1, "1"},
        {"without up", "teacher.li", 3, "&tag=17", 1, "1"},
        {"a manager deletes", "teacher.li", 3, "&tag=17&up=1", 0, "17"},
    };
    // The code and the stored tag are both checked, so a refusal that still changed the course
    // would fail.
    for (const Case& c : cases) {
        const std::string path = "/appframework/uptag?_id=" + std::to_string(c.id) + c.change;
        EXPECT_EQ(users.as(c.login).get(path), c.result) << c.name;
        EXPECT_EQ(tagOf(c.id), c.tag) << c.name;
    }
    // Makes the pupil the author of course 1 without making him a manager, which separates the two
    // rights.
    platform.db().run("UPDATE mooc_courses SET user_id = 2001 WHERE id = 1");
    EXPECT_EQ(users.as("pupil01").get("/appframework/uptag?_id=1&tag=13&up=1"), kNotAllowed)
        << "an author may not recommend his own course";
    // The tag is a sum of bits: 9 plus 16 is 25, and 16 is the one that marks a deletion. The
    // refused 13 would have added 4, the posters' bit, to the same 9.
    EXPECT_EQ(users.as("pupil01").get("/appframework/uptag?_id=1&tag=25&up=1"), 0) << "but may delete it";
    EXPECT_EQ(tagOf(1), "25");
}

}  // namespace

namespace {

// A course's orders as its author or a manager asks for a page: the result, and total, sum and rows.
struct OrderPage {
    // The starting values of -1 cannot come from a granted page, so a refusal is not taken for a
    // course with total 0.
    int result = -1;
    int64_t total = -1;
    double sum = -1;
    std::vector<int> buyers;
};

// Returns early on a refusal, leaving total, sum and buyers at their starting values. On success
// the data array is expected even if it has no rows.
OrderPage ordersOf(vqtest::DemoPlatformUsers& users, const std::string& login, httplib::Params form) {
    vqJson reply;
    OrderPage page;
    page.result = users.as(login).post("/appframework/order", form, &reply);
    if (page.result != 0)
        return page;
    page.total = reply.getInt64("total", -1);
    page.sum = reply.getFloat("sum", -1);
    for (vqJsonNode* node : *reply.getArray("data"))
        page.buyers.push_back(node->getObject()->getInt("user_id", 0));
    return page;
}

TEST_F(DemoMoocRoutesTest, ACoursesPaidOrdersArePagedForItsAuthorOnly) {
    vqJson reply;
    // Adds a twelfth order that is never paid, so the total of 11 below proves that open orders
    // are left out.
    ASSERT_EQ(users.as("pupil02").get("/appframework/order/buy?_id=2", &reply), 0) << "an order left unpaid";
    const OrderPage first = ordersOf(users, "teacher.li", {{"_id", "2"}, {"page_index", "1"}, {"page_size", "10"}});
    ASSERT_EQ(first.result, 0);
    EXPECT_EQ(first.total, 11) << "the unpaid order is no order of the course";
    // Total and sum cover all pages, not just the ten rows returned: eleven orders of 19.90 make
    // 218.90. The tolerance allows for floating-point rounding.
    EXPECT_NEAR(first.sum, 218.9, 0.001);
    ASSERT_EQ(first.buyers.size(), 10u);
    EXPECT_EQ(first.buyers[0], 2015) << "newest first";
    const OrderPage second = ordersOf(users, "teacher.li", {{"_id", "2"}, {"page_index", "2"}, {"page_size", "10"}});
    // The eleventh order is alone on page 2. Buyers run from 2015 down to 2005, so this is the
    // oldest.
    EXPECT_EQ(second.buyers, std::vector<int>{2005});

    // The buyer is refused although he paid for the course. An id such as "2 OR 1=1" must be
    // refused as a whole, not read as its leading 2.
    struct Case {
        const char* name;
        const char* login;
        httplib::Params form;
        int result;
    } const cases[] = {
        {"a buyer is not the author", "pupil05", {{"_id", "2"}, {"page_index", "1"}, {"page_size", "10"}},
         kNotAllowed},
        {"a page 0", "teacher.li", {{"_id", "2"}, {"page_index", "0"}, {"page_size", "10"}}, 1},
        {"pages too large", "teacher.li", {{"_id", "2"}, {"page_index", "1"}, {"page_size", "500"}}, 1},
        {"a course id that is no number", "teacher.li", {{"_id", "2 OR 1=1"}, {"page_index", "1"}, {"page_size", "10"}},
         1},
        {"no such course", "teacher.li", {{"_id", "99"}, {"page_index", "1"}, {"page_size", "10"}}, kNotFound},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ordersOf(users, c.login, c.form).result, c.result) << c.name;
    // Having no orders is a success with total 0, unlike the unknown course above.
    const OrderPage none = ordersOf(users, "teacher.li", {{"_id", "1"}, {"page_index", "1"}, {"page_size", "10"}});
    EXPECT_EQ(none.total, 0) << "a free course has no orders";
    EXPECT_TRUE(none.buyers.empty());
}

}  // namespace

namespace {

// The lines of a statistics reply as "flag:members:progress" (or "user:progress"), or the refusal's result.
std::vector<std::string> statLines(vqtest::DemoPlatformUsers& users, const std::string& login, const char* path,
                                   httplib::Params form) {
    vqJson reply;
    // A refusal becomes a single line such as "refused 10301", so the table can hold rows and
    // refusals in the same type.
    const int result = users.as(login).post(path, form, &reply);
    if (result != 0)
        return {"refused " + std::to_string(result)};
    std::vector<std::string> lines;
    for (vqJsonNode* node : *reply.getArray("data")) {
        vqJson* line = node->getObject();
        // A flag other than 0 marks a group, and it is the area code or class id itself: 601 with
        // 3 members and progress 150 gives "601:3:150". Without a flag the line describes one
        // user, as in "2005:50".
        lines.push_back(line->getInt("flag", 0) != 0
                            ? std::to_string(line->getInt("flag", 0)) + ":" + std::to_string(line->getInt("members", 0)) +
                                  ":" + std::to_string(line->getInt("progress", 0))
                            : std::to_string(line->getInt("user_id", 0)) + ":" + std::to_string(line->getInt("progress", 0)));
    }
    return lines;
}

TEST_F(DemoMoocRoutesTest, PlayStatisticsSumTheLearnersByAreaSchoolAndClass) {
    using Lines = std::vector<std::string>;
    // The figures fit together. In class 601, 50, 100 and 0 add up to 150, and the pupil at 0
    // still counts as a member. With class 602 that makes 4 members and 190, the figures of the
    // county and the province. A province without learners has no line at all.
    struct Case {
        const char* name;
        const char* login;
        const char* path;
        httplib::Params form;
        Lines lines;
    } const cases[] = {
        {"provinces with learners", "teacher.li", "/appframework/play/summary",
         {{"_id", "2"}, {"provinces", "[110000,440000]"}}, {"440000:4:190"}},
        {"counties", "teacher.li", "/appframework/play/summary", {{"_id", "2"}, {"counties", "[440106]"}},
         {"440106:4:190"}},
        {"classes", "teacher.li", "/appframework/play/summary", {{"_id", "2"}, {"class_ids", "[601,602]"}},
         {"601:3:150", "602:1:40"}},
        {"a class's members", "teacher.li", "/appframework/play/details", {{"_id", "2"}, {"class_id", "601"}},
         {"2005:50", "2006:100", "2007:0"}},
        {"a teacher of the class", "teacher.wang", "/appframework/play/details", {{"_id", "2"}, {"class_id", "601"}},
         {"2005:50", "2006:100", "2007:0"}},
        {"a teacher's own classes", "teacher.wang", "/appframework/play/summary",
         {{"_id", "2"}, {"class_ids", "[601]"}}, {"601:3:150"}},
        {"not the provinces", "teacher.wang", "/appframework/play/summary",
         {{"_id", "2"}, {"provinces", "[440000]"}}, {"refused 10301"}},
        {"a pupil", "pupil05", "/appframework/play/details", {{"_id", "2"}, {"class_id", "601"}}, {"refused 10301"}},
        {"a list that is no list of ids", "teacher.li", "/appframework/play/summary",
         {{"_id", "2"}, {"class_ids", "[601,\"x\"]"}}, {"refused 1"}},
        {"an id list with SQL", "teacher.li", "/appframework/play/summary",
         {{"_id", "2"}, {"class_ids", "601) OR (1=1"}}, {"refused 1"}},
        {"a negative id", "teacher.li", "/appframework/play/summary", {{"_id", "2"}, {"class_ids", "[-601]"}},
         {"refused 1"}},
        {"no list", "teacher.li", "/appframework/play/summary", {{"_id", "2"}}, {"refused 1"}},
        {"no such course", "teacher.li", "/appframework/play/details", {{"_id", "99"}, {"class_id", "601"}},
         {"refused 10404"}},
    };
    // One bad element refuses the whole list: 601 beside a text returns no line for 601.
    for (const Case& c : cases)
        EXPECT_EQ(statLines(users, c.login, c.path, c.form), c.lines) << c.name;
    // Builds a well-formed list of 1 to 1001, closing the bracket after the last number, so that
    // only its length can be the reason for the refusal.
    std::string many = "[";
    for (int i = 1; i <= 1001; ++i)
        many += std::to_string(i) + (i < 1001 ? "," : "]");
    EXPECT_EQ(statLines(users, "teacher.li", "/appframework/play/summary", {{"_id", "2"}, {"class_ids", many}}),
              Lines{"refused 1"})
        << "at most 1000 ids";
}

}  // namespace
