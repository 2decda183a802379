/*
 * Tests joining a class by typing its number, from the typed text to the result screen and back to
 * where the joining began. A fake platform answers the class info, application and head teacher
 * requests, and LateNames stands in for the name store, so that a test decides when a name
 * arrives. A submission first asks for the class; only a class the platform knows is applied for,
 * and the reply's auto_admit decides the headline of the result screen.
 */
#include "features/login/registration/vqRegisterJoinClassByNoScene.h"
#include "features/login/registration/vqRegisterJoinClassSuccessScene.h"

#include "app/public/CUserLoginInfo.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/TextField.h"
#include "runtime/vqNameServices.h"
#include "testing/ScopedService.h"
#include "tests/features/login/LoginScreenFixture.h"
#include "ui/widgets/content/CLCImage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using logintest::json;

// A name store that knows nothing at first: names asked for are answered when the test says so.
class LateNames : public vqNameServices {
public:
    // Names are keyed by id and group flag together, so user 501 and group 501 are different
    // entries. An unknown name gives an empty text and is reported as stale, which tells the
    // caller to fetch it; outStale may be null.
    std::string GetDisplayName(int id, bool isGroup, bool, bool* outStale) override {
        const auto found = known.find({id, isGroup});
        if (outStale)
            *outStale = found == known.end();
        return found == known.end() ? "" : found->second;
    }
    // Only notes who asked, so the screen stays without the name until answer() runs. The target
    // is kept as a plain pointer, so the asking screen has to be alive by then.
    void FetchIdInfo(int id, bool isGroup, cocos2d::CCObject* target, SEL_vqNameFetched callback,
                     cocos2d::CCObject*) override {
        asked.push_back({{id, isGroup}, {target, callback}});
    }
    // Every name asked for arrives.
    void answer(const std::map<std::pair<int, bool>, std::string>& names) {
        // The names go in before the callbacks run, because a screen that is called back reads its
        // name from the store. Each waiting request is answered with 200, even if its id is not
        // among the given names.
        known.insert(names.begin(), names.end());
        for (const auto& [key, reply] : asked)
            (reply.first->*reply.second)(200, nullptr);
        asked.clear();
    }
    std::map<std::pair<int, bool>, std::string> known;
    std::vector<std::pair<std::pair<int, bool>, std::pair<cocos2d::CCObject*, SEL_vqNameFetched>>> asked;
};

constexpr const char* kClassInfoPath = "/platform/class/getclassinfo";
constexpr const char* kApplyPath = "/platform/class/applyjoinclass";

// The class-number screen of a signed-in parent over one fake platform.
class JoinClassByNumber : public logintest::LoginScreen {
protected:
    void SetUp() override {
        installTextTables(R"({"RscStrings":{"reg_joinclass_success":"In the class",)"
                          R"("reg_contact_headmaster1":"Waiting for the teacher"}})");
        server.on("POST", kClassInfoPath,
                  json(R"({"result":0,"data":{"class_info":{"school_zone_id":501,"name":"Class 12",)"
                       R"("headmaster_user_id":1001}}})"));
        server.on("POST", kApplyPath, json(R"({"result":0,"data":{"auto_admit":0}})"));
        server.on("POST", "/platform/userinfo/getuserinfo",
                  json(R"({"result":0,"data":{"user_info":{"login_name":"teacher.wang","name":"Wang"}}})"));
        // Texts and replies are in place before the application starts, and the session exists
        // before any screen is opened.
        ASSERT_NO_FATAL_FAILURE(launch());
        signIn(app, {.id = 3001, .loginName = "parent01"});
        runScene();
    }
    CEasyScene* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? static_cast<CEasyScene*>(scene->getUserData()) : nullptr;
    }
    // Leaves the number screen on top of the scene that runScene started; the depth test relies on
    // exactly one screen being added here.
    void open(int pupilId, int mode) {
        harness.director().pushScene(vqRegisterJoinClassByNoScene::scene(pupilId, mode));
        harness.step();
        ASSERT_NE(dynamic_cast<vqRegisterJoinClassByNoScene*>(running()), nullptr);
    }
    // The middle is taken in the widget's own coordinates and turned into world ones, so the tap
    // lands wherever a layout has put it. The step lets the screen handle the tap.
    void tap(cocos2d::ui::Widget* target) {
        ASSERT_NE(target, nullptr);
        const cocos2d::CCSize& size = target->getContentSize();
        harness.tap(target->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    void submit(const std::string& number) {
        auto* field = dynamic_cast<cocos2d::ui::TextField*>(running()->GetWidget(nullptr, "TextField_35"));
        ASSERT_NO_FATAL_FAILURE(tap(field));
        // The field keeps its text after a refused number, so it is emptied before the next one is
        // typed.
        while (*field->getStringValue())
            harness.typeText("\x7f");
        harness.typeText(number.c_str());
        ASSERT_NO_FATAL_FAILURE(tap(running()->GetWidget(nullptr, "Button_25")));
        harness.stepUntil([&] { return !dialogs.waitingShown; });
        harness.step();
    }
    std::vector<vqtest::RecordedRequest> requestsTo(const char* path) {
        std::vector<vqtest::RecordedRequest> found;
        for (const vqtest::RecordedRequest& request : server.requests())
            if (request.path == path)
                found.push_back(request);
        return found;
    }
    // An absent label reads "(missing)" and an empty one reads "", so a test can tell a school
    // name that has not arrived from a label that is not there.
    std::string label(CEasyScene* screen, const char* panel, const char* name) {
        auto* shown = dynamic_cast<cocos2d::ui::Label*>(screen->GetWidget(panel, name));
        return shown ? shown->getStringValue() : "(missing)";
    }

    // Declared before its registration, which is built from it and therefore has to end first.
    LateNames names;
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
};

// Only the leading digits count, and only when they make a positive number that fits; anything else never
// asks the platform.
TEST_F(JoinClassByNumber, TheLeadingDigitsNameTheClassAndEverythingElseIsABadNumber) {
    // "12ab" asks for 12, because reading stops at the first character that is no digit.
    // 2147483648 is one more than the largest 32-bit int, so it is refused like the far longer
    // number.
    struct Case {
        const char* typed;
        int asked;  // 0: refused before any request
    } const cases[] = {
        {"12ab", 12}, {"601", 601}, {"0", 0}, {"-5", 0}, {"abc", 0}, {"99999999999", 0}, {"2147483648", 0},
    };
    // With the class refused too, each row ends on the number screen with the same box, and only
    // the request count tells a refused text from a refused class.
    server.on("POST", kClassInfoPath, json(R"({"result":1,"msg":"no such class"})"));
    ASSERT_NO_FATAL_FAILURE(open(0, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.boxes.clear();
        const size_t before = requestsTo(kClassInfoPath).size();
        submit(c.typed);
        const auto asked = requestsTo(kClassInfoPath);
        ASSERT_EQ(asked.size(), before + (c.asked ? 1 : 0));
        if (c.asked) {
            EXPECT_EQ(asked.back().formValue("zone_id"), std::to_string(c.asked));
        }
        // A class the platform refuses is a bad number as well, whatever it said.
        EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_reg_bad_class_no"});
    }
    EXPECT_TRUE(requestsTo(kApplyPath).empty());
}

// For a child the application names it; the result shows the class, its head teacher and whether the class
// took the pupil, and its Done returns to the screen that opened the joining.
TEST_F(JoinClassByNumber, TheApplicationNamesTheChildAndTheResultSaysWhetherTheClassTookIt) {
    // The first row joins the parent and is not admitted, the second joins child 2077 and is;
    // auto_admit 0 or 1 makes the difference.
    struct Case {
        int pupilId;
        const char* reply;
        bool admitted;
        const char* headline;
    } const cases[] = {
        {0, R"({"result":0,"data":{"auto_admit":0}})", false, "Waiting for the teacher"},
        {2077, R"({"result":0,"data":{"auto_admit":1}})", true, "In the class"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pupilId);
        server.on("POST", kApplyPath, json(c.reply));
        // Forgets the school name of the row before, otherwise the check for an empty school label
        // would fail in the second row.
        names.known.clear();
        // Measured before the number screen is pushed, so returning to this depth means that Done
        // removed both the result and the number screen.
        const int depth = harness.director().getSceneStackCount();
        ASSERT_NO_FATAL_FAILURE(open(c.pupilId, 0));
        submit("12");
        auto* result = dynamic_cast<vqRegisterJoinClassSuccessScene*>(running());
        ASSERT_NE(result, nullptr) << (dialogs.boxes.empty() ? "" : dialogs.boxes.back().text);
        // The teacher's name comes with a request of its own after the result has opened, so the
        // test waits for it before reading the card.
        harness.stepUntil([&] { return label(result, "banz", "UserNickName") == "Wang"; });
        const auto applied = requestsTo(kApplyPath);
        ASSERT_FALSE(applied.empty());
        EXPECT_EQ(applied.back().formValue("zone_id"), "12");
        EXPECT_EQ(applied.back().formValue("student_id"), c.pupilId ? std::to_string(c.pupilId) : "");
        EXPECT_EQ(result->GetOutcome().admitted, c.admitted);
        EXPECT_EQ(label(result, nullptr, "Label_24"), c.headline);
        EXPECT_EQ(label(result, nullptr, "Label_17"), "Class 12");
        EXPECT_EQ(label(result, "banz", "UserNickphone"), "teacher.wang");
        // The school's name comes when the store has it; the head teacher's picture is on the card.
        EXPECT_EQ(label(result, nullptr, "Label_16"), "");
        // The school is the group entry of 501, the school_zone_id of the class info reply.
        names.answer({{{501, true}, "Sunrise School"}});
        EXPECT_EQ(label(result, nullptr, "Label_16"), "Sunrise School");
        CLCImage* avatar = result->GetTeacherAvatar();
        ASSERT_NE(avatar, nullptr);
        EXPECT_EQ(avatar->userId, 1001);
        EXPECT_EQ(avatar->getParent(), result->GetWidget(nullptr, "banz"));
        EXPECT_FALSE(result->GetWidget("banz", "userImage")->isVisible());
        ASSERT_NO_FATAL_FAILURE(tap(result->GetWidget(nullptr, "Button_25")));
        harness.step();
        EXPECT_EQ(harness.director().getSceneStackCount(), depth) << "back where the joining was opened";
    }
}

}  // namespace
