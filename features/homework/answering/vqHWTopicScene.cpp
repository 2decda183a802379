#include "features/homework/answering/vqHWTopicScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework/answering/vqTopicProgressFile.h"
#include "features/homework/common/vqStudentInfo.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/record/vqHomeworkStat.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "ui/scene/vqLayerScenes.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

using namespace cocos2d;

namespace {

struct ModePage {
    int page;
    const char* pageName;
    const char* layout;
};

// Modes 1 to 5, in order.
constexpr ModePage kModePages[] = {
    {8, "hwstat_page_answer", "ui/NewHomeWork/tijiao1.json"},
    {9, "hwstat_page_answertopic", "ui/NewHomeWork/kszy.json"},
    {10, "hwstat_page_answerwork", "ui/NewHomeWork/ckxq.json"},
    {11, "hwstat_page_answerwork2", "ui/NewHomeWork/cktx.json"},
    {12, "hwstat_page_answerworks", "ui/NewHomeWork/cktx.json"},
};

constexpr size_t kMaxLinkIdBytes = 64;
constexpr int kNotKnown = vqTopicObject::kAskedByScreen;

bool g_worksTabsEnabled = false;
// The page of the link asked for last, held until its reply: a reply finds no screen held only by its
// request. A newer link replaces it.
vqHWTopicScene* g_linkPage = nullptr;

void HoldLinkPage(vqHWTopicScene* page) {
    if (page)
        page->retain();
    if (g_linkPage)
        g_linkPage->release();
    g_linkPage = page;
}

const ModePage* PageOf(int mode) {
    return mode >= 1 && mode <= 5 ? &kModePages[mode - 1] : nullptr;
}

bool IsLinkHomeworkId(const std::string& id) {
    if (id.empty() || id.size() > kMaxLinkIdBytes)
        return false;
    return std::all_of(id.begin(), id.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

int SignedInUid() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

CVQHttpClient* ApiClient() {
    return GetApiServerServices().GetApiClient();
}

}  // namespace

vqHWTopicScene* vqHWTopicScene::create(int mode) {
    auto* screen = new vqHWTopicScene(mode);
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqHWTopicScene::scene(int mode, vqHWTopicScene** made) {
    vqHWTopicScene* screen = create(mode);
    CCScene* holder = screen ? vqWrapLayer(screen) : nullptr;
    if (holder && made)
        *made = screen;
    return holder;
}

void vqHWTopicScene::SetWorksTabsEnabled(bool enabled) {
    g_worksTabsEnabled = enabled;
}

bool vqHWTopicScene::IsWorksTabsEnabled() {
    return g_worksTabsEnabled;
}

int vqHWTopicScene::OpenFromLink(const std::string& hwId, int classId) {
    SetWorksTabsEnabled(false);
    if (!IsLinkHomeworkId(hwId) || classId <= 0) {
        CCLog("homework link: refused a homework id of %zu bytes or class %d", hwId.size(), classId);
        return 0;
    }
    vqHWTopicScene* screen = create(kModeHomework);
    if (!screen)
        return 0;
    screen->linkHomeworkId = hwId;
    screen->linkClassId = classId;
    HoldLinkPage(screen);
    screen->RequestStudentHomework();
    return 0;
}

vqHWTopicScene::~vqHWTopicScene() {
    if (homework) {
        if (mode == kModeHomework && studentInfo)
            homework->reportReadingProgress(studentInfo);
        homework->SetHandler(nullptr, nullptr, nullptr);
        homework->release();
    }
    if (studentInfo)
        studentInfo->release();
}

bool vqHWTopicScene::init() {
    const ModePage* page = PageOf(mode);
    if (!page || !CEasyScene::init())
        return false;
    pageAppId = kHomeworkAppId;
    pageSubId = page->page;
    pageDesc = page->pageName;
    topicFile = vqTopicProgressFile::PathForUser();
    return BindLayout();
}

bool vqHWTopicScene::BindLayout() {
    const ModePage* page = PageOf(mode);
    if (!LoadLayoutAsControls(page->layout))
        return false;
    CLCBase* back = CLCBase::AsControl(FindControl("Button_back"));
    listView = dynamic_cast<CLCListView*>(FindControl("ListView_99"));
    title = dynamic_cast<CLCText*>(FindControl("Label_6"));
    if (!back || !listView || !title) {
        CCLog("homework page: %s lacks its widgets", page->layout);
        return false;
    }
    back->event.SetHandler(this, event_selector(vqHWTopicScene::OnAction), AsData(-1));
    return true;
}

void vqHWTopicScene::SetStudentInfo(vqStudentInfo* info) {
    if (!info)
        return;
    if (!studentInfo) {
        studentInfo = vqStudentInfo::create();
        studentInfo->retain();
    }
    studentInfo->uid = info->uid;
    studentInfo->classId = info->classId;
    studentInfo->schoolId = info->schoolId;
    studentInfo->hwCount = info->hwCount;
    linkClassId = info->classId;
}

bool vqHWTopicScene::SetHomework(vqHomework* given, vqHomeworkStateNotifier* notifier) {
    if (!given)
        return false;
    given->retain();
    if (homework) {
        homework->SetHandler(nullptr, nullptr, nullptr);
        homework->release();
    }
    homework = given;
    answeringItem = given;
    topReaders = given->readTop5;
    stateNotifier = notifier;
    CollectTopics();
    if (mode == kModeQuestions)
        RestoreProgress();
    return BuildPage();
}

void vqHWTopicScene::CollectTopics() {
    topics.clear();
    for (vqTopicObject* item : homework->items) {
        if (item && item->GetItemType() > vqTopicObject::kNotice)
            topics.push_back(item);
    }
}

std::string vqHWTopicScene::ProgressKey() const {
    return vqTopicProgressFile::KeyFor(homework->getId(), studentInfo ? studentInfo->uid : 0, SignedInUid());
}

bool vqHWTopicScene::HasAnswerInMemory() const {
    return std::any_of(topics.begin(), topics.end(), [](vqTopicObject* topic) {
        return topic->answerState != vqTopicObject::kNotAnswered;
    });
}

// The saved entry stays in the file until a newer save replaces it or the homework is submitted: a program
// closed on this page would otherwise lose what was saved before. It never overwrites answers given since.
void vqHWTopicScene::RestoreProgress() {
    vqTopicProgressFile::Progress saved;
    if (HasAnswerInMemory() ||
        !vqTopicProgressFile(topicFile).Read(ProgressKey(), homework->getItemCount(), &saved)) {
        return;
    }
    currentTopic = saved.index;
    for (int j = 0; j < homework->getItemCount(); ++j) {
        vqTopicObject* item = homework->getItemAt(j);
        if (!item || item->GetItemType() <= vqTopicObject::kNotice)
            continue;
        const vqTopicProgressFile::Topic* match = nullptr;
        for (const vqTopicProgressFile::Topic& topic : saved.topics) {
            if (topic.itemId != 0 && topic.itemId == item->itemId)
                match = &topic;
        }
        if (!match && saved.topics[j].itemId == 0)
            match = &saved.topics[j];
        if (!match)
            continue;
        item->LoadAnswer(match->answer.c_str());
        item->answerState = match->state;
    }
}

bool vqHWTopicScene::SaveProgress() {
    vqTopicProgressFile::Progress progress;
    progress.index = std::max(currentTopic, 0);
    for (vqTopicObject* item : homework->items) {
        vqTopicProgressFile::Topic topic;
        if (item) {
            topic.answer = item->GetAnswerText(false);
            topic.state = item->answerState;
            topic.itemId = item->itemId;
        }
        progress.topics.push_back(std::move(topic));
    }
    if (!vqTopicProgressFile(topicFile).Write(ProgressKey(), progress))
        return false;
    for (vqTopicObject* item : homework->items) {
        if (!item)
            continue;
        item->LoadAnswer("");
        item->answerState = vqTopicObject::kNotAnswered;
    }
    return true;
}

bool vqHWTopicScene::BuildPage() {
    if (!homework)
        return false;
    title->SetOverflowEllipsis(true, "..");
    const std::string text =
        mode == kModeQuestions ? homework->getName() : GetHomeworkKindName(homework->getType());
    title->SetText(text.c_str());
    if (mode == kModeQuestions && !topics.empty())
        ShowTopic(currentTopic >= 0 && currentTopic < static_cast<int>(topics.size()) ? currentTopic : 0);
    return true;
}

void vqHWTopicScene::ShowTopic(int index) {
    if (index < 0 || index >= static_cast<int>(topics.size()))
        return;
    currentTopic = index;
}

void vqHWTopicScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first && mode == kModeHomework && homework) {
        MarkOpened();
        homework->reportReadingProgress(nullptr);
        statusNotifier = this;
    }
}

void vqHWTopicScene::MarkOpened() {
    if (!studentInfo || !homework || homework->hasState(vqHomework::kRead))
        return;
    const std::string url = std::string(kOpenPath) + "?hwid=" + vq_url_encode_component(homework->getId()) +
                            "&classid=" + std::to_string(studentInfo->classId) +
                            "&uid=" + std::to_string(studentInfo->uid);
    CVQHttpClient* client = ApiClient();
    if (client)
        client->PostForm(url.c_str(), this, httpresponse_selector(vqHWTopicScene::OnOpenedReply), nullptr);
}

void vqHWTopicScene::OnOpenedReply(int status, vqHttpResponse* response, void*) {
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr) || !homework)
        return;
    homework->state |= vqHomework::kRead;
    if (stateNotifier)
        stateNotifier->OnHomeworkStateChanged(homework);
}

void vqHWTopicScene::RequestStudentHomework() {
    const std::string url =
        std::string(kStudentHomeworkPath) + "?hw_id=" + vq_url_encode_component(linkHomeworkId);
    CVQHttpClient* client = ApiClient();
    if (client)
        client->Request(url.c_str(), this, httpresponse_selector(vqHWTopicScene::OnStudentHomeworkReply),
                        nullptr);
}

void vqHWTopicScene::OnStudentHomeworkReply(int status, vqHttpResponse* response, void*) {
    // Held by the request until this returns.
    if (g_linkPage == this)
        HoldLinkPage(nullptr);
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    vqHomework* linked = data ? vqHomework::createFromJson(data) : nullptr;
    if (!linked) {
        if (reply)
            CCLog("homework link: the reply holds no homework");
        return;
    }
    vqStudentInfo* student = vqStudentInfo::create();
    student->uid = SignedInUid();
    student->classId = linkClassId;
    SetStudentInfo(student);
    SetHomework(linked, nullptr);
    if (CCScene* holder = vqWrapLayer(this))
        CCDirector::sharedDirector()->pushScene(holder);
}

bool vqHWTopicScene::OnAction(int eventId, void* sender, void*, void* userData) {
    if (eventId != vqEvents::kClicked || !sender)
        return false;
    const int action = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (action < 0) {
        OnBackClicked(nullptr, eventId);
        return true;
    }
    auto* node = static_cast<CCNode*>(static_cast<CCObject*>(sender));
    auto* item = static_cast<vqHomework*>(node->getUserData());
    RunAction(action, item ? item : homework);
    return true;
}

void vqHWTopicScene::RunAction(int action, vqHomework* item) {
    if (!item)
        return;
    switch (action) {
        case kActionClassmates:
            RecordHomeworkStat("hwstat_answer_classmate");
            OpenPage(kModeWorks, true);
            break;
        case kActionOwnAnswer:
            RecordHomeworkStat("hwstat_answer_self");
            OpenPage(kModeOwnAnswer, false);
            break;
        case kActionContent:
            OpenPage(kModeContent, false);
            break;
        case kActionNotKnown:
            if (currentTopic >= 0 && currentTopic < static_cast<int>(topics.size())) {
                topics[currentTopic]->LoadAnswer("");
                topics[currentTopic]->answerState = kNotKnown;
                ShowTopic(std::min(currentTopic + 1, static_cast<int>(topics.size()) - 1));
            }
            break;
        case kActionPrevious:
            ShowTopic(std::max(currentTopic - 1, 0));
            break;
        case kActionNext:
            ShowTopic(std::min(currentTopic + 1, static_cast<int>(topics.size()) - 1));
            break;
        default:
            break;
    }
}

void vqHWTopicScene::OpenPage(int pageMode, bool classmatesFlag) {
    SetWorksTabsEnabled(true);
    vqHWTopicScene* page = nullptr;
    CCScene* holder = scene(pageMode, &page);
    if (!holder)
        return;
    page->SetStudentInfo(studentInfo);
    page->SetClassmates(classmatesFlag);
    page->SetHomework(homework, stateNotifier);
    CCDirector::sharedDirector()->pushScene(holder);
}

void vqHWTopicScene::OnBackClicked(CCObject*, int) {
    if (quitAsked)
        return;
    if (mode == kModeQuestions && homework && !homework->hasState(vqHomework::kSubmitted)) {
        quitAsked = true;
        GetDialogServices().ShowMsgBox("@hw_msg_save_on_quit", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                       msgbox_selector(vqHWTopicScene::OnSaveOnQuitReply));
        return;
    }
    vqPopLayer(this);
}

void vqHWTopicScene::OnSaveOnQuitReply(int, int buttonId, void*, void*) {
    quitAsked = false;
    if (buttonId != vqAnswers::kOk)
        return;
    if (!SaveProgress()) {
        GetDialogServices().ShowMsgBox("@hw_msg_progress_not_saved", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
        return;
    }
    if (statusNotifier)
        statusNotifier->OnTopicProgress(homework);
    vqPopLayer(this);
}

bool vqHWTopicScene::OnHomeworkSubmitted(bool success) {
    return success;
}

bool vqHWTopicScene::OnTopicProgress(vqHomework*) {
    return true;
}
