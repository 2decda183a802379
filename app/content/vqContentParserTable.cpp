#include "app/content/vqContentParserTable.h"

#include "app/public/CAppInfo.h"
#include "app/public/vqContentParserFactories.h"
#include "app/public/vqShellServices.h"

#include <map>
#include <utility>

namespace {

constexpr int kLiveApp = 1068;
constexpr int kSecondLiveVersion = 100;
constexpr int kHomeworkApp = 1044;
constexpr int kSecondHomeworkApp = 1146;

std::map<std::pair<int, int>, vqContentParserMaker>& makers() {
    static std::map<std::pair<int, int>, vqContentParserMaker> table;
    return table;
}

// Both homework designs read the same references.
int tableIdOf(int appId) {
    return appId == kSecondHomeworkApp ? kHomeworkApp : appId;
}

// Live lessons switched design with the app's version 100; without an app-list entry the first one.
int designOf(int appId) {
    if (appId != kLiveApp)
        return vqContentParserFactories::kFirstDesign;
    const CAppInfo* app = GetShellServices().FindAppInfo(kLiveApp);
    return app && app->m_nVersion >= kSecondLiveVersion ? vqContentParserFactories::kSecondDesign
                                                        : vqContentParserFactories::kFirstDesign;
}

}  // namespace

void vqContentParserFactories::Register(int appId, int design, vqContentParserMaker maker) {
    if (maker)
        makers()[{appId, design}] = std::move(maker);
    else
        makers().erase({appId, design});
}

vqContentParserMaker vqContentParserFactories::Find(int appId, int design) {
    auto found = makers().find({appId, design});
    return found == makers().end() ? nullptr : found->second;
}

vqAppContentParser* vqContentParserFactories::Create(int appId) {
    const vqContentParserMaker maker = Find(tableIdOf(appId), designOf(appId));
    return maker ? maker() : nullptr;
}

vqContentParserRegistration::vqContentParserRegistration(int appId, vqContentParserMaker maker, int design)
    : m_nAppId(appId), m_nDesign(design), m_previous(vqContentParserFactories::Find(appId, design)) {
    vqContentParserFactories::Register(appId, design, std::move(maker));
}

vqContentParserRegistration::~vqContentParserRegistration() {
    vqContentParserFactories::Register(m_nAppId, m_nDesign, std::move(m_previous));
}

vqAppContentParser* vqContentParserTable::CreateForApp(int appId) {
    return vqContentParserFactories::Create(appId);
}

bool vqContentParserTable::RunLink(const std::string& uri, vqUriOrigin origin) {
    return GetShellServices().RunURIFrom(uri.c_str(), origin);
}
