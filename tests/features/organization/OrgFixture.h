#pragma once

#include "app/public/CSchoolInfo.h"
#include "app/public/vqSchoolMgrContext.h"
#include "app/public/vqSchoolMgrRightsServices.h"
#include "app/session/vqSessionInfo.h"
#include "app/zones/vqSessionDataStores.h"
#include "app/common/vqSessionStoreHost.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingLoginServices.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <memory>
#include <string>
#include <vector>

namespace vqtest {

// The texts the organisation tests read.
inline constexpr const char* kOrgTexts = R"json({
 "RscStrings": {"organization_label_count": "%d people", "organization_label_count2": "%d parts",
   "schoolMgr_keyword_isempty": "@organization_keyword_empty", "btntxt_ok": "OK", "btntxt_cancel": "Cancel",
   "btntxt_common_caesura": ", ", "personinfo_bone_no": "None", "male": "Boy", "female": "Girl",
   "recommend_count": "%d members", "class_tool_shake_student_count": "%d people",
   "organization_job_titles": "Job titles", "organization_add_member": "Add a member",
   "organization_sub_departments": "Sub-departments", "organization_member_search": "Member search",
   "organization_member_selection": "Member selection", "organization_department_picker": "Department picker",
   "reg_seconds2retry": "%ds", "setup_modify_phoneno_verify_button": "Send code",
   "choolMgr_remove_fromschool": "Removed", "organization_member_removal": "Removal",
   "schoolMgr_reset_password": "Reset password", "organization_userinfo_remove": "Remove",
   "choolMgr_changeteacheruser_fail": "@organization_role_change_fail"},
 "MsgStrings": {"organization_keyword_empty": "Type a keyword", "organization_title_cap_empty": "No title",
   "organization_find_phone": "Phone: ", "organization_find_loginname": "Login: ",
   "organization_find_username": "Name: ", "organization_find_title": "Title: ",
   "organization_find_dep": "Department: ", "organization_find_parentdep": "Sub-department",
   "organization_find_worknum": "No.: ", "organization_find_email": "Mail: ",
   "organization_find_officephone": "Office: ", "create_important_tips_ok": "Confirmed, repeat it",
   "msg_feature_not_in_version": "%s: not here", "error_unknown": "Unknown error",
   "organization_department_name_empty": "Type a name", "organization_department_name_fail": "Not renamed",
   "organization_group_delete": "Delete it?", "organization_group_delete_ok": "Deleted",
   "organization_input_empty": "Type a value", "organization_phone_props_isvalid": "Digits only",
   "organization_phone_props_maxchar": "Too long", "organization_worknum_props_isvalid": "Number too long",
   "organization_update_props_isvalid": "Refused", "organization_userinfo_modify_ok": "Saved",
   "organization_userinfo_delete": "Remove?", "organization_userinfo_reset": "Reset?",
   "class_mgr_input_verify": "Type the code", "choolMgr_remove_fromschool": "Removed",
   "server_says": "Said by key", "organization_department_no_child": "No sub-departments",
   "organization_department_no_self": "Not into itself", "organization_department_no_self_child": "Not its own parent",
   "organization_group_name_empty": "Name it", "organization_group_user_empty": "Choose members",
   "organization_group_mgr_empty": "Choose an administrator", "organization_group_parent_empty": "Choose a parent",
   "organization_group_ok": "Created", "organization_group_ok_nochat": "Created without chat",
   "organization_title_name_empty": "Name the title", "organization_title_name_fail": "Title not saved",
   "organization_title_delete_fail": "Title not deleted", "organization_reserve_one_mgr": "Keep one",
   "organization_common_noraml_teacher": "Teachers", "organization_role_change_fail": "Role not changed"}
})json";

// The school's tree the fake platform hands out: two titles, the school 501 with "Teaching office" (11,
// holding "Mathematics group" 12) and "General office" (13).
inline constexpr const char* kOrgTree =
    R"({"titles":{"1":{"name":"Principal","sys":1},"2":{"name":"Head of year","sys":0}},"num":5,)"
    R"("root":{"id":501,"name":"Demo School","num":5,"subs":[)"
    R"({"id":11,"name":"Teaching office","num":2,"admin_id":1002,"subs":[{"id":12,"name":"Mathematics group","num":1}]},)"
    R"({"id":13,"name":"General office","num":1}]}})";

// The management level a test wants.
class FixedRights : public vqSchoolMgrRightsServices {
public:
    // The argument is ignored, so one level holds whatever is asked about. It is read at each
    // call, and a test can change it between two screens.
    int GetAccessLevel(int) override { return level; }
    // start() overwrites this with its own argument, so a value assigned before start() is lost.
    int level = kFullManagement;
};

// Hears one request's answers: each status with the value it was asked with.
class Requester : public cocos2d::CCObject {
public:
    // Both lists grow together, so answers[i] belongs to values[i]. Just the pointer is kept,
    // without a reference to what it points to.
    void onDone(int status, void* value) {
        answers.push_back(status);
        values.push_back(value);
    }
    std::vector<int> answers;
    std::vector<void*> values;
};

// A signed-in school administrator (1002) of school 501 with the loopback platform, the real department
// tree of a session read from it, and the shell, the SMS check and the management level recorded.
class OrgFixture : public SignedInScreenFixture {
protected:
    // The same number is admin_id of "Teaching office" in kOrgTree.
    static constexpr int kMe = 1002;
    // Also the id of the root in kOrgTree, and the school_id the tests expect in the requests.
    static constexpr int kSchool = 501;

    // The body runs before this class's members are destroyed, so the server stops while tree,
    // which a handler reads, still exists.
    ~OrgFixture() override { server.stop(); }
    // settings: sections the application's settings add to or replace, as launch takes them.
    void start(int level = FixedRights::kFullManagement, const std::string& settings = "{}") {
        // Set ahead of the launch, so whatever asks for the level from here on gets the test's
        // choice.
        rights.level = level;
        // A fatal failure in launch() leaves start() here, before school is created. TearDown has
        // to cope with that.
        ASSERT_NO_FATAL_FAILURE(launch(app, server, settings));
        SessionUser user = SessionUser::teacher(kMe).inSchool(kSchool);
        // Read once at sign-in: a test that needs another login name assigns it before start().
        user.loginName = loginName;
        signIn(app, user);
        vqSessionStoreHost host;
        // The fixture owns the reference that new creates and gives it back in TearDown. The
        // session gets the bare pointer.
        school = new CSchoolInfo(std::make_shared<const vqSessionStoreHost>(host));
        school->m_nZoneId = kSchool;
        session.school = school;
        // Each of these three is built on the one before: the info refers to the stores, and the
        // registration to the info.
        stores = std::make_unique<vqSessionDataStores>();
        info = std::make_unique<vqSessionInfo>(*stores);
        infoRegistered = std::make_unique<ScopedService<vqSessionInfoServices>>(*info);
        // As the organisation home does when the school's organisation is opened.
        vqSchoolMgrContext::getInstance().setup(2);
        // Installed before a test pushes its screen, as expected texts like "None" or "2 people"
        // come from this table.
        installTextTables(kOrgTexts);
        // The lambda looks at tree on every request, so a tree assigned later in the test is the
        // one handed out.
        server.on("GET", "/platform/school/getorgandefine",
                  [this](const RecordedRequest&) { return jsonReply(definitionReply(tree)); });
        runScene();
    }
    // Undoes start() backwards: the registration goes before the info it names, and the info
    // before its stores. session.school is cleared before the release, so the session is not left
    // with a pointer to a freed school. school is null if start() did not get that far.
    void TearDown() override {
        infoRegistered.reset();
        info.reset();
        stores.reset();
        session.school = nullptr;
        if (school)
            school->release();
    }
    // The definition travels as a string inside the reply, not as nested JSON. Writing it through
    // vqJson escapes its quotes, so callers pass the plain tree text.
    static std::string definitionReply(const std::string& definition) {
        vqJson reply;
        reply.setInt("result", 0);
        reply.getObject("data", true)->setString("organ_define", definition.c_str());
        std::string text;
        reply.toString(&text);
        return text;
    }
    // Steps until the server has had count requests to the path.
    bool waitForRequests(const std::string& path, size_t count) {
        // Counts from the start of the test, not from this call. After two requests, waiting for
        // two more means passing 4.
        return harness.stepUntil([&] { return server.requestsTo(path).size() >= count; });
    }
    // Until every request's reply was taken in.
    void settle() {
        // Watches the waiting box alone. If none is up this ends at once, so a request that shows
        // no box needs waitForRequests() instead.
        harness.stepUntil([&] { return !dialogs.waitingShown; });
        // A few more steps let the effects of the last reply, such as a change of scene, take
        // place before the test looks.
        harness.steps(3);
    }
    // The screen is the user object of the running scene, not the scene itself. The result is null
    // for a screen of another type, and it holds no reference, so it must not be used after the
    // screen is gone.
    template <class Screen>
    Screen* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
    }
    static std::string textOf(cocos2d::CCNode* parent, const char* name) {
        auto* base = dynamic_cast<CLCBase*>(parent);
        auto* text = base ? dynamic_cast<CLCText*>(base->FindByName(name)) : nullptr;
        return text ? text->text : "<none>";
    }
    // index counts the requests to this path from 0, so the default reads the first one and not
    // the latest.
    std::string formValue(const std::string& path, const std::string& name, size_t index = 0) {
        const std::vector<RecordedRequest> requests = server.requestsTo(path);
        return index < requests.size() ? requests[index].formValue(name) : "<none>";
    }
    // Returns the raw query, so an expectation has to match the order of the parameters too.
    std::string queryOf(const std::string& path, size_t index = 0) {
        const std::vector<RecordedRequest> requests = server.requestsTo(path);
        return index < requests.size() ? requests[index].query : "<none>";
    }

    std::string tree = kOrgTree;
    std::string loginName = "13900001002";  // the signed-in manager's
    FakeHttpServer server;
    // Declared before its registration, like the other recorders here, so that it is destroyed
    // after it.
    FixedRights rights;
    ScopedService<vqSchoolMgrRightsServices> rightsRegistered{rights};
    RecordingLoginServices loginServices;
    ScopedService<vqLoginServices> loginRegistered{loginServices};
    RecordingShell shell;
    ScopedService<vqShellServices> shellRegistered{shell};
    TestAppBase app;
    CSchoolInfo* school = nullptr;
    // Pointers, because these are built in start() and not with the fixture. Their order of
    // declaration also gives the right order of destruction: registration, info, stores.
    std::unique_ptr<vqSessionDataStores> stores;
    std::unique_ptr<vqSessionInfo> info;
    std::unique_ptr<ScopedService<vqSessionInfoServices>> infoRegistered;
};

}  // namespace vqtest
