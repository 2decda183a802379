#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Carousels of the portal over HTTP: only a holder of the portal's power stores one, for the portal (id 0)
// or a column of his own school, and only a carousel text of bounded size.
class DemoNewsRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    int save(const std::string& login, const std::string& password, const std::string& carouselId,
             const std::string& images) {
        vqtest::DemoPlatformUser user(platform.baseUrl());
        EXPECT_TRUE(user.signIn(login, password)) << login;
        return user.post("/information/Common.ashx",
                         {{"m", "SetCarouselImages"}, {"carouselid", carouselId}, {"images", images}});
    }
    std::string stored(const std::string& carouselId) {
        return platform.db().selectOne(
            "SELECT text FROM news_carousels WHERE carousel_id = ? AND school_id = 501",
            {std::stoll(carouselId)}, "(none)");
    }

    vqtest::DemoPlatform platform;
};

TEST_F(DemoNewsRoutesTest, OnlyThePortalsEditorsStoreCarouselsOfTheirSchool) {
    const std::string text = R"({"ScrollImage":[{"img":"a.png","text":"A","url":""}]})";
    struct Case {
        const char* login;
        const char* password;
        const char* carouselId;
        std::string images;
        int result;
    } const cases[] = {
        {"pupil01", "pupil123", "0", text, 5},
        {"teacher.wang", "teach123", "999", text, 10404},
        {"teacher.wang", "teach123", "31", "not a carousel", 1},
        {"teacher.wang", "teach123", "31", "{\"a\":\"" + std::string(70 * 1024, 'x') + "\"}", 1},
        {"teacher.wang", "teach123", "31", text, 0},
        {"teacher.wang", "teach123", "0", "{}", 0},
    };
    const std::string portal = stored("0");
    for (const Case& c : cases)
        EXPECT_EQ(save(c.login, c.password, c.carouselId, c.images), c.result)
            << c.login << " " << c.carouselId << " " << c.images.substr(0, 40);
    EXPECT_EQ(stored("31"), text);
    EXPECT_EQ(stored("0"), "{}");
    EXPECT_NE(portal, "{}");
    EXPECT_EQ(stored("999"), "(none)");
}

// Who may see what waits for audit: holders of the news apps' powers and the administrators of a school,
// whom the client's session reckons as holding every app there; not pupils.
TEST_F(DemoNewsRoutesTest, TheAuditCountAnswersPowerHoldersAndSchoolAdministrators) {
    const struct {
        const char* login;
        const char* password;
        int result;
    } cases[] = {
        {"teacher.wang", "teach123", 0},  // the portal's app power
        {"teacher.li", "teach123", 0},    // administers the school
        {"pupil01", "pupil123", 10404},
    };
    for (const auto& c : cases) {
        vqtest::DemoPlatformUser user(platform.baseUrl());
        ASSERT_TRUE(user.signIn(c.login, c.password)) << c.login;
        EXPECT_EQ(user.post("/information/Detail.ashx", {{"m", "GetStatAudit"}}), c.result) << c.login;
    }
}

// Authors' labels: only for a signed-in user, only of the news app and a real user id.
TEST_F(DemoNewsRoutesTest, LabelsAreGivenToSignedInUsersForTheNewsApp) {
    vqtest::DemoPlatformUser stranger(platform.baseUrl());
    EXPECT_NE(stranger.get("/User/Labels?appId=1104&userId=1001"), 0);
    vqtest::DemoPlatformUser pupil(platform.baseUrl());
    ASSERT_TRUE(pupil.signIn("pupil01", "pupil123"));
    struct Case {
        const char* query;
        int result;
        size_t labels;
    } const cases[] = {
        {"appId=1104&userId=1001", 0, 1},        {"appId=1104&userId=2001", 0, 0},
        {"appId=11&userId=1001", 1, 0},          {"appId=1104&userId=0", 1, 0},
        {"appId=1104&userId=99999999999", 1, 0}, {"appId=1104&userId=1%20OR%201", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        vqJson reply;
        EXPECT_EQ(pupil.get(std::string("/User/Labels?") + c.query, &reply), c.result);
        std::vector<vqJsonNode*>* data = reply.getArray("data");
        const size_t labels = data && !data->empty() && data->front()->kind == vqJsonNode::kObject
                                  ? (data->front()->value.object->getArray("label")
                                         ? data->front()->value.object->getArray("label")->size()
                                         : 0)
                                  : 0;
        EXPECT_EQ(labels, c.labels);
    }
}

// An article's counts are what its readers did: the seeded comments on the portal's app, and a like and a
// collection as they come; comments on another app's item of the same id are not the article's.
TEST_F(DemoNewsRoutesTest, AnArticlesCountsFollowItsCommentsLikesAndCollections) {
    vqtest::DemoPlatformUser teacher(platform.baseUrl());
    ASSERT_TRUE(teacher.signIn("teacher.wang", "teach123"));
    const auto counts = [&teacher](const char* id) {
        vqJson reply;
        EXPECT_EQ(teacher.post("/information/Detail.ashx",
                               {{"m", "GetInformationStat"}, {"informationid", id}}, &reply),
                  0);
        vqJson* data = reply.getObject("data", false);
        return data ? std::vector<int>{data->getInt("commentcount", -1), data->getInt("thumbcount", -1),
                                       data->getInt("collectcount", -1)}
                    : std::vector<int>{};
    };
    const int seeded = std::stoi(platform.db().selectOne(
        "SELECT COUNT(*) FROM comments WHERE app_id = 1104 AND content_id = 'news-01'", {}, "0"));
    ASSERT_GT(seeded, 0);
    platform.db().run(
        "INSERT INTO comments (app_id, content_id, from_user, comment, rec_time) "
        "VALUES (1041, 'news-01', 2002, 'elsewhere', '2026-12-01 10:00')",
        {});
    EXPECT_EQ(counts("news-01"), (std::vector<int>{seeded, 0, 0}));
    platform.db().run(
        "INSERT INTO content_thumbs (app_id, content_id, user_id) VALUES (1104, 'news-01', 2002)", {});
    EXPECT_EQ(teacher.post("/information/Collect.ashx",
                           {{"m", "Collect"}, {"content", "news-01"}, {"collect", "1"}}),
              0);
    EXPECT_EQ(counts("news-01"), (std::vector<int>{seeded, 1, 1}));
}

}  // namespace
