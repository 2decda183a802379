#pragma once

#include "app/public/vqShellApp.h"
#include "testing/TestAppBase.h"

#include <string>
#include <vector>

namespace vqtest {

// The tests' application object as the shell's: it records the usage statistics a screen reports
// ("<page>_click <button>" and "<event> <text>") and has no apps, tabs or downloads.
class RecordingShellApp : public TestAppBase, public vqShellApp {
public:
    void ReportAppClick(const char* eventName, int, const char* text) override {
        statistics.push_back(std::string(eventName) + " " + (text ? text : ""));
    }
    void ReportButtonClick(int pageId, const char* buttonName) override {
        statistics.push_back(std::to_string(pageId) + "_click " + (buttonName ? buttonName : ""));
    }

    bool SwitchHomeTab(int) override { return false; }
    bool AttachReminderNode(cocos2d::CCNode*, int) override { return false; }
    CAppInfo* FindAppInfo(int) override { return nullptr; }
    const char* GetAppNameById(int) override { return nullptr; }
    bool IsOwnAppURI(const char*) override { return false; }
    bool RunURIFrom(const char*, vqUriOrigin) override { return false; }
    cocos2d::CCScene* OpenApp(int, bool, CURI*, int*) override { return nullptr; }
    bool OpenThirdPartyAppFromHome(int) override { return false; }
    bool CopyUriToClipboard(const char*) override { return false; }
    bool DownloadApp(int, const std::string&, cocos2d::CCObject*, SEL_AppDownloadEvent) override {
        return false;
    }
    int RemoveAppDownload(int) override { return 0; }
    bool IsAppDownloading(int) override { return false; }
    bool IsUpdatePackageAddress(const std::string&) override { return false; }

    std::vector<std::string> statistics;
};

}  // namespace vqtest
