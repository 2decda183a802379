/*
 * Checks what the sender of a homework may do with it afterwards: explain an item, remind classes,
 * read a pupil's answers and see the class's progress. The fixture's helpers fix the homework, so
 * a test varies only the user and the values sent. Refused requests are made before the accepted
 * one where state is changed, and a read of the page or the database then shows what was kept.
 * Other teachers and other pupils serve as the users to be refused.
 */
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// teacher.li sent "hw1-603-seasons" to classes 601 (pupils 2004 to 2006) and 602 (2019, 2020).
constexpr const char* kHomework = "hw_id=hw1-603-seasons";
// The result for a user without the right, and also for the sender himself when he names a class
// the homework did not reach or one the pupil is not in.
constexpr int kNotYours = 30001;

class DemoHomeworkV1SenderRoutes : public vqtest::DemoHttpFixture {
protected:
    // Returns only the result code; the stored explanation has to be read back through the
    // homework page.
    int explain(const httplib::Headers& who, const std::string& explanation, int item = 1) {
        vqJson reply;
        return postForm(std::string("/hw2/update_item_explain.ashx?") + kHomework + "&item_id=" + std::to_string(item),
                        {{"explain", explanation}}, who, &reply);
    }
    // The class list goes into the URL as it is, so callers must percent-encode it: %5B601%5D
    // stands for [601].
    int remind(const httplib::Headers& who, const std::string& classes, const std::string& kind = "3") {
        vqJson reply;
        return get(std::string("/hw2/notify_hw.ashx?") + kHomework + "&class_array=" + classes + "&tag_notify=" + kind,
                   who, &reply);
    }
    std::string stored(const char* sql) { return platform.db().selectOne(sql, {}); }
};

TEST_F(DemoHomeworkV1SenderRoutes, OnlyTheSenderExplainsAnItemAndOnlyWithAnExplanation) {
    const std::string good = R"({"list":[{"type":10,"text":"Winter is the coldest."}]})";
    EXPECT_EQ(explain(signIn("teacher.wang", "teach123"), good), kNotYours);
    EXPECT_EQ(explain(signIn("pupil04", "pupil123"), good), kNotYours);
    const httplib::Headers sender = signIn("teacher.li", "teach123");
    // Well-formed JSON with a text of 70000 characters, so only its size can be the reason for
    // refusal.
    const std::string tooLong = R"({"list":[{"type":10,"text":")" + std::string(70000, 'a') + R"("}]})";
    // In order: no JSON at all, an empty list, an element that is not an object, no "list" key,
    // and too long a text.
    for (const std::string& bad : {std::string("not json"), std::string(R"({"list":[]})"), std::string(R"({"list":[7]})"),
                                   std::string(R"({"other":[{}]})"), tooLong}) {
        EXPECT_NE(explain(sender, bad), 0) << bad.substr(0, 40);
    }
    // The explanation is the good one, so the refusal must come from the item number 9.
    EXPECT_NE(explain(sender, good, 9), 0);
    ASSERT_EQ(explain(sender, good), 0);
    vqJson detail;
    // The sender may pass class_id=-1 and so read the homework without choosing one of its
    // classes.
    ASSERT_EQ(get(std::string("/hw2/list_view_hw.ashx?") + kHomework + "&class_id=-1", sender, &detail), 0);
    vqJson* first = detail.getArray("item_array")->front()->getObject();
    // The explanation must come back character for character, not parsed and written anew.
    EXPECT_STREQ(first->getString("explain", ""), good.c_str());
    // The other item and the rest of the item are as they were.
    EXPECT_STREQ(first->getString("correct_answer", ""), "2");
    EXPECT_STREQ(detail.getArray("item_array")->back()->getObject()->getString("explain", ""), "");
}

TEST_F(DemoHomeworkV1SenderRoutes, TheSenderRemindsOnlyClassesTheHomeworkReached) {
    const httplib::Headers sender = signIn("teacher.li", "teach123");
    EXPECT_EQ(remind(signIn("teacher.wang", "teach123"), "%5B601%5D"), kNotYours);
    EXPECT_EQ(remind(sender, "%5B603%5D"), kNotYours);
    // A bare number, an empty array, and an array that mixes 601 with the string "x"; one bad
    // element spoils the whole list.
    for (const char* bad : {"601", "%5B%5D", "%5B601,%22x%22%5D"})
        EXPECT_NE(remind(sender, bad), 0) << bad;
    EXPECT_NE(remind(sender, "%5B601%5D", "9"), 0);
    // Must come before the accepted reminder: it shows that none of the refused calls left a row
    // behind.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM hw2_reminders"), "0");
    ASSERT_EQ(remind(sender, "%5B601,602%5D"), 0);
    // The inner ORDER BY settles the order in which the ids are joined, so the text can be
    // compared as a whole.
    EXPECT_EQ(stored("SELECT GROUP_CONCAT(class_id) FROM (SELECT class_id FROM hw2_reminders ORDER BY class_id)"),
              "601,602");
}

// Reaching the class is not enough, the pupil must be in it: 602 got the homework, but 2004
// belongs to 601. A class_id of -1 is accepted, while 0 is refused like a wrong class.
TEST_F(DemoHomeworkV1SenderRoutes, TheSenderReadsAPupilsAnswersOfAClassTheHomeworkReached) {
    struct Case {
        const char* who;
        const char* password;
        const char* query;
        int result;
    } cases[] = {
        {"teacher.li", "teach123", "&class_id=601&user_id=2004", 0},
        {"teacher.li", "teach123", "&class_id=-1&user_id=2004", 0},
        {"teacher.li", "teach123", "&class_id=602&user_id=2004", kNotYours},
        {"teacher.li", "teach123", "&class_id=0&user_id=2004", kNotYours},
        {"teacher.wang", "teach123", "&class_id=601&user_id=2004", kNotYours},
        {"pupil05", "pupil123", "&class_id=601&user_id=2004", kNotYours},
        {"pupil04", "pupil123", "&class_id=601&user_id=2004", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + c.query);
        vqJson reply;
        ASSERT_EQ(get(std::string("/hw2/list_view_hw_stu_item.ashx?") + kHomework + c.query, signIn(c.who, c.password),
                      &reply),
                  c.result);
        if (c.result == 0) {
            EXPECT_EQ(reply.getArray("item_array")->size(), 2u);
        }
    }
}

// The rate is in hundredths of a percent: two right of two is 10000, one of two is 5000. The -1
// for 2006 is the default given to getInt, so a rate of 0 for a pupil without a hand-in would
// fail.
TEST_F(DemoHomeworkV1SenderRoutes, ThePupilsProgressCarriesTheCorrectRateOfThoseWhoHandedIn) {
    vqJson reply;
    ASSERT_EQ(get(std::string("/hw2/list_view_hw_stu_stat.ashx?") + kHomework + "&class_id=601",
                  signIn("teacher.li", "teach123"), &reply),
              0);
    std::vector<std::string> rates;
    for (vqJsonNode* node : *reply.getArray("stu_stat_array")) {
        vqJson* pupil = node->getObject();
        rates.push_back(std::to_string(pupil->getInt("user_id", 0)) + ":" + std::to_string(pupil->getInt("correct_rate", -1)));
    }
    // 2004 answered both keyed items right, 2005 one of two; 2006 handed nothing in.
    EXPECT_EQ(rates, (std::vector<std::string>{"2004:10000", "2005:5000", "2006:-1"}));
}

}  // namespace
