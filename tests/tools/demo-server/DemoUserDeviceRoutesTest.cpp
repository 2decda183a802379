#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"

#include <gtest/gtest.h>

namespace {

// A user's devices are the computers the user is signed in on, and no one else's.
TEST(DemoUserDeviceRoutes, TheDevicesAreTheUsersOwnLiveSessions) {
    vqtest::DemoPlatform platform;
    ASSERT_TRUE(platform.started());
    vqtest::DemoPlatformUser parent(platform.baseUrl());
    ASSERT_TRUE(parent.signIn("parent01", "parent123"));
    vqtest::DemoPlatformUser teacher(platform.baseUrl());
    ASSERT_TRUE(teacher.signIn("teacher.li", "teach123"));
    vqJson reply;
    ASSERT_EQ(0, parent.post("/platform/userdevice/getuserdevicelist", {}, &reply));
    vqJson* data = reply.getObject("data", false);
    ASSERT_NE(data, nullptr);
    std::vector<vqJson*> devices;
    for (vqJsonNode* node : *data->getArray("devices"))
        devices.push_back(node->getObject());
    ASSERT_EQ(1u, devices.size()) << "the teacher's session is not the parent's device";
    EXPECT_EQ(3, devices[0]->getInt("device_form", 0));
    EXPECT_EQ(1, devices[0]->getInt("is_online", 0));

    vqtest::DemoPlatformUser stranger(platform.baseUrl());
    vqJson refused;
    EXPECT_NE(0, stranger.post("/platform/userdevice/getuserdevicelist", {}, &refused)) << "not signed in";
}

}  // namespace
