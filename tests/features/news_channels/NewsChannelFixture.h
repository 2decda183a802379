/*
 * Puts channel news screens in front of tests with a signed-in teacher and canned replies in place
 * of the service. SetUp signs the user in and fills the shell's app table; OpenHome then sets the
 * replies the home waits for, opens it through Open and steps frames until the channels are there.
 * The remaining helpers read list rows or play touches against the test clock. Requests gather in
 * the fake server, and opened column homes in a recorder that takes over a static hook, so a test
 * can check both afterwards.
 */
#pragma once

#include "app/public/vqAppEntry.h"
#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "features/news_channels/vqNewsHomeScene.h"
#include "runtime/CURI.h"
#include "app/public/CAppInfo.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/notices/NoticeScreenQueries.h"
#include "tests/ui/UiTestClock.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vqtest {

inline constexpr int kChannelNewsUser = 1301;

// The raw pieces join into one JSON object with two tables, RscStrings and MsgStrings. Each
// entry's comma stands inside its piece, so a new entry must bring its own or the whole text no
// longer parses.
inline constexpr const char* kChannelNewsTexts =
    R"({"RscStrings":{"appchinesename":"Quillan","news_new_app_name":"Channel news","news_all_news":"All news",)"
    R"("news_area_synopsis":"Every article of %s","education_news_quillan":"Quillan education news",)"
    R"("education_news_master_is_buiding_channel":"%s is still building","notice_list_view":"reads",)"
    R"("labeltxt_share_comment":"comments","campaign_edit_action_good":"likes","news_favorite":"saved",)"
    R"("labeltxt_common_all":"All","labeltxt_common_teacher":"Teacher","labeltxt_common_parent":"Parent",)"
    R"("labeltxt_common_student":"Student","btntxt_common_none":"None","btntxt_common_preschool":"Pre",)"
    R"("btntxt_common_primary":"Pri","btntxt_common_junior":"Jun","btntxt_common_prosenior":"Voc",)"
    R"("btntxt_common_senior":"Sen","btntxt_common_college":"Col",)"
    R"("news_no_channel_tosend":"No channel to write to","common_error_unknown":"Unknown state",)"
    R"("news_mdf_start_pic_type":"Change the %s picture","news_set_start_pic_type":"Set the %s picture",)"
    R"("news_all_column":"Every column","classspace_back_main":"Home page","news_have_delete":"Deleted","rsc_auditing":"Auditing","wrong_new_type":"Wrong: ","news_send_column":"In ",)"
    R"("news_read_count":"Read %s","news_source":"Source: %s","news_no_auditer":"Not audited",)"
    R"("news_refuse_reason_1":"It does not fit this column",)"
    R"("news_refuse_reason_2":"The text has mistakes","labeltxt_research_notfill":"Not answered",)"
    R"("education_news_do_intribute_now":"Contribute now","education_news_donot_intribute_now":"No articles here yet.",)"
    R"("news_reporter_gender":"Gender: ","male":"Boy","female":"Girl","news_unknow_gender":"Not given",)"
    R"("setup_label_username":"Login name: %s"},)"
    R"("MsgStrings":{"msg_news_have_delete":"It was deleted","msg_news_shell_url":"Copied: %s",)"
    R"("msg_news_is_delete_reporter":"Remove %s from the little reporters?",)"
    R"("Share_Title_campusinfo":"Channel news",)"
    R"("error_unknown":"Unknown error"}})";

// Two followed channels: 7 "Seven" of a school and 12 "Twelve" of an area.
inline constexpr const char* kTwoChannels =
    R"({"result":0,"data":[{"channel_id":7,"channel_name":"Seven","channel_type":3,"attention":1},)"
    R"({"channel_id":12,"channel_name":"Twelve","channel_type":1,"province":41,"attention":1}]})";

// The text as it stands inside a JSON string of a canned reply.
inline std::string Escaped(const std::string& text) {
    // Turns {"a":1} into {\"a\":1}; the double quote is the one character that changes, so a
    // backslash in the text goes out as it came.
    std::string out;
    for (char c : text)
        out += c == '"' ? std::string("\\\"") : std::string(1, c);
    return out;
}

// The news module under "/edunews/": each path answers its canned body (a plain success without one) and
// every request is kept.
class NewsModuleFake {
public:
    // Keeps a reference, so the server has to outlive this object.
    explicit NewsModuleFake(FakeHttpServer& server) : m_server(server) {}
    ~NewsModuleFake() { m_server.stop(); }
    // A copy would stop the shared server from its own destructor while the first object still
    // answers through it.
    NewsModuleFake(const NewsModuleFake&) = delete;
    NewsModuleFake& operator=(const NewsModuleFake&) = delete;

    // The name is the bare one: "getNewsLogin" answers POST requests to
    // "/edunews/getNewsLogin.ashx". Tests call this again for the same name when later requests
    // need another body.
    void Reply(const std::string& name, const std::string& body) {
        m_server.on("POST", "/edunews/" + name + ".ashx", jsonReply(body));
    }
    // The names of the requests since the last Forget ("getNewsLogin"), in order.
    std::vector<std::string> Asked() const {
        std::vector<std::string> names;
        const std::vector<RecordedRequest> requests = m_server.requests();
        // The mark indexes all requests of the server, so requests outside "/edunews/" are passed
        // over here but still count as positions. The cut drops the 9 characters of "/edunews/"
        // and the 5 of ".ashx": the 26 of "/edunews/getNewsLogin.ashx" leave the 12 of
        // "getNewsLogin".
        for (size_t i = m_nForgotten; i < requests.size(); ++i)
            if (const RecordedRequest& request = requests[i]; request.path.rfind("/edunews/", 0) == 0)
                names.push_back(request.path.substr(9, request.path.size() - 9 - 5));
        return names;
    }
    // Moves the starting point of Asked and deletes nothing; the server's own lists, such as
    // requestsTo, still hold the earlier requests.
    void Forget() { m_nForgotten = m_server.requests().size(); }

private:
    FakeHttpServer& m_server;
    size_t m_nForgotten = 0;
};

// Records the column homes the channel news opens, as "channel mode column title".
class RecordingColumnHomes {
public:
    RecordingColumnHomes() {
        // The hook is static and captures this object, so it must not stay set once the recorder
        // is gone; the destructor clears it. An empty scene is returned in place of the real
        // column home.
        vqNewsChannelScreens::columnHome = [this](int channel, int mode, int column,
                                                  const std::string& title) {
            opened.push_back(std::to_string(channel) + " " + std::to_string(mode) + " " +
                             std::to_string(column) + " " + title);
            return cocos2d::CCScene::create();
        };
    }
    ~RecordingColumnHomes() { vqNewsChannelScreens::columnHome = nullptr; }
    std::vector<std::string> opened;
};

// A signed-in user whose API server is a loopback news module.
class NewsChannelFixture : public SignedInScreenFixture {
protected:
    void SetUp() override {
        // A fatal failure inside startSignedIn leaves just that function; the macro makes SetUp
        // stop as well.
        ASSERT_NO_FATAL_FAILURE(
            startSignedIn(app, server, SessionUser::teacher(kChannelNewsUser), kChannelNewsTexts));
        shell.apps[vqNewsHomeScene::kAppId] = &badge;
    }
    void TearDown() override {
        // Members are destroyed after TearDown, so the pushed scenes close here while the server,
        // shell and clock they were opened with still exist.
        harness.director().popToRootScene();
        harness.steps(2);
    }
    // The home with the user's channels once they came; a manager manages channel 7.
    void OpenHome(bool manager, const char* channels = kTwoChannels, size_t count = 2) {
        news.Reply("getRecChannelListByUser", R"({"result":0,"data":[]})");
        news.Reply("getUserChannelRelation", channels);
        news.Reply("getNewsLogin", manager
                                       ? R"({"result":0,"data":{"hasmanager_role":1,"manager_channel_id":7}})"
                                       : R"({"result":0,"data":{"hasmanager_role":0}})");
        ASSERT_NE(Open(), nullptr);
        // Channels alone are not enough: the waiting box must be gone too before a test starts
        // tapping.
        ASSERT_TRUE(harness.stepUntil([&] {
            vqNewsHomeScene* home = vqNewsHomeScene::Registered();
            return home && home->Channels().size() == count && !dialogs.IsWaitingBoxShown();
        }));
    }
    // App 1065 opened with the link's parameters, as the dispatcher does.
    vqNewsHomeScene* Open(const char* uri = "vqapp://x") {
        CURI params(uri);
        vqAppEntry entry;
        entry.appId = vqNewsHomeScene::kAppId;
        // The entry points at a local, so the parameters are valid only until this method returns.
        entry.params = &params;
        cocos2d::CCScene* scene = vqNewsHomeScene::sceneFromApp(entry);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        // Null also when the scene carries no home as its user object.
        return dynamic_cast<vqNewsHomeScene*>(scene->getUserObject());
    }
    CListView* List(const char* name, cocos2d::CCNode* root = nullptr) {
        auto* list = dynamic_cast<CLCListView*>(named(name, root));
        return list ? list->listView : nullptr;
    }
    // The title of every row of the list, top to bottom ("" for the footer).
    std::vector<std::string> RowTitles(const char* list = "ListView_43", const char* label = "Label_34") {
        // A missing list gives the same empty result as a list without rows. A row without the
        // label still adds "", so an index here is the row's index in the list.
        std::vector<std::string> titles;
        CListView* rows = List(list);
        if (!rows)
            return titles;
        for (CLCBase* row : ListRows(rows)) {
            auto* text = dynamic_cast<CLCText*>(row ? row->FindByName(label) : nullptr);
            titles.push_back(text ? text->text : "");
        }
        return titles;
    }

    static cocos2d::CCPoint centreOf(cocos2d::CCNode* node) {
        const cocos2d::CCSize& size = node->getContentSize();
        // Touches are given in world coordinates: a node of 100 by 40 has its local centre at (50,
        // 20), which is then converted.
        return node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    }
    // A press held until it counts as a long press, released where it began.
    void longPress(cocos2d::CCNode* node) {
        harness.touchBegin(centreOf(node));
        // The press gets a frame of its own before the clock moves, and the next frame sees the
        // elapsed time while the finger is still down.
        harness.step();
        clock.advance(1000);
        harness.step();
        harness.touchEnd(centreOf(node));
        harness.step();
    }
    // A long press at the first point, then the finger over each further point in turn; the touch ends
    // there, or the window takes it away.
    enum class Release { Up, Cancelled };
    // Needs at least one point, since the first is read without a check. With {a, b, c} the press
    // is held at a, moves to b and c with a frame after each, and ends at c; a single point is a
    // long press without movement.
    void longPressDrag(const std::vector<cocos2d::CCPoint>& points, Release release = Release::Up) {
        harness.touchBegin(points.front());
        harness.step();
        clock.advance(1000);
        harness.step();
        for (size_t i = 1; i < points.size(); ++i) {
            harness.touchMove(points[i]);
            harness.step();
        }
        if (release == Release::Up)
            harness.touchEnd(points.back());
        else
            harness.touchCancel(points.back());
        harness.step();
    }

    // The order of these members matters. The news fake and the shell registration take references
    // to the server and the shell, which therefore stand before them. Destruction runs backwards:
    // the app goes first, the column hook is cleared, and the news fake stops the server before
    // the server itself is destroyed.
    UiTestClock clock;
    FakeHttpServer server;
    NewsModuleFake news{server};
    RecordingShell shell;
    ScopedService<vqShellServices> shellRegistered{shell};
    CAppInfo badge;
    RecordingColumnHomes columnHomes;
    TestAppBase app;
};

}  // namespace vqtest
