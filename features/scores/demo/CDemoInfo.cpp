#include "features/scores/demo/CDemoInfo.h"

#include "app/public/CAppInfo.h"
#include "app/public/vqShellServices.h"
#include "base/vqJson.h"
#include "runtime/CURI.h"

#include <new>
#include <strings.h>

namespace {

constexpr size_t kMaxLink = 2048;

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The host of an app's own link; "hwnotice" is the homework's.
std::string HostOf(const std::string& link) {
    CURI uri(Replaced(link, "hwnotice", "homework").c_str());
    return uri.GetAddress();
}

CAppInfo* AppOfHost(const std::string& host) {
    for (CAppInfo* app : GetShellServices().GetAppInfos())
        if (app && !host.empty() && strcasecmp(HostOf(app->GetRawLaunchURI()).c_str(), host.c_str()) == 0)
            return app;
    return GetShellServices().FindAppInfo(CDemoInfo::kShowcaseApp);
}

}  // namespace

CDemoInfo* CDemoInfo::create() {
    auto* entry = new (std::nothrow) CDemoInfo();
    if (entry)
        entry->autorelease();
    return entry;
}

bool CDemoInfo::ReadJson(vqJson* element) {
    if (!element)
        return false;
    type = element->getInt("type", 0);
    note = element->getString("note", "");
    uri = element->getString("uri", "");
    range = element->getInt("range", 0);
    if (uri.empty() || uri.size() > kMaxLink)
        return false;
    return ParseUri();
}

bool CDemoInfo::ParseUri() {
    const std::string link = Replaced(uri, "hwnotice", "homework");
    CURI parsed(link.c_str());
    CAppInfo* app = AppOfHost(parsed.GetAddress());
    if (!app)
        return false;
    appId = app->m_nAppId;
    appName = app->m_strName;
    switch (appId) {
        case 1033:
            type = 27;
            id = parsed.GetParamInt("uid", 0);
            break;
        case 1036:
            id = parsed.GetParamInt("id", 0);
            type = id != 0 ? 22 : 23;
            if (id == 0)
                id = parsed.GetParamInt("uid", 0);
            break;
        case 1044:
        case 1146:
            type = 20;
            id = parsed.GetParamInt("uid", 0);
            break;
        case 1054:
            type = 21;
            id = parsed.GetParamInt("classid", 0);
            break;
        case 1065:
            type = 25;
            id = parsed.GetParamInt("channelid", 0);
            break;
        case 1074:
            type = 24;
            id = parsed.GetParamInt("classid", 0);
            break;
        case 1093:
            type = 26;
            for (const char* name : {"uid", "classid", "schoolid", "areaid"})
                if (id == 0)
                    id = parsed.GetParamInt(name, 0);
            break;
        default:
            break;
    }
    return id != 0;
}

int CDemoInfo::Rank(int type) {
    switch (type) {
        case 20:
            return 3;
        case 21:
            return 4;
        case 22:
        case 23:
            return 5;
        case 25:
            return 6;
        case 26:
            return 7;
        case 27:
            return 8;
        case 24:
            return 9;
        default:
            return type;
    }
}
