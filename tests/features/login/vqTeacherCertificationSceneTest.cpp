#include "features/login/teacher/vqTeacherCertificationScene.h"
#include "features/login/teacher/vqTeacherOtherCertificationScene.h"
#include "features/schoolmgr/vqSchoolLayoutTools.h"

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/login/SideScreenFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The opener keeps the record beneath the screen, as the settings page does.
class TeacherCertification : public vqtest::SideScreenFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(launch()); }
    template <typename Screen>
    Screen* open(const char* record, int mode) {
        records_.push_back(std::make_unique<vqJson>());
        EXPECT_TRUE(records_.back()->parse(record));
        SetGlobalParam(vqCertificationScreen::kRecordParam, records_.back().get());
        cocos2d::CCScene* scene = Screen::scene(mode);
        RemoveGlobalParam(vqCertificationScreen::kRecordParam);
        push(scene);
        return static_cast<Screen*>(scene->getUserData());
    }
    bool statusShown(CEasyScene* screen) { return screen->FindControl("Button_107_0")->isVisible(); }

    std::vector<std::unique_ptr<vqJson>> records_;
    vqSchoolLayoutTools schoolLayout;
    vqtest::ScopedService<vqSchoolManagementServices> schoolLayoutRegistered{schoolLayout};
};

TEST_F(TeacherCertification, TheCertificateScreenShowsTheRecordReadOnlyAndItsStatusByMode) {
    struct Case {
        const char* record;
        int mode;
        const char* name;
        const char* number;
        const char* picture;
        bool status;
    } cases[] = {
        {R"({"real_name":"Chen","cert_no":"2019-44","cert_image":"http://127.0.0.1:1/c.png"})", 1, "Chen",
         "2019-44", "http://127.0.0.1:1/c.png", true},
        {R"({"real_name":"Chen"})", 0, "Chen", "", "", false},
        {R"({"real_name":7,"cert_no":["x"],"cert_image":{}})", 1, "", "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        auto* screen = open<vqTeacherCertificationScene>(c.record, c.mode);
        ASSERT_NE(screen, nullptr);
        EXPECT_STREQ(screen->GetNameEdit()->GetText(), c.name);
        EXPECT_STREQ(screen->GetNumberEdit()->GetText(), c.number);
        EXPECT_EQ(screen->GetPicture()->GetTypeText().find("127.0.0.1") != std::string::npos,
                  *c.picture != 0);
        EXPECT_FALSE(screen->GetNameEdit()->inputEnabled) << "the record is only shown";
        EXPECT_FALSE(screen->FindControl("Button_107")->isVisible());
        EXPECT_EQ(statusShown(screen), c.status);
        EXPECT_EQ(screen->GetList()->GetCellCount(), 3);
    }
}

TEST_F(TeacherCertification, TheOtherScreenShowsNameAndPhoneAndItsStatusInBothModes) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        auto* screen =
            open<vqTeacherOtherCertificationScene>(R"({"real_name":"Chen","phone_no":"13800001234"})", mode);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetName(), "Chen");
        EXPECT_EQ(screen->GetPhone(), "13800001234");
        ASSERT_EQ(screen->GetList()->GetCellCount(), 1);
        auto* row = CLCBase::AsControl(screen->GetList()->GetItemAt(0));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(dynamic_cast<CLCText*>(row->FindByName("Label_57_0_1"))->text, "13800001234");
        // The menu button's content stands over the list-menu background, which fills the button.
        CLCBase* button = row->FindByName("Button_39");
        cocos2d::CCNode* background = button->getChildByTag(vqSchoolLayoutTools::kBackgroundTag);
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->getContentSize().width, button->getContentSize().width);
        for (unsigned i = 0; i < button->getChildren()->count(); ++i) {
            auto* child = static_cast<cocos2d::CCNode*>(button->getChildren()->objectAtIndex(i));
            EXPECT_EQ(child->getZOrder(), child == background ? -1 : vqSchoolLayoutTools::kChildZOrder);
        }
        EXPECT_TRUE(statusShown(screen));
        EXPECT_FALSE(screen->FindControl("Panel_106")->isVisible());
    }
    auto* broken = open<vqTeacherOtherCertificationScene>(R"({"real_name":null,"phone_no":12})", 1);
    EXPECT_EQ(broken->GetName(), "");
    EXPECT_EQ(broken->GetPhone(), "");
}

}  // namespace
