#include "features/organization/detail/vqNewOrganizationChildDepartmentScene.h"
#include "features/organization/vqOrgScreens.h"
#include "runtime/vqEventIds.h"
#include "tests/features/organization/OrgFixture.h"
#include "ui/widgets/content/CLCListView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vqtest;

constexpr const char* kDelete = "/platform/school/deldepart";
// The tree after "Mathematics group" (12) was deleted.
constexpr const char* kTreeWithoutGroup =
    R"({"titles":{},"num":5,"root":{"id":501,"name":"Demo School","num":5,"subs":[)"
    R"({"id":11,"name":"Teaching office","num":2,"subs":[]},{"id":13,"name":"General office","num":1}]}})";

class OrgSubDepartments : public OrgFixture {
protected:
    void SetUp() override {
        start(level);
        GetSessionInfoServices().LoadOrganDefine(tree, false);
        server.on("GET", kDelete, [this](const RecordedRequest&) { return jsonReply(deleteReply); });
    }
    vqNewOrganizationChildDepartmentScene* open(int departId) {
        vqOrgScreens::OpenSubDepartments(departId, opener);
        harness.step();
        return running<vqNewOrganizationChildDepartmentScene>();
    }
    void clickIn(CLCBase* row, const char* panel, const char* button) {
        ASSERT_NE(nullptr, row);
        CLCBase* parent = panel ? row->FindByName(panel) : row;
        click(static_cast<CLCBase*>(parent->FindByName(button)));
    }
    void deleteRow(vqNewOrganizationChildDepartmentScene* list, int id) {
        const size_t before = server.requestsTo(kDelete).size();
        clickIn(list->RowOf(id), nullptr, "Button_80");
        ASSERT_EQ(dialogs.boxTexts().back(), "Delete it?");
        dialogs.press(vqAnswers::kOk);
        ASSERT_TRUE(waitForRequests(kDelete, before + 1));
        settle();
    }

    std::string deleteReply = definitionReply(kTreeWithoutGroup);
    vqOrgChangedFlag opener = MakeChangedFlag();
    int level = FixedRights::kFullManagement;
};

// Any level but full management lists the sub-departments read-only.
class OrgSubDepartmentsReadOnly : public OrgSubDepartments {
protected:
    OrgSubDepartmentsReadOnly() { level = 1; }
};

TEST_F(OrgSubDepartmentsReadOnly, NothingIsDeletedOrAdded) {
    vqNewOrganizationChildDepartmentScene* list = open(11);
    ASSERT_NE(nullptr, list);
    EXPECT_FALSE(list->RowOf(12)->FindByName("Button_80")->isVisible());
    EXPECT_FALSE(list->GetAddRow()->FindByName("Button_14")->isVisible());
    const size_t boxes = dialogs.boxes.size();
    clickIn(list->RowOf(12), nullptr, "Button_80");
    EXPECT_EQ(dialogs.boxes.size(), boxes) << "no question";
    harness.steps(3);
    EXPECT_TRUE(server.requestsTo(kDelete).empty());
}

TEST_F(OrgSubDepartments, RowsShowTheSubDepartmentsWithTheirCounts) {
    vqNewOrganizationChildDepartmentScene* list = open(501);
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(list->ShownIds(), (std::vector<int>{11, 13}));
    CLCBase* office = list->RowOf(11);
    EXPECT_EQ(textOf(office, "Label_24"), "Teaching office");
    EXPECT_EQ(textOf(office->FindByName("Panel_36"), "Label_26"), "1 parts");
    EXPECT_EQ(textOf(office->FindByName("Panel_35"), "Label_25"), "2 people");
    EXPECT_EQ(list->GetList()->GetCellCount(), 4) << "the header, two rows and the add row";
    EXPECT_TRUE(list->GetAddRow()->FindByName("Button_14")->isVisible());

    vqNewOrganizationChildDepartmentScene* empty = open(13);
    ASSERT_NE(nullptr, empty);
    EXPECT_TRUE(empty->ShownIds().empty());
    EXPECT_EQ(empty->GetList()->GetCellCount(), 2) << "only the header and the add row";
}

TEST_F(OrgSubDepartments, ADepartmentSixLevelsDownTakesNoMoreSubDepartments) {
    // Seven nested departments below the school, as the platform numbers their levels: 21 is on level 1, 26
    // on level 6.
    std::string subs = R"({"id":27,"name":"Deepest","level":7,"num":0})";
    for (int id = 26; id >= 21; --id)
        subs = R"({"id":)" + std::to_string(id) + R"(,"name":"Level","level":)" + std::to_string(id - 20) +
               R"(,"num":0,"subs":[)" + subs + "]}";
    GetSessionInfoServices().LoadOrganDefine(
        R"({"titles":{},"num":0,"root":{"id":501,"name":"Demo School","num":0,"subs":[)" + subs + "]}}", true);
    vqSessionDepartment five, six;
    ASSERT_TRUE(GetSessionInfoServices().FindDepartment(25, &five));
    ASSERT_TRUE(GetSessionInfoServices().FindDepartment(26, &six));
    ASSERT_LT(five.level, vqNewOrganizationChildDepartmentScene::kDeepestLevel);
    ASSERT_GE(six.level, vqNewOrganizationChildDepartmentScene::kDeepestLevel);
    EXPECT_TRUE(open(25)->GetAddRow()->FindByName("Button_14")->isVisible());
    EXPECT_FALSE(open(26)->GetAddRow()->FindByName("Button_14")->isVisible());
}

TEST_F(OrgSubDepartments, ADeletionConfirmedBySmsDeletesThatSameDepartment) {
    vqNewOrganizationChildDepartmentScene* list = open(11);
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(list->ShownIds(), std::vector<int>{12});
    deleteReply = R"({"result":414000,"msg":"Confirm first"})";
    deleteRow(list, 12);
    EXPECT_EQ(queryOf(kDelete), "school_id=501&depart_id=12&branch=1");
    ASSERT_EQ(loginServices.smsChecks.size(), 1u);
    EXPECT_EQ(list->ShownIds(), std::vector<int>{12});
    list->deleteId = 0;  // another row's question meanwhile changes nothing
    deleteReply = definitionReply(kTreeWithoutGroup);
    loginServices.PassSmsDeviceCheck();
    ASSERT_TRUE(waitForRequests(kDelete, 2));
    settle();
    EXPECT_EQ(queryOf(kDelete, 1), "school_id=501&depart_id=12&branch=1");
    EXPECT_TRUE(list->ShownIds().empty()) << "the list was rebuilt from the new tree";
    EXPECT_TRUE(*opener);
}

TEST_F(OrgSubDepartments, ARefusedDeletionShowsWhyAndKeepsTheRow) {
    const std::string refusals[] = {R"({"result":7,"msg":"Still has members"})", R"({"result":0})", "busy"};
    vqNewOrganizationChildDepartmentScene* list = open(11);
    ASSERT_NE(nullptr, list);
    for (const std::string& refusal : refusals) {
        deleteReply = refusal;
        const size_t boxes = dialogs.boxes.size();
        deleteRow(list, 12);
        EXPECT_GT(dialogs.boxes.size(), boxes + 1) << refusal << ": the question and the reason";
        EXPECT_EQ(list->ShownIds(), std::vector<int>{12}) << refusal;
        EXPECT_FALSE(*opener) << refusal;
    }
    EXPECT_EQ(dialogs.boxTexts()[dialogs.boxTexts().size() - 5], "Still has members");
}

TEST_F(OrgSubDepartments, GoingBackFromANestedListAfterADeletionRebuildsTheListBelow) {
    vqNewOrganizationChildDepartmentScene* top = open(501);
    ASSERT_NE(nullptr, top);
    clickIn(top->RowOf(11), "Panel_36", "Button_32");
    auto* nested = running<vqNewOrganizationChildDepartmentScene>();
    ASSERT_NE(nested, top);
    ASSERT_EQ(nested->ShownIds(), std::vector<int>{12});
    deleteRow(nested, 12);
    EXPECT_TRUE(nested->ShownIds().empty());
    harness.director().popScene();
    harness.step();
    ASSERT_EQ(running<vqNewOrganizationChildDepartmentScene>(), top);
    EXPECT_EQ(textOf(top->RowOf(11)->FindByName("Panel_36"), "Label_26"), "0 parts")
        << "the list below counts from the new tree";
    EXPECT_TRUE(*opener);
}

}  // namespace
