/*
 * Plays the platform for the group and sign-in tests: a loopback server answers the pupil, group
 * and member lists. A test calls start() before opening a screen, and from then on steers the
 * replies by changing groups, groupsStatus and membersStatus. The routes read these when a request
 * comes in, so a change takes effect on the next request. Wait results handed to the application
 * object are recorded in web.
 */
#pragma once

#include "features/classmgr/records/CClassMgrClassInfo.h"
#include "platform/vqWebPageAppServices.h"
#include "testing/RecordingWebPageApp.h"
#include "tests/features/classmgr/ClassMgrFlowFixture.h"

#include <map>
#include <string>
#include <vector>

namespace vqtest {

// The texts the group and sign-in screens show in these tests.
inline constexpr const char* kClassGroupTexts = R"json({
 "RscStrings": {"class_mgr_label_count": "%d people", "class_mgr_all_student": "All pupils",
   "btntxt_common_caesura": ", ", "btntxt_common_select": "Choose", "comment_button_delete": "Delete",
   "class_mgr_confirm_delete": "Delete them?", "class_mgr_groupname_empty": "Type a name",
   "class_mgr_group_create_fail": "Not created", "class_mgr_group_modifygroupname": "Rename",
   "class_mgr_group_modgroupname_fail": "Not renamed", "class_mgr_group_confirmdismis": "Dismiss?",
   "class_mgr_login_num": "In %d", "class_mgr_not_login_num": "Out %d", "class_mgr_recent_login_days": "%d days",
   "class_mgr_student_num": "%d people", "class_mgr_never_login": "Never", "class_mgr_WeekRange": " %d-%02d-%02d~%d-%02d-%02d ",
   "class_mgr_teacher_login_detail": "sign-ins", "class_mgr_already_login": "Signed in",
   "class_mgr_not_login": "Not signed in", "common_username": "Name", "class_mgr_teacher_login_days": "Days",
   "class_mgr_famliy_login_sta": "Families", "class_mgr_teacher_login_sta": "Teachers", "btntxt_ok": "OK"},
 "MsgStrings": {"schedule_save_fail": "Not saved"}
})json";

// A signed-in teacher of class 601 in school 501 with the loopback platform's pupil, group and member lists,
// and the application object's wait result recorded.
class ClassGroupFixture : public ClassMgrFlowFixture {
protected:
    // The server's routes read members of this fixture: it stops before they go, so a request still
    // coming in as a test ends finds none destroyed.
    ~ClassGroupFixture() override { server.stop(); }
    static constexpr int kClass = 601;
    static constexpr const char* kPupils = "/platform/class/getstudentlist";
    static constexpr const char* kGroups = "/platform/classsquad/getclssquadinfos";
    static constexpr const char* kMembers = "/platform/classsquad/getsquadmemberlist";

    // One group as the platform reports it. The name goes into the JSON unescaped, so it mustn't
    // hold quotes or backslashes.
    struct Group {
        int id;
        std::string name;
        std::vector<int> members;
    };

    void start() {
        ClassMgrFlowFixture::start();
        installTextTables(kClassGroupTexts);
        // The pupils come out of name order, Cid before Ann and Bob, so sorted names can't come
        // from the reply's own order.
        server.on("POST", kPupils, [this](const RecordedRequest&) {
            return jsonReply(
                R"({"result":0,"data":{"students":[{"id":2003,"name":"Cid","login_name":"cid"},)"
                R"({"id":2001,"name":"Ann","login_name":"ann"},{"id":2002,"name":"Bob","login_name":"bob"},)"
                R"({"id":2004,"name":"Dee","login_name":"dee"},{"id":2005,"name":"Eve","login_name":"eve"}]}})");
        });
        server.on("POST", kGroups, [this](const RecordedRequest&) {
            // A status other than 200 sends a failure body under that HTTP status, whatever groups
            // holds.
            if (groupsStatus != 200)
                return jsonReply(R"({"result":1,"msg":"busy"})", groupsStatus);
            std::string items;
            // A group with two members becomes an item with student_cnt 2; the count is taken from
            // members, so it can't disagree with the member list.
            for (const Group& group : groups)
                items += std::string(items.empty() ? "" : ",") + R"({"squad_id":)" +
                         std::to_string(group.id) + R"(,"name":")" + group.name +
                         R"(","status":0,"student_cnt":)" + std::to_string(group.members.size()) + "}";
            return jsonReply(R"({"result":0,"data":{"squad_infos":[)" + items + "]}}");
        });
        server.on("POST", kMembers, [this](const RecordedRequest& request) {
            if (membersStatus != 200)
                return jsonReply(R"({"result":1})", membersStatus);
            std::string items;
            // The id from the form is compared as text. An id that matches no group gives an empty
            // list with result 0, not an error.
            for (const Group& group : groups) {
                if (std::to_string(group.id) != request.formValue("sqdid"))
                    continue;
                for (int id : group.members)
                    items +=
                        std::string(items.empty() ? "" : ",") + R"({"user_id":)" + std::to_string(id) + "}";
            }
            return jsonReply(R"({"result":0,"data":{"squad_members":[)" + items + "]}}");
        });
    }
    // The marker tells no wait result at all from one that is an empty string.
    std::string lastWaitResult() const { return web.waitResults.empty() ? "<none>" : web.waitResults.back(); }

    std::vector<Group> groups;
    int groupsStatus = 200;
    int membersStatus = 200;
    // Declared before webRegistered, because members are destroyed in reverse order: the
    // registration ends while the object it was given still exists.
    RecordingWebPageApp web;
    ScopedService<vqWebPageAppServices> webRegistered{web};
};

}  // namespace vqtest
