#pragma once

#include "features/organization/members/vqNewOrganizationUserInfoScene.h"
#include "testing/RecordingChat.h"
#include "tests/features/organization/OrgFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"

#include <string>
#include <vector>

namespace vqtest {

inline constexpr const char* kMemberData = "/platform/school/getorganmember";
inline constexpr const char* kExtInfo = "/platform/userinfo/getuserextinfo";
inline constexpr const char* kDepartments = "/platform/school/getuserdeparts";
inline constexpr const char* kSaveDepartments = "/platform/school/setuserdepartments";
inline constexpr const char* kSaveTitle = "/platform/school/setmembertitle";
inline constexpr const char* kSaveProps = "/platform/school/setmemberprops";
inline constexpr int kMember = 1003;

inline std::string departmentsOf(const std::vector<int>& ids) {
    std::string list;
    for (int id : ids)
        list += (list.empty() ? "" : ",") + std::string(R"({"depart_id":)") + std::to_string(id) + "}";
    return R"({"result":0,"data":{"user_departs":[)" + list + "]}}";
}

// A member page of member 1003 over the loopback platform, its caller's changed flag recorded.
class OrgMemberDetail : public vqtest::OrgFixture {
protected:
    void SetUp() override {
        server.on("POST", kMemberData,
                  [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(memberData); });
        server.on("GET", kExtInfo,
                  [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(extInfo); });
        server.on("POST", kDepartments,
                  [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(memberships); });
        server.on("POST", kSaveDepartments,
                  [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(departmentsSaved); });
        server.on("POST", kSaveTitle, vqtest::jsonReply(definitionReply(vqtest::kOrgTree)));
        server.on("POST", kSaveProps,
                  [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(propsSaved); });
    }
    vqNewOrganizationUserInfoScene* open(int userId = kMember) {
        GetSessionInfoServices().LoadOrganDefine(tree, false);
        cocos2d::CCScene* scene = vqNewOrganizationUserInfoScene::scene(userId);
        static_cast<vqNewOrganizationUserInfoScene*>(scene->getUserObject())->changedFlag = caller;
        harness.director().pushScene(scene);
        harness.step();
        harness.stepUntil([&] { return server.requestsTo(kDepartments).size() > departmentReads; });
        settle();
        departmentReads = server.requestsTo(kDepartments).size();
        return running<vqNewOrganizationUserInfoScene>();
    }
    void save(vqNewOrganizationUserInfoScene* screen) {
        click(static_cast<CLCBase*>(named("Button_112")));
        harness.stepUntil([&] { return !screen->IsSaving(); });
        settle();
    }
    void edit(vqNewOrganizationUserInfoScene* screen, int kind, const std::string& text) {
        screen->OpenEditBox(kind);
        dynamic_cast<CLCEdit*>(screen->GetEditBox()->FindByName("TextField_29"))->SetText(text.c_str());
        click(static_cast<CLCBase*>(screen->GetEditBox()->FindByName("Button_31")));
    }

    std::string memberData =
        R"({"result":0,"data":{"member_data":{"title":1,"email":"zhao@demo.school","phone":"","employee_no":"T3"}}})";
    std::string extInfo =
        R"({"result":0,"data":{"name":"Zhao Lan","user_info_ext":{"gender":2,"login_name":"teacher.zhao"}}})";
    std::string memberships = departmentsOf({11, 13});
    std::string departmentsSaved = definitionReply(vqtest::kOrgTree);
    std::string propsSaved = R"({"result":0})";
    size_t departmentReads = 0;
    vqOrgChangedFlag caller = MakeChangedFlag();
    vqtest::RecordingChat chat;
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
};

}  // namespace vqtest
