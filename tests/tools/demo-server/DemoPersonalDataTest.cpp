#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tests/tools/demo-server/DemoHttpFixture.h"
#include "tools/demo-server/DemoPersonalData.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <vector>

namespace {

// A user's phone and face picture reach the user, the parents, the teachers of a pupil's class and the
// school's boards; nobody else, signed in or not.
class DemoPersonalDataTest : public vqtest::DemoHttpFixture {
protected:
    httplib::Headers as(const std::string& loginName) {
        if (loginName.empty())
            return {};
        const bool teacher = loginName.rfind("teacher", 0) == 0;
        return signIn(loginName, teacher                             ? "teach123"
                                 : loginName.rfind("parent", 0) == 0 ? "parent123"
                                                                     : "pupil123");
    }
};

TEST_F(DemoPersonalDataTest, AUsersRecordAndFaceReachOnlyThoseEntitledToThem) {
    struct Case {
        const char* caller;  // "": no session
        bool entitled;
    } const cases[] = {
        {"pupil01", true},       // the pupil
        {"parent01", true},      // a parent
        {"teacher.wang", true},  // a teacher of the class
        {"teacher.zhao", true},  // another teacher of the class
        {"teacher.li", false},   // a teacher of another class
        {"pupil02", false},      // a classmate
        {"parent02", false},     // another pupil's parent
        {"", false},
    };
    for (const Case& c : cases) {
        const httplib::Headers session = as(c.caller);
        vqJson reply;
        const int result = get("/rest/userinfo/full/2001", session, &reply);
        if (c.entitled) {
            ASSERT_EQ(result, 0) << c.caller;
            ASSERT_EQ(reply.getArray("uig")->size(), 1u) << c.caller;
        } else {
            EXPECT_NE(result, 0) << c.caller;
            EXPECT_EQ(reply.findNode("uig", false), nullptr) << c.caller;
        }
        auto face = client().Get("/rest/dl/face-2001", session);
        ASSERT_TRUE(face) << c.caller;
        EXPECT_EQ(face->status, c.entitled ? 200 : 403) << c.caller;
    }
}

// Registering a pupil happens before anyone signs in: the parents of a same-name pupil are listed with their
// login names hidden, but for the one whose phone the registration brings.
TEST_F(DemoPersonalDataTest, AParentListHidesEveryLoginNameButTheOneTheCallerNames) {
    ASSERT_TRUE(platform.db().run("UPDATE users SET login_name = '13900003001' WHERE id = 3001"));
    const std::string masked = demo::DemoPersonalData::MaskedLoginName("13900003001");
    EXPECT_EQ(masked, "139xxxx3001");
    struct Case {
        const char* phone;
        std::string shown;
    } const cases[] = {{"", masked}, {"13900009999", masked}, {"13900003001", "13900003001"}};
    for (const Case& c : cases) {
        vqJson reply;
        ASSERT_EQ(postForm("/platform/relation/getparentlist", {{"user_id", "2001"}, {"phone", c.phone}}, {},
                           &reply),
                  0);
        std::vector<vqJsonNode*>* parents = reply.getObject("data", false)->getArray("parents");
        ASSERT_EQ(parents->size(), 1u);
        EXPECT_EQ(std::string((*parents)[0]->getObject()->getString("login_name", "")), c.shown) << c.phone;
    }
    EXPECT_EQ(demo::DemoPersonalData::MaskedLoginName("parent01"), "xxxx") << "short names are hidden whole";
    EXPECT_EQ(demo::DemoPersonalData::MaskedLoginName("teacher.wang"), "teaxxxx.wang");
}

}  // namespace
