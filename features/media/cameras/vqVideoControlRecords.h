#pragma once

#include "engine/core/CCObject.h"

#include <string>

namespace cocos2d {
class CCArray;
}
class vqJson;

// One school of an area's list, with how many cameras and members it has.
class CVideoControlSchoolInfo : public cocos2d::CCObject {
public:
    static CVideoControlSchoolInfo* create();

    int schoolId = 0;
    std::string schoolName;
    int deviceCount = 0;
    int memberCount = 0;
};

// One camera. Its addresses and sound flag come with the device reply; until then they are empty and the
// camera cannot open.
class CVideoControlCameraInfo : public cocos2d::CCObject {
public:
    static constexpr int kTeachingArea = 1;
    static constexpr int kPublicArea = 2;

    static CVideoControlCameraInfo* create();

    std::string deviceName;
    std::string deviceSerial;
    std::string validateCode;
    int channelNo = 0;
    int schoolId = 0;
    int id = 0;
    int areaType = 0;
    std::string videoAddress;
    std::string hdVideoAddress;
    // Shown once in place of the video; the next show opens the camera again.
    std::string openError;
    bool soundOn = false;
};

// The camera service's requests and replies. Every value put into a query is encoded on its own; a reply
// is read within bounds (at most kMaxEntries records, texts cut to kMaxTextBytes) and elements of the
// wrong kind are skipped.
namespace vqVideoControlService {

inline constexpr int kPageSize = 1000;
inline constexpr int kMaxEntries = 1000;
inline constexpr int kMaxTextBytes = 512;

std::string AreaSchoolsPath();
// The user's cameras without a school, the school's with one.
std::string CameraListPath(int areaFilter, int schoolId);
std::string DevicePath(const CVideoControlCameraInfo& camera);

// The schools of a list reply ("data" -> "Data") appended to out as CVideoControlSchoolInfo.
void ReadSchools(vqJson* reply, cocos2d::CCArray* out);
// Every device of every school of a list reply appended to out as CVideoControlCameraInfo.
void ReadCameras(vqJson* reply, cocos2d::CCArray* out);
// The device reply's addresses and sound flag into the camera; false (nothing stored) unless the reply's
// result is 0 and it has "data". Addresses that are not network streams are stored empty.
bool ReadDevice(vqJson* reply, CVideoControlCameraInfo* camera);
// Whether the player may open the address as a camera stream.
bool IsStreamAddress(const std::string& address);

}  // namespace vqVideoControlService
