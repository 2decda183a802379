/*
 * Fills the table of functions through which the keypad controller reaches the program, and lists
 * the receiver families it can probe. The service entries look up their target when called, so
 * they follow changes in the program's state. Library names are different: they are read while
 * ForProgram runs and stay fixed in the families. A family is a factory that builds its driver
 * only when called with the controller thread, and the caller owns the result.
 */
#include "features/classroom/keypad/CCTKeypadPlaces.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppFolders.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "features/classroom/keypad/CCTDeviceControllerRf21x.h"
#include "features/classroom/keypad/CCTDeviceControllerSunvote.h"
#include "features/classroom/keypad/CCTDeviceControllerTopicReader.h"
#include "runtime/vqGlobalParams.h"

#include <chrono>
#include <cstdint>
#include <thread>

namespace {

// An empty setting counts as unset, so the fallback library name is used for it as well as for
// missing settings.
std::string SettingText(const char* key, const char* fallback) {
    vqJson* settings = vqApp::GetShareSettings();
    const char* text = settings ? settings->getChildString("setting", key, "") : "";
    return *text ? text : fallback;
}

}  // namespace

std::vector<CCTKeypadFamily> CCTKeypadPlaces::ReaderFamilies(const std::string& firstLibrary,
                                                             const std::string& secondLibrary) {
    std::vector<CCTKeypadFamily> families;
    int variant = 0;
    // The list's order ties the first library to variant 0 and the second to variant 1. Each
    // lambda holds its own copy of both values because it runs long after this loop's variables
    // are gone.
    for (const std::string& library : {firstLibrary, secondLibrary}) {
        families.push_back([library, variant](CCTControllerThread& owner) {
            return std::unique_ptr<CCTDeviceControllerImpl>(
                new CCTDeviceControllerTopicReader(owner, variant, library));
        });
        ++variant;
    }
    return families;
}

CCTKeypadFamily CCTKeypadPlaces::SunvoteFamily(const std::string& library) {
    return [library](CCTControllerThread& owner) {
        return std::unique_ptr<CCTDeviceControllerImpl>(new CCTDeviceControllerSunvote(owner, library));
    };
}

CCTKeypadFamily CCTKeypadPlaces::RfFamily(const std::string& library) {
    return [library](CCTControllerThread& owner) {
        return std::unique_ptr<CCTDeviceControllerImpl>(new CCTDeviceControllerRf21x(owner, library));
    };
}

CCTKeypadPlaces CCTKeypadPlaces::ForProgram() {
    CCTKeypadPlaces places;
    places.apiClient = [] {
        vqApiSvr* api = vqApp::GetApiSvr();
        return api ? api->GetApiSocket() : nullptr;
    };
    places.sign = [] {
        vqJson* settings = vqApp::GetShareSettings();
        // The text is copied into a string, so the result does not depend on the settings object
        // living on.
        return std::string(settings ? settings->getChildString("setting", "KVSign", "") : "");
    };
    places.findZone = [](int classId) { return GetSessionDataServices().FindZone(classId); };
    places.toolClassId = [] {
        // The parameter's pointer value is the class number itself, so it is converted and must
        // not be dereferenced; null gives 0.
        return static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("classtool_classid")));
    };
    places.nowMs = [] {
        using namespace std::chrono;
        // Steady time has no fixed starting date, so only differences between two readings mean
        // anything.
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    };
    places.sleepMs = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    places.userTmpDir = [] { return vqApp::GetUserTmpDir(); };
    places.families.push_back(SunvoteFamily(SettingText("SunVoteLib", "libSunVoteSDK.so")));
    for (CCTKeypadFamily& reader : ReaderFamilies(SettingText("TopicReaderLib", "libTopicReader.so"),
                                                  SettingText("TopicReaderV2Lib", "libTopicReaderV2.so")))
        places.families.push_back(std::move(reader));
    places.families.push_back(RfFamily(SettingText("Rf21xLib", "librf21x-api.so")));
    return places;
}
