/*
 * Checks how sign-in sessions appear as a user's devices and how a kick ends them. The helpers
 * sign in with a chosen device name and return the bare session token, which postWith sends as a
 * cookie; that lets one user hold several sessions side by side and ask from a chosen one.
 * devicesOf and deviceNamed then pick entries out of the listed answer.
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"
#include "tools/demo-server/DemoPasswords.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <string>
#include <vector>

namespace {

// The pointers refer to nodes held by the reply, so it must outlive the vector and must not be
// filled again while they are in use. A reply without data or devices gives an empty vector.
std::vector<vqJson*> devicesOf(vqJson& reply) {
    std::vector<vqJson*> devices;
    vqJson* data = reply.getObject("data", false);
    std::vector<vqJsonNode*>* list = data ? data->getArray("devices") : nullptr;
    for (size_t i = 0; list && i < list->size(); ++i)
        devices.push_back((*list)[i]->getObject());
    return devices;
}

// Gives the first match, or nullptr when no device has the name; elements that are not objects are
// passed over.
vqJson* deviceNamed(std::vector<vqJson*>& devices, const std::string& name) {
    for (vqJson* device : devices)
        if (device && device->getString("device_name", "") == name)
            return device;
    return nullptr;
}

// A sign-in from a client that names its device; the session's token.
std::string signInOn(const vqtest::DemoPlatform& platform, const char* login, const char* password,
                     const char* device, int form) {
    const httplib::Params params = {{"uid", login},
                                    {"pwd", demo::DemoPasswords::AsSent(password)},
                                    {"device_name", device},
                                    {"device_type", std::to_string(form)}};
    std::string cookie;
    vqtest::DemoPlatformUser::Login(vqtest::DemoPlatformUser::PortOf(platform.baseUrl()), params, &cookie);
    // A position of 0 from rfind means the cookie starts with "sc1=", and dropping those four
    // characters leaves the token. Without that start the result is empty, which callers test
    // before going on.
    return cookie.rfind("sc1=", 0) == 0 ? cookie.substr(4) : "";
}

int postWith(const vqtest::DemoPlatform& platform, const std::string& token, const char* path,
             const httplib::Params& form, vqJson* reply) {
    // Opens a client for this one request, so the session is decided by the token alone and no
    // cookie lingers between calls.
    httplib::Client client("127.0.0.1", vqtest::DemoPlatformUser::PortOf(platform.baseUrl()));
    return vqtest::DemoPlatformUser::ResultOf(client.Post(path, {{"Cookie", "sc1=" + token}}, form), reply);
}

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
    std::vector<vqJson*> devices = devicesOf(reply);
    // Both users are signed in at this point, so a list that mixed sessions would hold two
    // entries. The assertion is fatal because the next lines index the first one.
    ASSERT_EQ(1u, devices.size()) << "the teacher's session is not the parent's device";
    EXPECT_EQ(3, devices[0]->getInt("device_form", 0));
    EXPECT_EQ(1, devices[0]->getInt("is_online", 0));

    vqtest::DemoPlatformUser stranger(platform.baseUrl());
    vqJson refused;
    EXPECT_NE(0, stranger.post("/platform/userdevice/getuserdevicelist", {}, &refused)) << "not signed in";
}

// A sign-in that names its device shows under that name and form, beside the seeded devices elsewhere.
TEST(DemoUserDeviceRoutes, ASignInNamesItsDevice) {
    vqtest::DemoPlatform platform;
    ASSERT_TRUE(platform.started());
    const std::string token = signInOn(platform, "teacher.zhao", "teach123", "desk-7", 2);
    ASSERT_FALSE(token.empty());
    vqJson reply;
    ASSERT_EQ(0, postWith(platform, token, "/platform/userdevice/getuserdevicelist", {}, &reply));
    std::vector<vqJson*> devices = devicesOf(reply);
    vqJson* own = deviceNamed(devices, "desk-7");
    ASSERT_NE(own, nullptr);
    // The form comes back as the number sent at sign-in, here 2.
    EXPECT_EQ(2, own->getInt("device_form", 0));
    EXPECT_GT(own->getInt64("login_time", 0), 0);
    vqJson* phone = deviceNamed(devices, "Zhao-Phone");
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(1, phone->getInt("is_online", 0));
}

// A kick signs out the user's own other device, never the asking one, nobody else's, and nothing for an
// array that is not one of names.
TEST(DemoUserDeviceRoutes, AKickEndsOnlyAnotherDeviceOfTheUser) {
    vqtest::DemoPlatform platform;
    ASSERT_TRUE(platform.started());
    const std::string desk = signInOn(platform, "teacher.zhao", "teach123", "desk-7", 2);
    const std::string laptop = signInOn(platform, "teacher.zhao", "teach123", "lap \"top\"", 3);
    const std::string other = signInOn(platform, "teacher.li", "teach123", "li-desk", 2);
    // An empty token means a sign-in failed; going on would make the refusals below pass for the
    // wrong reason.
    ASSERT_FALSE(desk.empty() || laptop.empty() || other.empty());
    vqJson reply;
    struct Refused {
        const char* ids;
        const char* why;
    };
    // These run before the kick that succeeds, all from the desk session. The last three differ in
    // kind: text that is not JSON, an array without names, and an array holding a number.
    for (const Refused& refused : {Refused{"[\"desk-7\"]", "the asking device"},
                                   Refused{"[\"li-desk\"]", "another user's device"},
                                   Refused{"desk-7", "not an array"}, Refused{"[]", "no name"},
                                   Refused{"[7]", "not a name"}})
        EXPECT_NE(0, postWith(platform, desk, "/platform/userdevice/kickdevice", {{"device_ids", refused.ids}},
                              &reply))
            << refused.why;
    // The session of teacher.li still answers, so naming its device in the refused kick did not
    // end it.
    EXPECT_EQ(0, postWith(platform, other, "/platform/userdevice/getuserdevicelist", {}, &reply));

    // The device name contains quotes, so they are escaped once for JSON and again for C++: the
    // text sent is ["lap \"top\"", "Zhao-Phone"]. One request ends both devices.
    ASSERT_EQ(0, postWith(platform, desk, "/platform/userdevice/kickdevice",
                          {{"device_ids", "[\"lap \\\"top\\\"\", \"Zhao-Phone\"]"}}, &reply));
    EXPECT_NE(0, postWith(platform, laptop, "/platform/userdevice/getuserdevicelist", {}, &reply))
        << "the kicked session ended";
    // Asks again from the desk session, which also shows that the kicking device stayed signed in.
    ASSERT_EQ(0, postWith(platform, desk, "/platform/userdevice/getuserdevicelist", {}, &reply));
    std::vector<vqJson*> devices = devicesOf(reply);
    EXPECT_EQ(nullptr, deviceNamed(devices, "lap \"top\""));
    ASSERT_NE(deviceNamed(devices, "Zhao-Phone"), nullptr);
    // The seeded phone stays in the list but turns offline, unlike the laptop, whose entry is
    // gone. The default 1 makes a missing is_online fail.
    EXPECT_EQ(0, deviceNamed(devices, "Zhao-Phone")->getInt("is_online", 1));
}

}  // namespace
