/*
 * Checks which cameras a teacher can list and open, and then who can play a camera's stream.
 * Signing in yields headers that the monitor routes require, and the reply for a single camera
 * holds playback addresses with a ticket. The second test follows such an address to the playlist
 * and on to a segment, passing no sign-in headers. Its steps depend on their order: the wrong
 * tickets trip the throttle, whose records must be deleted before the last check can reach the
 * permission rule.
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tests/tools/demo-server/DemoHttpFixture.h"
#include "tools/demo-server/DemoSignInThrottle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class DemoMonitorRoutes : public vqtest::DemoHttpFixture {};

// The serials of the cameras of a list reply.
std::vector<std::string> Serials(vqJson& reply) {
    std::vector<std::string> serials;
    // The serials lie three levels down: data, then a Data array of schools, then each school's
    // DeviceList. A missing level counts as empty, so a reply without cameras gives an empty
    // vector.
    vqJson* data = reply.getObject("data", false);
    std::vector<vqJsonNode*>* schools = data ? data->getArray("Data") : nullptr;
    // The conditional yields a temporary vector of node pointers, which the loop keeps alive; the
    // nodes themselves still belong to the reply.
    for (vqJsonNode* school : schools ? *schools : std::vector<vqJsonNode*>{}) {
        std::vector<vqJsonNode*>* devices = school->value.object->getArray("DeviceList");
        for (vqJsonNode* device : devices ? *devices : std::vector<vqJsonNode*>{})
            serials.push_back(device->value.object->getString("DeviceSerial", ""));
    }
    return serials;
}

TEST_F(DemoMonitorRoutes, ATeacherSeesHerOwnSchoolsCamerasAndNoOtherSchools) {
    const httplib::Headers teacher = signIn("teacher.li", "teach123");
    vqJson reply;
    ASSERT_EQ(
        get("/vedio/Monitor/GetMonitorDeviceList?areaType=0&pageIndex=1&pageSize=1000", teacher, &reply), 0);
    // The order is compared as well as the content. Area type 0 returns all three cameras of the
    // school, while type 1 below narrows them to one.
    EXPECT_EQ(Serials(reply), (std::vector<std::string>{"QD501-G1", "QD501-C1", "QD501-P1"}));
    vqJson teaching;
    ASSERT_EQ(
        get("/vedio/Monitor/GetMonitorDeviceList?areaType=1&pageIndex=1&pageSize=1000", teacher, &teaching),
        0);
    EXPECT_EQ(Serials(teaching), (std::vector<std::string>{"QD501-C1"}));

    // Result 1 stands for a malformed value, 10301 for a list the teacher may not ask for and
    // 10404 for a camera not found. The id and the serial must name the same camera: id 2 works
    // with QD501-C1 but not with QD501-G1. A camera of the other school also reads as not found.
    struct Case {
        const char* path;
        int result;
    } cases[] = {
        {"/vedio/Monitor/GetMonitorDevice?id=2&deviceSerial=QD501-C1&channelNo=1", 0},
        {"/vedio/Monitor/GetMonitorDevice?id=2&deviceSerial=QD501-G1&channelNo=1", 10404},
        {"/vedio/Monitor/GetMonitorDevice?id=4&deviceSerial=QD502-G1&channelNo=1", 10404},
        {"/vedio/Monitor/GetMonitorDevice?id=x&deviceSerial=QD501-C1&channelNo=1", 1},
        {"/vedio/Monitor/GetSchoolDeviceList?areaType=0&pageIndex=1&pageSize=10&schoolId=502", 10301},
        {"/vedio/Monitor/GetSchoolDeviceList?areaType=0&pageIndex=1&pageSize=10&schoolId=501", 0},
        {"/vedio/Monitor/GetAreaDeviceList?pageIndex=1&pageSize=1000", 10301},
        {"/vedio/Monitor/GetMonitorDeviceList?areaType=7&pageIndex=1&pageSize=10", 1},
        {"/vedio/Monitor/GetMonitorDeviceList?areaType=0&pageIndex=1&pageSize=ten", 1},
    };
    for (const Case& c : cases) {
        vqJson answer;
        EXPECT_EQ(get(c.path, teacher, &answer), c.result) << c.path;
    }
    vqJson device;
    ASSERT_EQ(get(cases[0].path, teacher, &device), 0);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the address begins with this prefix. The ticket after it varies and is left out.
    EXPECT_EQ(std::string(device.getObject("data", false)->getString("VideoAaddress", ""))
                  .rfind(platform.baseUrl() + "/cameras/QD501-C1/live.m3u8?ticket=", 0),
              0u);
    vqJson anonymous;
    // The first path again, which succeeded with the teacher's headers; without them the answer is
    // 10101.
    EXPECT_EQ(get(cases[0].path, {}, &anonymous), 10101);
}

// A camera's stream needs the ticket its address carries, good only for that camera while its session's
// user may see the school's cameras.
TEST_F(DemoMonitorRoutes, ACamerasStreamPlaysOnlyWithTheTicketOfOneWhoMaySeeIt) {
    const httplib::Headers teacher = signIn("teacher.li", "teach123");
    vqJson device;
    ASSERT_EQ(get("/vedio/Monitor/GetMonitorDevice?id=2&deviceSerial=QD501-C1&channelNo=1", teacher, &device),
              0);
    const std::string own = platform.baseUrl();
    const std::string live = device.getObject("data", false)->getString("VideoAaddress", "");
    const std::string hd = device.getObject("data", false)->getString("HdVideoAddress", "");
    // The base is cut off below by its length alone, so the address must be known to start with
    // it.
    ASSERT_EQ(live.rfind(own, 0), 0u);
    // Keeps the question mark and the parameter name, so it can be appended to any path as it
    // stands.
    const std::string ticket = live.substr(live.find("?ticket="));

    for (const std::string& address : {live, hd}) {
        auto playlist = client().Get(address.substr(own.size()));
        ASSERT_TRUE(playlist);
        EXPECT_EQ(playlist->status, 200) << address;
        EXPECT_EQ(playlist->body.rfind("#EXTM3U", 0), 0u);
        EXPECT_EQ(playlist->body.find("#EXT-X-ENDLIST"), std::string::npos);  // live: it never ends
        // Its segments open under the access value the playlist names, and not without it.
        const size_t at = playlist->body.find(own + "/rest/dl/");
        ASSERT_NE(at, std::string::npos);
        // Cuts one segment address out of the playlist, without the base and up to the line's end.
        // With a base of 21 characters, the address at 100 and the newline at 180, it takes 59
        // characters from 121.
        const std::string segment =
            playlist->body.substr(at + own.size(), playlist->body.find('\n', at) - at - own.size());
        auto named = client().Get(segment);
        ASSERT_TRUE(named);
        EXPECT_EQ(named->status, 200) << segment;
        // Drops what stands between /rest/dl and the last slash, so /rest/dl/KEY/a.ts becomes
        // /rest/dl/a.ts. The file is the same, only the access value is missing.
        auto bare = client().Get("/rest/dl" + segment.substr(segment.rfind('/')));
        ASSERT_TRUE(bare);
        EXPECT_EQ(bare->status, 403) << segment;
    }
    struct Refused {
        std::string path;
        int status;
    } refused[] = {
        {"/cameras/QD501-C1/live.m3u8", 404},
        {"/cameras/QD501-C1/live.m3u8?ticket=guessed", 404},
        {"/cameras/QD501-G1/live.m3u8" + ticket, 404},  // another camera of the same school
        {"/cameras/QD501-C1/other.m3u8" + ticket, 404},
        {"/cameras/QD501-C1" + ticket, 404},
        {"/cameras/QD501-C1/live.m3u8?ticket=" + std::string(200, 'a'), 404},
    };
    // The answer is 404 throughout, so a wrong ticket looks no different from a path that does not
    // exist.
    for (const Refused& r : refused) {
        auto answer = client().Get(r.path);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, r.status) << r.path;
    }
    // Wrong tickets count against the address as failed sign-ins do: once too many, even a good one waits.
    for (int i = 0; i < demo::DemoSignInThrottle::kAddressLimit; ++i)
        client().Get("/cameras/QD501-C1/live.m3u8?ticket=guess" + std::to_string(i));
    auto throttled = client().Get("/cameras/QD501-C1/live.m3u8" + ticket);
    ASSERT_TRUE(throttled);
    EXPECT_EQ(throttled->status, 429);
    // Without this the next fetch would still be answered with 429 and would say nothing about the
    // teacher's school.
    ASSERT_TRUE(platform.db().run("DELETE FROM sign_in_failures"));

    // The ticket is checked on every fetch: a teacher moved to another school no longer sees these cameras.
    ASSERT_TRUE(platform.db().run("UPDATE users SET school_id = 502 WHERE login_name = 'teacher.li'"));
    auto moved = client().Get("/cameras/QD501-C1/live.m3u8" + ticket);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->status, 403);
}

}  // namespace
