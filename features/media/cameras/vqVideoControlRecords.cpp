#include "features/media/cameras/vqVideoControlRecords.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "base/vqUrl.h"
#include "engine/core/CCArray.h"
#include "runtime/vqReplyChecks.h"

#include <strings.h>

#include <vector>

using cocos2d::CCArray;

namespace {

template <typename T>
T* CreateRecord() {
    T* record = new T();
    record->autorelease();
    return record;
}

// A text of the reply, cut on a character boundary so that a huge name cannot swamp a cell.
std::string BoundedText(vqJson* object, const char* key) {
    const std::string text = vq_utf8_sanitize(object->getString(key, ""));
    if (text.size() <= static_cast<size_t>(vqVideoControlService::kMaxTextBytes))
        return text;
    size_t end = vqVideoControlService::kMaxTextBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

// The objects of the reply's "data" -> "Data" array.
std::vector<vqJson*> DataObjects(vqJson* reply) {
    std::vector<vqJson*> objects;
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    std::vector<vqJsonNode*>* entries = data ? data->getArray("Data") : nullptr;
    if (!entries)
        return objects;
    for (vqJsonNode* node : *entries) {
        if (node->kind == vqJsonNode::kObject && node->value.object)
            objects.push_back(node->value.object);
    }
    return objects;
}

CVideoControlCameraInfo* ReadCamera(vqJson* device) {
    CVideoControlCameraInfo* camera = CVideoControlCameraInfo::create();
    camera->deviceName = BoundedText(device, "DeviceName");
    camera->deviceSerial = BoundedText(device, "DeviceSerial");
    camera->validateCode = BoundedText(device, "ValidateCode");
    camera->channelNo = device->getInt("ChannelNo", 0);
    camera->areaType = device->getInt("AreaType", 0);
    camera->schoolId = device->getInt("SchoolId", 0);
    camera->id = device->getInt("Id", 0);
    camera->soundOn = device->getBool("IsOpenSound", false);
    return camera;
}

std::string StreamOrEmpty(vqJson* data, const char* key) {
    const std::string address = data->getString(key, "");
    return vqVideoControlService::IsStreamAddress(address) ? address : std::string();
}

}  // namespace

CVideoControlSchoolInfo* CVideoControlSchoolInfo::create() {
    return CreateRecord<CVideoControlSchoolInfo>();
}

CVideoControlCameraInfo* CVideoControlCameraInfo::create() {
    return CreateRecord<CVideoControlCameraInfo>();
}

namespace vqVideoControlService {

std::string AreaSchoolsPath() {
    return "/vedio/Monitor/GetAreaDeviceList?pageIndex=1&pageSize=" + std::to_string(kPageSize);
}

std::string CameraListPath(int areaFilter, int schoolId) {
    std::string path =
        schoolId ? "/vedio/Monitor/GetSchoolDeviceList" : "/vedio/Monitor/GetMonitorDeviceList";
    path += "?areaType=" + std::to_string(areaFilter) + "&pageIndex=1&pageSize=" + std::to_string(kPageSize);
    if (schoolId)
        path += "&schoolId=" + std::to_string(schoolId);
    return path;
}

std::string DevicePath(const CVideoControlCameraInfo& camera) {
    return "/vedio/Monitor/GetMonitorDevice?id=" + std::to_string(camera.id) +
           "&deviceSerial=" + vq_url_encode_component(camera.deviceSerial) +
           "&channelNo=" + std::to_string(camera.channelNo);
}

void ReadSchools(vqJson* reply, CCArray* out) {
    for (vqJson* entry : DataObjects(reply)) {
        if (static_cast<int>(out->count()) >= kMaxEntries)
            return;
        CVideoControlSchoolInfo* school = CVideoControlSchoolInfo::create();
        school->schoolId = entry->getInt("SchoolId", 0);
        school->schoolName = BoundedText(entry, "SchoolName");
        school->deviceCount = entry->getInt("DeviceCount", 0);
        school->memberCount = entry->getInt("MemberCount", 0);
        out->addObject(school);
    }
}

void ReadCameras(vqJson* reply, CCArray* out) {
    for (vqJson* entry : DataObjects(reply)) {
        std::vector<vqJsonNode*>* devices = entry->getArray("DeviceList");
        if (!devices)
            continue;
        for (vqJsonNode* node : *devices) {
            if (static_cast<int>(out->count()) >= kMaxEntries)
                return;
            if (node->kind == vqJsonNode::kObject && node->value.object)
                out->addObject(ReadCamera(node->value.object));
        }
    }
}

bool ReadDevice(vqJson* reply, CVideoControlCameraInfo* camera) {
    if (!reply || NormalizeReplyResult(reply) != 0)
        return false;
    vqJson* data = reply->getObject("data", false);
    if (!data)
        return false;
    camera->videoAddress = StreamOrEmpty(data, "VideoAaddress");
    camera->hdVideoAddress = StreamOrEmpty(data, "HdVideoAddress");
    camera->soundOn = data->getBool("IsOpenSound", false);
    return true;
}

bool IsStreamAddress(const std::string& address) {
    for (const char* scheme : {"http://", "https://", "rtmp://", "rtmps://", "rtsp://"}) {
        const size_t length = std::char_traits<char>::length(scheme);
        if (address.size() > length && strncasecmp(address.c_str(), scheme, length) == 0)
            return true;
    }
    return false;
}

}  // namespace vqVideoControlService
