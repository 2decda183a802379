/*
 * Shows a pupil's evaluation page: a header with a tree whose branches carry apples for the scored
 * items, a status row, and one row per kind of evaluator. The first onEnter starts several
 * requests whose replies may come in any order, so rows get a sort key and SortRows puts them in
 * place. The items and the pupil's grade must be known before the item scores are requested and
 * drawn. Starting an evaluation sets refreshOnEnter, which makes the next entry check the status
 * again. pendingReplies counts the requests still unanswered.
 */
#include "features/evaluation/first/home/vqEvaluationPersonalScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "base/vqDateTime.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInterval.h"
#include "features/evaluation/first/common/vqEvaluationItems.h"
#include "features/evaluation/first/details/vqTeacherEvaluationDetailsScene.h"
#include "features/evaluation/first/vqEvaluationScreens.h"
#include "features/media/public/vqUserRuleScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <climits>
#include <cstdio>

using namespace cocos2d;

namespace {

// Sort keys kept in a row's layoutOrder: -1 for the header, 0 for status rows, and 1 to 3 for the
// evaluator rows, where the key is also the role.
constexpr int kHeaderKey = -1;
// Several rows can share this key, such as the start row and its date row, and RemoveRowsWithKey
// takes them away together.
constexpr int kStatusKey = 0;
// Both the number of branches on a tree and the number of apple pictures on a branch.
constexpr int kBranches = 6;
// Replies are outside input: only this many item panels are drawn.
constexpr size_t kMaxItemPanels = 32;
// The name under which the celebration picture is found again in its panel, to avoid adding it
// twice and to remove it.
constexpr const char* kCelebrationName = "x5";

int CurrentUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

// The label is tried first, then a button of the same name. A null parent is accepted, so callers
// need not check the result of AddRow.
void SetText(CLCBase* parent, const char* name, const std::string& text) {
    if (auto* label = parent ? FindChildAs<CLCText>(parent, name) : nullptr)
        label->SetText(text.c_str());
    else if (auto* button = parent ? FindChildAs<CLCButton>(parent, name) : nullptr)
        button->SetText(text.c_str());
}

void SetVisible(CLCBase* parent, const char* name, bool visible) {
    if (CLCBase* child = parent ? parent->FindByName(name) : nullptr)
        child->setVisible(visible);
}

void RemoveChild(CLCBase* parent, const char* name) {
    if (CLCBase* child = parent ? parent->FindByName(name) : nullptr)
        child->removeFromParent();
}

std::string Number(int value) {
    return std::to_string(value);
}

// The format must take exactly one int. Results over 31 characters are cut; the longest one used
// here, the apple picture's path, takes 24 characters plus the digits of the grade.
std::string Branch(const char* format, int index) {
    char name[32];
    std::snprintf(name, sizeof name, format, index);
    return name;
}

}  // namespace

// Scales a score to 0 to 6 apples, rounding down: 7 of 10 gives 42 / 10, so 4 apples. The product
// is made in 64 bits so that it cannot overflow. A score of 12 of 10 is held to 6, a negative one
// to 0, and a total of 0 or less gives none.
int stEvaluationItemScore::ApplesOf(int score, int total) {
    if (total <= 0)
        return 0;
    const int64_t apples = static_cast<int64_t>(score) * kBranches / total;
    return static_cast<int>(std::clamp<int64_t>(apples, 0, kBranches));
}

// init already loads the layout and takes the templates. On failure the one reference from new is
// released; on success the autorelease pool holds the screen until someone retains it.
vqEvaluationPersonalScene* vqEvaluationPersonalScene::create() {
    auto* screen = new vqEvaluationPersonalScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqEvaluationPersonalScene::scene(int mode, int studentId) {
    vqEvaluationPersonalScene* screen = create();
    if (!screen)
        return nullptr;
    // These fields may be set after create because they are first used in onEnter, which runs when
    // the scene is shown. With loadItems the items are fetched from the server instead of being
    // read from the stored ones.
    screen->loadItems = true;
    screen->mode = mode;
    screen->studentId = studentId;
    screen->grade = 0;
    screen->term = 0;
    return CEasyScene::SceneHolding(screen);
}

// Template left these held by the screen. Some can be null, when init stopped early or the layout
// has no Panel_11.
vqEvaluationPersonalScene::~vqEvaluationPersonalScene() {
    for (CLCBase* templ : {headerTemplate, startTemplate, evaluatorTemplate, statusTemplate, dateTemplate,
                           emptyTemplate})
        CC_SAFE_RELEASE(templ);
}

// Searches the list first and then the whole layout. The control found is removed from the layout
// and kept as a model for AddRow; the destructor releases it.
CLCBase* vqEvaluationPersonalScene::Template(const char* name) {
    CLCBase* found = list ? list->FindByName(name) : nullptr;
    if (!found)
        found = Root()->FindByName(name);
    if (!found)
        return nullptr;
    return CLCBase::TakeOut(found);
}

bool vqEvaluationPersonalScene::init() {
    if (!CEvaluationBaseScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    list = FindChildAs<CLCListView>(root, "ListView_7");
    if (!list)
        return false;
    list->listView->spacing = 0;
    headerTemplate = Template("Panel_m_1");
    startTemplate = Template("Panel_m_2");
    evaluatorTemplate = Template("Panel_m_3");
    statusTemplate = Template("Panel_m_4");
    dateTemplate = Template("Panel_5");
    emptyTemplate = Template("Panel_11");
    // The template for the empty state is not required: without it AddRow returns null and no such
    // row appears.
    if (!headerTemplate || !startTemplate || !evaluatorTemplate || !statusTemplate || !dateTemplate) {
        CCLog("evaluation: %s lacks its row templates", kLayout);
        return false;
    }
    SetVisible(root, "Panel_168", false);
    SetVisible(root, "Panel__user_policy", false);
    BindPopSceneOnClick(root->FindByName("Button_3"));
    if (auto* rules = FindChildAs<CLCButton>(root, "Button_user_policy"))
        rules->event.SetHandler(this, event_selector(vqEvaluationPersonalScene::OnRulesButton), nullptr);
    // Remembers the layout's colour for the tapped item before DrawItemScores paints the labels of
    // its panels white.
    if (auto* label = FindChildAs<CLCText>(headerTemplate, "Label_151"))
        highlightColour = label->getColor();
    return true;
}

// Hands over a status the opener already knows. ShowStatus then builds the row from it without
// asking the server, so this has to be called before the zones reply arrives.
void vqEvaluationPersonalScene::SetStatus(bool begun, bool selfDone, bool viewerDone, int daysLeft) {
    statusGiven = true;
    isBegin = begun;
    selfEvaluated = selfDone;
    evaluated = viewerDone;
    leftDays = daysLeft;
}

void vqEvaluationPersonalScene::onEnter() {
    const bool first = IsFirstEnter();
    // Set by OnStartEvaluation: the pupil may have been evaluated on the screen that was just
    // closed. Mode 1 goes through ShowStatus again, while the other modes ask for the viewer's own
    // status.
    if (!first && refreshOnEnter) {
        if (mode == 1) {
            ShowStatus();
        } else {
            RequestStatus();
        }
    }
    CEvaluationBaseScene::onEnter();
    if (!first)
        return;
    // No pupil given means the logged-in user. When nobody is logged in either, the page stays
    // without rows and sends no requests.
    if (studentId == 0)
        studentId = CurrentUserId();
    if (studentId == 0)
        return;
    BuildHeader();
    RequestZones();
    RequestTotalScore();
    // The student info request leads to the drawing of the item scores, which falls back to the
    // items when there are no scores. It therefore waits for OnItemsLoaded here and is sent at
    // once when the stored items are used.
    if (loadItems) {
        // This request does not go through Get, so it has to be counted here for the decrement in
        // OnItemsLoaded to match.
        if (vqEvaluationItems::RequestEvaluationItems(this, httpresponse_selector(vqEvaluationPersonalScene::OnItemsLoaded)))
            ++pendingReplies;
    } else {
        vqEvaluationItems::LoadEvaluationItems(&items);
        RequestStudentInfo();
    }
}

void vqEvaluationPersonalScene::onExit() {
    // Stops the timer and removes the picture, so that neither is left over when the screen is
    // entered again.
    EndCelebration();
    CEvaluationBaseScene::onExit();
}

// Counts a request only once it has started. Each handler passed in here must therefore lower
// pendingReplies first thing, also when the reply turns out to be an error.
bool vqEvaluationPersonalScene::Get(const std::string& path, SEL_HttpResponse handler, void* userData) {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    if (!client || !client->Request(path.c_str(), this, handler, userData))
        return false;
    ++pendingReplies;
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    return true;
}

// Clones the template and stores the sort key and the order within that key. The row is merely
// added to the list; SortRows has to follow to bring it to its place. A null template gives null.
CLCBase* vqEvaluationPersonalScene::AddRow(CLCBase* templ, int key, int order) {
    CLCBase* row = templ ? CLCBase::Clone(templ) : nullptr;
    if (!row)
        return nullptr;
    row->setVisible(true);
    row->layoutOrder = key;
    row->layoutSubOrder = order;
    list->AddItem(row, -1);
    return row;
}

// Runs from the end because removing a row moves the later ones down by one, and a forward loop
// would skip the row after each removal.
void vqEvaluationPersonalScene::RemoveRowsWithKey(int key) {
    for (int i = list->GetCellCount() - 1; i >= 0; --i) {
        auto* row = dynamic_cast<CLCBase*>(list->GetItemAt(i));
        if (row && row->layoutOrder == key)
            list->listView->RemoveNode(row);
    }
}

// Run after rows are added, since the order in which replies arrive says nothing about where their
// rows belong.
void vqEvaluationPersonalScene::SortRows() {
    list->listView->SortCells(CompareControlOrder);
    list->listView->Reload();
    list->listView->ScrollToBeginning(false);
}

// Null before BuildHeader has run or when the header could not be cloned; ShowTree and SetText
// both accept that.
CLCBase* vqEvaluationPersonalScene::HeaderRow() {
    for (int i = 0; i < list->GetCellCount(); ++i) {
        auto* row = dynamic_cast<CLCBase*>(list->GetItemAt(i));
        if (row && row->layoutOrder == kHeaderKey)
            return row;
    }
    return nullptr;
}

void vqEvaluationPersonalScene::BuildHeader() {
    if (CLCBase* title = Root()->FindByName("Image_1")) {
        if (auto* label = FindChildAs<CLCText>(title, "Label_6"))
            label->SetNickName(studentId, false, "%s");
    }
    CLCBase* header = AddRow(headerTemplate, kHeaderKey, 0);
    if (!header)
        return;
    if (auto* logo = FindChildAs<CLCImage>(header, "Image_user"))
        logo->SetUserLogo(studentId, false);
    ShowTree(header, treeType);
    if (auto* now = FindChildAs<CLCButton>(header, "Button_now"))
        now->event.SetHandler(this, event_selector(vqEvaluationPersonalScene::OnTermButton), nullptr);
    // The label shows the current period until OnTermSelected writes the chosen grade and term
    // into it.
    termLabel = header->FindByName("Label_148");
    SetText(header, "Label_148", GetRscString("@evaluation_now", ""));
    itemContainer = header->FindByName("Panel_150");
    // The panel stays in the container as the hidden model that DrawItemScores clones for every
    // item.
    SetVisible(itemContainer, "Panel_grateful", false);
    SortRows();
}

// Shows the tree of the given type, 0 to 2, hides the other two and remembers it in tree. Another
// type hides all three and leaves tree null, so no branches are drawn.
void vqEvaluationPersonalScene::ShowTree(CLCBase* header, int type) {
    if (!header)
        return;
    const char* const trees[] = {"Panel_tree_2", "Panel_tree_4", "Panel_tree_9"};
    tree = nullptr;
    for (int i = 0; i < 3; ++i) {
        CLCBase* panel = header->FindByName(trees[i]);
        if (panel)
            panel->setVisible(i == type);
        if (i == type)
            tree = panel;
    }
    // Branches start hidden; DrawItemScores shows those that have an item. Their names count from
    // 1.
    for (int i = 1; tree && i <= kBranches; ++i)
        SetVisible(tree, Branch("Button_branch%d", i).c_str(), false);
}

// Grades 1 and 2 give tree 0, 3 and 4 give tree 1, and 5 to 9 give tree 2. Any other grade, such
// as the 0 that stands for the current period, keeps the tree already shown.
int vqEvaluationPersonalScene::TreeTypeOf(int grade, int current) {
    if (grade >= 1 && grade <= 2)
        return 0;
    if (grade >= 3 && grade <= 4)
        return 1;
    if (grade >= 5 && grade <= 9)
        return 2;
    return current;
}

// The reply supplies the school and class ids that the status request, the evaluation and the
// history screen need.
void vqEvaluationPersonalScene::RequestZones() {
    Get("/rest/user/" + Number(studentId) + "/zone/school_class",
        httpresponse_selector(vqEvaluationPersonalScene::OnZonesReply));
}

void vqEvaluationPersonalScene::RequestTotalScore() {
    Get("/evaluation/student/totalscore?userid=" + Number(studentId),
        httpresponse_selector(vqEvaluationPersonalScene::OnTotalScoreReply));
}

void vqEvaluationPersonalScene::OnZonesReply(int status, vqHttpResponse* response, void*) {
    --pendingReplies;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    std::vector<vqJsonNode*>* zones = reply ? reply->getArray("zone") : nullptr;
    for (size_t i = 0; zones && i < zones->size(); ++i) {
        vqJsonNode* node = (*zones)[i];
        vqJson* zone = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        const int form = zone ? zone->getInt("mode_form", 0) : 0;
        // An entry in this range is a class with its school as parent: zone_id 12 with
        // parent_zone_id 5 sets classId to 12 and schoolId to 5. Ids of 0 or less are ignored, and
        // a later entry overwrites what an earlier one set.
        if (form >= 200 && form <= 203) {
            if (zone->getInt("zone_id", 0) > 0)
                classId = zone->getInt("zone_id", 0);
            if (zone->getInt("parent_zone_id", 0) > 0)
                schoolId = zone->getInt("parent_zone_id", 0);
        } else if (form >= 100 && form <= 103) {
            schoolId = zone->getInt("school_id", schoolId);
        }
    }
    // Without a school no status row is added, since the days-left request is made for a school.
    if (schoolId != 0)
        ShowStatus();
}

// Picks the status row. A given status is tested from the most complete case down: finished, then
// ready for this viewer, then waiting for the pupil, and finally the days left when the period has
// not begun. Without a given status, mode 1 asks the server and the other modes get a start row
// without its button.
void vqEvaluationPersonalScene::ShowStatus() {
    if (statusGiven) {
        if (isBegin && selfEvaluated && evaluated) {
            AddFinishedRow("@evaluation_finish_evaluate");
        } else if (isBegin && selfEvaluated) {
            AddStartRow(true);
        } else if (isBegin) {
            CLCBase* row = AddRow(statusTemplate, kStatusKey, 0);
            RemoveChild(row, "Label_175");
            // In another mode the row keeps the text that the layout gives this label.
            if (mode == 2 || mode == 3)
                SetText(row, "Label_167",
                        GetRscString(mode == 2 ? "@evaluation_parent_let_student_evaluate"
                                               : "@evaluation_teacher_let_student_evaluate",
                                     ""));
        } else {
            AddLeftDaysRow(leftDays);
        }
        SortRows();
        return;
    }
    if (mode == 1) {
        Get("/evaluation/school/leftdays?schoolid=" + Number(schoolId) + "&userid=" + Number(CurrentUserId()),
            httpresponse_selector(vqEvaluationPersonalScene::OnLeftDaysReply));
        return;
    }
    AddStartRow(false);
    SortRows();
}

// Label_175 is the place for the number of days, which AddLeftDaysRow fills; a finished row has
// none to show.
void vqEvaluationPersonalScene::AddFinishedRow(const char* key) {
    CLCBase* row = AddRow(statusTemplate, kStatusKey, 0);
    RemoveChild(row, "Label_175");
    SetText(row, "Label_167", GetRscString(key, ""));
}

// Without the button the row is information only. With it, modes 2 and 3 replace the button's text
// and mode 1 keeps that of the layout.
void vqEvaluationPersonalScene::AddStartRow(bool withButton) {
    CLCBase* row = AddRow(startTemplate, kStatusKey, 0);
    if (!withButton) {
        RemoveChild(row, "Button_155");
        return;
    }
    auto* button = row ? FindChildAs<CLCButton>(row, "Button_155") : nullptr;
    if (!button)
        return;
    if (mode == 2 || mode == 3)
        button->SetText(GetRscString("@evaluation_start_evaluate", ""));
    button->event.SetHandler(this, event_selector(vqEvaluationPersonalScene::OnStartEvaluation), nullptr);
}

void vqEvaluationPersonalScene::AddLeftDaysRow(int days) {
    CLCBase* row = AddRow(statusTemplate, kStatusKey, 0);
    SetText(row, "Label_167", GetRscString("@evaluation_left_days", ""));
    std::string text;
    FormatRscString(&text, "@evaluation_left_days_count", days);
    SetText(row, "Label_175", text);
    CLCBase* caption = row ? row->FindByName("Label_167") : nullptr;
    CLCBase* count = row ? row->FindByName("Label_175") : nullptr;
    // Puts the count right behind the caption: a caption at x 20 that is 100 wide puts it at 120.
    // This must follow the SetText of the caption, whose width depends on its text.
    if (caption && count)
        count->setPositionX(caption->getPositionX() + caption->getContentSize().width);
}

void vqEvaluationPersonalScene::OnLeftDaysReply(int status, vqHttpResponse* response, void*) {
    --pendingReplies;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    isBegin = data->getBool("isbegin", false);
    periodDate = vq_parse_date_time(data->getString("date", ""));
    // The old status rows go only now that a usable reply has arrived. After a failed request they
    // stay, and so does the flag, which makes the next entry try again.
    if (refreshOnEnter) {
        refreshOnEnter = false;
        RemoveRowsWithKey(kStatusKey);
    }
    // An evaluation already given in the current period replaces the start button with a waiting
    // message.
    if (isBegin && data->getBool("evaluated", false)) {
        AddFinishedRow("@evaluation_student_waiting_evaluate");
    } else if (isBegin) {
        AddStartRow(true);
        std::string date;
        // Order 1 under the same key puts the date below the start row, which has order 0.
        SetText(AddRow(dateTemplate, kStatusKey, 1), "Label_167", FormatYearMonth(date, periodDate));
    } else {
        AddLeftDaysRow(data->getInt("leftdays", 0));
    }
    SortRows();
}

// Asks whether the logged-in user has already evaluated this pupil in the role given by mode.
void vqEvaluationPersonalScene::RequestStatus() {
    if (studentId == 0)
        return;
    Get("/evaluation/student/status?studentid=" + Number(studentId) + "&valuatorid=" + Number(CurrentUserId()) +
            "&role=" + Number(mode),
        httpresponse_selector(vqEvaluationPersonalScene::OnStatusReply));
}

void vqEvaluationPersonalScene::OnStatusReply(int status, vqHttpResponse* response, void*) {
    --pendingReplies;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // When the viewer has not evaluated yet, the start row stays and refreshOnEnter remains set,
    // so the next return to this page asks again.
    if (!data || !data->getBool("evaluated", false))
        return;
    refreshOnEnter = false;
    RemoveRowsWithKey(kStatusKey);
    AddFinishedRow("@evaluation_finish_evaluate");
    SortRows();
}

void vqEvaluationPersonalScene::OnTotalScoreReply(int status, vqHttpResponse* response, void*) {
    --pendingReplies;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    vqJson* data = reply->getObject("data", false);
    // A reply without data puts the empty-state row where the evaluator rows would have been.
    if (!data) {
        AddRow(emptyTemplate, 1, 0);
        return;
    }
    // The pupil's own row is added whenever there is data, with a score of 0 when the reply names
    // none.
    AddEvaluatorRow(1, {studentId}, "@evaluation_self_evaluate", data->getInt("self", 0));
    const struct {
        const char* member;
        int key;
        const char* caption;
    } kinds[] = {{"parents", 2, "@evaluation_parent_evaluate"}, {"teachers", 3, "@evaluation_teacher_evaluate"}};
    for (const auto& kind : kinds) {
        vqJson* given = data->getObject(kind.member, false);
        std::vector<int> ids;
        // A kind that is missing from the reply, or that comes without an id list, gets no row.
        if (!given || !given->getArray("ids"))
            continue;
        given->getIntVector("ids", &ids);
        AddEvaluatorRow(kind.key, ids, kind.caption, given->getInt("score", 0));
    }
    SortRows();
}

// The key sorts the row and is later read as the role by OnEvaluatorRowTapped, so 1, 2 and 3 must
// stay the pupil, the parents and the teachers.
void vqEvaluationPersonalScene::AddEvaluatorRow(int key, const std::vector<int>& ids, const char* caption,
                                                int score) {
    CLCBase* row = AddRow(evaluatorTemplate, key, 0);
    auto* button = row ? FindChildAs<CLCButton>(row, "Button_158") : nullptr;
    if (!button)
        return;
    const char* const logos[] = {"Image_user1", "Image_user2"};
    for (size_t i = 0; i < 2; ++i) {
        auto* logo = FindChildAs<CLCImage>(row, logos[i]);
        if (!logo)
            continue;
        // At most two faces are shown. A single parent leaves the second one hidden, and the
        // pupil's own row shows just the first. The visibility test below also keeps ids[i] within
        // the list.
        logo->setVisible(i < ids.size() && (key != 1 || i == 0));
        if (logo->isVisible())
            logo->SetUserLogo(ids[i], false);
    }
    // The pupil is one person, so his row drops the number of evaluators; for the other kinds the
    // number comes before the caption.
    if (key == 1) {
        RemoveChild(row, "Label_163");
        SetText(row, "Label_164", GetRscString(caption, ""));
    } else {
        SetText(row, "Label_163", Number(static_cast<int>(std::min<size_t>(ids.size(), INT_MAX))));
        SetText(row, "Label_164", std::string(GetRscString("@evaluation_wei", "")) + GetRscString(caption, ""));
    }
    SetText(row, "Label_166", Number(score));
    button->event.SetHandler(this, event_selector(vqEvaluationPersonalScene::OnEvaluatorRowTapped), row);
}

bool vqEvaluationPersonalScene::OnEvaluatorRowTapped(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    auto* row = static_cast<CLCBase*>(userData);
    vqEvaluationScreens& screens = vqEvaluationScreens::Get();
    // The key of the row is passed on as the role. When no history screen is registered,
    // PushOrTell gets null.
    vqEvaluationScreens::PushOrTell(screens.historyTotal ? screens.historyTotal(row->layoutOrder, studentId, classId)
                                                         : nullptr);
    return true;
}

void vqEvaluationPersonalScene::OnItemsLoaded(int status, vqHttpResponse* response, void*) {
    --pendingReplies;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    // The reply is stored first and the items are then read back from the store, the same way as
    // when nothing is fetched. The list is cleared before that so items do not appear twice.
    vqEvaluationItems::StoreEvaluationItems(reply);
    items.clear();
    vqEvaluationItems::LoadEvaluationItems(&items);
    RequestStudentInfo();
}

void vqEvaluationPersonalScene::RequestStudentInfo() {
    Get("/evaluation/user/basic?userid=" + Number(studentId),
        httpresponse_selector(vqEvaluationPersonalScene::OnStudentInfoReply));
}

// Takes the grade from the reply, with 1 when it is missing, then chooses the tree for it and
// requests the scores. Setting studentKnown is what lets OnStartEvaluation go ahead.
void vqEvaluationPersonalScene::OnStudentInfoReply(int status, vqHttpResponse* response, void*) {
    --pendingReplies;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    student.id = studentId;
    student.name = data->getString("name", "");
    student.grade = data->getInt("grade", 1);
    student.className = data->getString("classname", "");
    student.schoolName = data->getString("schoolname", "");
    student.areaName = data->getString("areaname", "");
    studentKnown = true;
    grade = student.grade;
    treeType = TreeTypeOf(grade, treeType);
    ShowTree(HeaderRow(), treeType);
    RequestItemScores(0);
}

// Each request carries a new running number as its user data, and the handler accepts the latest
// one alone. If request 1 is still open when a term is picked and request 2 goes out, a late reply
// to 1 is dropped.
void vqEvaluationPersonalScene::RequestItemScores(int year) {
    Get("/evaluation/student/itemscore?userid=" + Number(studentId) + "&grade=" + Number(grade) +
            "&term=" + Number(term) + "&year=" + Number(year),
        httpresponse_selector(vqEvaluationPersonalScene::OnItemScoresReply),
        reinterpret_cast<void*>(++itemScoreRequest));
}

void vqEvaluationPersonalScene::OnItemScoresReply(int status, vqHttpResponse* response, void* userData) {
    --pendingReplies;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    // A reply for a term no longer shown would draw its apples under another term's label.
    if (!reply || reinterpret_cast<intptr_t>(userData) != itemScoreRequest)
        return;
    vqJsonNode* data = reply->findNode("data", false);
    if (data && data->kind == vqJsonNode::kArray && data->elements) {
        itemScores.clear();
        for (vqJsonNode* element : *data->elements) {
            vqJson* object = element && element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
            // Elements that are not objects are skipped, as is everything after the first 32
            // items.
            if (!object || itemScores.size() >= kMaxItemPanels)
                continue;
            stEvaluationItemScore score;
            score.id = object->getInt("id", 0);
            score.name = object->getString("name", "");
            score.score = object->getInt("score", 0);
            score.total = object->getInt("total", 0);
            score.apples = stEvaluationItemScore::ApplesOf(score.score, score.total);
            itemScores.push_back(score);
        }
    }
    DrawItemScores();
}

// Stops the timer, then removes the picture from the panel that has it. It may be called when no
// celebration is running, as the callers do.
void vqEvaluationPersonalScene::EndCelebration() {
    unschedule(schedule_selector(vqEvaluationPersonalScene::RemoveCelebration));
    if (celebrated)
        RemoveChild(celebrated, kCelebrationName);
    celebrated = nullptr;
}

// Rebuilds the item panels from nothing and hangs the apples on the tree. With scores it draws
// those; without any it draws the plain items with a score of 0, on tree 2 and without branches.
void vqEvaluationPersonalScene::DrawItemScores() {
    if (!itemContainer)
        return;
    // Must come before the panels are removed, because celebrated points to one of them.
    EndCelebration();
    for (CLCBase* panel : itemPanels)
        panel->removeFromParent();
    itemPanels.clear();
    CLCBase* templ = itemContainer->FindByName("Panel_grateful");
    if (!templ)
        return;
    const bool scored = !itemScores.empty();
    const size_t count = scored ? itemScores.size() : std::min(items.size(), kMaxItemPanels);
    if (count == 0)
        return;
    const float x0 = templ->getPositionX();
    const float y0 = templ->getPositionY();
    // Spreads the panels between equal margins: a container 640 wide with the model at x 20 and 6
    // panels gives a step of 100, so they stand at 20, 120 and so on up to 520.
    const float step = (itemContainer->getContentSize().width - 2 * x0) / static_cast<float>(count);
    std::string apple;
    // Above grade 2 the apples get a picture of their own for the grade, apple_4.png for grade 4.
    // Otherwise the path stays empty and the layout's picture is kept.
    if (scored && grade > 2)
        apple = CCFileUtils::sharedFileUtils()->fullPathForFilename(Branch("ui/Evaluation/apple_%d.png", grade).c_str());
    // treeType is left alone here, so the pupil's own tree can return with a later choice of term.
    if (!scored)
        ShowTree(HeaderRow(), 2);
    for (size_t i = 0; i < count; ++i) {
        CLCBase* panel = CLCBase::Clone(templ);
        if (!panel)
            continue;
        panel->setVisible(true);
        const int score = scored ? itemScores[i].score : 0;
        SetText(panel, "Label_151", Number(score));
        SetText(panel, "Label_152", scored ? itemScores[i].name : items[i].name);
        for (const char* name : {"Label_151", "Label_152"}) {
            if (auto* label = FindChildAs<CLCText>(panel, name))
                label->SetTextColor(ccWHITE);
        }
        panel->setPosition(ccp(x0 + static_cast<float>(i) * step, y0));
        panel->layoutOrder = scored ? itemScores[i].id : items[i].id;
        itemContainer->addChild(panel);
        itemPanels.push_back(panel);
        // The tree has six branches: further items still get a panel but no branch. Index 0
        // belongs to Button_branch1.
        if (!scored || !tree || i >= kBranches)
            continue;
        auto* branch = FindChildAs<CLCButton>(tree, Branch("Button_branch%d", static_cast<int>(i) + 1).c_str());
        if (!branch)
            continue;
        branch->setVisible(true);
        // The panel is the user data, so each redraw must set the handler again; the panels of the
        // drawing before have been removed.
        branch->event.SetHandler(this, event_selector(vqEvaluationPersonalScene::OnBranchTapped), panel);
        for (int j = kBranches; j >= 1; --j) {
            auto* image = FindChildAs<CLCImage>(branch, Branch("Image_apple_%d", j).c_str());
            if (!image)
                continue;
            if (!apple.empty())
                image->SetImageFile(apple.c_str());
            // Shows as many apples as were computed: with 4, pictures 1 to 4 are visible and 5 and
            // 6 are hidden.
            image->setVisible(itemScores[i].apples >= j);
        }
    }
}

// Goes through the panels once: the tapped branch's panel is highlighted and gets the celebration
// picture, while the others turn white and lose theirs.
bool vqEvaluationPersonalScene::OnBranchTapped(int id, void* p1, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    auto* tapped = static_cast<CLCBase*>(userData);
    for (CLCBase* panel : itemPanels) {
        const bool isTapped = panel == tapped;
        for (const char* name : {"Label_151", "Label_152"}) {
            if (auto* label = FindChildAs<CLCText>(panel, name))
                label->SetTextColor(isTapped ? highlightColour : ccWHITE);
        }
        if (!isTapped) {
            RemoveChild(panel, kCelebrationName);
            continue;
        }
        CLCBase* anchor = panel->FindByName("Image_120");
        CLCBase* name = panel->FindByName("Label_152");
        // A second tap while the picture is still there adds no other one and does not extend its
        // time.
        if (panel->FindByName(kCelebrationName) || !anchor)
            continue;
        CLCImage* x5 = CLCImage::create();
        if (!x5)
            continue;
        x5->name = kCelebrationName;
        x5->SetImageFile(CCFileUtils::sharedFileUtils()->fullPathForFilename("ui/Evaluation/x5.gif").c_str());
        // The picture is half the anchor's size and moved right by a quarter of its width: an
        // anchor 80 wide at x 100 gives a picture 40 wide at x 120.
        x5->setContentSize(CCSize(anchor->getContentSize().width / 2, anchor->getContentSize().height / 2));
        x5->setPosition(ccp(anchor->getPositionX() + anchor->getContentSize().width * 0.25f,
                            name ? name->getPositionY() : anchor->getPositionY()));
        panel->addChild(x5);
        celebrated = panel;
        // Cancels the timer of an earlier tap first, which would otherwise take the new picture
        // away too soon.
        unschedule(schedule_selector(vqEvaluationPersonalScene::RemoveCelebration));
        schedule(schedule_selector(vqEvaluationPersonalScene::RemoveCelebration), kCelebrationSeconds);
    }
    if (auto* node = static_cast<CCNode*>(p1))
        ShakeNode(1.005f, node, 1.0f);
    return true;
}

void vqEvaluationPersonalScene::RemoveCelebration(float) {
    EndCelebration();
}

// Runs two short actions at the same time, scaling for 0.32 seconds and rocking for 0.42. The
// scale goes out from the node's present values and returns to them, whereas the rotation ends at
// 0 whatever it was before.
void vqEvaluationPersonalScene::ShakeNode(float scaleFactor, CCNode* node, float angle) {
    const float sx = node->getScaleX();
    const float sy = node->getScaleY();
    CCSequence* scale = CCSequence::create(CCScaleTo::create(0.08f, sx * scaleFactor, sy * scaleFactor),
                                           CCScaleTo::create(0.08f, sx, sy),
                                           CCScaleTo::create(0.08f, sx * scaleFactor, sy * scaleFactor),
                                           CCScaleTo::create(0.08f, sx, sy), nullptr);
    CCSequence* rotate = CCSequence::create(CCRotateTo::create(0.07f, angle), CCRotateTo::create(0.07f, -angle),
                                            CCRotateTo::create(0.07f, 0), CCRotateTo::create(0.07f, angle),
                                            CCRotateTo::create(0.07f, -angle), CCRotateTo::create(0.07f, 0), nullptr);
    node->runAction(scale);
    node->runAction(rotate);
}

bool vqEvaluationPersonalScene::OnStartEvaluation(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // Without the pupil's own grade the period would be evaluated against no template or another grade's.
    if (!studentKnown)
        return true;
    // Makes the next onEnter check the status, as the details screen may have saved an evaluation
    // by then.
    refreshOnEnter = true;
    stEvaluationParam param{schoolId, student.grade, studentId, CurrentUserId(), 0, 0, 1, 1, 0};
    vqTeacherEvaluationDetailsScene* details = vqTeacherEvaluationDetailsScene::create(mode, &param);
    if (details)
        CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(details));
    return true;
}

// A click counts as handled even when the picker cannot open, which is the case while the items or
// the item scores are still empty. Other events return false.
bool vqEvaluationPersonalScene::OnTermButton(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || items.empty() || itemScores.empty())
        return id == vqEvents::kClicked;
    EndCelebration();
    vqEvaluationScreens& screens = vqEvaluationScreens::Get();
    // The picker is pushed over this screen, which outlives it.
    vqEvaluationPersonalScene* self = this;
    vqEvaluationScreens::PushOrTell(screens.termPicker ? screens.termPicker(0, studentId,
                                                                            [self](int kind, int g, int t, int y) {
                                                                                return self->OnTermSelected(kind, g, t, y);
                                                                            })
                                                       : nullptr);
    return true;
}

// Returns false without a request when the grade and term are those already shown. Otherwise it
// switches the label and the tree at once and requests the scores of the chosen period.
bool vqEvaluationPersonalScene::OnTermSelected(int, int pickedGrade, int pickedTerm, int year) {
    if (pickedGrade == grade && pickedTerm == term)
        return false;
    grade = pickedGrade;
    term = pickedTerm;
    std::string text;
    // Grade 0 with term 0 stands for the current period and has its own text.
    if (grade == 0 && term == 0) {
        text = GetRscString("@evaluation_now", "");
    } else {
        // Joins two table texts: grade 3 and term 1 look up @btntxt_common_grade3 and
        // @evaluation_time_term1.
        text = std::string(GetRscString(Branch("@btntxt_common_grade%d", grade).c_str(), "")) +
               GetRscString(Branch("@evaluation_time_term%d", term).c_str(), "");
    }
    SetText(HeaderRow(), "Label_148", text);
    treeType = TreeTypeOf(grade, treeType);
    ShowTree(HeaderRow(), treeType);
    RequestItemScores(year);
    return true;
}

// The rules open once there are items; before that a click is taken and does nothing.
bool vqEvaluationPersonalScene::OnRulesButton(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    if (!items.empty())
        CCDirector::sharedDirector()->pushScene(vqUserRuleScene::SceneOfKind(kRulesKind));
    return true;
}
