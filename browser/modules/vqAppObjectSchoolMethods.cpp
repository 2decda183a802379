#include "browser/modules/vqAppObjectSchoolMethods.h"

#include "base/vqJson.h"
#include "browser/bridge/vqAppJSTiKuCallObject.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/bridge/vqAuthPermissionCallObject.h"
#include "browser/vqWebViewContext.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqAppLaunchServices.h"
#include "runtime/vqClassBoardServices.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The class board's volume: kind 2 is read, stream 31 is set; both are the platform's numbers.
constexpr int kBoardVolumeKind = 2;
constexpr int kBoardVolumeStream = 31;
// Longitudes and latitudes from here on mean "not given".
constexpr double kNoPosition = 360;

vqJson* answer(const char* key, int code, const char* message) {
    auto* result = new vqJson();
    result->setInt(key, code);
    result->setString("msg", message);
    return result;
}

vqAppJsCallObject* workerOf(vqExportJSBaseObject* self) {
    vqWebViewContext* context = self->GetContext();
    return context ? context->GetAppJsCallObject() : nullptr;
}

int intParam(vqJson* params, const char* key, int fallback) {
    return params ? params->getInt(key, fallback) : fallback;
}

std::string textParam(vqJson* params, const char* key) {
    return params ? params->getString(key, "") : "";
}

// A number the page gave, or fallback when it gave none.
double numberParam(vqJson* params, const char* key, double fallback) {
    vqJsonNode* node = params ? params->findNode(key, false) : nullptr;
    if (!node || (node->kind != vqJsonNode::kInt && node->kind != vqJsonNode::kInt64 &&
                  node->kind != vqJsonNode::kFloat && node->kind != vqJsonNode::kDouble)) {
        return fallback;
    }
    return node->getNumberAsDouble();
}

int boardMaxVolume() {
    return GetPlatformInterface().GetBoardMaxAudioVolume(kBoardVolumeKind);
}

vqJson* divavuEnterVqzo(vqExportJSBaseObject*, vqJson* params, const char*) {
    if (GetClassBoardServices().HasBoard()) {
        GetClassBoardServices().EnterVqzo(intParam(params, "userid", 0));
    }
    return nullptr;
}

vqJson* divavuEnterDesktop(vqExportJSBaseObject*, vqJson*, const char*) {
    GetAppLaunchServices().QuitApp();
    return nullptr;
}

vqJson* shutdownDivavu(vqExportJSBaseObject*, vqJson* params, const char*) {
    GetPlatformInterface().ShutdownClassBoard(params && params->getBool("reboot", false));
    return nullptr;
}

vqJson* getDivavuAudioVolumn(vqExportJSBaseObject*, vqJson*, const char*) {
    const int max = boardMaxVolume();
    const int current = GetPlatformInterface().GetBoardAudioVolume(kBoardVolumeKind);
    vqJson* result = answer("code", 0, "success!");
    // A platform without a maximum has no volume to report.
    result->setInt("volumn", max > 0 ? current * 100 / max : 0);
    return result;
}

vqJson* setDivavuAudioVolumn(vqExportJSBaseObject*, vqJson* params, const char*) {
    GetPlatformInterface().SetBoardAudioVolume(kBoardVolumeStream, intParam(params, "volumn", 0) * boardMaxVolume() / 100);
    return answer("code", 0, "success!");
}

vqJson* divavuQueryAttendance(vqExportJSBaseObject*, vqJson* params, const char*) {
    if (GetClassBoardServices().HasBoard()) {
        const int type = intParam(params, "type", -1);
        GetClassBoardServices().QueueAttendance(textParam(params, "cardid"), textParam(params, "image"),
                                                type < 0 ? 100 : type);
    }
    return nullptr;
}

vqJson* enableScreenSaver(vqExportJSBaseObject*, vqJson* params, const char*) {
    if (GetClassBoardServices().HasBoard()) {
        GetClassBoardServices().EnableScreenSaver(params && params->getBool("enable", false));
    }
    return nullptr;
}

vqJson* getWifiInfo(vqExportJSBaseObject*, vqJson*, const char*) {
    vqJson* result = answer("code", 0, "success!");
    result->setStdString("info", GetPlatformInterface().GetWifiInfo());
    return result;
}

vqJson* openFaceRecognise(vqExportJSBaseObject*, vqJson*, const char*) {
    GetPlatformInterface().OpenFaceRecognise(0);
    return nullptr;
}

vqJson* closeFaceRecognise(vqExportJSBaseObject*, vqJson*, const char*) {
    GetPlatformInterface().CloseFaceRecognise();
    return nullptr;
}

vqJson* playBeeSound(vqExportJSBaseObject*, vqJson*, const char*) {
    GetPlatformInterface().PlayBeeSound();
    return nullptr;
}

// The platform's map apps, split at every comma (empty pieces kept).
std::vector<std::string> navigatorProviders() {
    const std::string list = GetPlatformInterface().GetNavigatorProviders();
    std::vector<std::string> providers;
    if (list.empty()) {
        return providers;
    }
    for (size_t start = 0;;) {
        const size_t comma = list.find(',', start);
        providers.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            return providers;
        }
        start = comma + 1;
    }
}

vqJson* getNavigatorProvider(vqExportJSBaseObject*, vqJson*, const char*) {
    vqJson* result = answer("code", 0, "success");
    const std::vector<std::string> providers = navigatorProviders();
    if (!providers.empty()) {
        std::vector<const char*> names;
        for (const std::string& provider : providers) {
            names.push_back(provider.c_str());
        }
        result->addStringVector("providers", &names);
    }
    return result;
}

// The platform names its map apps by their place in its list.
vqJson* NavigatorToPos(vqExportJSBaseObject*, vqJson* params, const char*) {
    const std::string provider = textParam(params, "provider");
    const double longitude = numberParam(params, "lng", kNoPosition);
    const double latitude = numberParam(params, "lat", kNoPosition);
    if (provider.empty() || longitude >= kNoPosition || latitude >= kNoPosition) {
        return answer("result", 1, "invalid params!");
    }
    const std::vector<std::string> providers = navigatorProviders();
    int index = -1;
    for (size_t at = 0; at < providers.size(); ++at) {
        if (providers[at] == provider) {
            index = static_cast<int>(at);
        }
    }
    if (!GetPlatformInterface().NavigateToPosition(index, longitude, latitude)) {
        return answer("result", 2, "can't lanuch app!");
    }
    return answer("result", 0, "success");
}

vqJson* getCurrentGeoPosition(vqExportJSBaseObject* self, vqJson*, const char* callback) {
    if (vqAppJsCallObject* worker = workerOf(self)) {
        worker->GetCurrentGeoPosition(callback ? callback : "");
    }
    return nullptr;
}

vqJson* getClassMembers(vqExportJSBaseObject* self, vqJson* params, const char* callback) {
    const int zoneId = intParam(params, "classid", 0);
    if (zoneId <= 0) {
        return answer("result", 1, "invalid params!");
    }
    vqAppJsCallObject* worker = workerOf(self);
    return worker ? worker->GetClassMembers(zoneId, params->getBool("student", false), callback ? callback : "")
                  : nullptr;
}

vqJson* getMySchoolInfo(vqExportJSBaseObject* self, vqJson*, const char* callback) {
    vqAppJsCallObject* worker = workerOf(self);
    if (!worker || !callback || !*callback) {
        return answer("result", 1, "invalid params!");
    }
    worker->GetMySchoolInfo(callback);
    return nullptr;
}

// The request a delayed call carries: the page's callback, its web view and params, and the method when
// there is one (-1 for none).
std::unique_ptr<vqJson> delayedRequest(vqExportJSBaseObject* self, int method, vqJson* params, const char* callback) {
    std::unique_ptr<vqJson> request(new vqJson());
    if (method >= 0) {
        request->setInt("method", method);
    }
    request->setString("callback", callback ? callback : "");
    request->setInt64("webID", self->GetContext()->GetBrowserId());
    request->setObject("param", params ? params->clone() : new vqJson(), true);
    return request;
}

template <int Method>
vqJson* questionBankLookUp(vqExportJSBaseObject* self, vqJson* params, const char* callback) {
    if (vqAppJsCallObject* worker = workerOf(self)) {
        worker->AddDelayCall(vqAppJSTiKuCallObject::create(delayedRequest(self, Method, params, callback).get()));
    }
    return nullptr;
}

vqJson* checkAuthPermission(vqExportJSBaseObject* self, vqJson* params, const char* callback) {
    if (vqAppJsCallObject* worker = workerOf(self)) {
        worker->AddDelayCall(vqAuthPermissionCallObject::create(delayedRequest(self, -1, params, callback).get()));
    }
    return nullptr;
}

vqJson* EnterVideoChatRoom(vqExportJSBaseObject* self, vqJson* params, const char* callback) {
    vqAppJsCallObject* worker = workerOf(self);
    if (!worker) {
        return answer("code", 3, "inner failed!");
    }
    worker->EnterVideoChatRoom(params, callback ? callback : "");
    return nullptr;
}

vqJson* LeaveVideoChatRoom(vqExportJSBaseObject* self, vqJson* params, const char* callback) {
    vqAppJsCallObject* worker = workerOf(self);
    if (!worker) {
        return answer("code", 3, "inner failed!");
    }
    worker->LeaveVideoChatRoom(params, callback ? callback : "");
    return nullptr;
}

struct SchoolMethod {
    const char* name;
    vqJSHandler handler;
};

constexpr SchoolMethod kSchoolMethods[] = {
    {"divavuEnterVqzo", divavuEnterVqzo},
    {"divavuEnterDesktop", divavuEnterDesktop},
    {"shutdownDivavu", shutdownDivavu},
    {"getDivavuAudioVolumn", getDivavuAudioVolumn},
    {"setDivavuAudioVolumn", setDivavuAudioVolumn},
    {"divavuQueryAttendance", divavuQueryAttendance},
    {"enableScreenSaver", enableScreenSaver},
    {"getWifiInfo", getWifiInfo},
    {"openFaceRecognise", openFaceRecognise},
    {"closeFaceRecognise", closeFaceRecognise},
    {"playBeeSound", playBeeSound},
    {"getNavigatorProvider", getNavigatorProvider},
    {"NavigatorToPos", NavigatorToPos},
    {"getCurrentGeoPosition", getCurrentGeoPosition},
    {"getClassMembers", getClassMembers},
    {"getMySchoolInfo", getMySchoolInfo},
    {"getTikuOutline", questionBankLookUp<vqAppJSTiKuCallObject::kOutline>},
    {"getTikuKnowledgeList", questionBankLookUp<vqAppJSTiKuCallObject::kKnowledgeList>},
    {"getTikuKnowledgeListFromChapter", questionBankLookUp<vqAppJSTiKuCallObject::kKnowledgeListFromChapter>},
    {"checkAuthPermission", checkAuthPermission},
    {"EnterVideoChatRoom", EnterVideoChatRoom},
    {"LeaveVideoChatRoom", LeaveVideoChatRoom},
};

}  // namespace

vqJSHandler vqAppObjectSchoolMethods::Find(const char* method) {
    for (const SchoolMethod& entry : kSchoolMethods) {
        if (method && std::strcmp(entry.name, method) == 0)
            return entry.handler;
    }
    return nullptr;
}
