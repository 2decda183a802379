// The zone banner editor of the settings home against the demo platform, with the session's own stores.
#include "base/vqEdition.h"
#include "engine/core/CCImage.h"
#include "features/mysetup/vqMySetupRegistration.h"
#include "features/mysetup/zonebanner/EditImageScene.h"
#include "testing/SignedInScreenFixture.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "tests/e2e/DemoObjectStore.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DemoZoneBanner : public vqtest::DemoNoticesShell {
protected:
    cocos2d::CCNode* named(const char* name) {
        return vqtest::FindNamed(harness.director().getRunningScene(), name);
    }

    vqEdition::ScopedForTest edition{Edition::Student};
    vqMySetupRegistration mySetup;
};

// The school's administrator opens the editor from the settings home, takes a cropped picture, gives the
// banner a link and saves it after the confirmation: the picture is in the platform's store and the platform
// holds the new record of exactly the school.
TEST_F(DemoZoneBanner, ASchoolAdministratorSavesANewBannerForTheSchool) {
    ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    // Reading the zones brings the powers and the school the settings home and the editor look at.
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil(
        [&] { return stores->HoldsAppPower(vqZoneBannerScope::kAppId) && stores->FindZone(501) != nullptr; }));
    ASSERT_TRUE(app->ShowMainScene());
    harness.step();
    ASSERT_TRUE(app->SwitchHomeTab(3));
    harness.step();
    CLCBase* row = CLCBase::AsControl(named("Button_100"));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->isVisible()) << "the school's administrator holds the zone banner power";
    row->event.Fire(CLCButton::kEventClicked, row, nullptr);
    harness.step();
    auto* editor = running<vqMySetupHomeScene::EditImageScene>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->GetScope().has_value());
    EXPECT_EQ(editor->GetScope()->school, 501);
    EXPECT_TRUE(dialogs.boxTexts().empty());

    cocos2d::image::Pixels pixels;
    pixels.width = 216;
    pixels.height = 112;
    pixels.rgba.assign(216 * 112 * 4, 90);
    auto* image = new cocos2d::CCImage();
    ASSERT_TRUE(image->initWithPixels(pixels, false));
    ASSERT_TRUE(editor->SaveReturnedImage(1, image, nullptr, nullptr));
    image->release();
    const std::string uploadName = editor->GetUploadName();
    auto* link = dynamic_cast<CLCEdit*>(named("label_1"));
    ASSERT_NE(link, nullptr);
    link->SetText("https://www.school.test/open-day");
    tapNode(named("Button_4_0_0"));
    ASSERT_TRUE(harness.stepUntil([&] {
        vqtest::DemoObjectStore::tick(*stores);
        return editor->GetConfirmation() != nullptr;
    })) << testing::PrintToString(dialogs.boxTexts());
    tapNode(named("button_ok"));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@mysetup_update_banner_success"});
    const demo::DbRows saved = platform.db().select(
        "SELECT url, image, creator_id FROM banners WHERE type = 0 AND province = 440000 AND city = 440100 "
        "AND county = 440106 AND school_id = 501");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], (demo::DbRow{"https://www.school.test/open-day", uploadName, "1002"}));
    const std::string digest = uploadName.substr(uploadName.find(':') + 1, 40);
    EXPECT_NE(platform.db().selectOne("SELECT COUNT(*) FROM oss_objects WHERE instr(object_key, ?) > 0", {digest}),
              "0");
}

}  // namespace
