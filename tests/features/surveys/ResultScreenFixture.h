/*
 * Puts a teacher in front of the survey result screen, with a loopback server answering its
 * detail, count and delete requests. SetUp registers the replies first, then signs in, pushes a
 * plain scene and builds the survey record. A test calls open to push the screen, waitForLoad to
 * step until its data has arrived, and then reads rows and table cells through the static helpers.
 * The replies are members read at request time, so a test can swap them between two loads. The
 * constants hold default replies whose counts and order the tests can rely on.
 */
#pragma once

#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CRshCond.h"
#include "features/surveys/first/CRshOutboxShow.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "runtime/vqGlobalParams.h"
#include "tests/features/surveys/SurveyFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/content/CLCTable.h"
#include "ui/widgets/content/CTableCellInfo.h"

#include <map>
#include <string>
#include <vector>

namespace surveytest {

// SetUp passes this table to startSignedIn itself; going through signInAs would load kSurveyTexts
// instead.
constexpr const char* kResultTexts = R"({"RscStrings":{"rsh_view_all":"All","rsh_view_cond_add":"+ Filter",
 "rsh_view_cond_name":"Question %d","labeltxt_common_all":"Everyone","rsh_delete_confirm":"Delete?",
 "rsh_delete_successed":"Deleted","rsh_view_name":"Area","rsh_view_send":"Sent","rsh_view_submit":"In",
 "btntxt_common_rate":"Rate","btntxt_common_release":"out","rsh_problem_select":"One","rsh_problem_mselect":"Many",
 "rsh_problem_fill":"Text","rsh_problem_option_mustdo":"must","rsh_problem_option_cryptonym":"hidden"},"MsgStrings":{"msg_research_view_nodata":"Nobody"}})";

// A province (1), its city (11) with two counties (111, 112) and a second province (2).
class AreaTable : public vqSessionDataServices {
public:
    AreaTable() {
        // The arguments are id, level, province and city. A province has city 0, while city 11
        // names itself as its city, just as its counties 111 and 112 do.
        add(1, 1, 1, 0);
        add(11, 2, 1, 11);
        add(111, 3, 1, 11);
        add(112, 3, 1, 11);
        add(2, 1, 2, 0);
    }
    ~AreaTable() override {
        // The map holds the reference that came with new, so each area is released once here.
        // Pointers handed out by GetArea are borrowed and do not outlast the table unless the
        // caller retains them.
        for (auto& [id, area] : areas)
            area->release();
    }
    CAreaInfo* GetArea(int id) override {
        auto found = areas.find(id);
        return found == areas.end() ? nullptr : found->second;
    }

private:
    // Each id may be added once: a second area under the same id would replace the pointer in the
    // map, and the destructor could no longer release the first.
    void add(int id, int level, int province, int city) {
        auto* area = new CAreaInfo();
        area->m_nId = id;
        area->m_nLevel = level;
        area->m_nProvinceId = province;
        area->m_nCityId = city;
        area->m_strName = "area" + std::to_string(id);
        areas[id] = area;
    }
    std::map<int, CAreaInfo*> areas;
};

constexpr const char* kDetail = CRshOutboxShow::kDetailPath;
constexpr const char* kCount = CRshOutboxShow::kCountPath;

// Question 1 chosen twice of 4, question 2 (multiple choice, 4 answers) 3, 2 and 4 times.
constexpr const char* kStatistics = R"({"result":0,"content":"About lunch","cnt_send":9,"cnt_submit":4,
 "detail":[{"question_id":1,"question_type":1,"content":"Lunch?","options_body":[
  {"option_id":1,"option_text":"Good","cnt_submit":2},{"option_id":2,"option_text":"Bad","cnt_submit":2}]},
 {"question_id":2,"question_type":2,"content":"Dishes?","cnt_submit":4,"options_body":[
  {"option_id":1,"option_text":"Rice","cnt_submit":3},{"option_id":2,"option_text":"Soup","cnt_submit":2},
  {"option_id":3,"option_text":"Fruit","cnt_submit":4}]},
 {"question_id":3,"question_type":3,"content":"Why?","options_body":[{"option_id":1}]}]})";
// Rows the server sends out of name order; the two "Alpha" keep theirs.
constexpr const char* kZones = R"({"result":0,"detail":[
 {"area_id":8,"area_name":"Beta","send_cnt":4,"submit_cnt":2},
 {"area_id":9,"area_name":"Alpha","send_cnt":3,"submit_cnt":0},
 {"area_id":7,"area_name":"Alpha","send_cnt":2,"submit_cnt":2}]})";

class FirstSurveyResultScreen : public SurveyFixture {
protected:
    // The base's server answers from this fixture's members: it stops before they go.
    ~FirstSurveyResultScreen() override { server.stop(); }
    void SetUp() override {
        SurveyFixture::SetUp();
        // The handler looks at the members for each request, so a reply changed after SetUp is
        // used from the next request on. A zone_id without an entry in detailByZone gets
        // detailReply.
        server.on("POST", kDetail, [this](const vqtest::RecordedRequest& request) {
            auto area = detailByZone.find(request.formValue("zone_id"));
            return vqtest::jsonReply(area == detailByZone.end() ? detailReply : area->second);
        });
        server.on("POST", kCount,
                  [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(countReply); });
        server.on("GET", CRshOutboxShow::kDeletePath, vqtest::jsonReply(R"({"result":0})"));
        startSignedIn(app, server, vqtest::SessionUser::teacher(51, "Mr Li"), kResultTexts);
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
        // The parameter is the address of a member, so TearDown has to remove it before the
        // fixture is destroyed.
        SetGlobalParam("ForceUpdate", &forceUpdate);
        record = CResearchOutboxInfo::create();
        // create returns an autoreleased object; without this retain, a later frame could free the
        // record while the test still uses it.
        record->retain();
        // The space and the ampersand arrive whole at the server only if the screen escapes the id
        // in its requests.
        record->surveyId = "s 7&x";
        record->title = "Lunch";
        // The same id as the signed-in teacher, so the survey is the user's own.
        record->publisher = 51;
        record->recvRange = 2;
        // The ids of the three areas in kZones.
        record->receivers = {7, 8, 9};
    }
    void TearDown() override {
        RemoveGlobalParam("ForceUpdate");
        record->release();
        SurveyFixture::TearDown();
    }
    // The parameters are in place only while scene() runs, so the screen has to pick them up there
    // and a later open starts without them. Without `placed` no RshCond is set at all. The result
    // is null if the scene is null or holds another kind of screen.
    CRshOutboxShow* open(CRshCond* placed = nullptr) {
        SetGlobalParam("ResearchInfo", record);
        if (placed)
            SetGlobalParam("RshCond", placed);
        cocos2d::CCScene* scene = CRshOutboxShow::scene();
        RemoveGlobalParam("RshCond");
        RemoveGlobalParam("ResearchInfo");
        return push<CRshOutboxShow>(scene);
    }
    // `details` is the total of detail requests since the server started, not the number of new
    // ones: after a first load with 1, a reload waits for 2. Statistics of an earlier load may
    // still be present, so the waiting box must be gone too.
    bool waitForLoad(CRshOutboxShow* screen, size_t details) {
        return waitForRequests(kDetail, details) &&
               harness.stepUntil([&] { return screen->GetStatistics() && !dialogs.IsWaitingBoxShown(); });
    }
    // Every text of one kind of control in the list, in order.
    template <typename Control>
    static std::vector<Control*> Controls(CRshOutboxShow* screen) {
        return ListControls<Control>(screen->GetList());
    }
    static CTouchClearMsg* Message() { return ShownMessage(); }
    // The options of all questions end up in one flat vector, so a test finds the second
    // question's options right after the first one's.
    static std::vector<std::string> Options(CRshOutboxShow* screen) {
        std::vector<std::string> texts;
        for (CLCSwitchs* switches : Controls<CLCSwitchs>(screen))
            for (int i = 0; i < switches->GetItemCount(); ++i)
                texts.push_back(switches->GetItem(i)->text);
        return texts;
    }
    static std::vector<std::string> Column(CRshOutboxShow* screen, int column) {
        std::vector<std::string> texts;
        // Without an area table the result is empty, the same as for a table with no rows.
        CLCTable* table = screen->GetAreaTable();
        for (int row = 0; table && row < table->rowCount; ++row)
            texts.push_back(table->GetCell(row, column)->GetText());
        return texts;
    }

    unsigned char forceUpdate = 0;
    CResearchOutboxInfo* record = nullptr;
    std::string detailReply = kStatistics;
    // The detail of one zone, by its "zone_id".
    std::map<std::string, std::string> detailByZone;
    std::string countReply = kZones;
};

}  // namespace surveytest
