/*
 * Checks how the course catalogue is parsed, cached on disk and refreshed from the server, using a
 * scripted server and a temporary home folder. Each test gets a new catalogue from SetUp; serve
 * scripts the replies, and Load starts a request that moves on only while the harness steps. A
 * refresh first asks for the version and then for the catalogue, so the tests count requests and
 * read their "ver" values to see how far it got.
 */
#include "app/catalogue/vqCourseInfo.h"

#include "base/vqJson.h"
#include "runtime/CGlobalEvent.h"
#include "tests/app/ZoneTestFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The name goes into the JSON unescaped, so it must hold no quote or backslash.
std::string course(int id, const std::string& name) {
    return "{\"id\":" + std::to_string(id) + ",\"name\":\"" + name + "\",\"grade\":1}";
}

class CourseInfoTest : public vqtest::ZoneTestFixture {
protected:
    void SetUp() override {
        ZoneTestFixture::SetUp();
        courses = new vqCourseInfo([this] { return client; }, sharedHost->shareFolder);
    }
    void TearDown() override {
        // Released before the base class takes down the client and host that the catalogue was
        // built on.
        courses->release();
        ZoneTestFixture::TearDown();
    }
    std::vector<int> idsOfStage(int stage) {
        std::vector<const vqCourseItem*> found;
        courses->GetCoursesOfStage(stage, &found);
        std::vector<int> ids;
        for (const vqCourseItem* item : found)
            ids.push_back(item->id);
        return ids;
    }
    // Answers the version request with "ver" version and the catalogue request with body.
    void serve(int version, const std::string& body) {
        // Captures by value, because the handler runs long after serve has returned and its
        // arguments are gone.
        server.on("GET", "/resource/coursehandler.ashx", [=](const vqtest::RecordedRequest& request) {
            vqtest::CannedReply reply;
            reply.contentType = "application/json";
            reply.body = request.queryValue("ver") == "100000"
                             ? "{\"result\":0,\"ver\":" + std::to_string(version) + "}"
                             : body;
            return reply;
        });
    }
    std::string cacheFile() { return "quillan/share/course.json"; }

    vqCourseInfo* courses = nullptr;
};

TEST_F(CourseInfoTest, StagesAreIdBlocksAndIncompleteCoursesAreDropped) {
    // Of six records three survive: id 0, the empty name and id 120000 are dropped. Stage 0 does
    // not filter, so it lists all three survivors.
    auto json = std::make_unique<vqJson>();
    ASSERT_TRUE(json->parse(("{\"ver\":3,\"data\":[" + course(5, "Maths") + "," + course(10005, "Art") + "," +
                             course(40001, "Physics") + "," + course(0, "None") + "," + course(7, "") + "," +
                             course(120000, "Far") + "]}")
                                .c_str()));
    EXPECT_TRUE(courses->IsKnownCourse(1)) << "with an empty catalogue";
    ASSERT_TRUE(courses->ParseJson(json.get()));
    EXPECT_EQ(idsOfStage(8), std::vector<int>{40001});
    EXPECT_EQ(idsOfStage(2), std::vector<int>{10005});
    EXPECT_TRUE(idsOfStage(3).empty());
    EXPECT_EQ(idsOfStage(0), (std::vector<int>{5, 10005, 40001}));
    EXPECT_EQ(courses->GetCourseName(10005), "Art");
    EXPECT_FALSE(courses->IsKnownCourse(7));
    // A document without "data" is refused as a whole: its version 4 must not replace 3.
    auto noData = std::make_unique<vqJson>();
    noData->parse("{\"ver\":4}");
    EXPECT_FALSE(courses->ParseJson(noData.get()));
    EXPECT_EQ(courses->Version(), 3);
}

TEST_F(CourseInfoTest, TheCatalogueComesInTwoStepsAndASameVersionReplyChangesNothing) {
    home.writeFile(cacheFile(), "{\"ver\":3,\"data\":[" + course(5, "Cached") + "]}");
    serve(3, "{\"result\":0,\"ver\":3,\"data\":[" + course(6, "New") + "]}");
    courses->Load();
    EXPECT_EQ(courses->GetCourseName(5), "Cached");
    ASSERT_TRUE(courses->IsRequesting());
    // This second Load falls into the running request and must send nothing, which leaves two
    // requests in total.
    courses->Load();
    ASSERT_TRUE(harness.stepUntil([&] { return !courses->IsRequesting(); }));
    const auto sent = server.requests();
    ASSERT_EQ(sent.size(), 2u) << "one request at a time";
    EXPECT_EQ(sent[1].queryValue("ver"), "3");
    EXPECT_NE(home.readFile(cacheFile()).find("New"), std::string::npos) << "written although the same version";
    EXPECT_EQ(courses->GetCourseName(5), "Cached");

    serve(4, "{\"result\":0,\"ver\":4,\"data\":[" + course(6, "New") + "]}");
    courses->Load();
    ASSERT_TRUE(harness.stepUntil([&] { return !courses->IsRequesting(); }));
    EXPECT_EQ(courses->GetCourseName(6), "New");
    EXPECT_EQ(courses->Version(), 4);
}

TEST_F(CourseInfoTest, AFailedOrUnversionedReplyAndALogoutEndTheRequest) {
    // The reply repeats 100000, the number the version request itself carries, so no catalogue
    // request follows.
    serve(100000, "");
    courses->Load();
    ASSERT_TRUE(harness.stepUntil([&] { return !courses->IsRequesting(); }));
    EXPECT_EQ(server.requests().size(), 1u);

    vqtest::CannedReply held;
    held.contentType = "application/json";
    held.body = "{\"result\":0,\"ver\":5}";
    // Holding the reply keeps the request open, so EndSession is what ends it. The wait below
    // counts the first Load's request too, hence 2.
    held.holdUntilReleased = true;
    server.on("GET", "/resource/coursehandler.ashx", held);
    courses->Load();
    ASSERT_TRUE(server.waitForRequests(2));
    courses->EndSession();
    EXPECT_FALSE(courses->IsRequesting()) << "the next user may ask";
    server.release();
}

}  // namespace
