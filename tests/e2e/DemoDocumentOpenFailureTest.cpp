#include "app/preview/CShowDocPreview.h"
#include "app/public/CResourceRef.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "platform/win/CPlatformInterfaceWin.h"
#include "runtime/vqEventIds.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/common/CDocInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A document the platform handed the pupil, opened with the desktop's own program through the real
// platform layer, on a desktop whose opener finds no program for it.
class DemoDocumentOpenFailure : public vqtest::DemoPlatformSession {
protected:
    void SetUp() override {
        vqtest::DemoPlatformSession::SetUp();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
        std::ifstream tables(std::string(source ? source : ".") + "/res/TextTables.json");
        installTextTables(std::string(std::istreambuf_iterator<char>(tables), {}).c_str());
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        desktop.SetDesktopOpener("/bin/false");
        owner = new cocos2d::CCObject();
    }
    void TearDown() override { owner->release(); }

    CPlatformInterfaceWin desktop;
    vqtest::ScopedService<CPlatformInterface> desktopRegistered{&desktop};
    cocos2d::CCObject* owner = nullptr;
};

// The preview of a file already fetched hands it to the desktop: when the desktop's opener ends without a
// program, or the file is of a kind never handed to it, the pupil is told so (with the file's folder, to
// open it from there, when the desktop was tried).
TEST_F(DemoDocumentOpenFailure, APreviewTheDesktopCannotOpenIsToldWhyAndWhere) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    struct Case {
        const char* reference;
        const char* told;
        bool namesFolder;
    };
    const Case cases[] = {
        {"reading-list.txt", "No program on this computer opens", true},
        {"install.sh", "could not be opened on this computer. Save it with Download", false},
    };
    for (const Case& c : cases) {
        dialogs.boxes.clear();
        const std::string cached = CResourceRef(c.reference, CResourceRef::Origin::Outside).GetLocalPath();
        ASSERT_FALSE(cached.empty());
        std::filesystem::create_directories(std::filesystem::path(cached).parent_path());
        std::ofstream(cached) << "Charlotte's Web";
        CDocInfo* document = CDocInfo::create();
        document->path = c.reference;
        document->name = c.reference;
        ShowDocumentPreview(owner, document);
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxTexts().empty(); })) << c.reference;
        const std::string told = dialogs.boxTexts().back();
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
        if (c.namesFolder) {
            EXPECT_NE(told.find(std::filesystem::path(cached).filename().string()), std::string::npos) << told;
            EXPECT_NE(told.find(std::filesystem::path(cached).parent_path().string()), std::string::npos) << told;
        }
        dialogs.press(vqAnswers::kOk);
        harness.step();
    }
}

}  // namespace
