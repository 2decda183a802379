/*
 * Sums up a pupil's past evaluations for one kind of evaluator and leads on to the score list and
 * the comment list. The first onEnter builds the header and requests the totals. For the pupil's
 * own evaluations the reply becomes up to two rows, one for scores and one for comments; for
 * parents and teachers it becomes one row per evaluator. For teachers a second request follows
 * once the rows exist, and its reply marks the head teacher's row by comparing user ids.
 */
#include "features/evaluation/first/history/vqEvaluationHistoryTotalScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/first/comments/vqEvaluationCommentListScene.h"
#include "features/evaluation/first/history/vqEvaluationHistoryListScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"

#include <climits>
#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

// These numbers are also what RequestEvaluations and SetTitle turn into an index by subtracting 1,
// so they cannot be renumbered here alone.
constexpr int kSelf = 1;
constexpr int kParents = 2;
constexpr int kTeachers = 3;
constexpr const char* kClassInfoPath = "/platform/class/getclassinfo";

// Holds the number shown to the int range, as SumOf does for the sums.
std::string Count(size_t count) {
    return std::to_string(std::min<size_t>(count, INT_MAX));
}

// The scene functions return null when a screen cannot be made, and then the current screen simply
// stays.
void Push(CCScene* scene) {
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
}

// Carries an evaluator id inside the pointer value itself, so nothing is allocated and nothing has
// to be freed. The pointer must not be dereferenced; FromUserData turns it back into the same int.
void* AsUserData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int FromUserData(void* value) {
    return static_cast<int>(reinterpret_cast<intptr_t>(value));
}

}  // namespace

// The ids are in place before init and SetUp run. On failure the one reference from new is
// released; on success the autorelease pool holds it, so the caller must retain the screen or put
// it in a scene.
vqEvaluationHistoryTotalScene* vqEvaluationHistoryTotalScene::create(int role, int studentId, int classId) {
    auto* screen = new vqEvaluationHistoryTotalScene();
    screen->role = role;
    screen->studentId = studentId;
    screen->classId = classId;
    if (!screen->init() || !screen->SetUp()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqEvaluationHistoryTotalScene::scene(int role, int studentId, int classId) {
    if (studentId == 0)
        return nullptr;
    vqEvaluationHistoryTotalScene* screen = create(role, studentId, classId);
    return screen ? CEasyScene::SceneHolding(screen) : nullptr;
}

void vqEvaluationHistoryTotalScene::onEnter() {
    // The scene is entered again when a list opened from it is popped. The rows are still there
    // then, so building and requesting happen on the first entry only.
    const bool first = IsFirstEnter();
    CEvaluationBaseScene::onEnter();
    if (!first)
        return;
    BuildHeader();
    RequestTotals();
}

void vqEvaluationHistoryTotalScene::RequestTotals() {
    RequestEvaluations(role, studentId, httpresponse_selector(vqEvaluationHistoryTotalScene::OnTotalsReply));
}

void vqEvaluationHistoryTotalScene::BuildHeader() {
    const char* const titles[] = {"@evaluation_self_evaluate", "@evaluation_parent_evaluate",
                                  "@evaluation_teacher_evaluate"};
    SetTitle(titles, role);
    if (role >= kSelf && role <= kTeachers)
        AddPupilHeader(studentId);
    // The pupil's own totals follow the header directly and are set off by a separator; evaluator
    // rows get none.
    if (role == kSelf)
        AddRow(kSeparator);
    Finish();
}

// "data" is read as one object for the pupil himself and as an array for parents and teachers. A
// failed check leaves the header as the whole content.
void vqEvaluationHistoryTotalScene::OnTotalsReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    if (role == kSelf) {
        AddSelfRows(reply->getObject("data", false));
    } else {
        const std::vector<vqJson*> evaluators = EvaluatorsOf(reply);
        for (size_t i = 0; i < evaluators.size(); ++i)
            AddEvaluatorRow(evaluators[i], i == 0);
    }
    Finish();
    // Asked for after the rows have been added, because OnClassInfoReply searches those rows for
    // the head teacher.
    if (role == kTeachers)
        RequestClassInfo(classId);
}

// The scores row and the comments row are independent: a missing array leaves out its own row and
// the other one still appears.
void vqEvaluationHistoryTotalScene::AddSelfRows(vqJson* data) {
    if (!data)
        return;
    if (std::vector<vqJsonNode*>* scores = ScoresOf(data)) {
        CLCBase* row = AddRow(kScore);
        std::string text;
        // The size is limited before the cast, since the format takes an int and a larger size_t
        // would not fit.
        FormatRscString(&text, "@evaluation_self_mark_times", static_cast<int>(std::min<size_t>(scores->size(), INT_MAX)));
        SetEvaluationText(row, "Label_103", text);
        SetEvaluationText(row, "Label_105", std::to_string(SumOf(*scores)));
        if (auto* button = row ? FindChildAs<CLCButton>(row, "Button_158") : nullptr)
            button->event.SetHandler(this, event_selector(vqEvaluationHistoryTotalScene::OnSelfScoresTapped), nullptr);
        if (row)
            rows.push_back(row);
    }
    if (std::vector<vqJsonNode*>* comments = data->getArray("comments")) {
        CLCBase* row = AddRow(kScore);
        std::string text;
        FormatRscString(&text, "@evaluation_self_comment_times",
                        static_cast<int>(std::min<size_t>(comments->size(), INT_MAX)));
        SetEvaluationText(row, "Label_103", text);
        // The comments row reuses the score template. Comments have no sum to show, so the two
        // labels for it are taken out of the clone.
        for (const char* unused : {"Label_104", "Label_105"}) {
            if (CLCBase* label = row ? row->FindByName(unused) : nullptr)
                label->removeFromParent();
        }
        if (row)
            row->layoutOrder = role;
        if (auto* button = row ? FindChildAs<CLCButton>(row, "Button_158") : nullptr)
            button->event.SetHandler(this, event_selector(vqEvaluationHistoryTotalScene::OnSelfCommentsTapped), nullptr);
        if (row)
            rows.push_back(row);
    }
}

// Fills one evaluator's row and ties its two buttons to that evaluator's id. When the reply has no
// scores or no comments array, the matching labels keep the text of the layout.
void vqEvaluationHistoryTotalScene::AddEvaluatorRow(vqJson* evaluator, bool first) {
    CLCBase* row = AddRow(kEvaluator);
    if (!row)
        return;
    const int id = evaluator->getInt("id", 0);
    if (auto* logo = FindChildAs<CLCImage>(row, "Image_user"))
        logo->SetUserLogo(id, false);
    SetEvaluationText(row, "Label_username", evaluator->getString("name", ""));
    // Hidden on every row at first; OnClassInfoReply shows it again on the row of the head
    // teacher.
    if (CLCBase* mark = row->FindByName("Image_18_1"))
        mark->setVisible(false);
    CLCBase* titlePanel = row->FindByName("Panel_22");
    // The title is shown for parents and its panel is hidden for teachers. SetEvaluationText
    // accepts a missing panel.
    if (role == kParents)
        SetEvaluationText(titlePanel, "Label_23", evaluator->getString("title", ""));
    else if (titlePanel)
        titlePanel->setVisible(false);
    if (std::vector<vqJsonNode*>* scores = ScoresOf(evaluator)) {
        SetEvaluationText(row, "Label_25", Count(scores->size()));
        SetEvaluationText(row, "Label_166", std::to_string(SumOf(*scores)));
    }
    if (std::vector<vqJsonNode*>* comments = evaluator->getArray("comments"))
        SetEvaluationText(row, "Label_25_0", Count(comments->size()));
    if (auto* scoresButton = FindChildAs<CLCButton>(row, "Button_score"))
        scoresButton->event.SetHandler(this, event_selector(vqEvaluationHistoryTotalScene::OnScoresTapped), AsUserData(id));
    if (auto* commentsButton = FindChildAs<CLCButton>(row, "Button_remark"))
        commentsButton->event.SetHandler(this, event_selector(vqEvaluationHistoryTotalScene::OnCommentsTapped),
                                         AsUserData(id));
    // Image_18 stays visible on the first evaluator's row and is hidden on the later ones.
    if (CLCBase* firstMark = first ? nullptr : row->FindByName("Image_18"))
        firstMark->setVisible(false);
    // Kept on the row so that OnClassInfoReply can match it with the head teacher's user id.
    row->layoutOrder = id;
    rows.push_back(row);
}

// Without a class there is no head teacher to look up. The waiting box appears only when the
// request has really been started.
void vqEvaluationHistoryTotalScene::RequestClassInfo(int classZoneId) {
    if (classZoneId == 0)
        return;
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    vqHttpParams params;
    params.addInt("zone_id", classZoneId);
    if (client && client->PostForm(kClassInfoPath, this, httpresponse_selector(vqEvaluationHistoryTotalScene::OnClassInfoReply),
                                   nullptr, true, &params))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

// A failed reply, or one without data or class_info, ends here and leaves the rows unmarked.
void vqEvaluationHistoryTotalScene::OnClassInfoReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    vqJson* info = data ? data->getObject("class_info", false) : nullptr;
    if (!info)
        return;
    const int headTeacher = info->getInt("headmaster_user_id", 0);
    for (CLCBase* row : rows) {
        CLCBase* mark = row->FindByName("Image_18_1");
        // The test for 0 matters because both ids fall back to 0: without it, a reply lacking the
        // head teacher would mark an evaluator whose own id is missing.
        if (mark && headTeacher != 0 && row->layoutOrder == headTeacher)
            mark->setVisible(true);
    }
}

bool vqEvaluationHistoryTotalScene::OnSelfScoresTapped(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // The pupil is his own evaluator, so his id is passed for both persons.
    Push(vqEvaluationHistoryListScene::scene(role, studentId, studentId));
    return true;
}

bool vqEvaluationHistoryTotalScene::OnSelfCommentsTapped(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    Push(vqEvaluationCommentListScene::scene(true, role, studentId, studentId));
    return true;
}

// The user data is the evaluator's id set by AddEvaluatorRow, not a pointer to the row.
bool vqEvaluationHistoryTotalScene::OnScoresTapped(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    Push(vqEvaluationHistoryListScene::scene(role, studentId, FromUserData(userData)));
    return true;
}

bool vqEvaluationHistoryTotalScene::OnCommentsTapped(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    Push(vqEvaluationCommentListScene::scene(true, role, studentId, FromUserData(userData)));
    return true;
}
