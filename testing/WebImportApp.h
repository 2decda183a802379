#pragma once

#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqAppLinkServices.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"

#include <map>
#include <string>
#include <vector>

namespace vqtest {

// The application object as a web page import sees it: a real client for outside pages (pointed at the
// test's loopback server by the addresses it is given), a key-value store answering the site rules at
// once, a download folder that keeps the stored bytes, and the app-link parser as a table.
class WebImportApp : public vqApiServerServices, public vqAppFolderServices, public vqAppLinkServices {
public:
    WebImportApp() {
        client = CVQHttpClient::create();
        client->retain();
        client->Start("", "", 0, 2);
    }
    ~WebImportApp() override {
        client->CancelRequestsOf(nullptr);
        client->Stop();
        client->WaitForWorkers();
        client->release();
    }
    WebImportApp(const WebImportApp&) = delete;
    WebImportApp& operator=(const WebImportApp&) = delete;

    CVQHttpClient* GetOutsidePageClient() override { return client; }
    bool GetServerValue(const char* key, cocos2d::CCObject* target, SEL_ServerValue answer, void* userData) override {
        valuesAsked.push_back(key);
        (target->*answer)(siteRules.empty() ? -1 : 0, userData, siteRules.c_str());
        return true;
    }
    bool DupDataToDownloadDir(const std::string& bytes, const std::string& extension, const char* kind,
                              std::string* outName) override {
        *outName = "stored" + std::to_string(stored.size()) + extension;
        stored.push_back({*outName, kind ? kind : "", bytes.size()});
        return true;
    }
    bool ParseAppLink(const std::string& uri, int* appId, std::string* id) override {
        const auto found = appLinks.find(uri);
        if (found == appLinks.end())
            return false;
        *appId = found->second.first;
        *id = found->second.second;
        return true;
    }

    struct Stored {
        std::string name;
        std::string kind;
        size_t bytes;
    };
    CVQHttpClient* client = nullptr;
    std::string siteRules;  // the stored value; "" answers as a failed read
    std::vector<std::string> valuesAsked;
    std::vector<Stored> stored;
    std::map<std::string, std::pair<int, std::string>> appLinks;

private:
    ScopedAppServices registration_{this};
    ScopedService<vqAppLinkServices> linksRegistration_{this};
};

}  // namespace vqtest
