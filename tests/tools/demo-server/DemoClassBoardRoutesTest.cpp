#include "base/vqJson.h"
#include "testing/DemoPlatform.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

namespace {

// A board's sign-in code for a card user, asked straight over HTTP as any caller could.
class DemoClassBoardRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    int post(const std::string& path, const std::string& body, vqJson* reply) {
        httplib::Client client("127.0.0.1", std::stoi(platform.baseUrl().substr(17)));
        auto answer = client.Post(path, body, "application/json");
        return answer && reply->parse(answer->body.c_str()) ? reply->getInt("result", -1) : -1;
    }
    int grant(int userId, vqJson* reply) {
        return post("/classshow/api/grantUserLoginToken", R"({"appid":1000,"userid":)" + std::to_string(userId) + "}",
                    reply);
    }

    vqtest::DemoPlatform platform;
};

TEST_F(DemoClassBoardRoutesTest, ASignInCodeIsGrantedOnlyOnceForTheUserOfACardLookedUp) {
    vqJson reply;
    EXPECT_NE(grant(2028, &reply), 0) << "no card of the pupil was presented yet";
    EXPECT_NE(grant(1001, &reply), 0) << "nor of a teacher";

    ASSERT_EQ(post("/classshow/api/queryCardUserInfo", R"({"vendorid":1,"cardid":"0028"})", &reply), 0);
    ASSERT_EQ(reply.getChildInt("userinfo", "user_id", 0), 2028);
    EXPECT_NE(grant(2001, &reply), 0) << "another pupil's card was not presented";
    ASSERT_EQ(grant(2028, &reply), 0);
    EXPECT_STRNE(reply.getString("authcode", ""), "");
    EXPECT_NE(grant(2028, &reply), 0) << "one code per presentation";
}

}  // namespace
