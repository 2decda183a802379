#include "features/login/spaces/vqJoinSpace.h"
#include "features/login/vqSideScene.h"

#include "engine/core/CCScene.h"
#include "testing/RecordingContacts.h"
#include "tests/features/login/SideScreenFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SpaceNumbers, AreSixToThirtyOneDigits) {
    struct Case {
        std::string number;
        const char* refusal;
    } cases[] = {
        {"12345", "@msg_pro_spc_e_space_no_nofind"},   {"", "@msg_pro_spc_e_space_no_nofind"},
        {"123456", nullptr},                           {std::string(31, '7'), nullptr},
        {std::string(32, '7'), "@msg_pro_spc_e_space_no_toolong"},
        {"12a456", "@msg_pro_spc_e_space_no_nonumber"}, {" 123456", "@msg_pro_spc_e_space_no_nonumber"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const char* refusal = vqJoinSpace::RefusalOf(c.number);
        EXPECT_EQ(std::string(refusal ? refusal : ""), std::string(c.refusal ? c.refusal : ""));
    }
}

class JoiningASpace : public vqtest::SideScreenFixture {
protected:
    void SetUp() override {
        installTextTables(R"({"MsgStrings":{"msg_pro_spc_e_space_no_nofind":"Not found"}})");
        ASSERT_NO_FATAL_FAILURE(launch());
        screen = vqJoinSpace::create();
        ASSERT_NE(screen, nullptr);
        push(vqSideScene::Wrap(screen));
    }
    void join(const char* number) {
        dynamic_cast<CLCEdit*>(screen->FindControl("shuru"))->SetPlainText(number);
        CLCBase::AsControl(screen->FindControl("quer"))->event.Fire(CLCButton::kEventClicked, nullptr, nullptr);
        harness.step();
    }
    vqtest::RecordingContacts contacts;
    vqtest::ScopedService<vqContactsServices> contactsRegistered{contacts};
    vqJoinSpace* screen = nullptr;
};

// A profession space opens the contacts' group page with what the platform says of it; a failed look-up or
// a zone of another kind is not found.
TEST_F(JoiningASpace, AProfessionSpaceOpensItsGroupPageAndAnythingElseIsNotFound) {
    struct Case {
        const char* reply;
        bool shown;
    } cases[] = {
        {R"({"result":0,"data":{"zone_id":880001,"zone_name":"Maths","comment":"c","mode_form":330,"mode_open":8}})",
         true},
        {R"({"result":0,"data":{"zone_id":601,"zone_name":"Class","mode_form":201}})", false},
        {R"({"result":10404,"msg":"none"})", false},
        {R"({"result":0,"data":[]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        contacts.groupPages.clear();
        dialogs.toasts.clear();
        server.on("POST", "/rest/zone/fullinfo.ashx", json(c.reply));
        const size_t sent = server.requests().size();
        join("880001");
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown && server.requests().size() > sent; }));
        harness.steps(2);
        EXPECT_EQ(server.requests().back().formValue("zone_id"), "880001");
        ASSERT_EQ(contacts.groupPages.size(), c.shown ? 1u : 0u);
        EXPECT_EQ(dialogs.toasts.size(), c.shown ? 0u : 1u);
        if (c.shown) {
            EXPECT_EQ(contacts.groupPages[0].zoneName, "Maths");
            EXPECT_TRUE(contacts.groupPages[0].needsPassword);
            EXPECT_TRUE(contacts.popSceneSet[0]);
            harness.director().popScene();
            harness.steps(2);
        }
    }
    const size_t sent = server.requests().size();
    join("12a456");
    harness.steps(2);
    EXPECT_EQ(server.requests().size(), sent) << "a refused number sends nothing";
}

TEST_F(JoiningASpace, TheNumberFieldTakesOnlyTypedDigits) {
    auto* field = dynamic_cast<CLCEdit*>(screen->FindControl("shuru"));
    ASSERT_NE(field, nullptr);
    field->Focus();
    harness.typeText("88a0 0-01\xE4\xB8\x80");
    EXPECT_STREQ(field->GetText(), "880001");
}

}  // namespace
