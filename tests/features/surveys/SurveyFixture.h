/*
 * Gives survey screen tests their common ground: a loopback server, a signed-in user, and helpers
 * that push a scene and step the harness until requests have arrived. SetUp only registers the
 * template types; the user is signed in afterwards, by startAsTeacher, signInAs or a derived
 * SetUp. The free functions build list replies as JSON text and find controls or message boxes on
 * the screen. The functions defined below the class are inline, so several test files can include
 * this header.
 */
#pragma once

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"

#include "app/public/vqAppFolders.h"
#include "app/public/vqOlderResourceServices.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace surveytest {

// Survey objects of the list replies: `count` of them numbered from `first`, named "s<n>".
std::string Surveys(int first, int count, const std::string& extra = "");
std::string ListReply(const std::string& quests, int total);

// Every control of one kind among the list's rows, in order.
template <typename Control>
std::vector<Control*> ListControls(CListView* list) {
    std::vector<Control*> found;
    // The cell's node decides, not the cell: rows whose node is missing or of another kind are
    // skipped, so an index in the result is not a row number.
    for (int i = 0; i < list->GetCellCount(); ++i)
        if (auto* control = dynamic_cast<Control*>(list->GetCellAt(i)->GetNode()))
            found.push_back(control);
    return found;
}

// The library's templates as the older resources would give them: a record is a template of that text.
class RecordingTemplates : public vqOlderResourceServices {
public:
    // The address of `record` serves as the key. For another pointer the answer is false and `out`
    // stays untouched.
    bool ReadSurveyTemplate(void* rscInfo, vqSurveyTemplate* out) override {
        if (rscInfo != &record)
            return false;
        *out = shared;
        return true;
    }
    // Only the address is used; the value has no meaning.
    int record = 0;
    vqSurveyTemplate shared;
};

// The newest touch-to-close box on the running scene, or null.
CTouchClearMsg* ShownMessage();

constexpr const char* kTypes = "/questionnaire/common/gettemplatetype";
constexpr const char* kReceived = "/questionnaire/base/getuserquestlist";
constexpr const char* kPublished = "/questionnaire/base/getuserpublishlist";
constexpr const char* kTemplates = "/questionnaire/common/gettemplatelist";

// A signed-in user, the questionnaire module of the loopback server and a scene to push survey screens on.
class SurveyFixture : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override;
    void signInAs(const vqtest::SessionUser& user);
    // Mr Li (teacher 51) signed in, on a plain scene the screen under test is pushed over.
    void startAsTeacher();
    // Pushes the scene and returns the screen it holds, a frame later.
    template <typename Screen>
    Screen* push(cocos2d::CCScene* scene) {
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        // The scene must carry its screen as its user object. If that object is of another type
        // the cast gives null, so a test should check the result before using it.
        return dynamic_cast<Screen*>(static_cast<cocos2d::CCObject*>(scene->getUserObject()));
    }
    // `count` is the total for the path since the server started, and more requests than that also
    // satisfy it.
    bool waitForRequests(const char* path, size_t count);
    std::string userFile(const char* name) const;
    void writeUserFile(const char* name, const std::string& text) const;
    std::string readUserFile(const char* name) const;

    // Members are destroyed in reverse order, so the app goes before the server. Members of a
    // derived fixture go before both, which is why a fixture whose handlers read its own members
    // has to stop the server in its destructor.
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

constexpr const char* kSurveyTexts = R"({"RscStrings":{"research_show_publish_user":"By %s",
 "research_show_submit_cnt":"%d answers","labeltxt_research_notfill":"Not answered",
 "labeltxt_research_filled":"Answered","labeltxt_research_finished":"Ended","labeltxt_common_all":"All",
 "cam_n_m_tpo_time":"Newest","cam_n_m_tpo_use":"Most used","research_fill_count":"%d of %d",
 "research_fill_type_single":"Single","research_button_preview":"Edit","research_button_fill":"Submit",
 "research_button_filled":"Submitted","research_review_title":"My answers","appchinesename":"Quillan",
 "research_edit_prize_cost_gold":"%s coins","research_edit_prize_have_gold":"Left after paying: %s coins"},
 "MsgStrings":{"msg_research_delete_draft":"Delete?","research_submit_error":"Answer question %d",
 "research_submit_blank_error":"Question %d needs %d characters","msg_rsh_emptyquest":"No questions",
 "msg_rsh_submitsuccessed":"Sent"}})";

// `extra` goes in after the option object and must bring its own leading comma: Surveys(3, 2,
// R"(,"state":1)") gives q3 and q4, each ending in "state":1. A count of 0 gives empty text, which
// ListReply turns into an empty list.
inline std::string Surveys(int first, int count, const std::string& extra) {
    std::string quests;
    for (int i = first; i < first + count; ++i) {
        quests += i > first ? "," : "";
        quests += R"({"questid":"q)" + std::to_string(i) + R"(","name":"s)" + std::to_string(i) +
                  R"(","creatorname":"Head","option":{"starttime":1,"endtime":4000000000})" + extra + "}";
    }
    return quests;
}

inline CTouchClearMsg* ShownMessage() {
    CTouchClearMsg* found = nullptr;
    // There must be a running scene; its children array may be null when nothing was added, hence
    // the check in the loop.
    cocos2d::CCArray* children = cocos2d::CCDirector::sharedDirector()->getRunningScene()->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (auto* box = dynamic_cast<CTouchClearMsg*>(children->objectAtIndex(i)))
            found = box;
    return found;
}

// `total` is written as given and not counted, so a reply can announce more surveys than it
// carries, like one page of a longer list: ListReply(Surveys(1, 2), 5) holds q1 and q2 but says 5.
inline std::string ListReply(const std::string& quests, int total) {
    return R"({"result":0,"data":{"total":)" + std::to_string(total) + R"(,"quests":[)" + quests + "]}}";
}

inline void SurveyFixture::SetUp() {
    // One type with a child and one without, so both shapes of the type tree occur.
    server.on("GET", kTypes, vqtest::jsonReply(R"({"result":0,"data":{"types":[{"name":"School","typeid":7,
                  "children":[{"name":"Canteen","typeid":71}]},{"name":"Home","typeid":8}]}})"));
}

inline void SurveyFixture::signInAs(const vqtest::SessionUser& user) {
    startSignedIn(app, server, user, kSurveyTexts);
}

inline void SurveyFixture::startAsTeacher() {
    signInAs(vqtest::SessionUser::teacher(51, "Mr Li"));
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
}

inline bool SurveyFixture::waitForRequests(const char* path, size_t count) {
    return harness.stepUntil([&] { return server.requestsTo(path).size() >= count; });
}

inline std::string SurveyFixture::userFile(const char* name) const {
    return vqApp::GetUserShareDir() + name;
}

inline void SurveyFixture::writeUserFile(const char* name, const std::string& text) const {
    // Binary mode keeps line ends as they are. The temporary stream closes at the end of the
    // statement, so the file is complete when this returns. The stream does not create folders;
    // the user's folder must exist.
    std::ofstream(userFile(name), std::ios::binary) << text;
}

inline std::string SurveyFixture::readUserFile(const char* name) const {
    // A file that cannot be opened reads as empty text, so an empty result does not prove that the
    // file exists.
    std::ifstream in(userFile(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace surveytest
