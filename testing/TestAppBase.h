#pragma once

#include "app/AppDelegateBase.h"
#include "testing/ShareSettingsPath.h"

namespace vqtest {

// The application object of the tests: the shell's app id, its own data folder under the test's home, and
// no single-instance socket (tests run side by side).
class TestAppBase : public AppDelegateBase {
public:
    TestAppBase() {
        m_nAppId = 201;
        SetMultipleInstancesAllowed(true);
    }
    const char* GetDataFolderName() override { return kTestAppDataFolder; }
};

}  // namespace vqtest
