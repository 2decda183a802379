/*
 * Lists the pupils of a class with their appraisal score for one month and opens a pupil's
 * personal screen on a tap. init takes two sample rows out of the layout, and the first onEnter in
 * mode 12 asks the server for the class. The reply handler then stores each pupil and adds a row
 * cloned from one of the samples. The user id travels in the tag of the row's touch area, from
 * which OnPupilTapped reads it. Mode and class id must be set before the screen is entered.
 */
#include "features/evaluation/second/scores/vqNewEvaluationRecentStudentScoreListScene.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/second/common/vqNewEvaluationRows.h"
#include "features/evaluation/second/data/vqEvaHelperDataMgr.h"
#include "features/evaluation/second/home/vqNewEvaluationPersonalScene.h"
#include "features/evaluation/second/vqNewEvaluationScreens.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"

using namespace cocos2d;
using namespace vqNewEvaluationRows;

// Both are null if init failed before taking the rows out, which the macro accepts.
vqNewEvaluationRecentStudentScoreListScene::~vqNewEvaluationRecentStudentScoreListScene() {
    CC_SAFE_RELEASE(scoredRow);
    CC_SAFE_RELEASE(unscoredRow);
}

vqNewEvaluationRecentStudentScoreListScene* vqNewEvaluationRecentStudentScoreListScene::create() {
    auto* screen = new vqNewEvaluationRecentStudentScoreListScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqNewEvaluationRecentStudentScoreListScene::scene(int role, int mode, int school) {
    vqNewEvaluationRecentStudentScoreListScene* screen = create();
    if (!screen)
        return nullptr;
    // These are set after init has run, so init must not depend on them; onEnter is the first
    // place here that reads the mode.
    screen->role = role;
    screen->mode = mode;
    screen->schoolId = school;
    return CEasyScene::SceneHolding(screen);
}

bool vqNewEvaluationRecentStudentScoreListScene::init() {
    if (!CNewEvaluationBaseScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* top = Root()->FindByName("ding");
    list = FindChildAs<CLCListView>(Root(), "ListView_47");
    CLCBase* scored = list ? list->FindRow("xs01") : nullptr;
    CLCBase* unscored = list ? list->FindRow("xs02") : nullptr;
    // Both samples are looked up and tested before either is taken out, so a layout lacking one
    // fails with its list untouched.
    if (!top || !scored || !unscored)
        return false;
    BindPopSceneOnClick(top->FindByName("back"));
    Hide(top, "txt");
    // Out of the list, the samples do not show as pupils and serve only as sources for clones.
    scoredRow = CLCBase::TakeOut(scored);
    unscoredRow = CLCBase::TakeOut(unscored);
    return scoredRow && unscoredRow;
}

void vqNewEvaluationRecentStudentScoreListScene::onEnter() {
    const bool first = IsFirstEnter();
    CNewEvaluationBaseScene::onEnter();
    // Coming back from a pupil's screen must not ask again, because the reply handler appends to
    // pupils and to the list without clearing them.
    if (!first || mode != 12)
        return;
    CLCBase* top = Root()->FindByName("ding");
    // Sets the class name for the time before the reply, which replaces it with the month title.
    SetGroupName(top, "txt", classId);
    CVQHttpClient* client = vqApp::GetApiClient();
    const std::string path = "/evaluation2/History/GetC2StuAppraise?classid=" + std::to_string(classId);
    if (client && client->Request(path.c_str(), this,
                                  httpresponse_selector(vqNewEvaluationRecentStudentScoreListScene::OnClassScoresReply),
                                  nullptr))
        ShowWaiting();
}

void vqNewEvaluationRecentStudentScoreListScene::OnClassScoresReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // On a failed reply or one without "data", the title and the list stay as they are.
    if (!data)
        return;
    CLCBase* top = Root()->FindByName("ding");
    SetText(top, "txt", MonthTitle(data->getInt("current", 0)));
    if (CLCBase* title = top ? top->FindByName("txt") : nullptr)
        title->setVisible(true);
    std::vector<vqJsonNode*>* elements = data->getArray("list");
    for (vqJsonNode* node : elements ? *elements : std::vector<vqJsonNode*>{}) {
        vqJson* element = ObjectOf(node);
        // Entries that are not objects are skipped, and once kMaxPupils are stored the rest of the
        // reply is passed over.
        if (!element || pupils.size() == kMaxPupils)
            continue;
        stChildEvaInfo pupil;
        pupil.userId = element->getInt("userid", 0);
        pupil.userName = element->getString("username", "");
        pupil.appraisalCount = element->getInt("appraise_cou", 0);
        pupil.appraisalScore = element->getInt("appraise_sco", 0);
        // Taken before the push, so it is the pupil's own zero-based place in pupils: 0 for the
        // first. Skipped entries leave no gap in the numbers.
        pupil.listIndex = static_cast<int>(pupils.size());
        pupils.push_back(pupil);
        // The pupil stays stored even if no row could be made, so a list index need not match a
        // row number.
        if (CLCBase* row = CreateCell(pupil))
            list->AddItem(row, -1);
    }
    list->listView->Reload();
    list->listView->ScrollToBeginning(false);
}

CLCBase* vqNewEvaluationRecentStudentScoreListScene::CreateCell(const stChildEvaInfo& pupil) {
    // A score of 1 uses the scored sample and shows "1" in "zf". A score of 0, which a missing
    // value also gives, or a negative one uses the other sample, and no number is set.
    const bool scored = pupil.appraisalScore >= 1;
    CLCBase* row = CLCBase::Clone(scored ? scoredRow : unscoredRow);
    if (!row)
        return nullptr;
    row->setVisible(true);
    if (scored)
        SetText(row, "zf", std::to_string(pupil.appraisalScore));
    SetText(row, "name", pupil.userName);
    Hide(row, "zt");
    Hide(row, "cs");
    if (auto* picture = FindChildAs<CLCImage>(row, "toux"))
        picture->SetUserLogo(pupil.userId, false);
    if (CLCBase* area = row->FindByName("dit")) {
        // Each clone has its own touch area, so the tag can hold that row's user id. OnPupilTapped
        // depends on it and needs no search through pupils.
        area->setTag(pupil.userId);
        area->setTouchEnabled(true);
        area->AddTouchNode(area, this, touchnode_selector(vqNewEvaluationRecentStudentScoreListScene::OnPupilTapped),
                          false);
    }
    return row;
}

// The tapped node must be the area tagged in CreateCell, since its tag is used as the pupil's id.
// The role is looked up for the class at the time of the tap, not taken from the role given to
// scene.
void vqNewEvaluationRecentStudentScoreListScene::OnPupilTapped(CCNode* node, int phase) {
    if (phase != 2 || !node)
        return;
    vqNewEvaluationScreens::PushOrTell(
        vqNewEvaluationPersonalScene::scene(false, vqEvaHelperDataMgr::RoleInClass(classId), node->getTag()));
}

// Needs a successful init, which sets list. Cells that are not a CLCBase are left out, so the
// result can be shorter than the cell count.
std::vector<CLCBase*> vqNewEvaluationRecentStudentScoreListScene::GetRows() const {
    std::vector<CLCBase*> rows;
    for (int i = 0; i < list->listView->GetCellCount(); ++i)
        if (auto* row = dynamic_cast<CLCBase*>(list->listView->GetNodeAt(i)))
            rows.push_back(row);
    return rows;
}
