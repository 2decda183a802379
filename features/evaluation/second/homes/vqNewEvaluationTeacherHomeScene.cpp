/*
 * Builds a teacher's evaluation home on the shared home, with a row for each class line and the
 * report as the one management entry. A single request, sent on the first enter, fills three
 * places from its reply: the class lines kept here, the class ids in the shared vqEvaHelperDataMgr
 * and the rows of the first panel. A tap on a class opens its score list and a tap on a month or
 * the report an item list, each finding its value in the tag of the touched node.
 */
#include "features/evaluation/second/homes/vqNewEvaluationTeacherHomeScene.h"

#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/second/common/vqNewEvaluationHelper.h"
#include "features/evaluation/second/common/vqNewEvaluationRows.h"
#include "features/evaluation/second/data/vqEvaHelperDataMgr.h"
#include "features/evaluation/second/scores/vqNewEvaluationRecentStudentScoreListScene.h"
#include "features/evaluation/second/vqNewEvaluationScreens.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"

using namespace cocos2d;
using namespace vqNewEvaluationRows;

vqNewEvaluationTeacherHomeScene* vqNewEvaluationTeacherHomeScene::create() {
    auto* screen = new vqNewEvaluationTeacherHomeScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqNewEvaluationTeacherHomeScene::scene(int school) {
    if (school <= 0)
        return nullptr;
    vqNewEvaluationTeacherHomeScene* screen = create();
    if (!screen)
        return nullptr;
    // Set after init() has run but before the scene can be entered, which is when LoadFirstPanel
    // puts it into its request.
    screen->schoolId = school;
    return CEasyScene::SceneHolding(screen);
}

bool vqNewEvaluationTeacherHomeScene::BuildManagement(CLCListView* panel) {
    // Only the report entry stays for a teacher. The base has already copied "g1" for its month
    // rows, so removing it here does no harm to them; a name that is not found is passed over,
    // whereas a missing "g4" fails init().
    for (const char* name : {"g1", "g2", "g3"})
        if (CLCBase* entry = panel->FindRow(name))
            entry->removeFromParent();
    CLCBase* report = panel->AddRowFromTemplate("g4", 0);
    if (!report)
        return false;
    CLCBase* area = report->FindByName("dit");
    BindEntry(report, touchnode_selector(vqNewEvaluationTeacherHomeScene::OnReportEntryTapped),
              area ? area->layoutOrder : 0);
    return true;
}

void vqNewEvaluationTeacherHomeScene::LoadFirstPanel() {
    // The result of Get is not used: if the request does not start, the panel simply stays without
    // class rows.
    Get("/evaluation2/History/GetClassJoin?teacherid=" + std::to_string(SignedInUserId()) +
            "&schoolid=" + std::to_string(schoolId),
        httpresponse_selector(vqNewEvaluationTeacherHomeScene::OnClassJoinReply));
}

void vqNewEvaluationTeacherHomeScene::OnClassJoinReply(int status, vqHttpResponse* response, void*) {
    vqEvaHelperDataMgr* classes = vqEvaHelperDataMgr::GetInstance();
    // The shared list is emptied before the reply is checked, so a failed reply does not leave the
    // classes of an earlier load in it.
    if (classes)
        classes->Clear();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    for (vqJsonNode* node : data ? *data : std::vector<vqJsonNode*>{}) {
        vqJson* element = ObjectOf(node);
        // The limit counts the lines already kept. classLines is not emptied here and the second
        // loop makes a row for every line in it, so this handler counts on running once, which the
        // base's loading on the first enter provides.
        if (!element || classLines.size() == kMaxRows)
            continue;
        stEvaJoinStatic line;
        line.id = element->getInt("classid", 0);
        line.name = element->getString("classname", "");
        line.count = CountOf(element, "joinnum");
        line.total = CountOf(element, "stunum");
        // The total goes first: 40 pupils with 30 joined make Percent(40, 30), and the row below
        // shows 40 with a bar for 30 of 40.
        line.percent = vqNewEvaluationHelper::Percent(line.total, line.count);
        classLines.push_back(line);
        if (classes)
            classes->Add(line.id);
    }
    for (const stEvaJoinStatic& line : classLines) {
        // Every class can be tapped, even one in which nobody has joined.
        CLCBase* row = AddParticipationRow(line.total, line.count, line.total, true,
                                           touchnode_selector(vqNewEvaluationTeacherHomeScene::OnClassTapped), line.id);
        // The class's own name by its id, not the reply's.
        SetGroupName(row, "nj", line.id);
        SetText(row, "t1", GetRscString("@eva_student_cap", ""));
    }
    Relayout(0);
}

void vqNewEvaluationTeacherHomeScene::OnClassTapped(CCNode* node, int phase) {
    if (phase != 2 || !node || !CheckSchool())
        return;
    CCScene* scores = vqNewEvaluationRecentStudentScoreListScene::scene(3, 12, schoolId);
    // The screen is reached through its scene's user object, and it gets the class id before Open
    // pushes the scene, so the id is there when the screen is entered. If the object is of another
    // type, the scene opens without a class id.
    if (auto* screen = scores ? dynamic_cast<vqNewEvaluationRecentStudentScoreListScene*>(scores->getUserObject())
                              : nullptr)
        screen->SetClassId(node->getTag());
    Open(scores);
}

void vqNewEvaluationTeacherHomeScene::OnReportEntryTapped(CCNode* node, int phase) {
    if (phase != 2 || !node || !CheckSchool())
        return;
    const vqNewEvaluationScreens& screens = vqNewEvaluationScreens::Get();
    // The tag is the layout order that BuildManagement read from the report's area.
    Open(screens.itemList ? screens.itemList(node->getTag(), 10, schoolId, {}) : nullptr);
}

// Sends the month code alone; the grade statistics, which the administrator's home adds, keep
// their default.
void vqNewEvaluationTeacherHomeScene::OpenMonth(int monthCode) {
    vqNewEvaluationListValues values;
    values.version = monthCode;
    const vqNewEvaluationScreens& screens = vqNewEvaluationScreens::Get();
    Open(screens.itemList ? screens.itemList(2, 16, schoolId, values) : nullptr);
}
