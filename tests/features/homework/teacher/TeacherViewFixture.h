/*
 * Sets up a signed-in teacher for tests of the homework view and answers the view's requests from
 * a loopback server. A test calls start(), which registers the routes and signs in, sets lists and
 * the reply strings, and calls open() to push the home and get the view. The routes take their
 * bodies from those members when a request arrives, and harness steps let the view work through
 * the replies. The outcome is then read from the view's pages, the recorded requests and the
 * recording screens. Gates let a test hold back a list reply.
 */
#pragma once

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/common/vqSessionStoreHost.h"
#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework/common/vqHWItem.h"
#include "features/homework/common/vqStudentInfo.h"
#include "features/homework/student/vqHomeworkScene.h"
#include "features/homework/teacher/vqHWTeacherHomework.h"
#include "features/homework/teacher/vqHWTeacherScreens.h"
#include "features/homework/teacher/vqHWTeacherView.h"
#include "runtime/vqSessionInfoServices.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingHomeworkScreens.h"
#include "testing/RecordingSessionInfo.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace hwteacher {

// Also written out as the literal 1001 in Homework::Json and in the member file of headClass, so a
// change here has to be made there too.
constexpr int kMe = 1001;
constexpr int kSchool = 501;
constexpr int kClass = 601;
constexpr const char* kPublishedPath = "/hw3/rest/teacher/gethwlistbytype";
constexpr const char* kClassPath = "/hw3/rest/teacher/getmasterhwlist";
constexpr const char* kTeacherPath = "/hw3/rest/teacher/getteacherhwlistbytype";
constexpr const char* kSchoolPath = "/hw3/rest/teacher/getschwlist";
constexpr const char* kDeletePath = "/hw3/rest/teacher/delhw";
constexpr const char* kInfoPath = "/hw3/rest/teacher/GetHwInfo";
constexpr const char* kFilterPath = "/hw3/rest/teacher/getmasterhwfilter";
constexpr const char* kStatisticsPath = "/hw3/rest/teacher/list_hw_class_statistic";

// The adjacent literals join into one JSON object with two groups, RscStrings and MsgStrings.
// Tests compare shown text with these values, such as hw_txt_share_note_alt with the text of the
// share box.
constexpr const char* kTexts =
    R"({"RscStrings":{"hw_txt_publish":"Publish","hw_txt_published":"Published","hw_txt_manager":"Managed",)"
    R"("hw_txt_class":"Classes","hw_txt_child":"Children","hw_txt_wrong":"Wrong questions",)"
    R"("hw_txt_disable_publish":"Publishing off","hw_txt_no_publish":"Class teachers only",)"
    R"("vqdate_yesterday":"Yesterday","vqdate_today":"Today","vqdate_tomorrow":"Tomorrow",)"
    R"("hw_txt_deadline1":" due","vqdate_year":"/","vqdate_month":"","vqdate_day":" ",)"
    R"("hw_txt_deadline":"MM%s/dd%shh:mm","hw_txt_man_count_alt":"%d wrong","hw_delete_confirm":"Delete?",)"
    R"("hw_txt_share_note_alt":"Share from the class group","hw_txt_close":"Closed",)"
    R"("officialdoc_detail_hide":"Hide","officialdoc_detail_detail":"Show","hw_txt_filter_all":"All",)"
    R"("hw_txt_filter_publisher":"Publisher","hw_txt_filter_class":"Class","hw_txt_new_note":"%d new",)"
    R"("hw_txt_new_act":"See","hw_txt_old_note":"None new","hw_txt_old_act":"Open","hw_txt_notice":"Notice",)"
    R"("hw_txt_weike":"Micro-lesson","hw_txt_audio":"Reading","hw_txt_subject":"Pictures",)"
    R"("hw_txt_online":"Online","hw_txt_flip_class":"Flipped","hw_type_all":"All kinds"},)"
    R"("MsgStrings":{"hw_child_msg_class":"No class"}})";

// One homework element of a list reply.
struct Homework {
    std::string id;
    int type = 4;
    int64_t deadline = 0;  // UTC seconds
    // One classarray element is written per entry, and the three counts below are repeated in each
    // of them.
    std::vector<int> classes = {kClass};
    int students = 40;
    int read = 10;
    int submitted = 5;
    int behaviour = 0;

    // The id is pasted in without escaping, so a quote or backslash in it would break the reply.
    // With the defaults, classarray holds class_id 601, cnt_stu 40, cnt_read 10 and cnt_submit 5.
    // The deadline goes through vq_add_local_offset, so expire_time carries the local offset while
    // the field does not.
    std::string Json() const {
        std::string classArray;
        for (int classId : classes) {
            classArray += (classArray.empty() ? "" : ",") + std::string(R"({"class_id":)") + std::to_string(classId) +
                          R"(,"cnt_stu":)" + std::to_string(students) + R"(,"cnt_read":)" + std::to_string(read) +
                          R"(,"cnt_submit":)" + std::to_string(submitted) + "}";
        }
        return R"({"hw_id":")" + id + R"(","hw_name":"Homework )" + id + R"(","hw_type":)" + std::to_string(type) +
               R"(,"owner_user":1001,"expire_time":)" + std::to_string(vq_add_local_offset(deadline)) +
               R"(,"tag_behf":)" + std::to_string(behaviour) + R"(,"classarray":[)" + classArray + "]}";
    }
};

// An empty vector gives an empty data array, the same body answerList sends for a page that is not
// set.
inline std::string Page(const std::vector<Homework>& homework) {
    std::string data;
    for (const Homework& h : homework)
        data += (data.empty() ? "" : ",") + h.Json();
    return R"({"result":0,"data":[)" + data + "]}";
}

// "<prefix><first>" to "<prefix><first + count - 1>", open (due in a day) or closed (a day ago).
inline std::vector<Homework> Numbered(const std::string& prefix, int first, int count, bool open = true) {
    std::vector<Homework> homework;
    for (int i = first; i < first + count; ++i) {
        Homework h;
        h.id = prefix + std::to_string(i);
        // A whole day either way keeps the homework on its side of the deadline while a test runs.
        // Numbered("p", 1, 3) gives p1, p2 and p3.
        h.deadline = vq_now() + (open ? 86400 : -86400);
        homework.push_back(h);
    }
    return homework;
}

// A gate a reply handler waits at until the test opens it.
class Gate {
public:
    void wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate lets a handler pass at once if open() came first, and sends it back to
        // waiting after a spurious wakeup.
        opened_.wait(lock, [this] { return open_; });
    }
    // A gate does not close again: later replies held by it pass without waiting, and a second
    // call changes nothing.
    void open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// A teacher signed in against a loopback homework service whose replies the test sets, with the real
// teacher view as the home's panel and recording editor, outbox, checking and wrong-book screens.
class TeacherViewFixture : public vqtest::SignedInScreenFixture {
protected:
    TeacherViewFixture() {
        auto host = std::make_shared<vqSessionStoreHost>();
        const std::string folder = groups.string() + "/";
        // The folder is captured by value, so this callback of the shared host does not depend on
        // the fixture's own members.
        host->groupFolder = [folder] { return folder; };
        host->userId = [] { return kMe; };
        // Looked up on each call, because GetApiSvr() can be null; the callback then returns null
        // instead of going through it.
        host->apiClient = [] { return vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr; };
        session.host = host;
        session.oldHomework = true;
    }
    // The held replies go out first, then the server stops before the lock its routes take goes.
    ~TeacherViewFixture() override {
        for (auto& held : gates)
            held.second->open();
        // Members are destroyed in reverse order of declaration, so mutex_ would go before server.
        // Stopping in the body happens while mutex_, lists and gates still exist.
        server.stop();
    }

    // Holds a fatal assertion, so callers wrap it in ASSERT_NO_FATAL_FAILURE to end the test when
    // sign-in fails. The routes are registered before startSignedIn, so they are in place for any
    // request that signing in sets off.
    void start() {
        std::filesystem::create_directories(groups);
        for (const char* path : {kPublishedPath, kClassPath, kTeacherPath, kSchoolPath}) {
            // path is captured by value because the loop variable changes with each pass; the
            // pointer stays good since it points to a string literal.
            server.on("GET", path, [this, path](const vqtest::RecordedRequest& request) {
                return answerList(path, request);
            });
        }
        // The reply member is read when a request comes, not when the route is registered, so a
        // test can change the body between two requests.
        server.on("POST", kDeletePath, [this](const vqtest::RecordedRequest&) { return reply(deleteReply); });
        server.on("GET", kInfoPath, [this](const vqtest::RecordedRequest&) { return reply(infoReply); });
        server.on("GET", kFilterPath, [this](const vqtest::RecordedRequest&) { return reply(filterReply); });
        server.on("GET", kStatisticsPath, [this](const vqtest::RecordedRequest&) { return reply(statisticsReply); });
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(kMe), kTexts));
    }
    // The user heads the class: its cached members show the user as head teacher.
    void headClass(int classId) {
        session.addZone(classId, vqtest::SessionUser::kClassForm, kSchool);
        // Call start() first, as it makes the folder: std::ofstream does not throw by default when
        // the folder is absent, and the class would be left without members. The temporary closes
        // at the end of the statement, so 601.json is complete on return.
        std::ofstream(groups / (std::to_string(classId) + ".json"))
            << R"({"Version":0,"result":0,"zm":[{"user_id":7,"edu_role":1},{"user_id":1001,"edu_role":32}]})";
    }
    void addChild(int uid, int classId) {
        // The zone gets an id apart from the class's own, 900601 for class 601, while the friend
        // is tied to the plain class id.
        session.addZone(900000 + classId, 302, classId)->m_nSchoolId = kSchool;
        session.addFriend(uid, CFriendUserInfo::kRelModeClass)->m_nClassId = classId;
    }
    // Opens the home as the app does; the teacher view, or null.
    vqHWTeacherView* open(int schoolId = 0, int teacherId = 0) {
        cocos2d::CCScene* scene = vqHomeworkScene::scene(nullptr, schoolId, teacherId);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.steps(2);
        // Null if the scene's user object is of another type. The cast below also gives null when
        // the home's panel is not the teacher view.
        home = dynamic_cast<vqHomeworkScene*>(scene->getUserObject());
        return home ? dynamic_cast<vqHWTeacherView*>(home->GetPanel()) : nullptr;
    }

    // Filters the server's log by exact path, so counts run on from the start of the test. The
    // result is a copy that later requests do not change.
    std::vector<vqtest::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<vqtest::RecordedRequest> found;
        for (const vqtest::RecordedRequest& request : server.requests()) {
            if (request.path == path)
                found.push_back(request);
        }
        return found;
    }
    // A caller that expects one more request passes the earlier count plus one. True means the
    // requests were recorded, not that the view has worked through the replies; settle() is for
    // that.
    bool waitForRequests(const std::string& path, size_t count) {
        return harness.stepUntil([&] { return requestsTo(path).size() >= count; });
    }
    // Steps until the waiting box is gone after the last reply.
    bool settle() {
        // With no waiting box up this holds at once, so it belongs after waitForRequests. The two
        // steps that follow run whether or not the box went.
        const bool done = harness.stepUntil([&] { return !dialogs.waitingShown; });
        harness.steps(2);
        return done;
    }
    // The items of a page's rows, in list order (hidden rows too).
    static std::vector<vqHWItem*> items(CLCListView* page) {
        // Cells whose object is not a vqHWItem are left out, so an index into the result need not
        // be the cell's index. A null page gives an empty vector.
        std::vector<vqHWItem*> found;
        for (int i = 0; page && i < page->listView->GetCellCount(); ++i) {
            if (auto* item = dynamic_cast<vqHWItem*>(page->listView->GetCellAt(i)->GetData()->GetObject()))
                found.push_back(item);
        }
        return found;
    }
    // The homework ids of a page's homework rows, in list order.
    static std::vector<std::string> homeworkIds(CLCListView* page);
    static int countKind(CLCListView* page, int kind) {
        int count = 0;
        for (vqHWItem* item : items(page))
            count += item->kind == kind;
        return count;
    }
    static std::string textOf(CLCBase* parent, const char* name) {
        auto* label = parent ? dynamic_cast<CLCText*>(parent->FindByName(name)) : nullptr;
        // The marker tells a null parent, an absent label or a node of another type from a label
        // whose text is empty.
        return label ? label->GetDisplayText() : "<missing>";
    }

    // What a list path answers for a page; an empty page beyond those set. A gate, when set for the path,
    // holds its replies until opened.
    std::map<std::string, std::map<int, std::string>> lists;
    // Entries are not erased while the fixture lives, so the pointer answerList takes stays good
    // during its wait.
    std::map<std::string, std::unique_ptr<Gate>> gates;
    // The gate of a list path's section ("during"), made on first use.
    Gate& gate(const std::string& path, int during) {
        // Make the gate before the request goes out: answerList looks it up on arrival, and a gate
        // made later does not hold that reply.
        std::unique_ptr<Gate>& held = gates[path + "?" + std::to_string(during)];
        if (!held)
            held = std::make_unique<Gate>();
        return *held;
    }
    // Whole bodies, sent as they stand. The defaults report success and carry no content.
    std::string deleteReply = R"({"result":0})";
    std::string infoReply = R"({"result":0,"data":{}})";
    std::string filterReply = R"({"result":0,"data":{}})";
    std::string statisticsReply = R"({"result":0,"data":[]})";

    std::filesystem::path groups = harness.home().dataRoot() / "groups";
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::RecordingSessionInfo info;
    // Each ScopedService is declared after the object it is given, so on destruction the
    // registration goes first and the object second.
    vqtest::ScopedService<vqSessionInfoServices> infoRegistered{info};
    vqHWTeacherScreens teacherScreens;
    vqtest::ScopedService<vqHomeworkScreens> teacherScreensRegistered{teacherScreens};
    vqtest::RecordingAuthoringScreens authoring;
    vqtest::ScopedService<vqHomeworkAuthoringScreens> authoringRegistered{authoring};
    vqtest::RecordingCheckScreens checking;
    vqtest::ScopedService<vqHomeworkCheckScreens> checkingRegistered{checking};
    vqtest::RecordingWrongBookScreens wrongBooks;
    vqtest::ScopedService<vqHomeworkWrongBookScreens> wrongBooksRegistered{wrongBooks};
    // Set by open(); when that gets no scene, the earlier value stays.
    vqHomeworkScene* home = nullptr;

private:
    // A section's own entry wins over the bare path: lists[path + "?0"][1] answers during=0 with
    // pagenum=1 whatever lists[path] holds. If the section has an entry but not that page, the
    // empty page is sent, without a second look under the bare path.
    vqtest::CannedReply answerList(const std::string& path, const vqtest::RecordedRequest& request) {
        std::string body = R"({"result":0,"data":[]})";
        Gate* gate = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto pages = lists.find(path + "?" + request.queryValue("during"));
            if (pages == lists.end())
                pages = lists.find(path);
            if (pages != lists.end()) {
                auto found = pages->second.find(std::atoi(request.queryValue("pagenum").c_str()));
                if (found != pages->second.end())
                    body = found->second;
            }
            auto held = gates.find(path + "?" + request.queryValue("during"));
            gate = held == gates.end() ? nullptr : held->second.get();
        }
        // The wait comes after the lock is released; holding mutex_ here would block the other
        // routes until the gate opened. The body was copied before, so a held reply carries what
        // lists had when its request came.
        if (gate)
            gate->wait();
        return vqtest::jsonReply(body);
    }
    vqtest::CannedReply reply(const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex_);
        return vqtest::jsonReply(body);
    }
    std::mutex mutex_;
};

inline std::vector<std::string> TeacherViewFixture::homeworkIds(CLCListView* page) {
    std::vector<std::string> ids;
    for (vqHWItem* item : items(page)) {
        if (item->kind != vqHWTeacherView::kHomeworkRow)
            continue;
        // A homework row whose homework is of another type is left out, so there can be fewer ids
        // than homework rows.
        if (auto* homework = dynamic_cast<vqHWTeacherHomework*>(item->homework))
            ids.push_back(homework->id());
    }
    return ids;
}

}  // namespace hwteacher
