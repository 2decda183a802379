/*
 * Reads message counts and pages as signed-in users and turns each reply into a short string or
 * map, so that one comparison covers the totals, the order and the read marks. Listing messages
 * changes the counts, so the calls within a test must keep their order.
 */
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class DemoMessageCentreRoutes : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform.started());
        ASSERT_TRUE(pupil.signIn("pupil02", "pupil123"));
    }
    // Kind -> "unread/last read time".
    std::map<int, std::string> counts(vqtest::DemoPlatformUser& user) {
        vqJson reply;
        EXPECT_EQ(0, user.post("/msgcenter/newmsgcount", {}, &reply));
        std::map<int, std::string> kinds;
        vqJson* data = reply.getObject("data", false);
        for (vqJsonNode* node : *data->getArray("unread_msg")) {
            vqJson* kind = node->getObject();
            // Missing fields show up as -1, which no expected string contains. "1/1798650000"
            // stands for one unread message and a last read time of 1798650000.
            kinds[kind->getInt("msg_type", 0)] = std::to_string(kind->getInt("unread_count", -1)) + "/" +
                                                 std::to_string(kind->getInt64("last_read_time", -1));
        }
        return kinds;
    }
    // The texts of a page and its total, or the refusal's result.
    std::string page(vqtest::DemoPlatformUser& user, const httplib::Params& form) {
        vqJson reply;
        const int result = user.post("/msgcenter/msgcontent", form, &reply);
        // A refusal becomes text such as "refused 1", which cannot be mistaken for a page, as a
        // page starts with its total.
        if (result != 0)
            return "refused " + std::to_string(result);
        vqJson* data = reply.getObject("data", false);
        // The total counts the whole kind, not the page: with three messages and a page size of 2,
        // the first page reads "3:" followed by two times.
        std::string texts = std::to_string(data->getInt("total_row", -1)) + ":";
        for (vqJsonNode* node : *data->getArray("msg_content"))
            texts += " " + std::to_string(node->getObject()->getInt64("msg_time", 0));
        return texts;
    }

    vqtest::DemoPlatform platform;
    vqtest::DemoPlatformUser pupil{platform.baseUrl()};
};

// Kind 2 starts with a last read time of 1798650000, so of its three messages only the one at
// 1798700000 is unread. After the listing that time becomes the mark and the count drops to 0,
// while kinds 1 and 4 stay as they were. Page 3 lies past the end and still succeeds, with the
// total and no messages.
TEST_F(DemoMessageCentreRoutes, ListingAKindMarksItReadUpToItsNewestMessage) {
    EXPECT_EQ(counts(pupil), (std::map<int, std::string>{{1, "1/0"}, {2, "1/1798650000"}, {4, "1/0"}}));
    EXPECT_EQ(page(pupil, {{"mt", "2"}, {"pi", "1"}, {"ps", "2"}}), "3: 1798700000 1798600000");
    EXPECT_EQ(page(pupil, {{"mt", "2"}, {"pi", "2"}, {"ps", "2"}}), "3: 1798500000");
    EXPECT_EQ(page(pupil, {{"mt", "2"}, {"pi", "3"}, {"ps", "2"}}), "3:");
    EXPECT_EQ(counts(pupil), (std::map<int, std::string>{{1, "1/0"}, {2, "0/1798700000"}, {4, "1/0"}}));
}

// Everyone reads only their own messages; kinds and pages out of range are refused.
TEST_F(DemoMessageCentreRoutes, AUserSeesOnlyTheirOwnMessagesAndBadRequestsAreRefused) {
    vqtest::DemoPlatformUser parent(platform.baseUrl());
    ASSERT_TRUE(parent.signIn("parent01", "parent123"));
    EXPECT_EQ(page(parent, {{"mt", "2"}, {"pi", "1"}, {"ps", "10"}}), "0:");
    EXPECT_EQ(page(parent, {{"mt", "1"}, {"pi", "1"}, {"ps", "10"}}), "1: 1798710000");
    // Only the prefix is compared, so any nonzero result counts as a refusal. The form's
    // parameters are sorted by name, so the failure message shows the "mt" value, even for the row
    // whose page number is the bad one.
    for (const httplib::Params& bad : std::vector<httplib::Params>{{{"mt", "3"}, {"pi", "1"}, {"ps", "10"}},
                                                                  {{"mt", "2 OR 1=1"}, {"pi", "1"}, {"ps", "10"}},
                                                                  {{"mt", "2"}, {"pi", "0"}, {"ps", "10"}}})
        EXPECT_EQ(page(pupil, bad).rfind("refused", 0), 0u) << bad.begin()->second;
    EXPECT_EQ(page(pupil, {{"mt", "2"}, {"pi", "1"}, {"ps", "100000"}}), "3: 1798700000 1798600000 1798500000")
        << "a size past the largest is cut to it";
    // This user never signs in, so the same form that works for the pupil must fail here.
    vqtest::DemoPlatformUser stranger(platform.baseUrl());
    vqJson refused;
    EXPECT_NE(0, stranger.post("/msgcenter/msgcontent", {{"mt", "2"}, {"pi", "1"}, {"ps", "10"}}, &refused));
}

}  // namespace
