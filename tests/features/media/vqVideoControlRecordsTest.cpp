/*
 * Checks how vqVideoControlService builds request paths and reads replies, without a server or a
 * screen. Replies are literals parsed by vqJson, and the records read from them are compared field
 * by field. Malformed, oversized and failed replies are covered next to good ones, because the
 * readers must leave usable records in each case.
 */
#include "features/media/cameras/vqVideoControlRecords.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"

#include <gtest/gtest.h>

#include <string>

using cocos2d::CCArray;

namespace {

// The cast is unchecked, so use it on lists filled by ReadCameras and after the count has been
// asserted.
CVideoControlCameraInfo* CameraAt(CCArray* list, unsigned i) {
    return static_cast<CVideoControlCameraInfo*>(list->objectAtIndex(i));
}

// Puts every device into one DeviceList, so the limit on entries is reached inside a single list.
std::string Devices(int count) {
    std::string devices;
    for (int i = 0; i < count; ++i)
        devices += (i ? "," : "") + std::string(R"({"DeviceName":"c","Id":)") + std::to_string(i) + "}";
    return R"({"result":0,"data":{"Data":[{"DeviceList":[)" + devices + "]}]}}";
}

}  // namespace

TEST(VideoControlRequests, EveryQueryValueIsEncodedOnItsOwn) {
    CVideoControlCameraInfo* camera = CVideoControlCameraInfo::create();
    camera->id = 7;
    camera->deviceSerial = "C9&x=1#a b";
    camera->channelNo = 2;
    // The ampersand, equals sign, hash and space turn into %26, %3D, %23 and +, while the
    // separators between parameters stay plain. A raw ampersand would cut the serial short after
    // "C9".
    EXPECT_EQ(vqVideoControlService::DevicePath(*camera),
              "/vedio/Monitor/GetMonitorDevice?id=7&deviceSerial=C9%26x%3D1%23a+b&channelNo=2");
    EXPECT_EQ(vqVideoControlService::CameraListPath(1, 0),
              "/vedio/Monitor/GetMonitorDeviceList?areaType=1&pageIndex=1&pageSize=1000");
    // A school id other than 0 changes the path to the school's list and adds schoolId; with 0
    // that parameter is left out. An area type of 0 is still sent.
    EXPECT_EQ(vqVideoControlService::CameraListPath(0, 31),
              "/vedio/Monitor/GetSchoolDeviceList?areaType=0&pageIndex=1&pageSize=1000&schoolId=31");
    EXPECT_EQ(vqVideoControlService::AreaSchoolsPath(),
              "/vedio/Monitor/GetAreaDeviceList?pageIndex=1&pageSize=1000");
}

TEST(VideoControlReplies, CamerasOfEverySchoolAreReadAndForeignElementsSkipped) {
    vqJson reply;
    // Foreign elements sit on both levels: 7 and "x" among the devices, 3 among the entries, and a
    // DeviceList that is a string. Each is passed over without ending the read, so "Room 2" after
    // them is still found.
    ASSERT_TRUE(reply.parse(R"({"result":0,"data":{"Data":[
        {"DeviceList":[{"DeviceName":"Gate","DeviceSerial":"S1","ChannelNo":1,"AreaType":2,"SchoolId":5,"Id":11,
                        "IsOpenSound":true}, 7, "x"]},
        3, {"DeviceList":"none"},
        {"DeviceList":[{"DeviceName":"Room 2","AreaType":1,"Id":12}]}]}})"));
    CCArray* cameras = CCArray::create();
    vqVideoControlService::ReadCameras(&reply, cameras);
    ASSERT_EQ(cameras->count(), 2u);
    EXPECT_EQ(CameraAt(cameras, 0)->deviceName, "Gate");
    EXPECT_EQ(CameraAt(cameras, 0)->deviceSerial, "S1");
    EXPECT_EQ(CameraAt(cameras, 0)->areaType, CVideoControlCameraInfo::kPublicArea);
    EXPECT_TRUE(CameraAt(cameras, 0)->soundOn);
    EXPECT_EQ(CameraAt(cameras, 1)->id, 12);
    // The second camera has no IsOpenSound, and a missing flag reads as silent.
    EXPECT_FALSE(CameraAt(cameras, 1)->soundOn);
}

TEST(VideoControlReplies, HugeRepliesAreBounded) {
    vqJson reply;
    ASSERT_TRUE(reply.parse(Devices(vqVideoControlService::kMaxEntries + 50).c_str()));
    CCArray* cameras = CCArray::create();
    vqVideoControlService::ReadCameras(&reply, cameras);
    EXPECT_EQ(static_cast<int>(cameras->count()), vqVideoControlService::kMaxEntries);

    // A long name of three-byte characters is cut on a character boundary.
    std::string name;
    // 400 characters of three bytes make a name of 1200 bytes.
    for (int i = 0; i < 400; ++i)
        name += "\xe6\x91\x84";
    vqJson schools;
    // This reply carries no result field and its school is still read, whereas ReadDevice refuses
    // a reply without one.
    ASSERT_TRUE(schools.parse(
        (R"({"data":{"Data":[{"SchoolName":")" + name + R"(","DeviceCount":3,"SchoolId":4}]}})").c_str()));
    CCArray* list = CCArray::create();
    vqVideoControlService::ReadSchools(&schools, list);
    ASSERT_EQ(list->count(), 1u);
    const auto* school = static_cast<CVideoControlSchoolInfo*>(list->objectAtIndex(0));
    EXPECT_LE(school->schoolName.size(), static_cast<size_t>(vqVideoControlService::kMaxTextBytes));
    // Every character has three bytes, so a remainder would mean that the cut left part of a
    // character behind.
    EXPECT_EQ(school->schoolName.size() % 3, 0u);
    EXPECT_EQ(school->deviceCount, 3);
}

TEST(VideoControlReplies, DeviceReplyStoresOnlyStreamsOfASuccessfulReply) {
    // An address with the file scheme or of a wrong type becomes empty while its neighbour is
    // kept, and "code" 0 counts as success like "result" 0. A non-zero result, no result at all or
    // missing data makes ReadDevice return false and leave the camera untouched. A stored reply
    // without IsOpenSound turns the sound off.
    struct Case {
        const char* reply;
        bool stored;
        const char* normal;
        const char* high;
        bool soundOn;
    } cases[] = {
        {R"({"result":0,"data":{"VideoAaddress":"rtmp://127.0.0.1/live/a","HdVideoAddress":"https://h/a.m3u8",
            "IsOpenSound":true}})",
         true, "rtmp://127.0.0.1/live/a", "https://h/a.m3u8", true},
        {R"({"code":0,"data":{"VideoAaddress":"file:///etc/passwd","HdVideoAddress":"rtmp://h/b"}})", true,
         "", "rtmp://h/b", false},
        {R"({"result":0,"data":{"VideoAaddress":"","HdVideoAddress":42}})", true, "", "", false},
        {R"({"result":3,"data":{"VideoAaddress":"rtmp://h/c"}})", false, "old", "old", true},
        {R"({"data":{"VideoAaddress":"rtmp://h/c"}})", false, "old", "old", true},
        {R"({"result":0})", false, "old", "old", true},
    };
    for (const Case& c : cases) {
        vqJson reply;
        ASSERT_TRUE(reply.parse(c.reply)) << c.reply;
        CVideoControlCameraInfo* camera = CVideoControlCameraInfo::create();
        // The old values differ from what a stored reply would write, so they show whether the
        // camera was touched.
        camera->videoAddress = camera->hdVideoAddress = "old";
        camera->soundOn = true;
        EXPECT_EQ(vqVideoControlService::ReadDevice(&reply, camera), c.stored) << c.reply;
        EXPECT_EQ(camera->videoAddress, c.normal) << c.reply;
        EXPECT_EQ(camera->hdVideoAddress, c.high) << c.reply;
        EXPECT_EQ(camera->soundOn, c.soundOn) << c.reply;
    }
}
