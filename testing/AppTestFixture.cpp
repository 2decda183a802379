/*
 * Sets up and clears what a test of the application object shares with the rest of the process,
 * and drives the launch to its first screen. Settings are written and read through the same path
 * below the harness's home.
 */
#include "testing/AppTestFixture.h"

#include "runtime/vqTextTables.h"

#include <rapidjson/document.h>

#include <utility>

namespace vqtest {

AppTestFixture::AppTestFixture(std::string dataFolder, cocos2d::CCSize frameSize)
    : harness(frameSize), dataFolder_(std::move(dataFolder)) {}

AppTestFixture::~AppTestFixture() {
    // The tables are global, so they would otherwise remain for the next test.
    vqSetTextTables(nullptr);
    vqAppObjectServices::Retire(std::move(appServicesOwner_));
}

std::filesystem::path AppTestFixture::settingsFile() {
    return harness.home().root() / ShareSettingsPath(dataFolder_);
}

void AppTestFixture::writeSettings(const std::string& json) {
    harness.home().writeFile(ShareSettingsPath(dataFolder_), json);
}

std::unique_ptr<vqJson> AppTestFixture::readSettings() {
    auto settings = std::make_unique<vqJson>();
    settings->loadFromFile(settingsFile().c_str());
    return settings;
}

void AppTestFixture::installTextTables(const char* json) {
    auto tables = std::make_unique<rapidjson::Document>();
    tables->Parse(json);
    vqSetTextTables(std::move(tables));
}

// A failed assertion leaves only this function; the calling test continues unless it checks for
// the failure.
void AppTestFixture::runToFirstScreen(AppDelegateBase& app) {
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // The test stands in for the platform's "ready" answer.
    if (app.GetLaunchState() == kLaunchStatePlatformReady)
        app.OnPlatformReady();
    ASSERT_TRUE(harness.stepUntil([&] { return app.IsLaunchComplete(); }));
    harness.step();
    ASSERT_NE(harness.director().getRunningScene(), nullptr);
}

}  // namespace vqtest
