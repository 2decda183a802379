#include "features/classroom/keypad/CCTKeypadPlaces.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "runtime/vqGlobalParams.h"

#include <chrono>
#include <cstdint>
#include <thread>

CCTKeypadPlaces CCTKeypadPlaces::ForProgram() {
    CCTKeypadPlaces places;
    places.apiClient = [] {
        vqApiSvr* api = vqApp::GetApiSvr();
        return api ? api->GetApiSocket() : nullptr;
    };
    places.sign = [] {
        vqJson* settings = vqApp::GetShareSettings();
        return std::string(settings ? settings->getChildString("setting", "KVSign", "") : "");
    };
    places.findZone = [](int classId) { return GetSessionDataServices().FindZone(classId); };
    places.toolClassId = [] {
        return static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("classtool_classid")));
    };
    places.nowMs = [] {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    };
    places.sleepMs = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    return places;
}
