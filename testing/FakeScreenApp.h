#pragma once

#include "runtime/vqApiServerServices.h"
#include "runtime/vqAppFolderServices.h"
#include "testing/FakeScreenState.h"
#include "testing/RecordingReports.h"
#include "testing/ScopedAppServices.h"
#include "ui/common/vqSettingsDocumentServices.h"

#include <string>
#include <vector>

namespace vqtest {

// Records what screens ask of the application object: the screen state, and the pages' stay times,
// cancelled requests, returned temporary names, the shared folder and the user's settings document.
class FakeScreenApp : public FakeScreenState,
                      public RecordingReports,
                      public vqApiServerServices,
                      public vqAppFolderServices,
                      public vqSettingsDocumentServices {
public:
    void CancelRequestsOf(cocos2d::CCObject* target) override { cancelled.push_back(target); }
    void ReturnTempName(const std::string& name) override { returnedNames.push_back(name); }
    std::string GetShareDir() override { return shareDir; }
    vqJson* GetUserSettingsDocument() override { return userSettings; }

    std::string shareDir;
    vqJson* userSettings = nullptr;  // the test's
    std::vector<cocos2d::CCObject*> cancelled;
    std::vector<std::string> returnedNames;

private:
    ScopedAppServices registration_{this};
};

}  // namespace vqtest
