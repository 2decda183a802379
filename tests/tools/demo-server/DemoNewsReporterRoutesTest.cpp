/*
 * Keeps the reporters of a channel through the four LittleReporter routes and checks who may do so
 * and with which values. The fixture holds one session, that of the channel's manager. Reporters()
 * reads the list back through it, so the tests see the effect of a change, or that a refused one
 * had none. Each test starts from one reporter, pupil01 with user id 2001 and column 71, and its
 * steps build on each other.
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The little reporters of channel 7, which teacher.li manages: pupil01 writes to column 71.
class DemoNewsReporterRoutesTest : public ::testing::Test {
protected:
    // The sign-in needs the running platform, so that is checked first. If either step fails, the
    // test body is skipped.
    void SetUp() override {
        ASSERT_TRUE(platform.started());
        ASSERT_TRUE(manager.signIn("teacher.li", "teach123"));
    }
    // "login:columns" of every reporter the manager is told of.
    std::vector<std::string> Reporters() {
        // Asks as the manager and expects success each time. A reporter without columns ends in
        // the colon, as in "pupil16:", and a reply without data gives an empty vector.
        vqJson reply;
        EXPECT_EQ(manager.post("/edunews/getLittleReporterList.ashx", {{"chaid", "7"}}, &reply), 0);
        std::vector<std::string> reporters;
        if (std::vector<vqJsonNode*>* data = reply.getArray("data"))
            for (vqJsonNode* node : *data)
                if (vqJson* reporter = node->getObject())
                    reporters.push_back(std::string(reporter->getString("login_name", "")) + ":" +
                                        reporter->getString("column_ids", ""));
        return reporters;
    }

    // Stands before the manager because the manager's initialiser calls platform.baseUrl().
    vqtest::DemoPlatform platform;
    vqtest::DemoPlatformUser manager{platform.baseUrl()};
};

// The other teacher tries all four routes and gets 1 from each. uid 2001 is an actual reporter of
// the channel, so these requests name something that could be changed.
TEST_F(DemoNewsReporterRoutesTest, OnlyTheChannelsManagerKeepsItsReporters) {
    vqtest::DemoPlatformUser other(platform.baseUrl());
    ASSERT_TRUE(other.signIn("teacher.wang", "teach123"));
    EXPECT_EQ(other.post("/edunews/getLittleReporterList.ashx", {{"chaid", "7"}}), 1);
    EXPECT_EQ(other.post("/edunews/addLittleReporter.ashx", {{"chaid", "7"}, {"ulogin", "pupil16"}}), 1);
    EXPECT_EQ(
        other.post("/edunews/updateLittleReporter.ashx", {{"chaid", "7"}, {"uid", "2001"}, {"colids", "[]"}}),
        1);
    EXPECT_EQ(other.post("/edunews/delLittleReporter.ashx", {{"chaid", "7"}, {"uid", "2001"}}), 1);
    // Nor does the manager reach another channel's.
    EXPECT_EQ(manager.post("/edunews/getLittleReporterList.ashx", {{"chaid", "12"}}), 1);
    // Read last, after all the attempts: the list is as it was, so the refused calls neither added
    // pupil16 nor touched pupil01.
    EXPECT_EQ(Reporters(), (std::vector<std::string>{"pupil01:[71]"}));
}

TEST_F(DemoNewsReporterRoutesTest, ReportersAreAddedByAKnownLoginNameOnce) {
    // An empty or 65-character name gives 1, a name nobody has gives 2, and one who is a reporter
    // already gives 3. "PUPIL16" is accepted, so letter case does not matter in the lookup.
    struct Case {
        std::string login;
        int result;
    } cases[] = {{"", 1}, {std::string(65, 'x'), 1}, {"nobody.here", 2}, {"pupil01", 3}, {"PUPIL16", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login);
        EXPECT_EQ(manager.post("/edunews/addLittleReporter.ashx", {{"chaid", "7"}, {"ulogin", c.login}}),
                  c.result);
    }
    // The new reporter is listed under the stored login name, not as typed, and starts without
    // columns.
    EXPECT_EQ(Reporters(), (std::vector<std::string>{"pupil01:[71]", "pupil16:"}));
}

TEST_F(DemoNewsReporterRoutesTest, AReportersColumnsAreColumnsOfTheChannel) {
    // The rows build on each other, so their order matters. The first sets [71,72], and each
    // refused row must leave exactly that in place; the last empties it with [] and gives
    // "pupil01:". A single bad element refuses the whole list: [71,"x"] does not store 71.
    struct Case {
        const char* uid;
        const char* columns;
        int result;
        const char* stored;
    } cases[] = {
        {"2001", "[71,72]", 0, "pupil01:[71,72]"},
        {"2001", "[121]", 1, "pupil01:[71,72]"},  // another channel's
        {"2001", "[71,\"x\"]", 1, "pupil01:[71,72]"},
        {"2001", "71", 1, "pupil01:[71,72]"},
        {"2016", "[71]", 1, "pupil01:[71,72]"},  // no reporter of the channel
        {"2001", "[]", 0, "pupil01:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        EXPECT_EQ(manager.post("/edunews/updateLittleReporter.ashx",
                               {{"chaid", "7"}, {"uid", c.uid}, {"colids", c.columns}}),
                  c.result);
        // Compared after each row, refused or not, and as a whole list, so a reporter added by
        // mistake for uid 2016 would show up too.
        EXPECT_EQ(Reporters(), (std::vector<std::string>{c.stored}));
    }
}

TEST_F(DemoNewsReporterRoutesTest, ARemovedReporterLeavesAListWithoutData) {
    EXPECT_EQ(manager.post("/edunews/delLittleReporter.ashx", {{"chaid", "7"}, {"uid", "2001"}}), 0);
    // The same request a second time gives 1, since the reporter is gone.
    EXPECT_EQ(manager.post("/edunews/delLittleReporter.ashx", {{"chaid", "7"}, {"uid", "2001"}}), 1);
    vqJson reply;
    EXPECT_EQ(manager.post("/edunews/getLittleReporterList.ashx", {{"chaid", "7"}}, &reply), 0);
    // With the last reporter removed, the reply has no data field at all, not an empty array. A
    // reader of this list must accept that, as Reporters() does with its null check.
    EXPECT_EQ(reply.findNode("data", false), nullptr);
}

}  // namespace
