/*
 * Brings the application up for the class management tests and gives them ways to move between its
 * screens and read what they show. A test calls start(), which launches against the loopback
 * server, signs the user in and runs a first scene; push() or waitFor() then yields the screen
 * object that a scene carries as its user object. settle() steps the harness until replies have
 * arrived, after which textOf() and formOf() read the shown texts and the sent form fields. The
 * server, the recording services and the application are members, so each test gets fresh ones.
 */
#pragma once

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingLoginServices.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/classmgr/RecordingClassMgrScreens.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>
#include <vector>

namespace vqtest {

// The texts the class creation, joining, grade list and audit tests read.
inline constexpr const char* kClassMgrFlowTexts = R"json({
 "RscStrings": {"class_mgr_class_info": "%u班", "class_mgr_class_info3": "班", "class_mgr_grade1": "Primary 1",
   "class_mgr_grade2": "Primary 2", "class_mgr_grade3": "Primary 3", "class_mgr_grade_info": " (%d)", "class_mgr_label_count": "%d people",
   "class_mgr_apply_expired": "Expired", "class_mgr_student": "Pupil", "class_mgr_parent": "Parent",
   "class_mgr_teacher": "Teacher", "class_mgr_join_sucess_1": "Joined", "class_mgr_join_sucess_2": "Welcome",
   "class_mgr_title": "Classes", "btntxt_ok": "OK", "btntxt_cancel": "Cancel"},
 "MsgStrings": {"class_mgr_join_class_info3": "Join %s?", "create_important_tips_ok": "Confirmed, create again", "msg_feature_not_in_version": "%s: not here"}
})json";

// A signed-in teacher of school 501 whose share server is "share.school.test", with the loopback
// platform, scripted save answers, the recorded SMS check and the later screens recorded.
class ClassMgrFlowFixture : public SignedInScreenFixture {
protected:
    static constexpr int kMe = 1001;
    static constexpr const char* kShareHost = "share.school.test";

    // The save dialog answers as the test says.
    class ScriptedSaves : public RecordingPlatform {
    public:
        // The path is kept for the test to compare, while the message and the result come from
        // saveImageMessage and answer, which a test sets before the save.
        int SaveImageAs(const std::string& path, std::string* message) override {
            savedImages.push_back(path);
            *message = saveImageMessage;
            return answer;
        }
        int answer = 1;
    };

    // The application under its program name, which names the signed-in user's folders.
    class NamedApp : public TestAppBase {
    public:
        // Id 11 alone has a name here; other ids give null.
        const char* GetAppNameById(int appId) override { return appId == 11 ? "vqstudent" : nullptr; }
    };

    // The order matters: the launch reads the settings that name the share server, and signing in
    // needs the launched application. A fatal failure in launch() returns from here at once, so no
    // user, texts or scene follow.
    void start(SessionUser user = SessionUser::teacher(kMe)) {
        ASSERT_NO_FATAL_FAILURE(
            launch(app, server, std::string(R"({"setting":{"ShareServer":")") + kShareHost + "\"}}"));
        signIn(app, user.inSchool(501));
        installTextTables(kClassMgrFlowTexts);
        runScene();
    }
    template <class Screen>
    Screen* running() {
        // Null means either that no scene runs or that the running one belongs to another kind of
        // screen.
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
    }
    template <class Screen>
    Screen* push(cocos2d::CCScene* scene) {
        // A null scene is recorded as a failure but does not end the test, so callers check the
        // returned pointer before using it.
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return running<Screen>();
    }
    template <class Screen>
    Screen* waitFor() {
        // The outcome of the wait is not looked at; a screen that never came up shows as a null
        // result.
        harness.stepUntil([&] { return running<Screen>() != nullptr; });
        return running<Screen>();
    }
    // Until every request's reply was taken in.
    void settle() {
        // The waiting box is the only sign used, so a request that shows no box is not waited for.
        harness.stepUntil([&] { return !dialogs.waitingShown; });
        harness.step();
    }
    CLCBase* named(const char* name, cocos2d::CCNode* root = nullptr) {
        return static_cast<CLCBase*>(SignedInScreenFixture::named(name, root));
    }
    static std::string textOf(CLCBase* parent, const char* name) {
        auto* text = parent ? dynamic_cast<CLCText*>(parent->FindByName(name)) : nullptr;
        return text ? text->text : "<none>";
    }
    // Gives the form of the request numbered index to that path as "name=value" entries in their
    // recorded order. With fewer requests than that the list is empty, so a comparison fails
    // instead of reading past the end.
    std::vector<std::string> formOf(const std::string& path, size_t index = 0) {
        std::vector<std::string> fields;
        const std::vector<RecordedRequest> requests = server.requestsTo(path);
        if (index < requests.size())
            for (const auto& [name, value] : requests[index].form)
                fields.push_back(name + "=" + value);
        return fields;
    }

    // Members are built from the top down and destroyed from the bottom up. Each service therefore
    // stands before the ScopedService that registers it and outlives its registration, and the
    // application goes first of all.
    FakeHttpServer server;
    RecordingClassMgrScreens screens;
    ScopedService<vqClassMgrScreens> screensRegistered{screens};
    ScriptedSaves platform;
    ScopedService<CPlatformInterface> platformRegistered{platform};
    RecordingLoginServices loginServices;
    ScopedService<vqLoginServices> loginRegistered{loginServices};
    NamedApp app;
};

}  // namespace vqtest
