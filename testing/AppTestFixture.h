#pragma once

#include "app/AppDelegateBase.h"
#include "app/services/vqAppObjectServices.h"
#include "base/vqJson.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedService.h"
#include "testing/ShareSettingsPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace vqtest {

// Where tests of the application object start: a headless engine with a fresh home, the application
// object's services registered as the program registers them (a vqtest::TestAppBase attaches itself), the
// application's settings document (by default that of vqtest::TestAppBase) and text tables that last for
// one test.
class AppTestFixture : public ::testing::Test {
protected:
    // dataFolder: the data folder of the application object under test; frameSize: the window's.
    explicit AppTestFixture(std::string dataFolder = kTestAppDataFolder,
                            cocos2d::CCSize frameSize = cocos2d::CCSize(1080, 1920));
    ~AppTestFixture() override;

    const std::string& dataFolder() const { return dataFolder_; }
    // The share settings document of the application object under test.
    std::filesystem::path settingsFile();
    void writeSettings(const std::string& json);
    std::unique_ptr<vqJson> readSettings();
    // Text tables made from JSON text ({"MsgStrings":{...}, "RscStrings":{...}}), removed after the test.
    void installTextTables(const char* json);
    // The whole start sequence of `app` up to its first screen on the stage, answering for the platform
    // that it is ready.
    void runToFirstScreen(AppDelegateBase& app);

    EngineHarness harness;
private:
    std::unique_ptr<vqAppObjectServices> appServicesOwner_ = std::make_unique<vqAppObjectServices>();

protected:
    // Declared before any application object of the test, so it outlives them; kept after the test while
    // an HTTP worker of the test still runs.
    vqAppObjectServices& appServices = *appServicesOwner_;

private:
    vqAppObjectRegistration appServicesRegistration_{&appServices};
    std::string dataFolder_;
};

}  // namespace vqtest
