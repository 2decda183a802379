/*
 * Fills the scene's list for three page kinds: a pupil's own checked answers, the plain content
 * and the list of submitted works. Bind takes the layout's sample rows out of the list and must
 * succeed before Fill, which picks the page kind and sets up sorting. Replies from the server then
 * fill arrays that run side by side, with one index standing for the same work in each of them.
 * Sorting only produces a list of these indices, so fold and flower states stay with their work
 * when rows are rebuilt. Handlers get the index plus one as user data, which leaves zero to mean
 * no work.
 */
#include "features/homework/answering/vqHWWorksPage.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqUrl.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework/answering/vqHWTopicScene.h"
#include "features/homework/answering/vqHWWorkAnswer.h"
#include "features/homework/common/vqStudentInfo.h"
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/record/vqHomeworkReplyName.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDateObject.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>
#include <utility>

using namespace cocos2d;

namespace {

constexpr const char* kWorkTemplates[] = {"Panel_89", "Panel_94", "Panel_113", "Panel_61", "Panel_366"};
constexpr int kNoteOrder = 1000000;
const ccColor3B kSelectedTab = {254, 101, 83};
const ccColor3B kOtherTab = {163, 162, 167};

void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

// TakeOut hands over a reference, so a sample row that is not needed has to be released after it
// leaves the list. Null is accepted, which makes these rows optional in the layout.
void TakeOutAndRelease(CLCBase* control) {
    if (control)
        CLCBase::TakeOut(control)->release();
}

}  // namespace

vqHWWorksPage* vqHWWorksPage::create(vqHWTopicScene* scene) {
    auto* page = new vqHWWorksPage(scene);
    page->autorelease();
    return page;
}

// The page owns one reference to each template, to the result row and to each homework whose reply
// has not come yet. The result row exists only on the own-answer page.
vqHWWorksPage::~vqHWWorksPage() {
    for (auto& entry : templates)
        entry.second->release();
    if (resultRow)
        resultRow->release();
    for (vqHomework* item : asked)
        item->release();
}

// Gives a fresh copy each time, so the kept template is never changed by the row made from it.
// Null for a name that Bind did not store, as on the own-answer page, where no templates are
// collected.
CLCBase* vqHWWorksPage::Template(const char* name) const {
    const auto found = templates.find(name);
    return found == templates.end() ? nullptr : CLCBase::Clone(found->second);
}

// Removes the sample rows before any real row is added, because ShowWorks and ShowOwnAnswers empty
// the list and need the samples to copy from. False when a needed widget is missing; rows taken
// out by then are still released by the destructor.
bool vqHWWorksPage::Bind() {
    CLCListView* list = scene->GetList();
    const float scale = scene->designScaleX;
    if (scene->GetMode() == vqHWTopicScene::kModeOwnAnswer) {
        CLCBase* result = list->FindByName("Panel_18_1");
        if (!result || !result->FindByName("Panel_17"))
            return false;
        resultRow = CLCBase::TakeOut(result);
        TakeOutAndRelease(list->FindByName("Panel_18_1_0"));
        TakeOutAndRelease(list->FindByName("Panel_18_1_0_1"));
        list->listView->spacing = 16 * scale;
        return true;
    }
    list->listView->spacing = 8 * scale;
    for (const char* name : kWorkTemplates) {
        CLCBase* found = list->FindByName(name);
        if (!found)
            return false;
        templates[name] = CLCBase::TakeOut(found);
    }
    for (const char* name : {"Panel_50", "Panel_36", "Panel_50_0"})
        TakeOutAndRelease(list->FindByName(name));
    return scene->FindControl("ListView_74") != nullptr;
}

// The online flag is set before anything else, since sorting, tabs, filtering of works and row
// layout all depend on it. The own-answer and content pages return early and never get sort tabs
// or the row tap handler.
bool vqHWWorksPage::Fill() {
    vqHomework* homework = scene->GetHomework();
    online = homework->getType() == vqHomework::kOnline;
    switch (scene->GetMode()) {
        case vqHWTopicScene::kModeOwnAnswer:
            if (auto* name = FindChildAs<CLCText>(resultRow, "Label_109"))
                name->SetNickName(scene->GetStudentInfo() ? scene->GetStudentInfo()->uid : 0, false, "%s");
            return true;
        case vqHWTopicScene::kModeContent:
            ShowContent();
            RemoveTabBar();
            return true;
        default:
            break;
    }
    // Must be set even when the tabs are removed, because ShowWorks sorts by it either way. Online
    // works start by percent, others by submit time.
    sortKey = online ? vqHWWorksOrder::kPercent : vqHWWorksOrder::kSubmitTime;
    scene->GetList()->event.SetHandler(this, event_selector(vqHWWorksPage::OnWorkTapped), nullptr);
    if (!vqHWTopicScene::IsWorksTabsEnabled()) {
        RemoveTabBar();
        return true;
    }
    auto* bar = dynamic_cast<CLCListView*>(scene->FindControl("ListView_74"));
    const std::pair<const char*, int> named[] = {
        {"Panel_75", vqHWWorksOrder::kPercent},
        {"Panel_75_0", vqHWWorksOrder::kSubmitTime},
        {"Panel_75_0_1", vqHWWorksOrder::kName},
    };
    for (const auto& [name, key] : named) {
        CLCBase* panel = bar->FindByName(name);
        // Checked for each tab before it is used, so ColourTabs can reach both widgets without
        // testing them again. This includes the percent tab, even when it is about to be hidden.
        if (!panel || !FindChildAs<CLCText>(panel, "Label_81") || !FindChildAs<CLCCheckButton>(panel, "CheckBox_82"))
            return false;
        // The percent tab only for online questions.
        if (key == vqHWWorksOrder::kPercent && !online) {
            panel->setVisible(false);
            continue;
        }
        panel->event.SetHandler(this, event_selector(vqHWWorksPage::OnWorksTabTapped), AsData(key));
        FindChildAs<CLCCheckButton>(panel, "CheckBox_82")->SetEnabled(false);
        tabs.push_back({panel, key});
    }
    ColourTabs();
    return true;
}

// Gives the bar's height to the list: a list 900 high with a bar of 80 becomes 980 high. The
// visibility test at the top keeps a second call from adding the height again.
void vqHWWorksPage::RemoveTabBar() {
    CLCBase* bar = CLCBase::AsControl(scene->FindControl("ListView_74"));
    if (!bar || !bar->isVisible())
        return;
    const float height = bar->getContentSize().height;
    bar->setVisible(false);
    CLCListView* list = scene->GetList();
    const CCSize view = list->GetViewSize();
    list->SetViewSize(CCSize(view.width, view.height + height));
}

void vqHWWorksPage::ShowContent() {
    vqTopicObject* content = scene->GetHomework()->getFirstItem();
    if (content)
        content->AddToListView(scene->GetList(), 1, vqTopicObject::kModeQuestionOnly);
    scene->GetList()->listView->Reload();
}

// Only the selected tab has its check box enabled, and the box is checked only while the order is
// ascending, so it doubles as the direction mark.
void vqHWWorksPage::ColourTabs() {
    for (const Tab& tab : tabs) {
        const bool selected = tab.key == sortKey;
        FindChildAs<CLCText>(tab.panel, "Label_81")->SetTextColor(selected ? kSelectedTab : kOtherTab);
        auto* mark = FindChildAs<CLCCheckButton>(tab.panel, "CheckBox_82");
        mark->SetEnabled(selected);
        mark->SetChecked(selected && ascending);
    }
}

// A tap on the selected tab turns the order round, while another tab starts descending. Going from
// percent to name sorts names descending, and a second tap on name sorts them ascending. The
// direction is worked out before the key is overwritten, as it compares the two.
void vqHWWorksPage::SelectTab(int key) {
    ascending = key == sortKey ? !ascending : false;
    sortKey = key;
    ColourTabs();
    ShowWorks();
}

bool vqHWWorksPage::OnWorksTabTapped(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    SelectTab(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

// Without a client, a homework or a student nothing is sent, since the class id in the address
// comes from the student. The homework travels as the request's user data and is retained until
// TakeAsked finds it, so it is still there when the reply arrives. A request that could not start
// takes its waiting box down and retains nothing.
void vqHWWorksPage::Request(vqHomework* item, int pupil, SEL_HttpResponse callback) {
    vqStudentInfo* student = scene->GetStudentInfo();
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client || !item || !student)
        return;
    const std::string url = std::string(kItemsPath) + "?hwid=" + vq_url_encode_component(item->getId()) +
                            "&classid=" + std::to_string(student->classId) + "&stu=" + std::to_string(pupil);
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    if (!client->Request(url.c_str(), this, callback, item)) {
        GetDialogServices().HideWaitingBox();
        return;
    }
    item->retain();
    asked.push_back(item);
}

// Hands back the homework a reply belongs to and drops it from the waiting ones; null when it is
// not among them. The pointer is only compared until it is found. If the same homework was asked
// for twice, it is listed and retained twice, and each reply uses up one entry. Autorelease keeps
// it usable for the rest of the handler.
vqHomework* vqHWWorksPage::TakeAsked(void* userData) {
    const auto found = std::find(asked.begin(), asked.end(), static_cast<vqHomework*>(userData));
    if (found == asked.end())
        return nullptr;
    vqHomework* item = *found;
    asked.erase(found);
    item->autorelease();
    return item;
}

void vqHWWorksPage::RequestStudentItems(vqHomework* item) {
    Request(item, scene->GetStudentInfo() ? scene->GetStudentInfo()->uid : 0,
            httpresponse_selector(vqHWWorksPage::OnStudentItemsReply));
}

// Pupil id 0 asks for the whole class, as the classmates' page does; otherwise only the shown
// pupil's work is requested.
void vqHWWorksPage::RequestWorks() {
    Request(scene->GetHomework(),
            scene->GetClassmates() || !scene->GetStudentInfo() ? 0 : scene->GetStudentInfo()->uid,
            httpresponse_selector(vqHWWorksPage::OnWorksReply));
}

void vqHWWorksPage::OnStudentItemsReply(int status, vqHttpResponse* response, void* userData) {
    vqHomework* item = TakeAsked(userData);
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    std::vector<vqJsonNode*>* works = data ? data->getArray("stu_submit") : nullptr;
    // Results of another homework than the one asked for are not this pupil's results.
    if (!data || !item || !vqHomeworkReplyName::Fits(data, "hw_id", item->getId())) {
        GetDialogServices().ShowMsgBox("@hw_msg_sync_statistic", nullptr, kMsgBoxOk, nullptr, nullptr);
    } else {
        // An empty "stu_submit" leaves the homework's results as they were, but the page is still
        // shown or told about it.
        if (works && !works->empty() && works->front())
            item->ApplyCheckResult(works->front()->getObject());
        if (scene->GetMode() == vqHWTopicScene::kModeOwnAnswer)
            ShowOwnAnswers();
        else
            scene->OnItemResults(item);
    }
}

// Starts from an empty list on each call, so a second reply does not double the rows. The result
// row has order 1 and questions start at 100, so the third question is numbered 3 and has order
// 102. Sorting by these orders puts the result on top.
void vqHWWorksPage::ShowOwnAnswers() {
    CLCListView* list = scene->GetList();
    list->listView->RemoveAllCells();
    CLCBase* row = CLCBase::Clone(resultRow);
    if (row) {
        row->SetLayoutOrder(1, 0, 0);
        list->AddItem(row, -1);
        scene->ShowOnlineResult(row, scene->GetHomework());
    }
    const std::vector<vqTopicObject*>& topics = scene->GetTopics();
    for (size_t i = 0; i < topics.size(); ++i) {
        topics[i]->number = static_cast<int>(i) + 1;
        topics[i]->AddToListView(list, static_cast<int>(i) + 100, vqTopicObject::kModeChecked);
    }
    list->listView->SortCells(CompareControlOrder);
    list->listView->Reload();
}

void vqHWWorksPage::OnWorksReply(int status, vqHttpResponse* response, void* userData) {
    vqHomework* item = TakeAsked(userData);
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // A failed reply, or one for another homework, leaves the works already shown untouched.
    if (!data || !item || !vqHomeworkReplyName::Fits(data, "hw_id", item->getId()))
        return;
    // These arrays share their indices and must be cleared and filled together. A work that is
    // skipped below must not be pushed to any of them, or the later states would belong to the
    // wrong pupil.
    works.clear();
    workJson.clear();
    flowers.clear();
    flowerAsked.clear();
    folds.clear();
    std::vector<vqJsonNode*>* list = data->getArray("stu_submit");
    for (size_t i = 0; list && i < list->size(); ++i) {
        vqJson* element = (*list)[i] ? (*list)[i]->getObject() : nullptr;
        if (!element)
            continue;
        vqHWWorksOrder::Work work;
        work.uid = element->getInt("user_id", 0);
        // A negative percent counts as 0, which affects both the limit below and the sort. The
        // limit applies to online homework only; other works are listed whatever their percent.
        work.percent = std::max(0.0f, element->getFloat("percent", 0));
        work.submitTime = element->getInt64("submittime", 0);
        if (work.uid <= 0 || (online && work.percent < kListedPercent))
            continue;
        works.push_back(work);
        workJson.emplace_back(element->clone());
        flowers.push_back(kFlowerOpen);
        flowerAsked.push_back(false);
        folds.push_back(vqHWWorkAnswer::kUnset);
    }
    ShowWorks();
}

// User ids in the order last shown, so it follows the sorting done by ShowWorks and not the order
// of arrival.
std::vector<int> vqHWWorksPage::ListedWorks() const {
    std::vector<int> uids;
    for (size_t index : order)
        uids.push_back(works[index].uid);
    return uids;
}

// The rows are added in their final order: the list keeps them as added.
void vqHWWorksPage::ShowWorks(bool keepPosition) {
    CLCListView* list = scene->GetList();
    list->listView->RemoveAllCells();
    // The old rows have just left the list, so their boxes must be forgotten before a late flower
    // reply looks one up. CreateWorkCell enters the new ones.
    flowerBoxes_.clear();
    order = vqHWWorksOrder::Sort(works, sortKey, ascending);
    if (works.empty()) {
        if (CLCBase* none = Template("Panel_366")) {
            none->SetLayoutOrder(1, 0, 0);
            list->AddItem(none, -1);
        }
    }
    int rowOrder = 1;
    for (size_t index : order) {
        if (CLCBase* row = CreateWorkCell(index)) {
            // The number is used up only when a row was made, so orders stay gapless from 1. The
            // note's order lies far above them and keeps it at the end.
            row->SetLayoutOrder(rowOrder++, 0, 0);
            list->AddItem(row, -1);
        }
    }
    if (online) {
        CLCBase* note = Template("Panel_113");
        std::string text;
        FormatRscString(&text, "@hw_txt_works_note", static_cast<int>(works.size()));
        SetChildText(note, "Label_114", text);
        note->SetLayoutOrder(kNoteOrder, 0, 0);
        list->AddItem(note, -1);
    }
    // Folding or unfolding a text asks to keep the position, so the list does not jump away from
    // the text that was tapped.
    if (keepPosition)
        list->listView->ReloadKeepPosition();
    else
        list->listView->Reload();
}

// Online works get a plain row with a percent, which opens the pupil's answers when tapped. Other
// works get a cell with the row on top and the answer written out below, so there is nothing to
// open. The index is that of the works array, not the row's place on screen.
CLCBase* vqHWWorksPage::CreateWorkCell(size_t index) {
    const vqHWWorksOrder::Work& work = works[index];
    CLCBase* row = Template(online ? "Panel_94" : "Panel_89");
    if (!row)
        return nullptr;
    // Hidden in every row first; ShowFlowerBox shows "CheckBox_90" again where flowers may be
    // given.
    for (const char* hidden : {"Image_65", "Image_65_0", "Button_91", "CheckBox_90"}) {
        if (CLCBase* control = row->FindByName(hidden))
            control->setVisible(false);
    }
    if (auto* logo = FindChildAs<CLCImage>(row, "Image_65_0_1"))
        logo->SetUserLogo(work.uid, false);
    if (auto* name = FindChildAs<CLCText>(row, "Label_96_0_0_0"))
        name->SetNickName(work.uid, false, "%s");
    vqDateObject* date = vqDateObject::create();
    date->setTime(work.submitTime);
    std::string pattern;
    FormatRscString(&pattern, "M%sd%s hh:mm", GetRscString("@hw_date_month"), GetRscString("@hw_date_day"));
    SetChildText(row, "Label_96_0", date->isEmpty() ? std::string() : date->format(pattern));
    if (online) {
        std::string percent;
        // Rounded to a whole number for display only: 87.6 shows as "88%", while sorting uses the
        // exact value.
        AppendFormat(&percent, "%.f%%", work.percent);
        SetChildText(row, "Label_96_0_0", percent);
        // Found again by the list's row tap.
        row->setUserData(AsData(static_cast<intptr_t>(index) + 1));
        return row;
    }
    if (CLCBase* percent = row->FindByName("Label_96_0_0"))
        percent->setVisible(false);
    ShowFlowerBox(row, index);
    // The row and the pupil's answer below it.
    CLCLayout* cell = CLCLayout::create();
    cell->InitWithSize(CCSize(scene->GetList()->GetViewSize().width, 0), CCPointZero, ccc3(255, 255, 255));
    row->SetLayoutOrder(1, 0, 0);
    cell->addChild(row);
    vqHWWorkAnswer::Add(cell, workJson[index].get(), &folds[index], Template("Panel_61"), this,
                        event_selector(vqHWWorksPage::OnToggleWorkText),
                        AsData(static_cast<intptr_t>(index) + 1));
    // Laid out last, once the row and the answer controls are all in, as the cell was made with
    // height 0.
    cell->LayoutChildren(false);
    return cell;
}

bool vqHWWorksPage::OnToggleWorkText(int id, void*, void*, void* userData) {
    const auto mark = static_cast<size_t>(reinterpret_cast<intptr_t>(userData));
    if (id != vqEvents::kClicked || mark == 0 || mark > works.size())
        return false;
    // The state is changed in the array and the list is rebuilt from it, so the fold also survives
    // a later change of sorting. All long texts of one work share this value and fold together.
    int& fold = folds[mark - 1];
    fold = fold == vqHWWorkAnswer::kFolded ? vqHWWorkAnswer::kUnfolded : vqHWWorkAnswer::kFolded;
    ShowWorks(true);
    return true;
}

// Only a teacher of the shown class gives flowers.
void vqHWWorksPage::ShowFlowerBox(CLCBase* row, size_t index) {
    constexpr int kClassForm = 201;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    vqStudentInfo* student = scene->GetStudentInfo();
    CGroupInfo* zone = student ? GetSessionDataServices().FindZone(student->classId) : nullptr;
    // This is the flag for whether flowers may be given here at all; the similarly named
    // flowerBoxes_ maps a work's index to the box now on screen.
    flowerBoxes =
        user && user->m_nUserRole != 1 && user->m_nUserRole != 2 && zone && zone->m_nModeForm == kClassForm;
    auto* box = FindChildAs<CLCCheckButton>(row, "CheckBox_90");
    if (!box || !flowerBoxes)
        return;
    box->setVisible(true);
    box->manualCheck = true;
    box->SetChecked(flowers[index] == kFlowerGiven);
    box->event.SetHandler(this, event_selector(vqHWWorksPage::OnFlowerTapped),
                          AsData(static_cast<intptr_t>(index) + 1));
    flowerBoxes_[index] = box;
    // Rows are rebuilt on each sort and fold, so the server is asked once per work and not once
    // per row built.
    if (!flowerAsked[index])
        QueryFlowers(index);
}

void vqHWWorksPage::QueryFlowers(size_t index) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (!client)
        return;
    // Set only when there is a client, so without one the next rebuild of the row tries again.
    flowerAsked[index] = true;
    vqJson* first = nullptr;
    if (std::vector<vqJsonNode*>* info = workJson[index]->getArray("info");
        info && !info->empty() && info->front())
        first = info->front()->getObject();
    vqJson params;
    params.setInt("appid", vqHWTopicScene::kHomeworkAppId);
    params.setInt("reasonid", 3);
    params.setStdString("itemid", scene->GetHomework()->getId());
    // A work without checked items names no class: it is the shown class's.
    int classId = first ? first->getInt("class_id", 0) : 0;
    if (classId <= 0 && scene->GetStudentInfo())
        classId = scene->GetStudentInfo()->classId;
    params.setInt("classzoneid", classId);
    params.setStdString("stuIds", std::to_string(works[index].uid));
    // The work's index goes along as user data, because by the time of the reply the rows may have
    // been rebuilt in another order.
    client->CallRpc(kGiftPath, "query_stu_gifts", &params, this,
                    httpresponse_selector(vqHWWorksPage::OnFlowersQueryReply),
                    AsData(static_cast<intptr_t>(index) + 1));
}

void vqHWWorksPage::OnFlowersQueryReply(int status, vqHttpResponse* response, void* userData) {
    const auto mark = static_cast<size_t>(reinterpret_cast<intptr_t>(userData));
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    // Both the HTTP status and the reply's own code "c" must be 200. Entries can only raise the
    // state to given; a reply without a true "result" changes nothing, so a flower being sent
    // keeps its state.
    std::vector<vqJsonNode*>* given = reply && reply->getInt("c", 0) == 200 ? reply->getArray("v") : nullptr;
    if (mark == 0 || mark > works.size() || !given)
        return;
    for (vqJsonNode* node : *given) {
        vqJson* entry = node ? node->getObject() : nullptr;
        if (entry && entry->getBool("result", false))
            MarkFlower(mark - 1, kFlowerGiven);
    }
}

// Given is final: a failed send or a late reply cannot take it back. The state is stored even when
// the work has no box on screen, and the box shows it when the row is next built.
void vqHWWorksPage::MarkFlower(size_t index, int state) {
    if (flowers[index] == kFlowerGiven)
        return;
    flowers[index] = state;
    const auto box = flowerBoxes_.find(index);
    if (box != flowerBoxes_.end())
        static_cast<CLCCheckButton*>(box->second)->SetChecked(state == kFlowerGiven);
}

bool vqHWWorksPage::OnFlowerTapped(int id, void*, void*, void* userData) {
    const auto mark = static_cast<size_t>(reinterpret_cast<intptr_t>(userData));
    if (id != vqEvents::kClicked || mark == 0 || mark > works.size())
        return false;
    TapFlower(mark - 1);
    return true;
}

void vqHWWorksPage::TapFlower(size_t index) {
    if (index >= works.size() || flowers[index] != kFlowerOpen)
        return;
    // Remembers the work while the question is open, as the dialog is given no user data. Stored
    // plus one, so 0 means that nothing is being confirmed.
    confirming = index + 1;
    GetDialogServices().ShowMsgBox("@hw_txt_redflower_confirm", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(vqHWWorksPage::OnFlowerConfirm));
}

void vqHWWorksPage::OnFlowerConfirm(int, int buttonId, void*, void*) {
    // Read and reset in one step, whatever the answer was, so a cancelled question leaves nothing
    // behind. The flower state is tested again below because a query reply may have marked the
    // work as given while the dialog was open.
    const size_t mark = std::exchange(confirming, size_t{0});
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (buttonId != vqAnswers::kOk || mark == 0 || mark > works.size() || flowers[mark - 1] != kFlowerOpen ||
        !client || !user)
        return;
    const std::string homeworkId = scene->GetHomework()->getId();
    auto* gift = new vqJson();
    gift->setInt("gift_id", 1);
    gift->setInt("gift_type", 1);
    gift->setInt("gift_num", 1);
    gift->setInt("src_user", user->m_nUserID);
    gift->setStdString("src_user_name", user->m_strUserName);
    gift->setInt("reasonid", 3);
    gift->setString("reason", GetRscString("@hw_redflower_reason_commit"));
    gift->setStdString("itemid", homeworkId);
    gift->setInt("subid", vqHWTopicScene::kHomeworkAppId);
    gift->setStdString("subkey", "vqshell://hwnotice?id=" + homeworkId);
    vqJson params;
    params.setObject("v1", gift, true);
    const std::vector<int> receivers{works[mark - 1].uid};
    params.addIntVector("v2", &receivers);
    // The state becomes sending only when the call was started. While it lasts, TapFlower ignores
    // further taps, so one work does not get two requests at once.
    if (client->CallRpc(kGiftPath, "send_gifts", &params, this,
                        httpresponse_selector(vqHWWorksPage::OnSendFlowerReply),
                        AsData(static_cast<intptr_t>(mark))))
        MarkFlower(mark - 1, kFlowerSending);
}

// A failed send leaves the work's box tappable again.
void vqHWWorksPage::OnSendFlowerReply(int status, vqHttpResponse* response, void* userData) {
    const auto mark = static_cast<size_t>(reinterpret_cast<intptr_t>(userData));
    if (mark == 0 || mark > works.size())
        return;
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0);
    vqJson* value = reply ? reply->getObject("v", false) : nullptr;
    MarkFlower(mark - 1, value && value->getBool("v1", false) ? kFlowerGiven : kFlowerOpen);
}

// Works only for online homework, whose rows carry their index plus one. The note and the row for
// an empty list were given no such number, so a tap on them opens nothing.
bool vqHWWorksPage::OnWorkTapped(int id, void* node, void*, void*) {
    if ((id != CListView::kRowTapped && id != CListView::kOwnerTap) || !node || !online)
        return false;
    const auto mark = reinterpret_cast<intptr_t>(static_cast<CCNode*>(node)->getUserData());
    if (mark <= 0 || static_cast<size_t>(mark) > works.size())
        return false;
    OpenWork(static_cast<size_t>(mark) - 1);
    return true;
}

// The work's results go on a copy of the homework, so the shown homework keeps its own.
void vqHWWorksPage::OpenWork(size_t index) {
    vqHomework* shown = scene->GetHomework();
    // The copy is made by way of JSON and keeps the flip-class type where the shown homework has
    // it, so that the new page handles it as the same kind.
    vqJson* json = shown->toJson();
    vqHomework* copy = shown->isFlipClass() && dynamic_cast<vqFlipClassItem*>(shown)
                           ? vqFlipClassItem::createFromJson(json)
                           : vqHomework::createFromJson(json);
    if (!copy)
        return;
    // Has to come before SetHomework, which fills the new page from the copy.
    copy->ApplyCheckResult(workJson[index].get());
    vqHWTopicScene::SetWorksTabsEnabled(true);
    vqHWTopicScene* page = nullptr;
    CCScene* holder = vqHWTopicScene::scene(vqHWTopicScene::kModeOwnAnswer, &page);
    if (!holder)
        return;
    // A new student object with the tapped pupil's id and the class and school of the shown one;
    // changing the scene's own object would switch this page to another pupil.
    vqStudentInfo* student = vqStudentInfo::create();
    if (vqStudentInfo* own = scene->GetStudentInfo()) {
        student->classId = own->classId;
        student->schoolId = own->schoolId;
    }
    student->uid = works[index].uid;
    page->SetStudentInfo(student);
    page->SetHomework(copy, scene->GetStateNotifier());
    CCDirector::sharedDirector()->pushScene(holder);
}
