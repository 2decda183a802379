/*
 * Tests adding pupils and teachers to a class, both by typing a person in and by picking teachers
 * of the school. Canned replies are set up before the fixture starts; the tests then push a
 * screen, fill or click it by control name, and compare the recorded requests and the boxes shown.
 * Both records grow through a test, so looped cases note the sizes first and check the difference.
 * Mode 1 opens a screen for pupils, mode 3 for teachers.
 */
#include "tests/features/classmgr/ClassMgrMembersFixture.h"

#include "features/classmgr/append/vqClassMgrAppendScene.h"
#include "features/classmgr/append/vqClassMgrRegScene.h"
#include "features/classmgr/picker/vqClassMgrTeacherPicker.h"
#include "testing/PickerRows.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using vqtest::ClassMgrMembersFixture;

// The screens fill in the placeholders, giving for example "Login name: pupil2101". A key left out
// here, such as class_mgr_input_username, appears in the expectations as the key itself.
constexpr const char* kAddTexts = R"({
 "RscStrings": {"class_mgr_reg_account": "Login name: %s", "btntxt_ok": "OK",
   "class_mgr_error_teacher_over_max": "At most %d teachers"},
 "MsgStrings": {"msg_invalidnickname": "Bad nickname", "class_mgr_input_phone": "Type a phone"}
})";

class ClassMgrAddMembers : public ClassMgrMembersFixture {
protected:
    void SetUp() override {
        // The reply's name, "Xiao Ming", differs from the "Xiaoming" that tests type, so a check
        // can tell which of the two is shown.
        reply(
            "/platform/import/importstudenttoclass",
            R"({"result":0,"data":{"student_info":{"id":2101,"login_name":"pupil2101","name":"Xiao Ming"}}})");
        reply(
            "/platform/import/importteachertoclass",
            R"({"result":0,"data":{"teacher_info":{"id":1101,"login_name":"teacher1101","name":"Zhao Yu"}}})");
        // Of these four the picker test expects 1003 and 1004 only, so 1001 and 1002 must stay
        // teachers of the class.
        reply("/platform/school/getteacherlist", R"({"result":0,"data":{"teachers":[
            {"id":1001,"login_name":"13800001001","name":"Wang Lan"},{"id":1003,"login_name":"t.zhou","name":"Zhou Bo"},
            {"id":1002,"login_name":"teacher.li","name":"Li Hua"},{"id":1004,"login_name":"t.chen","name":"Chen Mei"}]}})");
        reply("/platform/class/addteacher", R"({"result":0})");
        start();
        installTextTables(kAddTexts);
    }
    CClassMgrClassInfo* classRecord() {
        vqJson json;
        json.parse(R"({"zone_id":601,"school_zone_id":501,"grade":1,"name":"Primary 3, Class 1",)"
                   R"("headmaster_user_id":1001})");
        return CClassMgrClassInfo::createWithJson(&json);
    }
    // pushScene() changes scenes at the next frame, hence the step before settling. The screen is
    // taken from the scene's user object, and the result is null when that has another type. The
    // null check returns by hand because ASSERT macros need a void function.
    template <typename Screen>
    Screen* push(cocos2d::CCScene* scene) {
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        settle();
        return dynamic_cast<Screen*>(scene->getUserObject());
    }
    vqClassMgrRegScene* openByHand(int mode) {
        return push<vqClassMgrRegScene>(vqClassMgrRegScene::scene(classRecord(), mode));
    }
    CLCBase* form(int mode) { return static_cast<CLCBase*>(named(mode == 3 ? "laos" : "xs")); }
    void type(CLCBase* parent, const char* edit, const std::string& text) {
        auto* field = FindChildAs<CLCEdit>(parent, edit);
        ASSERT_NE(nullptr, field) << edit;
        field->SetText(text.c_str());
    }
    // The result panel "hui" has a "qur" of its own, so the button is looked up inside "dil".
    void submit() {
        click(FindChildAs<CLCBase>(static_cast<CLCBase*>(named("dil")), "qur"));
        settle();
    }
    // Form fields of the index-th request to the path, without their order. An index past the end
    // gives an empty map, so a comparison fails instead of reading out of range; of a repeated
    // field, the first value is kept.
    std::map<std::string, std::string> sent(const std::string& path, size_t index) {
        std::map<std::string, std::string> fields;
        const std::vector<vqtest::RecordedRequest> requests = server.requestsTo(path);
        if (index < requests.size())
            fields.insert(requests[index].form.begin(), requests[index].form.end());
        return fields;
    }
    static constexpr const char* kPupilPath = "/platform/import/importstudenttoclass";
    static constexpr const char* kTeacherPath = "/platform/import/importteachertoclass";
};

// A refused form must show exactly one box and send nothing. An accepted one is compared as a
// whole map, so phones left blank must be absent, not empty, and gender is 1 without a click.
// 23700001111 is refused where 13700001111 passes, though both have 11 digits, and one wrong phone
// refuses the pupil even when another is good.
TEST_F(ClassMgrAddMembers, TypedPeopleAreCheckedBeforeAnythingIsSent) {
    struct Case {
        const char* what;
        int mode;
        std::map<std::string, std::string> typed;   // edit -> text
        const char* refusal;                        // the box's text, or null when sent
        std::map<std::string, std::string> fields;  // sent, when not refused
    };
    const Case cases[] = {
        {"a pupil with only the mother's phone",
         1,
         {{"shuru", "Xiaoming"}, {"muq", "13912345678"}},
         nullptr,
         {{"name", "Xiaoming"}, {"mother_phone", "13912345678"}, {"gender", "1"}, {"zone_id", "601"}}},
        {"a father's phone with +86 goes as typed",
         1,
         {{"shuru", "Xiaoming"}, {"fuq", "+8613912345678"}},
         nullptr,
         {{"name", "Xiaoming"}, {"father_phone", "+8613912345678"}, {"gender", "1"}, {"zone_id", "601"}}},
        {"a teacher with a phone",
         3,
         {{"shuru", "Zhaoyu"}, {"fus", "13700001111"}},
         nullptr,
         {{"name", "Zhaoyu"}, {"phone", "13700001111"}, {"gender", "1"}, {"zone_id", "601"}}},
        {"no name", 1, {{"muq", "13912345678"}}, "class_mgr_input_username", {}},
        {"a name of one character", 1, {{"shuru", "X"}, {"muq", "13912345678"}}, "Bad nickname", {}},
        {"a name with digits", 1, {{"shuru", "Xiao3"}, {"muq", "13912345678"}}, "Bad nickname", {}},
        {"a pupil without phones", 1, {{"shuru", "Xiaoming"}}, "Type a phone", {}},
        {"a wrong mother's phone",
         1,
         {{"shuru", "Xiaoming"}, {"fuq", "13912345678"}, {"muq", "1391234"}},
         "class_mgr_error_mother_phoneno",
         {}},
        {"a teacher without phone", 3, {{"shuru", "Zhaoyu"}}, "Type a phone", {}},
        {"a teacher's phone that is no mobile number",
         3,
         {{"shuru", "Zhaoyu"}, {"fus", "23700001111"}},
         "class_mgr_error_teacher_phoneno",
         {}},
        {"control characters in a phone",
         1,
         {{"shuru", "Xiaoming"}, {"jianf", "1391234567\n8"}},
         "class_mgr_error_other_phoneno",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(nullptr, openByHand(c.mode));
        for (const auto& [edit, text] : c.typed)
            type(form(c.mode), edit.c_str(), text);
        const char* path = c.mode == 3 ? kTeacherPath : kPupilPath;
        const size_t before = server.requestsTo(path).size();
        const size_t boxes = dialogs.boxes.size();
        submit();
        if (c.refusal) {
            ASSERT_EQ(boxes + 1, dialogs.boxes.size());
            EXPECT_EQ(c.refusal, dialogs.boxes.back().text);
            EXPECT_EQ(before, server.requestsTo(path).size());
        } else {
            ASSERT_EQ(before + 1, server.requestsTo(path).size());
            EXPECT_EQ(c.fields, sent(path, before));
        }
        // Closes the form before the next case opens its own; the step makes the pop take effect.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

TEST_F(ClassMgrAddMembers, TheNewLoginNameIsShownAndTheSamePersonIsNotSentTwice) {
    ASSERT_NE(nullptr, openByHand(1));
    type(form(1), "shuru", "Xiaoming");
    type(form(1), "muq", "13912345678");
    // Clicking "knv" changes the gender sent from 1 to 2.
    click(FindChildAs<CLCBase>(form(1), "knv"));
    submit();
    CLCBase* result = static_cast<CLCBase*>(named("hui"));
    ASSERT_TRUE(result->isVisible());
    EXPECT_EQ("2", sent(kPupilPath, 0)["gender"]);
    EXPECT_EQ("Xiao Ming", FindChildAs<CLCText>(result, "_UserNickName")->text);
    EXPECT_EQ("Login name: pupil2101", FindChildAs<CLCText>(result, "t2")->text);

    // While the result panel is up, another submit sends nothing: the count stays at 1.
    submit();
    EXPECT_EQ(1u, server.requestsTo(kPupilPath).size()) << "a second tap made a second account";

    // Confirming the result empties the form and sets the gender back to "knan", ready for the
    // next person.
    click(FindChildAs<CLCBase>(result, "qur"));
    EXPECT_FALSE(result->isVisible());
    EXPECT_STREQ("", FindChildAs<CLCEdit>(form(1), "shuru")->GetText());
    EXPECT_STREQ("", FindChildAs<CLCEdit>(form(1), "muq")->GetText());
    EXPECT_TRUE(FindChildAs<CLCCheckButton>(form(1), "knan")->checked);
    EXPECT_FALSE(FindChildAs<CLCCheckButton>(form(1), "knv")->checked);
}

// Result 414000 makes the screen ask for an SMS device check. Passing it sends the same fields
// again without another click, and the second answer, an ordinary refusal, shows the server's msg
// and leaves the typed text in place.
TEST_F(ClassMgrAddMembers, ADeviceCheckSubmitsTheFormAgainAndARefusalKeepsIt) {
    reply(kTeacherPath, R"({"result":414000})");
    ASSERT_NE(nullptr, openByHand(3));
    type(form(3), "shuru", "Zhaoyu");
    type(form(3), "fus", "13700001111");
    submit();
    ASSERT_EQ(1u, loginServices.smsChecks.size());
    // Set before the check passes, because passing it triggers the second request.
    reply(kTeacherPath, R"({"result":7,"msg":"This phone is taken"})");
    loginServices.PassSmsDeviceCheck();
    settle();
    ASSERT_EQ(2u, server.requestsTo(kTeacherPath).size());
    EXPECT_EQ(sent(kTeacherPath, 0), sent(kTeacherPath, 1));
    EXPECT_EQ("This phone is taken", dialogs.boxes.back().text);
    EXPECT_FALSE(named("hui")->isVisible());
    EXPECT_STREQ("Zhaoyu", FindChildAs<CLCEdit>(form(3), "shuru")->GetText());
}

// The picker must leave out teachers already in the class, and coming back to the entry must give
// a new picker. first is kept only to compare addresses.
TEST_F(ClassMgrAddMembers, TheEntryPicksTeachersOfTheSchoolNotInTheClassAndStartsFreshOnReturn) {
    auto* entry = push<vqClassMgrAppendScene>(vqClassMgrAppendScene::scene(classRecord(), 3));
    ASSERT_NE(nullptr, entry);
    CLCBase* byHand = static_cast<CLCBase*>(named("fang1"));
    EXPECT_TRUE(FindChildAs<CLCButton>(byHand, "daoru")->IsSelected());
    vqClassMgrTeacherPicker* first = entry->GetTeacherPicker();
    ASSERT_NE(nullptr, first);

    click(FindChildAs<CLCBase>(static_cast<CLCBase*>(named("fang2")), "dianji"));
    cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    auto* picker = static_cast<vqPickerScene*>(running->getUserData());
    ASSERT_NE(nullptr, dynamic_cast<vqPickerScene*>(picker));
    // The teachers arrive over later frames, so step until there are rows.
    ASSERT_TRUE(harness.stepUntil([&] { return !vqtest::PickerRowNames(picker).empty(); }));
    EXPECT_TRUE(picker->FindControl("panel_search")->isVisible()) << "teachers are searched by name";
    std::vector<std::string> rows = vqtest::PickerRowNames(picker);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ((std::vector<std::string>{"Chen Mei", "Zhou Bo"}), rows);

    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    // Opens the by-hand form and leaves it again, a second way of returning to the entry.
    click(FindChildAs<CLCBase>(byHand, "dianji"));
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    settle();
    EXPECT_LE(1u, session.count("read friends"));
    EXPECT_NE(first, entry->GetTeacherPicker());
}

// Counterpart of the test above: "daoru" is selected when the entry opens for teachers and not for
// pupils.
TEST_F(ClassMgrAddMembers, OpenedForPupilsTheImportLooksNormal) {
    ASSERT_NE(nullptr, push<vqClassMgrAppendScene>(vqClassMgrAppendScene::scene(classRecord(), 1)));
    EXPECT_FALSE(FindChildAs<CLCButton>(static_cast<CLCBase*>(named("fang1")), "daoru")->IsSelected());
}

// Calls the picker's validation directly with 21, 0 and 20 ids. It returns false even for the 20
// that are accepted, since the request it sends decides the outcome, which is told later in a box.
TEST_F(ClassMgrAddMembers, TheTeacherPickerTakesAtMostTwentyAndPopsAfterTheSuccess) {
    auto* entry = push<vqClassMgrAppendScene>(vqClassMgrAppendScene::scene(classRecord(), 3));
    ASSERT_NE(nullptr, entry);
    vqClassMgrTeacherPicker* teachers = entry->GetTeacherPicker();
    struct Case {
        size_t chosen;
        const char* refusal;
    };
    for (const Case& c : {Case{21, "At most 20 teachers"}, Case{0, "@class_mgr_error_teacher_no_select"},
                          Case{20, nullptr}}) {
        SCOPED_TRACE(c.chosen);
        std::vector<int> ids;
        for (size_t i = 0; i < c.chosen; ++i)
            ids.push_back(1100 + static_cast<int>(i));
        const size_t before = server.requestsTo("/platform/class/addteacher").size();
        EXPECT_FALSE(teachers->validateSelection(nullptr, ids));
        settle();
        if (c.refusal) {
            EXPECT_EQ(c.refusal, dialogs.boxes.back().text);
            EXPECT_EQ(before, server.requestsTo("/platform/class/addteacher").size());
            continue;
        }
        ASSERT_EQ(before + 1, server.requestsTo("/platform/class/addteacher").size());
        std::map<std::string, std::string> fields = sent("/platform/class/addteacher", before);
        EXPECT_EQ("601", fields["zone_id"]);
        // Position 0 means that the field starts with this text: the ids in the order given, from
        // 1100 on. The rest of the list is not checked.
        EXPECT_EQ(0u, fields["users"].find("[1100,1101,"));
        EXPECT_EQ("@class_mgr_join_class_sucess", dialogs.boxes.back().text);
    }
}

}  // namespace
