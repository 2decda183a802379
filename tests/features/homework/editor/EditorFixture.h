/*
 * Signs a teacher in against a loopback server and gives each editor test a scene to drive. SetUp
 * rewinds the shared clock and installs the two canned answers before it signs in; open() then
 * pushes an editor whose reports go to the fixture's notifier. The answers are read from the
 * fixture when a request arrives, so a test sets its SMS text before it opens the editor that asks
 * for it. TearDown pops the pushed scenes while the server, the names and the notifier they may
 * still use are alive.
 */
#pragma once

#include "app/public/vqAppSettings.h"
#include "app/start/CDirMng.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework/common/vqHomeworkNotifiers.h"
#include "features/homework/editor/vqHWEditorScene.h"
#include "features/homework/record/vqHomework.h"
#include "runtime/vqNameServices.h"
#include "testing/FakeHomeworkService.h"
#include "testing/FakeHttpServer.h"
#include "testing/PinnedLocalTime.h"
#include "testing/RecordingNames.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace hweditor {

constexpr int kMe = 1001;
constexpr int kSchool = 501;
// Together with "GET", these two paths are what SetUp registers its handlers under, so they must
// match what the app requests.
constexpr const char* kSmsPath = "/hw3/rest/hw/get_UserSMSLimited";
constexpr const char* kGradesPath = "/hw3/rest/hw/get_schgrades";

// Message keys read as themselves, so that a test sees which one showed.
constexpr const char* kTexts =
    R"({"RscStrings":{"hw_starttime_expire":"hw_starttime_expire","hw_endtime_expire":"hw_endtime_expire",)"
    R"("hw_msg_topics_empty":"hw_msg_topics_empty","hw_msg_new_drop":"hw_msg_new_drop",)"
    R"("hw_msg_publish_fail":"hw_msg_publish_fail","hw_txt_sms_dead":"hw_txt_sms_dead",)"
    R"("hw_txt_default_title":"See the attachments.","hw_edit_month":"/","hw_edit_day":" ",)"
    R"("hw_txt_notice":"Notice","hw_txt_weike":"Micro-lesson","hw_txt_audio":"Reading",)"
    R"("hw_txt_subject":"Pictures","hw_txt_online":"Online","hw_txt_flip_class":"Flipped",)"
    R"("vqdate_yesterday":"Yesterday","vqdate_today":"Today","vqdate_tomorrow":"Tomorrow","vqdate_weekday":"",)"
    R"("vqdate_weekday_0":"Sun","vqdate_weekday_1":"Mon","vqdate_weekday_2":"Tue","vqdate_weekday_3":"Wed",)"
    R"("vqdate_weekday_4":"Thu","vqdate_weekday_5":"Fri","vqdate_weekday_6":"Sat",)"
    R"("hw_txt_sms_0":"sms on","hw_txt_sms_1":"sms off","hw_txt_sms_2":"urgent %d left",)"
    R"("hw_api_msg_recvgroup":"hw_api_msg_recvgroup","hw_msg_answertype":"hw_msg_answertype",)"
    R"("hw_msg_report_limit":"hw_msg_report_limit","hw_topic_msg_edit":"hw_topic_msg_edit",)"
    R"("hw_txt_topiccount_alt":"%d questions","text_mark_caesura":". ","hw_txt_chinese_10":"X",)"
    R"("hw_txt_chinese_1":"1","hw_txt_chinese_2":"2","hw_txt_chinese_3":"3","hw_txt_chinese_4":"4",)"
    R"("hw_txt_chinese_5":"5","hw_txt_chinese_6":"6","hw_txt_chinese_7":"7","hw_txt_chinese_8":"8",)"
    R"("hw_txt_chinese_9":"9","hw_txt_document":"Documents","btntxt_common_caesura":", ",)"
    R"("hw_txt_changeweike":"hw_txt_changeweike","hw_txt_addweike":"hw_txt_addweike",)"
    R"("hw_topic_msg_drop":"hw_topic_msg_drop","hw_msg_homework_empty":"hw_msg_homework_empty",)"
    R"("hw_txt_add":"New ","hw_txt_topic_count_alt":"%d items","hw_txt_image":"Picture","hw_txt_text":"Text",)"
    R"("hw_txt_voice":"Voice","hw_txt_video":"Video","hw_txt_doc":"Document","hw_txt_caesura":", ",)"
    R"("hw_topic_msg_fail":"hw_topic_msg_fail","hw_txt_content_empty":"hw_txt_content_empty"},)"
    R"("MsgStrings":{}})";

// The clock of every editor test: a test moves it.
inline int64_t& Clock() {
    // A static local of an inline function is one object for the whole program, so each test file
    // that includes this header moves the same clock. The start value is midnight plus 36000
    // seconds.
    static int64_t now = vqtest::PinnedLocalTime::kTodayStart + 10 * 3600;  // Tuesday 10:00
    return now;
}
// Has the plain function form that PinnedLocalTime takes by address, and reads Clock() on each
// call, so an assignment to Clock() shows in the next reading.
inline int64_t Now() {
    return Clock();
}

// Counts the editor's reports to its opener.
class RecordingNotifier : public vqEditorNotifier {
public:
    // Keeps the code and ignores the item, so no pointer into the editor outlives the call.
    bool OnEditorChanged(int code, vqFlipClassItem*) override {
        codes.push_back(code);
        return true;
    }
    std::vector<int> codes;
};

// A teacher of classes 601 and 602 signed in against a loopback homework service, the SMS allowance and
// the grades answered as the test sets them.
class EditorFixture : public vqtest::SignedInScreenFixture {
protected:
    // The default is a portrait frame of 1080 by 1920; a derived fixture passes another size to
    // see how screens scale.
    explicit EditorFixture(cocos2d::CCSize frame = cocos2d::CCSize(1080, 1920))
        : SignedInScreenFixture(frame) {}
    void SetUp() override {
        // The clock outlives the fixture, so a test that moved it would otherwise hand its time on
        // to the next one.
        Clock() = vqtest::PinnedLocalTime::kTodayStart + 10 * 3600;
        // The lambda captures the fixture and looks at smsReply per request, which is why a later
        // setSms still takes effect without registering the handler again.
        server.on("GET", kSmsPath, [this](const vqtest::RecordedRequest&) { return reply(smsReply); });
        server.on("GET", kGradesPath, [this](const vqtest::RecordedRequest&) { return reply(gradesReply); });
        // A fatal assertion inside startSignedIn returns from that function alone; the wrapper
        // makes SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(kMe), kTexts));
        // Every guide was seen: the guide's own tests forget them.
        for (int index = 0; index < 5; ++index)
            vqApp::GetUserSettings()->setBool(("hwnotice_guide_" + std::to_string(index)).c_str(), true);
        // Both classes belong to school 501, and their names are delivered at once, 601 as "Class
        // 601", so no test has to wait for a name lookup.
        for (int id : {601, 602}) {
            session.addZone(id, vqtest::SessionUser::kClassForm, kSchool);
            names.NameArrived(id, true, "Class " + std::to_string(id));
        }
    }
    void TearDown() override {
        // Stops at one scene because popping the last one would end the director.
        while (cocos2d::CCDirector::sharedDirector()->getSceneStackCount() > 1)
            cocos2d::CCDirector::sharedDirector()->popScene();
        // The director swaps scenes on a following frame, so the popped editors need these steps
        // to go away before the members are destroyed.
        harness.steps(2);
    }

    // The editor of a new homework (or of the record) pushed and entered; null when it cannot be made.
    vqHWEditorScene* open(int kind, vqHomework* record = nullptr) {
        // The scene gets the notifier's address, so the notifier has to live until the scene is
        // popped.
        cocos2d::CCScene* scene = vqHWEditorScene::scene(kind, record, &notifier);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.steps(2);
        // The scene's user data is the editor, and the editor is a child of that scene, which
        // isTopScene relies on when it compares the editor's parent.
        return static_cast<vqHWEditorScene*>(scene->getUserData());
    }
    // The names of the list's rows in list order, each with its order.
    static std::vector<std::pair<std::string, int>> rows(vqHWEditorScene* editor) {
        std::vector<std::pair<std::string, int>> found;
        CLCListView* list = editor->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i) {
            // Items that are not CLCBase are left out, so an index in the result can differ from
            // the list's index. Names are cut at the first '&': "a&1" gives "a", and a name
            // without '&' stays whole because substr accepts npos as the length.
            auto* row = dynamic_cast<CLCBase*>(list->GetItemAt(i));
            if (row)
                found.emplace_back(row->name.substr(0, row->name.find('&')), row->layoutOrder);
        }
        return found;
    }
    // The user settings as the last save left them on disk; null when there is no file.
    static std::unique_ptr<vqJson> settingsOnDisk() {
        // Loads the file anew instead of asking the live settings, so a value that was changed in
        // memory but not saved does not pass for a saved one.
        std::unique_ptr<vqJson> saved(new vqJson());
        if (!saved->loadFromFile(CDirMng::Get()->GetUserSettingsFile().c_str()))
            return nullptr;
        return saved;
    }
    bool isTopScene(vqHWEditorScene* editor) const {
        return cocos2d::CCDirector::sharedDirector()->getRunningScene() == editor->getParent();
    }
    vqtest::CannedReply reply(const std::string& body) {
        // body refers to the fixture's own string, so the lock has to be held before it is read;
        // setSms takes the same lock when it replaces the text.
        std::lock_guard<std::mutex> lock(mutex_);
        return vqtest::jsonReply(body);
    }
    void setSms(const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex_);
        smsReply = body;
    }

    // Members are built in this order and destroyed in reverse, so local time is pinned before the
    // server and the services below exist and stays so until they are gone.
    vqtest::PinnedLocalTime pinned{&Now};
    std::mutex mutex_;
    // Tests count on these numbers: 5 is the one that the urgent SMS label shows, 3 is what
    // remains.
    std::string smsReply = R"({"result":0,"data":{"Times":5,"Current":3}})";
    std::string gradesReply =
        R"({"result":0,"data":[{"grade":1,"gradeName":"Grade 1"},{"grade":2,"gradeName":"Grade 2"}]})";
    // Stands after the mutex and the reply strings because its handlers use them, and before
    // homework, which is built on it.
    vqtest::FakeHttpServer server;
    vqtest::FakeHomeworkService homework{server};
    vqtest::TestAppBase app;
    vqtest::RecordingNames names;
    // Registers the object above it by reference, so it must come after names and be destroyed
    // first.
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
    RecordingNotifier notifier;
};

}  // namespace hweditor
