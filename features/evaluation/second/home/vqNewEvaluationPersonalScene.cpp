/*
 * Shows one pupil's evaluation page: a list of trees whose fruit stands for points, a radar of
 * shares by type, and buttons to further screens. The first onEnter builds the controls and asks
 * where the pupil belongs; that reply supplies the school and class ids for the class name, title
 * and type requests. The exam records are asked for only after the titles, so their tree comes
 * last. Trees go two to a list container, and openRow remembers between replies whether one still
 * has room.
 */
#include "features/evaluation/second/home/vqNewEvaluationPersonalScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCClippingNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/second/common/vqEvaScoreService.h"
#include "features/evaluation/second/common/vqNewEvaluationHelper.h"
#include "features/evaluation/second/common/vqNewEvaluationRadar.h"
#include "features/evaluation/second/common/vqNewEvaluationRulesScene.h"
#include "features/evaluation/second/history/vqNewEvaluationHistoryScene.h"
#include "features/evaluation/second/months/vqNewEvaluationListScene.h"
#include "features/evaluation/second/vqNewEvaluationScreens.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

namespace {

// The point sizes fit together: 5 fruits of 20 points fill a group of 100, and 6 groups fill a
// level of 600. Changing one of them means changing the others and the name lists below.
constexpr int kPointsPerLevel = 600;
constexpr int kPointsPerGroup = 100;
constexpr int kPointsPerFruit = 20;
constexpr int kTopLevel = 8;
// Ordered by TreeIndexOf, from the smallest totals to the largest; treeTemplates uses the same
// index.
const char* const kTreeNames[] = {"shu03", "shu02", "shu01"};
const char* const kGroupNames[] = {"gs01", "gs02", "gs03", "gs04", "gs05", "gs06"};
const char* const kFruitNames[] = {"f1", "f2", "f3", "f4", "f5"};

vqJson* ObjectOf(vqJsonNode* node) {
    return node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
}

void SetLabel(CLCBase* parent, const char* name, const std::string& text) {
    if (auto* label = parent ? FindChildAs<CLCText>(parent, name) : nullptr)
        label->SetText(text.c_str());
}

int SignedInUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

// The level's fruit and the one of the level before; none below the first level's flower.
struct FruitPair {
    const char* level;
    const char* previous;
};

// Picks the pictures for ripe and unripe fruit. Level 3, for example, gives apple_4 for ripe fruit
// and apple_3 for the rest. Levels above the top one get the last picture for both.
FruitPair FruitsOf(int level) {
    static const FruitPair pairs[] = {
        {"ui/NewEvaluation/flower_2.png", nullptr},
        {"ui/NewEvaluation/apple_3.png", "ui/NewEvaluation/flower_2.png"},
        {"ui/NewEvaluation/apple_4.png", "ui/NewEvaluation/apple_3.png"},
        {"ui/NewEvaluation/apple_5.png", "ui/NewEvaluation/apple_4.png"},
        {"ui/NewEvaluation/apple_6.png", "ui/NewEvaluation/apple_5.png"},
        {"ui/NewEvaluation/apple_7.png", "ui/NewEvaluation/apple_6.png"},
        {"ui/NewEvaluation/apple_8.png", "ui/NewEvaluation/apple_7.png"},
        {"ui/NewEvaluation/apple_9.png", "ui/NewEvaluation/apple_8.png"},
    };
    if (level >= 1 && level <= kTopLevel)
        return pairs[level - 1];
    return {"ui/NewEvaluation/apple_9.png", "ui/NewEvaluation/apple_9.png"};
}

// The limits belong to the lower tree: 1800 still gives index 0, 1801 gives 1, 3000 gives 1 and
// 3001 gives 2.
int TreeIndexOf(int total) {
    return total <= 1800 ? 0 : total <= 3000 ? 1 : 2;
}

// A share read as a number cut toward zero, held between 0 and 100.
int PercentOf(vqJson* element) {
    const double value = element->getFloat("percent", 0);
    // A value that is not finite becomes 0 first, since clamping would let NaN through and its
    // cast to int is undefined. So 99.9 gives 99 and -5 gives 0.
    return static_cast<int>(std::clamp(std::isfinite(value) ? std::trunc(value) : 0.0, 0.0, 100.0));
}

bool IsTap(int id) {
    return id == vqEvents::kClicked;
}

}  // namespace

// BuildPage's templates are held by this scene apart from the layout, so they are released here.
// They are still null if the scene was never entered.
vqNewEvaluationPersonalScene::~vqNewEvaluationPersonalScene() {
    CC_SAFE_RELEASE(rowTemplate);
    for (CLCBase* templ : treeTemplates)
        CC_SAFE_RELEASE(templ);
}

vqNewEvaluationPersonalScene* vqNewEvaluationPersonalScene::create() {
    auto* screen = new vqNewEvaluationPersonalScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// The role and pupil are set after create, which works because init does not read them; onEnter is
// the first to do so. The bool argument has no effect.
CCScene* vqNewEvaluationPersonalScene::scene(bool, int role, int student) {
    vqNewEvaluationPersonalScene* screen = create();
    if (!screen)
        return nullptr;
    screen->viewerRole = role;
    screen->studentId = student;
    return CEasyScene::SceneHolding(screen);
}

// Wires only what does not depend on the pupil. The rest waits for BuildPage, when studentId is
// known.
bool vqNewEvaluationPersonalScene::init() {
    if (!CNewEvaluationBaseScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    SetLabel(root, "txt", vqNewEvaluationHelper::GetTitleText());
    BindPopSceneOnClick(root->FindByName("back"));
    if (CLCBase* rules = root->FindByName("guiz"))
        rules->event.SetHandler(this, event_selector(vqNewEvaluationPersonalScene::OnRulesButton), nullptr);
    return true;
}

const char* vqNewEvaluationPersonalScene::TreeOf(int total) {
    return kTreeNames[TreeIndexOf(total)];
}

// Levels start at 1, and a negative total counts as 0: 599 is level 1, 600 is level 2. The result
// is not capped, so 6000 gives 11, and PointsOf and FruitsOf deal with levels past the top.
int vqNewEvaluationPersonalScene::LevelOf(int total) {
    return std::max(total, 0) / kPointsPerLevel + 1;
}

// The points reached within the current level. A total of 1450 is level 3 with 1450 - 1200 = 250
// points. From the top level on, at 4200, it is the full 600, so the tree is completely ripe.
int vqNewEvaluationPersonalScene::PointsOf(int total) {
    const int level = LevelOf(total);
    return level < kTopLevel ? std::max(total, 0) - (level - 1) * kPointsPerLevel : kPointsPerLevel;
}

// Accepts exactly one capital letter from A to D. Null, an empty text, "A+" and "a" all give 0.
int vqNewEvaluationPersonalScene::ExamPoints(const char* level) {
    if (!level || !level[0] || level[1])
        return 0;
    switch (level[0]) {
        case 'A':
            return 10;
        case 'B':
            return 9;
        case 'C':
            return 8;
        case 'D':
            return 7;
        default:
            return 0;
    }
}

// The page is built and loaded once; returning from a pushed screen does not add the trees again.
void vqNewEvaluationPersonalScene::onEnter() {
    const bool first = IsFirstEnter();
    CNewEvaluationBaseScene::onEnter();
    if (!first)
        return;
    // A viewer of role 1 opened without a pupil sees his own page.
    if (studentId == 0 && viewerRole == 1)
        studentId = SignedInUserId();
    // The reply handlers use rowList and the templates without checking them, so nothing is
    // requested when the page could not be built.
    if (BuildPage())
        RequestBelongInfo();
}

bool vqNewEvaluationPersonalScene::BuildPage() {
    CLCBase* root = Root();
    rowList = FindChildAs<CLCListView>(root, "jiat");
    CLCBase* row = rowList ? rowList->FindRow("pingg") : nullptr;
    if (!row)
        return false;
    // The tree shapes lie inside the list row, so the row is taken out first and the shapes are
    // then taken from it. PlaceRow clones the row as a container for two trees.
    rowTemplate = CLCBase::TakeOut(row);
    for (int i = 0; i < 3; ++i)
        treeTemplates[i] = CLCBase::TakeTemplate(rowTemplate, kTreeNames[i]);
    if (CLCBase* info = root->FindByName("xinx")) {
        if (auto* picture = FindChildAs<CLCImage>(info, "toux"))
            picture->SetUserLogo(studentId, false);
        if (auto* name = FindChildAs<CLCText>(info, "name"))
            name->SetNickName(studentId, false, "%s");
        // Blank until the class info brings the school and class name.
        SetLabel(info, "t1", "");
        if (CLCBase* report = info->FindByName("baob"))
            report->event.SetHandler(this, event_selector(vqNewEvaluationPersonalScene::OnReportButton), nullptr);
        if (CLCBase* history = info->FindByName("lis"))
            history->event.SetHandler(this, event_selector(vqNewEvaluationPersonalScene::OnHistoryButton), nullptr);
    }
    // This box serves as a button: it is shown checked, and its handler opens the months without
    // changing the mark.
    if ((evaluateBox = FindChildAs<CLCCheckButton>(root, "CheckBox_463"))) {
        evaluateBox->manualCheck = true;
        evaluateBox->SetChecked(true);
        evaluateBox->event.SetHandler(this, event_selector(vqNewEvaluationPersonalScene::OnEvaluateButton), nullptr);
    }
    // The panel starts hidden and its box unchecked; OnRadarToggle keeps the two in step from
    // there.
    if ((radarPanel = root->FindByName("leida")))
        radarPanel->setVisible(false);
    if ((radarBox = FindChildAs<CLCCheckButton>(root, "CheckBox_88"))) {
        radarBox->manualCheck = true;
        radarBox->SetChecked(false);
        radarBox->event.SetHandler(this, event_selector(vqNewEvaluationPersonalScene::OnRadarToggle), nullptr);
    }
    return true;
}

// Sends a request without user data and returns false when there is no client or it was not sent;
// the waiting box is then not shown.
bool vqNewEvaluationPersonalScene::Request(const std::string& path, SEL_HttpResponse handler) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client || !client->Request(path.c_str(), this, handler, nullptr))
        return false;
    ShowWaiting();
    return true;
}

void vqNewEvaluationPersonalScene::RequestBelongInfo() {
    Request("/evaluation2/SysInfo/GetStuBelongInfo?studentid=" + std::to_string(studentId),
            httpresponse_selector(vqNewEvaluationPersonalScene::OnBelongInfoReply));
}

// Stores the pupil's grade, school and class before sending the three requests that need them.
// Without data none of them goes out, and the page keeps only its header and empty list.
void vqNewEvaluationPersonalScene::OnBelongInfoReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    grade = data->getInt("grade", 0);
    schoolId = data->getInt("schoolid", 0);
    schoolName = data->getString("schoolName", "");
    classId = data->getInt("classid", 0);
    // These three do not wait for one another, so their handlers must not depend on the order of
    // the replies.
    RequestClassInfo(classId);
    RequestTitles();
    RequestTypePercents();
}

void vqNewEvaluationPersonalScene::RequestClassInfo(int zoneId) {
    CVQHttpClient* client = vqApp::GetApiClient();
    vqHttpParams params;
    params.add("zone_id", std::to_string(zoneId).c_str());
    if (client && client->PostForm("/platform/class/getclassinfo", this,
                                   httpresponse_selector(vqNewEvaluationPersonalScene::OnClassInfoReply), nullptr,
                                   true, &params))
        ShowWaiting();
}

void vqNewEvaluationPersonalScene::OnClassInfoReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* info = reply ? reply->getObjectPath("data", "class_info", false) : nullptr;
    if (!info)
        return;
    // Relies on schoolName, which OnBelongInfoReply stored before asking for the class.
    SetLabel(Root()->FindByName("xinx"), "t1", schoolName + " " + info->getString("name", ""));
}

void vqNewEvaluationPersonalScene::RequestTitles() {
    Request("/evaluation2/Title/GetTitles?schoolid=" + std::to_string(schoolId) +
                "&studentid=" + std::to_string(studentId),
            httpresponse_selector(vqNewEvaluationPersonalScene::OnTitlesReply));
}

// Adds the title trees and only then asks for the exam records, which fixes the exam tree's place
// at the end. A failed reply therefore also leaves out the exam tree, while a reply with no titles
// does not.
void vqNewEvaluationPersonalScene::OnTitlesReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    AddTitleRows(reply);
    RequestExamRecords();
}

void vqNewEvaluationPersonalScene::AddTitleRows(vqJson* reply) {
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    size_t placed = 0;
    // A reply without the array is treated as an empty one, so the layout below still runs.
    for (vqJsonNode* node : data ? *data : std::vector<vqJsonNode*>{}) {
        vqJson* element = ObjectOf(node);
        if (!element)
            continue;
        // Counts the elements that are objects, whether or not a tree could be made from them;
        // other nodes do not use up the limit.
        if (placed++ == kMaxTitles)
            break;
        PlaceRow(MakeTitleRow(element, 0));
    }
    RelayoutRows();
}

// Puts trees into containers in pairs. The first tree opens a new container, the second joins it
// and closes it. With three titles the containers hold titles 1 and 2, then title 3 and the exam
// tree, because openRow outlasts the titles reply.
void vqNewEvaluationPersonalScene::PlaceRow(CLCBase* row) {
    if (!row)
        return;
    // Tree rows are recorded here in the order of arrival, apart from the containers that the list
    // holds.
    trees.push_back(row);
    if (openRow) {
        // The second tree of a container stands above the first.
        row->setPositionY(row->getPositionY() + row->getContentSize().height);
        openRow->addChild(row);
        openRow = nullptr;
        return;
    }
    CLCBase* container = CLCBase::Clone(rowTemplate);
    // Without a container openRow stays null, so the next tree tries to open one of its own.
    if (!container)
        return;
    container->setVisible(true);
    container->addChild(row);
    rowList->AddItem(container, -1);
    // Leaves the container open for the next tree; with an odd number of trees the last one stays
    // half filled.
    openRow = container;
}

void vqNewEvaluationPersonalScene::RelayoutRows() {
    rowList->listView->Reload();
    rowList->listView->ScrollToBeginning(false);
}

// Makes one tree in either of two ways: from a title's json, which supplies the name and overrides
// the total, or from null, where the caller's total goes under the achievement name. Returns null
// if the shape for that total is absent or cannot be cloned.
CLCBase* vqNewEvaluationPersonalScene::MakeTitleRow(vqJson* json, int total) {
    if (json)
        total = json->getInt("total", 0);
    const int index = TreeIndexOf(total);
    CLCBase* row = treeTemplates[index] ? CLCBase::Clone(treeTemplates[index]) : nullptr;
    if (!row)
        return nullptr;
    row->setVisible(true);
    SetLabel(row, "t1", json ? json->getString("title", "") : GetRscString("@eva_achievement", ""));
    SetLabel(row, "t2", std::to_string(total));
    // Only the two smaller trees have a picture set here; the largest keeps the one from its
    // layout, hence the index check.
    const char* trees[] = {"ui/NewEvaluation/pgshu03.png", "ui/NewEvaluation/pgshu02.png"};
    if (auto* tree = index < 2 ? FindChildAs<CLCImage>(row, "shug") : nullptr)
        tree->SetImageFile(trees[index]);
    const int level = LevelOf(total);
    // The points fill the groups in order. A total of 1450 has 250 points in its level, so the
    // groups get 100, 100, 50, 0, 0 and 0.
    int points = PointsOf(total);
    for (const char* name : kGroupNames) {
        CLCBase* group = row->FindByName(name);
        if (!group)
            continue;
        const int share = std::min(points, kPointsPerGroup);
        ShowFruits(group, level, share);
        points -= share;
    }
    return row;
}

// Ripens a group's fruit from the first on, 20 points each. With 50 points at level 3, f1 and f2
// show apple_4, the 10 left over ripen nothing, and f3 to f5 show apple_3.
void vqNewEvaluationPersonalScene::ShowFruits(CLCBase* group, int level, int points) {
    const FruitPair pair = FruitsOf(level);
    for (const char* name : kFruitNames) {
        auto* fruit = FindChildAs<CLCImage>(group, name);
        if (!fruit)
            continue;
        const bool ripe = points >= kPointsPerFruit;
        const char* file = ripe ? pair.level : pair.previous;
        points = ripe ? points - kPointsPerFruit : 0;
        // On level 1 there is no earlier fruit, so the unripe places are hidden instead of showing
        // a picture.
        fruit->setVisible(file != nullptr);
        if (file)
            fruit->SetImageFile(file);
    }
}

// Asks for the first page only, with the page size set to the most records that OnExamRecordsReply
// counts.
void vqNewEvaluationPersonalScene::RequestExamRecords() {
    CVQHttpClient* client = vqApp::GetApiClient();
    vqJson body;
    body.setInt("student_id", studentId);
    body.setInt("PageSize", static_cast<int>(kMaxExamRecords));
    body.setInt("PageIndex", 1);
    const std::string address = vqEvaScoreServiceAddress("/StudentExamRecord/GetList");
    if (client && client->RequestJsonBody(address.c_str(), this,
                                          httpresponse_selector(vqNewEvaluationPersonalScene::OnExamRecordsReply),
                                          nullptr, true, &body))
        ShowWaiting();
}

// Turns the exam grades into points and shows their sum as one more tree. Grades A, B and an
// unknown one give 10 + 9 + 0 = 19, one point short of the first fruit. With no records the tree
// still appears, with a total of 0.
void vqNewEvaluationPersonalScene::OnExamRecordsReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    std::vector<vqJsonNode*>* records = data->getArray("Data");
    int total = 0;
    size_t counted = 0;
    for (vqJsonNode* node : records ? *records : std::vector<vqJsonNode*>{}) {
        vqJson* record = ObjectOf(node);
        if (!record)
            continue;
        // Keeps the sum within the limit even if the service sends more records than the page size
        // asked for.
        if (counted++ == kMaxExamRecords)
            break;
        total += ExamPoints(record->getString("exam_level", ""));
    }
    // The null json makes MakeTitleRow use the sum. The tree takes the free half of the last
    // container if there is one.
    PlaceRow(MakeTitleRow(nullptr, total));
    RelayoutRows();
}

void vqNewEvaluationPersonalScene::RequestTypePercents() {
    Request("/evaluation2/Title/GetTitlesByType?studentid=" + std::to_string(studentId) +
                "&schoolid=" + std::to_string(schoolId),
            httpresponse_selector(vqNewEvaluationPersonalScene::OnTypePercentsReply));
}

void vqNewEvaluationPersonalScene::OnTypePercentsReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    if (!data)
        return;
    // Emptied before refilling, since the position in this vector decides both the radar corner
    // and the label pair.
    typePercents.clear();
    for (vqJsonNode* node : *data) {
        vqJson* element = ObjectOf(node);
        if (!element)
            continue;
        // Stops once the limit is stored, so the radar has at most kMaxTypes corners.
        if (typePercents.size() == kMaxTypes)
            break;
        auto record = std::make_unique<stEvaTypePercent>();
        record->typeId = element->getInt("type_id", 0);
        record->name = element->getString("name", "");
        record->percent = PercentOf(element);
        typePercents.push_back(std::move(record));
    }
    DrawRadar();
}

// Turns the stored percentages into corner points and adds a node that clips the fill to that
// shape. The labels are filled even when one of the two pictures is absent from the layout.
void vqNewEvaluationPersonalScene::DrawRadar() {
    if (!radarPanel)
        return;
    CLCBase* web = radarPanel->FindByName("clip_1");
    CLCBase* fill = radarPanel->FindByName("clip_2");
    if (web && fill) {
        const CCSize size = web->getContentSize();
        // The centre is worked out from the picture's position plus half its size, which takes the
        // position as its lower left corner. Half the height then serves as the radius for a full
        // share.
        const CCPoint centre = ccp(web->getPositionX() + size.width / 2, web->getPositionY() + size.height / 2);
        std::vector<int> shares;
        for (const auto& record : typePercents)
            shares.push_back(record->percent);
        radarCorners = vqNewEvaluationRadar::Corners(centre, size.height / 2, shares);
        if (CCClippingNode* clip = vqNewEvaluationRadar::ClipInside(fill, radarCorners))
            radarPanel->addChild(clip, kRadarZOrder);
    }
    FillRadarLabels();
}

// The labels are numbered in pairs from 43, odd for the name and even for the percentage: type 0
// uses Label_43 and Label_44, type 1 Label_45 and Label_46. A type lacking either label is skipped
// as a whole.
void vqNewEvaluationPersonalScene::FillRadarLabels() {
    for (size_t k = 0; k < typePercents.size(); ++k) {
        const std::string name = "Label_" + std::to_string(43 + 2 * k);
        const std::string percent = "Label_" + std::to_string(44 + 2 * k);
        auto* nameLabel = FindChildAs<CLCText>(radarPanel, name.c_str());
        auto* percentLabel = FindChildAs<CLCText>(radarPanel, percent.c_str());
        if (!nameLabel || !percentLabel)
            continue;
        nameLabel->SetText(typePercents[k]->name.c_str());
        percentLabel->SetText(std::to_string(typePercents[k]->percent).c_str());
    }
}

bool vqNewEvaluationPersonalScene::OnRadarToggle(int id, void*, void*, void*) {
    if (!IsTap(id))
        return false;
    // The box is set to manual checking, so its mark is flipped here, and the panel then follows
    // the new state.
    radarBox->SetChecked(!radarBox->checked);
    if (radarPanel)
        radarPanel->setVisible(radarBox->checked);
    return true;
}

bool vqNewEvaluationPersonalScene::OnEvaluateButton(int id, void*, void*, void*) {
    if (!IsTap(id))
        return false;
    // A viewer of role 0 only gets a message. An open popup is closed before it is shown.
    if (viewerRole == 0) {
        GetDialogServices().CloseCurrentPopup();
        GetDialogServices().ShowMessageBox(GetMsgString("@msg_evaluation_no_authority"),
                                           {{"@btntxt_ok", vqAnswers::kOk}});
        return true;
    }
    // The school and grade come from OnBelongInfoReply and are still at their initial values if
    // the tap comes before that reply.
    if (CCScene* months = vqNewEvaluationListScene::scene(viewerRole, studentId, schoolId, grade))
        CCDirector::sharedDirector()->pushScene(months);
    return true;
}

bool vqNewEvaluationPersonalScene::OnReportButton(int id, void*, void*, void*) {
    if (!IsTap(id))
        return false;
    // The report's record: the defaults with the school, grade, pupil and the viewer as appraiser.
    vqNewEvaluationListValues values;
    values.param.schoolId = schoolId;
    values.param.grade = grade;
    values.param.studentId = studentId;
    values.param.appraiserId = SignedInUserId();
    const vqNewEvaluationScreens& screens = vqNewEvaluationScreens::Get();
    // The item list is reached through a registered function that may be unset; PushOrTell then
    // gets null, just as it does when no scene was made.
    vqNewEvaluationScreens::PushOrTell(screens.itemList ? screens.itemList(2, 18, schoolId, values) : nullptr);
    return true;
}

bool vqNewEvaluationPersonalScene::OnHistoryButton(int id, void*, void*, void*) {
    if (!IsTap(id))
        return false;
    if (vqNewEvaluationHistoryScene* history = vqNewEvaluationHistoryScene::create()) {
        // Both ids must be set before the scene is pushed, because its first onEnter already sends
        // the request for that user. A class id still at 0 makes it look through the signed-in
        // user's zones, if the history is his own.
        history->SetUserId(studentId);
        history->SetClassId(classId);
        CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(history));
    }
    return true;
}

bool vqNewEvaluationPersonalScene::OnRulesButton(int id, void*, void*, void*) {
    if (!IsTap(id))
        return false;
    // The scene is pushed on top of this one, so going back returns to the page with its trees
    // still loaded.
    if (vqNewEvaluationRulesScene* rules = vqNewEvaluationRulesScene::create())
        CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(rules));
    return true;
}
