#include "app/public/vqAppClients.h"
#include "base/vqJson.h"
#include "features/news/vqNewsUserLabels.h"
#include "tests/features/news/NewsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vqtest;

std::vector<std::string> Entries(const char* replyText) {
    vqJson reply;
    std::vector<std::string> entries;
    if (!reply.parse(replyText))
        return {"unparsed"};
    for (const vqNewsUserLabels::Entry& entry : vqNewsUserLabels::Parse(&reply))
        entries.push_back(std::to_string(entry.userId) + " " + entry.picture);
    return entries;
}

// Each user's first label; a user without labels gets none, an empty label list ends the reply, and
// replies of the wrong shape give nothing.
TEST(NewsUserLabels, RepliesGiveEachUsersFirstLabelPicture) {
    struct Case {
        const char* reply;
        std::vector<std::string> entries;
    } cases[] = {
        {R"({"result":0})", {}},
        {R"({"result":0,"data":{"userId":1}})", {}},
        {R"({"result":0,"data":[{"userId":1,"label":[{"imgUrl":"a.png"},{"imgUrl":"b.png"}]},{"userId":2}]})",
         {"1 a.png", "2 "}},
        {R"({"result":0,"data":[{"userId":1,"label":[{"imgUrl":"a.png"}]},{"userId":2,"label":[]},)"
         R"({"userId":3,"label":[{"imgUrl":"c.png"}]}]})",
         {"1 a.png"}},
        {R"({"result":0,"data":[7,"x",{"userId":4,"label":["not an object"]}]})", {"4 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(Entries(c.reply), c.entries);
    }
}

class NewsUserLabelAddress : public NewsFixture {};

// The service's address is a setting, https unless it names its scheme; without one the API server's
// host is asked.
TEST_F(NewsUserLabelAddress, TheSettingNamesTheServiceHttpsByDefault) {
    struct Case {
        const char* setting;
        std::string url;
    } cases[] = {
        {"labels.example.org", "https://labels.example.org/User/Labels?appId=1104&userId=5"},
        {"http://127.0.0.1:9/", "http://127.0.0.1:9/User/Labels?appId=1104&userId=5"},
        {"", "https://127.0.0.1/User/Labels?appId=1104&userId=5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        app.GetShareSettings()->setChildString("setting", vqNewsUserLabels::kSetting, c.setting);
        EXPECT_EQ(vqNewsUserLabels::Url(1104, 5), c.url);
    }
}

// Authors without an id are asked nothing.
TEST_F(NewsUserLabelAddress, NobodyIsAskedForAuthorsWithoutAnId) {
    app.GetShareSettings()->setChildString("setting", vqNewsUserLabels::kSetting, server.baseUrl().c_str());
    for (int userId : {0, -1})
        EXPECT_FALSE(vqNewsUserLabels::Request(1104, userId, nullptr, nullptr, nullptr)) << userId;
}

// The login token goes only to the hosts of the server table.
TEST_F(NewsUserLabelAddress, OnlyThePlatformsHostsArePlatformAddresses) {
    EXPECT_TRUE(vqApp::IsPlatformAddress(server.baseUrl() + "/User/Labels"));
    EXPECT_FALSE(vqApp::IsPlatformAddress("https://labels.example.org/User/Labels"));
    EXPECT_FALSE(vqApp::IsPlatformAddress("file:///etc/passwd"));
}

}  // namespace
