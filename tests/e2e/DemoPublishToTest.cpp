/*
 * Builds the publish-to control of a blog post from a real sign-in and checks which targets it
 * offers. The zone list is loaded before the control is made, because the choices come from the
 * session's user and zones. A teacher gets her own space and her class, while a pupil is refused.
 */
#include "testing/LoginSessionStores.h"
#include "app/zones/vqZoneList.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/widgets/controls/CLCReleaseFor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The publish-to choices of a blog post built from the signed-in user and the zone list the platform gave,
// through the providers the program registers.
class DemoPublishTo : public vqtest::DemoPlatformSession {
protected:
    // The texts are installed after the base set-up and before a control exists, since the caption
    // and the first title are taken from them.
    void SetUp() override {
        DemoPlatformSession::SetUp();
        installTextTables(
            R"json({"RscStrings":{"blog_edit_toself":"My space","blog_edit_to":"Publish to"}})json");
    }
    void loadZones() {
        stores->ReadZoneList();
        EXPECT_TRUE(harness.stepUntil([&] { return !stores->Zones().Zones().empty(); }));
    }

    vqtest::LoginSessionStores stores;
};

TEST_F(DemoPublishTo, ATeacherMayPublishToHerSpaceOrHerClass) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    loadZones();
    CLCReleaseFor* choices = CLCReleaseFor::create();
    ASSERT_TRUE(choices->InitReleaseFor(601));
    std::vector<std::string> titles;
    std::vector<intptr_t> values;
    for (int i = 0; i < choices->GetButtonCount(); ++i) {
        titles.push_back(choices->GetButton(i)->title);
        // The button's value pointer carries a number, not an address: 0 for her own space,
        // otherwise the zone id, such as 601.
        values.push_back(reinterpret_cast<intptr_t>(choices->GetButton(i)->value));
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"My space", "Primar"})) << "Primary 3, Class 1, cut";
    EXPECT_EQ(values, (std::vector<intptr_t>{0, 601}));
    EXPECT_EQ(reinterpret_cast<intptr_t>(choices->GetSelectedValue()), 601) << "the post's earlier target";
    EXPECT_EQ(choices->caption, "Publish to");
}

TEST_F(DemoPublishTo, APupilMayPublishNowhere) {
    // The platform marks a pupil's account with user type 1.
    ASSERT_TRUE(platform.db().run("UPDATE users SET user_type = 1 WHERE login_name = 'pupil01'"));
    // Signs in after the change above, so the session starts with user type 1.
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    loadZones();
    EXPECT_EQ(GetSessionUserServices().GetUserType(), 1);
    // Shows that the refusal below is not caused by an empty class list.
    EXPECT_FALSE(GetSessionUserServices().GetClassZones().empty()) << "the pupil's class is there";
    EXPECT_FALSE(CLCReleaseFor::create()->InitReleaseFor(601));
}

}  // namespace
