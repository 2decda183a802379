/*
 * Prepares a signed-in homework home for tests: routes on a fake server answer from members the
 * test sets, and recorders take the place of the screens the home would open. A test calls start,
 * which adds the routes and signs the user in, then open, then waits with waitForRequests and
 * settle before it reads rows and labels. Element, Numbered and PageOf write the JSON of the
 * replies. Replies are looked up when a request arrives, so a test can change them between two
 * requests.
 */
#pragma once

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework/common/vqStudentInfo.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/student/vqHWHomePanel.h"
#include "features/homework/student/vqHWLayoutCache.h"
#include "features/homework/student/vqHWStudentView.h"
#include "features/homework/student/vqHomeworkScene.h"
#include "features/homework/student/vqHomeworkScreens.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingHomeworkScreens.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/vqListViewCellNodeData.h"
#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace hwtest {

constexpr const char* kListPath = "/hw3/rest/hwlist/stuhwlist";
constexpr const char* kDetailPath = "/hw3/rest/hwlist/stuhwinfo";
constexpr const char* kStatisticsPath = "/hw3/rest/teacher/list_hw_class_statistic";
constexpr const char* kCountsPath = "/hw3/rest/parent/GetMychildHwList";

// "Not " and " due" carry their own spaces because the cells join them to other texts, as in "Not
// submitted" and "Today  08:00 due".
constexpr const char* kTexts =
    R"({"RscStrings":{"hw_txt_homework":"Homework","hw_txt_wrong":"Wrong","hw_txt_countdown":"%d h %d min left",)"
    R"("vqdate_yesterday":"Yesterday","vqdate_today":"Today","vqdate_tomorrow":"Tomorrow",)"
    R"("hw_txt_deadline1":" due","hw_txt_done":"","hw_txt_not":"Not ","hw_txt_commit":"submitted",)"
    R"("hw_txt_read":"read","hw_txt_new_note":"%d new","hw_txt_new_act":"See","hw_txt_old_note":"None new",)"
    R"("hw_txt_old_act":"Open"},"MsgStrings":{"hw_child_msg_class":"No class"}})";

// The teacher's panel as the home sees it: records the counts it was told of.
class RecordingPanel : public vqHWHomePanel {
public:
    // The panel is autoreleased, so it lives on only while something retains it, such as the
    // parent it is added to.
    static RecordingPanel* create() {
        auto* panel = new RecordingPanel();
        panel->init();
        panel->autorelease();
        return panel;
    }
    void OnStudentInfoChanged(vqStudentInfo* info) override { told.push_back(info->uid); }
    // Lets a test report a change of the children's state from the panel's side. The notifier is
    // used unchecked, so it must be set before.
    void Recount() { m_pChildrenNotifier->OnChildrenStateChanged(); }
    std::vector<int> told;
};

// The screens built apart from the home: what was asked of them.
class RecordingScreens : public vqHomeworkScreens {
public:
    vqHWHomePanel* CreateTeacherPanel(CLCBase*, cocos2d::CCArray* children, int schoolId,
                                      int userId) override {
        // Each call adds one entry of children count, school id and user id, in that order. The
        // children array must not be null.
        teacherPanels.push_back({static_cast<int>(children->count()), schoolId, userId});
        lastPanel = RecordingPanel::create();
        return lastPanel;
    }
    std::vector<std::vector<int>> teacherPanels;
    // A borrowed pointer to the latest panel, not retained here: use it only while the home still
    // holds that panel.
    RecordingPanel* lastPanel = nullptr;
};

// One homework element of a list or detail reply.
struct Element {
    std::string id;
    int type = 4;
    std::string name = "Homework";
    int64_t deadline = 0;  // local seconds
    int behaviour = 0;
    bool submitted = false;
    bool read = false;
    bool flower = false;
    std::string Json() const;
};

std::string PageOf(const std::vector<Element>& elements);
// Elements "h<first>" to "h<first + count - 1>" due in a day.
std::vector<Element> Numbered(int first, int count);

class HomeworkHomeFixture : public vqtest::SignedInScreenFixture {
protected:
    // The layouts a teacher's home loaded ahead go with the test: the next one starts without them.
    void TearDown() override { DropCachedLayoutWidgets(); }
    void start(const vqtest::SessionUser& user);
    // Opens the home as the app does, a frame later; null when there is no home.
    vqHomeworkScene* open(vqStudentInfo* child = nullptr, int schoolId = 0, int userId = 0);
    // Null when there is no home or when its panel is of another kind, such as a teacher's.
    vqHWStudentView* studentView(vqHomeworkScene* home) const;
    std::vector<vqtest::RecordedRequest> requestsTo(const std::string& path) const;
    bool waitForRequests(const std::string& path, size_t count);
    // Steps until the waiting box is gone after the last reply.
    bool settle();
    // Rows of a page list that have a node, top to bottom.
    static std::vector<CLCBase*> rows(CLCListView* list);
    static std::string textOf(CLCBase* parent, const char* name);

    // What the routes answer; set by a test before the request. The pages by page number (an empty page
    // beyond them).
    std::map<int, std::string> pages;
    std::string detailReply = R"({"result":0,"data":{}})";
    std::string statisticsReply = R"({"result":0,"data":[]})";
    std::string countsReply = R"({"result":0,"data":[]})";
    // Declared after the reply members and so destroyed before them, because its handlers read
    // them whenever a request comes in.
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    RecordingScreens screens;
    vqtest::ScopedService<vqHomeworkScreens> screensRegistered{screens};
    vqtest::RecordingWrongBookScreens wrongBooks;
    vqtest::ScopedService<vqHomeworkWrongBookScreens> wrongBooksRegistered{wrongBooks};
};

inline std::string Element::Json() const {
    // The id and the name go into the JSON without escaping, so they must not contain quotes or
    // backslashes. The deadline is shifted by the local offset on its way out, which is why tests
    // set it in local seconds.
    std::string text =
        R"({"hw_id":")" + id + R"(","hw_type":)" + std::to_string(type) + R"(,"hw_name":")" + name +
        R"(","owner_user":1001,"expire_time":)" + std::to_string(vq_add_local_offset(deadline)) +
        R"(,"tag_behf":)" + std::to_string(behaviour) + R"(,"submitstate":)" + (submitted ? "1" : "0") +
        R"(,"readestate":)" + (read ? "1" : "0") + R"(,"isRedflower":)" + (flower ? "1" : "0") + "}";
    return text;
}

inline std::string PageOf(const std::vector<Element>& elements) {
    std::string data;
    for (const Element& element : elements)
        data += (data.empty() ? "" : ",") + element.Json();
    return R"({"result":0,"data":[)" + data + "]}";
}

inline std::vector<Element> Numbered(int first, int count) {
    std::vector<Element> elements;
    // Numbered(11, 10) gives h11 to h20. The deadlines come from vq_now, so under a pinned clock
    // they lie exactly 24 hours ahead.
    for (int i = first; i < first + count; ++i) {
        Element element;
        element.id = "h" + std::to_string(i);
        element.name = "Homework " + std::to_string(i);
        element.deadline = vq_now() + 86400;
        elements.push_back(element);
    }
    return elements;
}

inline void HomeworkHomeFixture::start(const vqtest::SessionUser& user) {
    server.on("GET", kListPath, [this](const vqtest::RecordedRequest& request) {
        // A request without a page number reads as page 0, which gets the empty page unless a test
        // has set pages[0].
        auto found = pages.find(std::atoi(request.queryValue("pagenum").c_str()));
        return vqtest::jsonReply(found == pages.end() ? R"({"result":0,"data":[]})" : found->second);
    });
    server.on("GET", kDetailPath,
              [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(detailReply); });
    server.on("GET", kStatisticsPath,
              [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(statisticsReply); });
    server.on("POST", kCountsPath,
              [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(countsReply); });
    // Signing in comes last, so no request can arrive before its route exists.
    ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user, kTexts));
}

inline vqHomeworkScene* HomeworkHomeFixture::open(vqStudentInfo* child, int schoolId, int userId) {
    cocos2d::CCScene* scene = vqHomeworkScene::scene(child, schoolId, userId);
    if (!scene)
        return nullptr;
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    harness.steps(2);
    // The home is found through the scene's user object and not among its children.
    return dynamic_cast<vqHomeworkScene*>(scene->getUserObject());
}

inline vqHWStudentView* HomeworkHomeFixture::studentView(vqHomeworkScene* home) const {
    return home ? dynamic_cast<vqHWStudentView*>(home->GetPanel()) : nullptr;
}

// Returns copies in the order they were recorded, so index 1 is the second request to that path,
// whatever other paths were asked in between.
inline std::vector<vqtest::RecordedRequest> HomeworkHomeFixture::requestsTo(const std::string& path) const {
    std::vector<vqtest::RecordedRequest> found;
    for (const vqtest::RecordedRequest& request : server.requests()) {
        if (request.path == path)
            found.push_back(request);
    }
    return found;
}

inline bool HomeworkHomeFixture::waitForRequests(const std::string& path, size_t count) {
    return harness.stepUntil([&] { return requestsTo(path).size() >= count; });
}

inline bool HomeworkHomeFixture::settle() {
    // When no waiting box is up yet, this is done at once. Callers therefore wait for the request
    // first; otherwise they could read the view before its reply.
    const bool done = harness.stepUntil([&] { return !dialogs.waitingShown; });
    harness.steps(2);
    return done;
}

inline std::vector<CLCBase*> HomeworkHomeFixture::rows(CLCListView* list) {
    std::vector<CLCBase*> found;
    // Only cells with a node count as rows, so for a long list the result is shorter than
    // GetCellCount. A null list gives no rows.
    for (int i = 0; list && i < list->listView->GetCellCount(); ++i) {
        if (CLCBase* row = CLCBase::AsControl(list->listView->GetCellAt(i)->GetNode()))
            found.push_back(row);
    }
    return found;
}

inline std::string HomeworkHomeFixture::textOf(CLCBase* parent, const char* name) {
    // The text returned for a missing label differs from an empty one, so a comparison tells the
    // two apart.
    auto* label = parent ? dynamic_cast<CLCText*>(parent->FindByName(name)) : nullptr;
    return label ? label->GetDisplayText() : "<missing>";
}

}  // namespace hwtest
