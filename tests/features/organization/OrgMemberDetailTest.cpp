#include "tests/features/organization/OrgMemberDetailFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vqtest;

TEST_F(OrgMemberDetail, TheRowsComeOnlyAfterTheWholeLoadingChain) {
    start();
    vqNewOrganizationUserInfoScene* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(formValue(kMemberData, "user_id"), "1003");
    EXPECT_EQ(formValue(kMemberData, "school_id"), "501");
    EXPECT_EQ(queryOf(kExtInfo), "user_id=1003");
    EXPECT_EQ(formValue(kDepartments, "user_id"), "1003");
    EXPECT_EQ(screen->GetShownRows().size(), 11u);

    extInfo = R"({"result":7,"msg":"gone"})";
    cocos2d::CCScene* scene = vqNewOrganizationUserInfoScene::scene(kMember);
    harness.director().pushScene(scene);
    harness.step();
    ASSERT_TRUE(waitForRequests(kExtInfo, 2));
    settle();
    auto* failed = running<vqNewOrganizationUserInfoScene>();
    EXPECT_TRUE(failed->GetShownRows().empty()) << "a failed step leaves the page empty";
    EXPECT_EQ(server.requestsTo(kDepartments).size(), 1u) << "and ends the chain";
    EXPECT_EQ(dialogs.boxes.back().title, "gone") << "the common check names the refusal";
}

TEST_F(OrgMemberDetail, TheRowsShowTheMembersValues) {
    start();
    struct Case {
        std::string memberData;
        std::string extInfo;
        std::string memberships;
        const char* gender;
        const char* departments;
        const char* title;
        const char* phone;
    } const cases[] = {
        {memberData, extInfo, departmentsOf({11, 13}), "Girl", "Teaching office,General office", "Principal",
         "None"},
        {R"({"result":0,"data":{"member_data":{"title":0,"phone":"020-1"}}})",
         R"({"result":0,"data":{"user_info_ext":{"gender":1}}})", departmentsOf({}), "Boy", "None", "None",
         "020-1"},
        {R"({"result":0,"data":{"member_data":{"title":77}}})",
         R"({"result":0,"data":{"user_info_ext":{"gender":5}}})", departmentsOf({12, 99}), "None",
         "Mathematics group", "None", "None"},
    };
    for (const Case& c : cases) {
        memberData = c.memberData;
        extInfo = c.extInfo;
        memberships = c.memberships;
        vqNewOrganizationUserInfoScene* screen = open();
        ASSERT_NE(screen, nullptr);
        SCOPED_TRACE(c.memberData);
        EXPECT_EQ(textOf(screen->GetRow("Panel_24"), "Label_26"), c.gender);
        EXPECT_EQ(textOf(screen->GetRow("Panel_38"), "Label_40"), c.departments);
        EXPECT_EQ(textOf(screen->GetRow("Panel_39"), "Label_42"), c.title);
        EXPECT_EQ(textOf(screen->GetRow("Panel_41"), "Label_45_0"), c.phone);
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(OrgMemberDetail, TheEditBoxRefusesWhatSaveWouldNot) {
    start();
    vqNewOrganizationUserInfoScene* screen = open();
    struct Case {
        int kind;
        std::string text;
        const char* refusal;  // null: taken
    } const cases[] = {
        {vqNewOrganizationUserInfoScene::kPhone, std::string(51, '1'), "Too long"},
        {vqNewOrganizationUserInfoScene::kPhone, std::string(50, '1'), nullptr},
        {vqNewOrganizationUserInfoScene::kPhone, "139 0000", "Digits only"},
        {vqNewOrganizationUserInfoScene::kPhone, "\xef\xbc\x91\xef\xbc\x92", "Digits only"},
        {vqNewOrganizationUserInfoScene::kPhone, " \t", "Type a value"},
        {vqNewOrganizationUserInfoScene::kEmployeeNo, std::string(51, 'x'), "Number too long"},
        {vqNewOrganizationUserInfoScene::kEmployeeNo, " T-7 ", nullptr},
        {vqNewOrganizationUserInfoScene::kEmail, "", "Type a value"},
        {vqNewOrganizationUserInfoScene::kEmail, "a\x01@b", nullptr},
    };
    for (const Case& c : cases) {
        const size_t boxes = dialogs.boxes.size();
        edit(screen, c.kind, c.text);
        if (c.refusal) {
            ASSERT_EQ(dialogs.boxes.size(), boxes + 1) << c.text;
            EXPECT_EQ(dialogs.boxTexts().back(), c.refusal) << c.text;
            EXPECT_TRUE(screen->GetEditBox()->isVisible()) << "the box stays open";
        } else {
            EXPECT_EQ(dialogs.boxes.size(), boxes) << c.text;
            EXPECT_FALSE(screen->GetEditBox()->isVisible()) << c.text;
        }
    }
    EXPECT_EQ(screen->employeeNo, "T-7");
    EXPECT_TRUE(server.requestsTo(kSaveProps).empty()) << "nothing is sent before Save";
}

TEST_F(OrgMemberDetail, SaveSendsDepartmentsWithoutTheRootThenAChangedTitleThenTheProperties) {
    start();
    struct Case {
        std::vector<int> departments;
        const char* sent;
        int titleFrom;  // 0: the title stays as read
        bool titleSent;
    } const cases[] = {
        {{1, 7, 9}, "[7,9]", 0, false},
        {{}, "[]", 2, true},
        {{1}, "[]", 0, false},
    };
    for (const Case& c : cases) {
        vqNewOrganizationUserInfoScene* screen = open();
        ASSERT_NE(screen, nullptr);
        screen->departments = c.departments;
        if (c.titleFrom)
            screen->titleId = c.titleFrom;
        const size_t titles = server.requestsTo(kSaveTitle).size();
        const size_t props = server.requestsTo(kSaveProps).size();
        shell.groupNotices.clear();
        save(screen);
        EXPECT_EQ(server.requestsTo(kSaveDepartments).back().formValue("depart_ids"), c.sent);
        EXPECT_EQ(server.requestsTo(kSaveTitle).size(), titles + (c.titleSent ? 1 : 0)) << c.sent;
        ASSERT_EQ(server.requestsTo(kSaveProps).size(), props + 1);
        EXPECT_EQ(server.requestsTo(kSaveProps).back().formValue("props"),
                  R"({"phone":"","email":"zhao@demo.school","employee_no":"T3"})");
        EXPECT_EQ(shell.groupNotices.size(), std::string(c.sent) == "[7,9]" ? 2u : 0u)
            << "the saved groups hear of it";
        EXPECT_EQ(dialogs.boxTexts().back(), "Saved");
        EXPECT_TRUE(*caller);
        dialogs.press(vqAnswers::kOk);
        harness.steps(2);
        EXPECT_EQ(running<vqNewOrganizationUserInfoScene>(), nullptr) << "OK closes the page";
    }
    EXPECT_EQ(server.requestsTo(kSaveTitle).back().formValue("title_id"), "2");
}

TEST_F(OrgMemberDetail, ATitlePickedAgainIsStillSentUntilTheSaveSucceeded) {
    start();
    vqNewOrganizationUserInfoScene* screen = open();
    screen->titleId = 2;
    propsSaved = R"({"result":2,"msg":"bad"})";
    save(screen);
    EXPECT_EQ(dialogs.boxTexts().back(), "Refused") << "result 2 names the refused properties";
    EXPECT_EQ(server.requestsTo(kSaveTitle).size(), 1u);
    // The title was saved: a second Save sends it no more.
    propsSaved = R"({"result":0})";
    save(screen);
    EXPECT_EQ(server.requestsTo(kSaveTitle).size(), 1u);
    EXPECT_EQ(server.requestsTo(kSaveProps).size(), 2u);
}

TEST_F(OrgMemberDetail, ARefusedDepartmentSaveEndsTheChain) {
    start();
    vqNewOrganizationUserInfoScene* screen = open();
    screen->titleId = 2;
    departmentsSaved = R"({"result":10301,"msg":"Not yours"})";
    save(screen);
    EXPECT_EQ(dialogs.boxes.back().title, "Not yours");
    EXPECT_TRUE(server.requestsTo(kSaveTitle).empty());
    EXPECT_TRUE(server.requestsTo(kSaveProps).empty());
    EXPECT_FALSE(*caller);
    EXPECT_EQ(running<vqNewOrganizationUserInfoScene>(), screen);
}

TEST_F(OrgMemberDetail, SaveTakesNoTapsWhileItsChainRuns) {
    start();
    vqNewOrganizationUserInfoScene* screen = open();
    click(static_cast<CLCBase*>(named("Button_112")));
    click(static_cast<CLCBase*>(named("Button_112")));
    harness.stepUntil([&] { return !screen->IsSaving(); });
    settle();
    EXPECT_EQ(server.requestsTo(kSaveDepartments).size(), 1u);
    EXPECT_EQ(server.requestsTo(kSaveProps).size(), 1u);
}

TEST_F(OrgMemberDetail, AnInvalidPhoneHeldFromTheBoxIsRefusedBySave) {
    start();
    vqNewOrganizationUserInfoScene* screen = open();
    edit(screen, vqNewOrganizationUserInfoScene::kPhone, "12a");
    save(screen);
    EXPECT_EQ(dialogs.boxTexts().back(), "Digits only");
    EXPECT_TRUE(server.requestsTo(kSaveDepartments).empty());
}

TEST_F(OrgMemberDetail, ReadOnlyAndOwnPagesOfferLess) {
    start(vqSchoolMgrRightsServices::kNoManagement);
    vqNewOrganizationUserInfoScene* screen = open();
    EXPECT_FALSE(named("Panel_22_1_0")->isVisible());
    EXPECT_FLOAT_EQ(dynamic_cast<CLCListView*>(named("ListView_7"))->GetViewSize().height, 1620 + 160);
    for (const char* arrow : {"Image_62", "Image_59", "Image_65"})
        EXPECT_FALSE(named(arrow, screen->GetRow(arrow == std::string("Image_62")   ? "Panel_41"
                                                 : arrow == std::string("Image_59") ? "Panel_40"
                                                                                    : "Panel_42"))
                         ->isVisible());
    CLCBase* actions = screen->GetRow("Panel_79");
    EXPECT_TRUE(dynamic_cast<CLCButton*>(actions->FindByName("Button_84"))->IsDisabled());
    EXPECT_EQ(actions->FindByName("Button_reset"), nullptr);
    screen->OpenEditBox(vqNewOrganizationUserInfoScene::kPhone);
    EXPECT_FALSE(screen->GetEditBox()->isVisible());
    click(static_cast<CLCBase*>(actions->FindByName("Button_81")));
    EXPECT_EQ(chat.userChats, std::vector<int>{kMember});
    harness.director().popScene();
    harness.step();

    vqNewOrganizationUserInfoScene* own = open(kMe);
    click(static_cast<CLCBase*>(own->GetRow("Panel_79")->FindByName("Button_81")));
    EXPECT_EQ(chat.userChats, std::vector<int>{kMember}) << "the own page's chat button does nothing";
}

}  // namespace
