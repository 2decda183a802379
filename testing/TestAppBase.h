#pragma once

#include "app/AppDelegateBase.h"
#include "app/services/vqAppObjectServices.h"
#include "runtime/vqAppWorkerServices.h"
#include "testing/ShareSettingsPath.h"

namespace vqtest {

// The application object of the tests: the shell's app id, its own data folder under the test's home, no
// single-instance socket (tests run side by side), and attached to the application object's services when
// the test registered them, as the program attaches its application object.
class TestAppBase : public AppDelegateBase {
public:
    TestAppBase() {
        m_nAppId = 201;
        SetMultipleInstancesAllowed(true);
        if (auto* services = dynamic_cast<vqAppObjectServices*>(&GetAppWorkerServices()))
            AttachServices(*services);
    }
    const char* GetDataFolderName() override { return kTestAppDataFolder; }
};

}  // namespace vqtest
