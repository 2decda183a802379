/*
 * Runs the homework answering screen in five modes, each with its own layout: the homework itself,
 * its questions, and three modes that share the works page. SetHomework is the entry to a page: it
 * collects the answerable questions, restores saved answers, builds the page and then brings back
 * a kept draft, so student info has to be set before it. Widgets report to OnAction, which
 * RunAction turns into answering, paging, submitting or opening another page. Pages opened from
 * here share the same homework object, and the notifiers carry state changes back to the page or
 * list that opened them. Leaving, submitting and re-entering each decide what happens to answers
 * not yet sent.
 */
#include "features/homework/answering/vqHWTopicScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqCommentServices.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJsonNode.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework/answer/vqContentEditor.h"
#include "features/homework/answering/vqHWAnswerKinds.h"
#include "features/homework/answering/vqHWAnswerDraft.h"
#include "features/homework/answering/vqHWFirstReaders.h"
#include "features/homework/answering/vqHWFlipClassItems.h"
#include "features/homework/answering/vqHWHomeworkPage.h"
#include "features/homework/answering/vqHWQuestionPage.h"
#include "features/homework/answering/vqHWSubmitCheck.h"
#include "features/homework/answering/vqHWWorksPage.h"
#include "features/homework/answering/vqTopicProgressFile.h"
#include "features/homework/common/vqStudentInfo.h"
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/record/vqHomeworkReplyName.h"
#include "features/homework/record/vqHomeworkLinkId.h"
#include "features/homework/record/vqHomeworkFlipClass.h"
#include "features/homework/record/vqHomeworkStat.h"
#include "features/homework/topics/vqTopicAnswerEditor.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayerScenes.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <utility>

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

constexpr int kNotKnown = vqTopicObject::kAskedByScreen;

// One flag for the whole program, not per page: a link clears it, while opening a works page or a
// question page sets it.
bool g_worksTabsEnabled = false;
// The page of the link asked for last, held until its reply: a reply finds no screen held only by its
// request. A newer link replaces it.
vqHWTopicScene* g_linkPage = nullptr;

// The new page is retained before the old one is released, so passing the page already held does
// not destroy it. Null just lets go of the held page.
void HoldLinkPage(vqHWTopicScene* page) {
    if (page)
        page->retain();
    if (g_linkPage)
        g_linkPage->release();
    g_linkPage = page;
}

// Mode 1 maps to entry 0 and mode 5 to entry 4; any other mode gives null, which makes init fail.
const ModePage* PageOf(int mode) {
    return mode >= 1 && mode <= 5 ? &kModePages[mode - 1] : nullptr;
}

int SignedInUid() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

// Packs a number into an event's user data pointer. The handlers cast back through intptr_t, so a
// negative number such as the back button's -1 survives the round trip.
void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

CVQHttpClient* ApiClient() {
    return GetApiServerServices().GetApiClient();
}

}  // namespace

// The reference from new is dropped at once when init fails; otherwise the autorelease pool takes
// it over, and a caller that keeps the page has to retain it.
vqHWTopicScene* vqHWTopicScene::create(int mode) {
    auto* screen = new vqHWTopicScene(mode);
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// The made pointer is written only when both the page and its scene exist, so a caller tests the
// returned scene before using it. It carries no reference of its own.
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

// Nothing opens here: the page is created off screen and is pushed by OnStudentHomeworkReply once
// its homework has arrived. The result is 0 on each path, so it does not tell a refused link from
// an accepted one.
int vqHWTopicScene::OpenFromLink(const std::string& hwId, int classId) {
    SetWorksTabsEnabled(false);
    if (!IsLinkHomeworkId(hwId) || classId <= 0) {
        CCLog("homework link: refused a homework id of %zu bytes or class %d", hwId.size(), classId);
        return 0;
    }
    vqHWTopicScene* screen = create(kModeHomework);
    if (!screen)
        return 0;
    // The reply is compared with this id and the student info is filled from this class, so both
    // are set before the request goes out.
    screen->linkHomeworkId = hwId;
    screen->linkClassId = classId;
    HoldLinkPage(screen);
    screen->RequestStudentHomework();
    return 0;
}

vqHWTopicScene::vqHWTopicScene(int mode) : mode(mode) {}

// The homework can outlive the page, since other pages and lists may hold it too. Handlers that
// point at this page are therefore taken off before the reference is given up.
vqHWTopicScene::~vqHWTopicScene() {
    if (homework) {
        // Reported while both objects are still held; the other modes show the same homework but
        // do not report it here.
        if (mode == kModeHomework && studentInfo)
            homework->reportReadingProgress(studentInfo);
        // The homework keeps its video after the page: the video's events no longer reach the page.
        CLCVideo* video = homework->GetProgressVideo();
        // Cleared only while the handler still points at this page; another page may have bound
        // the same video since.
        if (video && video->event.GetNext() && video->event.GetNext()->GetTarget() == this)
            video->event.SetNextHandler(nullptr, nullptr, nullptr);
        homework->SetHandler(nullptr, nullptr, nullptr);
        homework->release();
    }
    if (studentInfo)
        studentInfo->release();
    if (firstReaders)
        firstReaders->release();
    if (commentBlock)
        GetCommentServices().DetachCommentBlock(commentBlock);
    if (kindPicker)
        kindPicker->release();
    if (worksPage)
        worksPage->release();
}

// An unknown mode is turned away before the base class starts up. The progress file's path is set
// here because SetHomework reads from it later.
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
    // The back button, the list and the title are required in all five layouts. A missing one
    // fails init, so later code uses listView and title without testing them.
    CLCBase* back = CLCBase::AsControl(FindControl("Button_back"));
    listView = dynamic_cast<CLCListView*>(FindControl("ListView_99"));
    title = dynamic_cast<CLCText*>(FindControl("Label_6"));
    if (!back || !listView || !title) {
        CCLog("homework page: %s lacks its widgets", page->layout);
        return false;
    }
    // A negative action number means back in OnAction; the other numbers go to RunAction.
    back->event.SetHandler(this, event_selector(vqHWTopicScene::OnAction), AsData(-1));
    if (mode == kModeHomework) {
        homeworkPage = std::make_unique<vqHWHomeworkPage>(this);
        return homeworkPage->Bind();
    }
    if (mode == kModeQuestions) {
        questionPage = std::make_unique<vqHWQuestionPage>(this);
        return questionPage->Bind();
    }
    // The three remaining modes share this page. It is reference counted, unlike the two
    // unique_ptr pages, so it is retained here and released in the destructor.
    worksPage = vqHWWorksPage::create(this);
    worksPage->retain();
    return worksPage->Bind();
}

// Copies the fields into an object of the page's own, so later changes to the caller's object do
// not show here. Null leaves what was set before, which lets OpenPage pass on a missing student.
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

// The order matters. Topics are collected before progress is restored into them, progress is
// restored before the page is built so that the buttons show it, and the draft comes last because
// its editor goes into the built list. False means there was no homework or the page could not be
// built.
bool vqHWTopicScene::SetHomework(vqHomework* given, vqHomeworkStateNotifier* notifier) {
    if (!given)
        return false;
    // Retained before the old one is released, so that setting the same homework again keeps it
    // alive.
    given->retain();
    if (homework) {
        homework->SetHandler(nullptr, nullptr, nullptr);
        homework->release();
    }
    homework = given;
    answeringItem = given;
    if (!firstReaders) {
        firstReaders = vqHWFirstReaders::create();
        firstReaders->retain();
    }
    // The readers that came with the homework are shown until RequestTop5 asks for newer ones.
    firstReaders->SetReaders(given->readTop5);
    stateNotifier = notifier;
    CollectTopics();
    if (mode == kModeQuestions)
        RestoreProgress();
    if (!BuildPage())
        return false;
    RestoreDraft();
    return true;
}

// Indexes here differ from those of homework->items. With items {notice, question, null,
// question}, topics 0 and 1 are items 1 and 3. currentTopic and the navigator count in topics,
// saved progress counts in items. The pointers are borrowed from the homework.
void vqHWTopicScene::CollectTopics() {
    topics.clear();
    for (vqTopicObject* item : homework->items) {
        if (item && item->GetItemType() > vqTopicObject::kNotice)
            topics.push_back(item);
    }
}

// The key joins homework, pupil and signed-in user, so two accounts on one computer do not read
// each other's progress. A missing pupil or user counts as 0.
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
    // An index into topics, not items. It is taken over unchecked, and BuildPage falls back to the
    // first question when it is out of range.
    currentTopic = saved.index;
    for (int j = 0; j < homework->getItemCount(); ++j) {
        vqTopicObject* item = homework->getItemAt(j);
        if (!item || item->GetItemType() <= vqTopicObject::kNotice)
            continue;
        const vqTopicProgressFile::Topic* match = nullptr;
        for (const vqTopicProgressFile::Topic& topic : saved.topics) {
            // Matching by id lets answers follow their questions when the order has changed:
            // entries saved for 11, 12 still fit items that now come as 12, 11. Id 0 means none
            // was saved and must not match other items without an id.
            if (topic.itemId != 0 && topic.itemId == item->itemId)
                match = &topic;
        }
        // An entry without an id is matched by position. One that has an id but fits no item is
        // dropped rather than given to the question now in its place.
        if (!match && saved.topics[j].itemId == 0)
            match = &saved.topics[j];
        if (!match)
            continue;
        item->LoadAnswer(match->answer.c_str());
        item->answerState = match->state;
    }
}

// Writes one entry per item, with an empty one for a null item, so that positions and the count
// agree with what RestoreProgress expects. The index is raised to 0 when no question has been
// shown.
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
    // On failure the answers stay in memory, so the pupil can go on or try again.
    if (!vqTopicProgressFile(topicFile).Write(ProgressKey(), progress))
        return false;
    // With the answers in the file, memory is cleared. Otherwise HasAnswerInMemory would stop
    // RestoreProgress from reading the entry when the questions are opened again.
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
    if (mode == kModeQuestions) {
        if (!questionPage->BuildTopicPage())
            return false;
        // Goes through ShowTopic so that currentTopic is in step with the question page. With no
        // questions, index 0 is out of range and ShowTopic ignores it.
        ShowTopic(currentTopic >= 0 && currentTopic < static_cast<int>(topics.size()) ? currentTopic : 0);
        return true;
    }
    if (mode == kModeHomework)
        return homeworkPage->BuildHomeworkPage();
    return worksPage->Fill();
}

void vqHWTopicScene::OnItemResults(vqHomework*) {
    if (homeworkPage)
        homeworkPage->ShowSubmitted();
}

const std::vector<int>& vqHWTopicScene::GetTopReaders() const {
    // Static, so the returned reference stays valid when there are no readers to hand out.
    static const std::vector<int> kNone;
    return firstReaders ? firstReaders->GetReaders() : kNone;
}

bool vqHWTopicScene::ShowTop5(CLCBase* row) {
    return firstReaders && firstReaders->ShowTop5(row);
}

// The homework page starts without a works page, so one is made the first time results are asked
// for and reused after that.
void vqHWTopicScene::RequestStudentItems(vqHomework* item) {
    if (!worksPage) {
        worksPage = vqHWWorksPage::create(this);
        worksPage->retain();
    }
    worksPage->RequestStudentItems(item);
}

void vqHWTopicScene::RequestTop5() {
    if (firstReaders && homework && studentInfo)
        firstReaders->RequestTop5(homework, studentInfo->classId);
}

// Comments are offered when the homework's comment option has its comment bit and the app has a comment
// configuration with its actions.
bool vqHWTopicScene::AddCommentArea() {
    constexpr int kCommentBit = 0x04;
    // Each step below stands on the one before: without the comment bit no configuration is asked
    // for, and without a configuration there are no values or actions.
    vqJson* config = homework && (homework->tagComment & kCommentBit)
                         ? GetSessionDataServices().GetCommentConfig(kHomeworkAppId)
                         : nullptr;
    vqJson* values = config ? config->getObject("config", false) : nullptr;
    std::vector<vqJsonNode*>* actions = config ? config->getArray("method") : nullptr;
    if (!values || !actions)
        return false;
    vqCommentBlockSettings settings;
    settings.appId = kHomeworkAppId;
    // The class is part of the id, so two classes given the same homework have separate comments:
    // homework "a7" in class 12 becomes "a7_12".
    settings.contentId = homework->getId() + "_" + std::to_string(studentInfo ? studentInfo->classId : 0);
    settings.width = listView->GetViewSize().width;
    settings.authorId = SignedInUid();
    // The settings' own defaults stand in for a limit the configuration lacks.
    settings.minLength = values->getInt("v1", settings.minLength);
    settings.maxLength = values->getInt("v2", settings.maxLength);
    settings.actions = *actions;
    CLCBase* block = GetCommentServices().CreateCommentBlock(settings, listView->listView, nullptr, nullptr);
    if (!block)
        return false;
    CLCBase* bar = homeworkPage ? homeworkPage->GetBar() : nullptr;
    // A hidden bar takes no room, so the comment block then sits at the bottom edge.
    const float barTop = bar && bar->isVisible() ? bar->getContentSize().height : 0;
    const float height = GetCommentServices().GetCommentBarHeight(block);
    block->setPosition(CCPoint(0, barTop));
    listView->getParent()->addChild(block, listView->getZOrder() + 1);
    commentBlock = block;
    const CCSize view = listView->GetViewSize();
    // The list's top edge stays put while its bottom rises. With a bar of 60, a comment bar of 40
    // and a list at 60 that is 700 high, top is 760; the list moves to 100 and shrinks to 660. The
    // top has to be taken before the position changes.
    const float top = listView->getPositionY() + view.height;
    listView->setPositionY(barTop + height);
    listView->SetViewSize(CCSize(view.width, top - barTop - height));
    return true;
}

// The counts are shown on the homework page only; the rate and its bar are filled in every mode.
// Each label is looked up by name and skipped when the row lacks it.
void vqHWTopicScene::ShowOnlineResult(CLCBase* row, vqHomework* item) {
    if (!row || !item || item->getType() != vqHomework::kOnline || !studentInfo)
        return;
    auto text = [row](const char* name) { return dynamic_cast<CLCText*>(row->FindByName(name)); };
    if (mode == kModeHomework) {
        int questions = 0, right = 0, subjective = 0;
        for (vqTopicObject* topic : item->items) {
            const int type = topic ? topic->GetItemType() : 0;
            // Each comparison adds 0 or 1. A null topic has type 0 and stands for no question.
            questions += type > vqTopicObject::kNotice;
            right += type > vqTopicObject::kNotice && topic->GetResult() == 1;
            subjective += type == vqTopicObject::kSubject;
        }
        const std::pair<const char*, std::pair<const char*, int>> counts[] = {
            {"Label_109_0", {"@hw_txt_topiccount", questions}},
            {"Label_109_1", {"@hw_txt_topiccount_right", right}},
            {"Label_10", {"@hw_txt_topiccount_subject", subjective}},
            {"Label_109", {"@hw_txt_topiccount_wrong", questions - subjective - right}},
        };
        for (const auto& count : counts) {
            std::string shown;
            FormatRscString(&shown, count.second.first, count.second.second);
            if (CLCText* label = text(count.first))
                label->SetText(shown.c_str());
        }
        CLCText* subjectiveLabel = text("Label_10");
        CLCText* rightLabel = text("Label_109_1");
        CLCText* wrongLabel = text("Label_109");
        CLCBase* panel = row->FindByName("Panel_17");
        // With no subjective questions their label is hidden, the wrong count moves to its place
        // and the right count is centred in the panel, which closes the gap. The text is set first
        // because centring needs the label's final width.
        if (subjective == 0 && subjectiveLabel && rightLabel && wrongLabel && panel) {
            rightLabel->setPositionX((panel->getContentSize().width - rightLabel->getContentSize().width) /
                                     2);
            wrongLabel->setPositionX(subjectiveLabel->getPositionX());
            wrongLabel->hAlign = 2;
            subjectiveLabel->setVisible(false);
        }
    }
    std::string percent;
    // The text keeps one decimal while the bar drops the fraction: a rate of 87.5 shows "87.5%"
    // over a bar at 87.
    AppendFormat(&percent, "%0.1f%%", item->avgCorrectRate);
    if (CLCText* label = text("Label_19_0_0_1_2"))
        label->SetText(percent.c_str());
    if (auto* bar = dynamic_cast<CLCProgress*>(row->FindByName("ProgressBar_105")))
        bar->SetPercent(static_cast<int>(item->avgCorrectRate));
}

// The single gate for changing questions: an index out of range is ignored. The previous and next
// actions rely on this for an empty list, where next asks for an index below 0.
void vqHWTopicScene::ShowTopic(int index) {
    if (index < 0 || index >= static_cast<int>(topics.size()))
        return;
    currentTopic = index;
    if (questionPage)
        questionPage->ShowTopic(index);
}

// The user data is the homework whose content raised the event, which need not be the page's own.
// The result is false even after a report.
bool vqHWTopicScene::OnContentEvent(int, void*, void*, void* userData) {
    if (auto* watched = static_cast<vqHomework*>(userData); watched && studentInfo)
        watched->reportReadingProgress(studentInfo);
    return false;
}

bool vqHWTopicScene::OnNavigatorTapped(int eventId, void*, void*, void* userData) {
    if (eventId != vqEvents::kClicked)
        return false;
    // The user data holds the question's index in topics.
    ShowTopic(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

bool vqHWTopicScene::OnOpenItem(int eventId, void*, void*, void* userData) {
    vqHWFlipClassItems* items = homeworkPage ? homeworkPage->GetFlipClassItems() : nullptr;
    if (eventId != vqEvents::kClicked || !items)
        return false;
    items->OpenSection(static_cast<size_t>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

// States as they stand: the shown question's view is not asked again.
void vqHWTopicScene::FinishItem(vqHomework* item) {
    // Finishing a flip-class item sends nothing. It only requires that no question is open, tells
    // the opener and returns to it; the whole class is submitted from the homework page.
    const std::vector<int> open = vqHWSubmitCheck::UnansweredNumbers(topics);
    if (!open.empty()) {
        GetDialogServices().ShowMsgBox(vqHWSubmitCheck::UnansweredText(open).c_str(), nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
        return;
    }
    // The opener is told before the page is popped, while this page still exists.
    if (statusNotifier)
        statusNotifier->OnTopicProgress(item);
    vqPopLayer(this);
}

void vqHWTopicScene::onEnter() {
    // Asked before the base class's onEnter runs, so that the answer describes this entry.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first && mode == kModeHomework && homework) {
        MarkOpened();
        homework->reportReadingProgress(nullptr);
        // The homework page is its own status notifier, so a submit made here ends in its own
        // OnHomeworkSubmitted. A question page reports to the page that opened it instead.
        statusNotifier = this;
        if (homework->hasState(vqHomework::kSubmitted) && !homework->isFlipClass())
            RequestStudentItems(homework);
    } else if (first && homework && worksPage) {
        // Classmates' works are always requested. The pupil's own answer is fetched or shown from
        // what is in memory, depending on fetchAnswers, and the content mode needs neither.
        if (mode == kModeWorks)
            worksPage->RequestWorks();
        else if (mode == kModeOwnAnswer && fetchAnswers)
            worksPage->RequestStudentItems(homework);
        else if (mode == kModeOwnAnswer)
            worksPage->ShowOwnAnswers();
    } else if (!first) {
        // Coming back from a pushed screen: a kind of answer left in chosenAnswerType is applied
        // now.
        ApplyAnswerKind();
        // A flip-class item may have been answered on its detail page.
        if (vqHWFlipClassItems* items = homeworkPage ? homeworkPage->GetFlipClassItems() : nullptr) {
            items->RefreshOpened();
            homeworkPage->UpdateFlipSubmitButton();
        }
    }
    // What a picker or an edit screen returned meanwhile.
    vqTopicObject* content = answeringItem ? answeringItem->getFirstItem() : nullptr;
    // Runs on each entry, the first included. The editor takes up its changed content first, so
    // that the draft written next contains it.
    if (auto* editor = content ? dynamic_cast<vqContentEditor*>(content->GetAnswerEditor()) : nullptr) {
        editor->OnContentEdited();
        KeepDraft();
    }
}

// Tells the server that the pupil has opened the homework. Nothing is sent when it already counts
// as read, so the first readers are then not asked for again through this path.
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
    // The read state is set only after the server has accepted it; after a failed request the next
    // opening tries again. The readers are asked for last, so their list can include this pupil.
    homework->state |= vqHomework::kRead;
    if (stateNotifier)
        stateNotifier->OnHomeworkStateChanged(homework);
    RequestTop5();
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
    // Null for a failed request, which ends below without the message. The message is for a reply
    // that arrived but holds no homework fitting the link.
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // A reply about another homework than the link's would take the pupil's answer there.
    const bool fits = vqHomeworkReplyName::Fits(data, "hw_id", linkHomeworkId);
    vqHomework* linked = fits ? vqHomework::createFromJson(data) : nullptr;
    if (!linked) {
        if (reply)
            GetDialogServices().ShowMsgBox("@hw_msg_open_fail", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                           nullptr, nullptr);
        return;
    }
    // The link's id replaces the parsed one, so the keys and requests built from it later all use
    // the id that was asked for.
    linked->id = linkHomeworkId;
    vqStudentInfo* student = vqStudentInfo::create();
    student->uid = SignedInUid();
    student->classId = linkClassId;
    SetStudentInfo(student);
    // The page is filled before it is pushed. There is no list behind a link, so no state notifier
    // is given.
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
    // The sender arrives as an untyped pointer and goes through CCObject first, so that the step
    // down to CCNode adjusts the address correctly.
    auto* node = static_cast<CCNode*>(static_cast<CCObject*>(sender));
    // A widget may carry the item it belongs to, such as one section of a flip class. Without one
    // the action applies to the page's homework.
    auto* item = static_cast<vqHomework*>(node->getUserData());
    RunAction(action, item ? item : homework);
    return true;
}

void vqHWTopicScene::RunAction(int action, vqHomework* item) {
    if (!item)
        return;
    switch (action) {
        case kActionAnswer:
            // An answer begun after the homework has expired is counted as a late one; it can
            // still be started.
            if (item->hasState(vqHomework::kExpired))
                RecordHomeworkStat("hwstat_answer_makeup");
            StartAnswer(item);
            break;
        case kActionFinishItem:
            FinishItem(item);
            break;
        case kActionSubmit:
            RecordHomeworkStat("hwstat_answer_commit");
            Submit(item);
            break;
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
                // The old answer is cleared and the state set before moving on, so the navigator
                // draws the question in its new state. On the last of 10 questions the index stays
                // 9 and the same question is shown again.
                topics[currentTopic]->LoadAnswer("");
                topics[currentTopic]->answerState = kNotKnown;
                ShowTopic(std::min(currentTopic + 1, static_cast<int>(topics.size()) - 1));
            }
            break;
        case kActionPrevious:
            // Stops at the first question instead of wrapping round.
            ShowTopic(std::max(currentTopic - 1, 0));
            break;
        case kActionNext:
            ShowTopic(std::min(currentTopic + 1, static_cast<int>(topics.size()) - 1));
            break;
        default:
            break;
    }
}

// Opens another mode of the same homework. Student info and the classmates flag are set before
// SetHomework, which builds the page from them. The homework object is shared, so answers in
// memory show on the new page.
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

// An answer composed on the homework page but not submitted: a non-empty answer editor of the homework or
// of a flip-class item, or answered questions of an online flip-class item.
bool vqHWTopicScene::HasUnsentAnswer() const {
    // A submitted homework has nothing left to lose, whatever its editors still hold.
    if (!homework || homework->hasState(vqHomework::kSubmitted))
        return false;
    const auto composed = [](vqHomework* item) {
        vqTopicObject* content = item->getFirstItem();
        vqTopicAnswerEditor* editor = content ? content->GetAnswerEditor() : nullptr;
        return editor && !editor->IsEmpty();
    };
    if (auto* flip = dynamic_cast<vqHomeworkFlipClass*>(homework)) {
        return std::any_of(
            flip->getSubItems().begin(), flip->getSubItems().end(), [&](vqFlipClassItem* item) {
                if (item->getType() != vqFlipClassItem::kOnlineItem)
                    return composed(item);
                return std::any_of(item->items.begin(), item->items.end(), [](vqTopicObject* topic) {
                    return topic && topic->GetItemType() > vqTopicObject::kNotice &&
                           topic->answerState != vqTopicObject::kNotAnswered;
                });
            });
    }
    return composed(homework);
}

// quitAsked blocks a second question while one is open and is cleared by either reply. The
// homework page asks whether to drop what was composed, the question page whether to save; with
// nothing at stake the page closes at once.
void vqHWTopicScene::OnBackClicked(CCObject*, int) {
    if (quitAsked)
        return;
    if (mode == kModeHomework && HasUnsentAnswer()) {
        quitAsked = true;
        GetDialogServices().ShowMsgBox("@hw_msg_leave_unsent", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                       msgbox_selector(vqHWTopicScene::OnLeaveUnsentReply));
        return;
    }
    if (mode == kModeQuestions && homework && !homework->hasState(vqHomework::kSubmitted)) {
        quitAsked = true;
        GetDialogServices().ShowMsgBox("@hw_msg_save_on_quit", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                       msgbox_selector(vqHWTopicScene::OnSaveOnQuitReply));
        return;
    }
    vqPopLayer(this);
}

void vqHWTopicScene::OnLeaveUnsentReply(int, int buttonId, void*, void*) {
    quitAsked = false;
    if (buttonId == vqAnswers::kOk)
        vqPopLayer(this);
}

// Only a confirmed save that reached the file closes the page. Cancel leaves the pupil on the
// question with the answers untouched.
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

// Online items open a question page of their own. Record and multimedia items are answered in an
// editor within this page's list, and other types do nothing.
void vqHWTopicScene::StartAnswer(vqHomework* item) {
    // Set before anything else, because ApplyAnswerKind, onEnter and the editor's change event
    // look up the editor through it.
    answeringItem = item;
    const int kind = item->getType();
    if (kind == vqHomework::kOnline) {
        SetWorksTabsEnabled(true);
        vqHWTopicScene* page = nullptr;
        CCScene* holder = scene(kModeQuestions, &page);
        if (!holder)
            return;
        // The pupil's id is part of the progress key, so it has to be set before SetHomework
        // restores progress.
        page->SetStudentInfo(studentInfo);
        page->SetHomework(item, stateNotifier);
        page->SetStatusNotifier(this);
        CCDirector::sharedDirector()->pushScene(holder);
        return;
    }
    // The last test also creates the editor, so it is in place before a kind is applied or the
    // picker opens.
    if ((kind != vqHomework::kRecord && kind != vqHomework::kMultiMedia) || !AnswerEditorFor(item))
        return;
    const std::vector<int> kinds = vqHWAnswerKinds::Accepted(item->submitType);
    // One accepted kind is applied directly, several open the picker, and none leaves just the
    // empty editor.
    if (kinds.size() == 1) {
        chosenAnswerType = kinds.front();
        ApplyAnswerKind();
    } else if (kinds.size() > 1) {
        // A picker from an earlier tap is released before the member is replaced; the new one is
        // kept until the next tap or the destructor.
        if (kindPicker)
            kindPicker->release();
        kindPicker = vqHWAnswerKinds::ShowPicker(this, getContentSize().width, kinds);
        if (kindPicker)
            kindPicker->retain();
    }
}

// Returns the item's existing editor, so tapping answer again adds to what was composed instead of
// starting over. Null when the item has no content or no editor could be made.
vqTopicAnswerEditor* vqHWTopicScene::AnswerEditorFor(vqHomework* item) {
    vqTopicObject* content = item->getFirstItem();
    if (!content)
        return nullptr;
    if (!content->GetAnswerEditor()) {
        vqContentEditor* editor = vqContentEditor::create(listView->listView, kHomeworkRowOrder, 0);
        if (!editor)
            return nullptr;
        editor->SetHandler(this, event_selector(vqHWTopicScene::OnAnswerEditorChanged), item);
        content->SetAnswerEditor(editor);
    }
    return content->GetAnswerEditor();
}

// The answer composed for the homework itself is kept on this computer until it is handed in.
std::string vqHWTopicScene::DraftKey() const {
    // Built like ProgressKey, but used with the draft store and not with topicFile.
    return vqTopicProgressFile::KeyFor(homework->getId(), studentInfo ? studentInfo->uid : 0, SignedInUid());
}

// Only the homework page of an unsubmitted record or multimedia homework keeps a draft; sections
// of a flip class are not covered here. An empty id is refused because the key could not tell such
// homeworks apart.
bool vqHWTopicScene::TakesDraft() const {
    const int kind = homework ? homework->getType() : 0;
    return mode == kModeHomework && (kind == vqHomework::kRecord || kind == vqHomework::kMultiMedia) &&
           !homework->hasState(vqHomework::kSubmitted) && !homework->getId().empty();
}

// Does nothing while a draft is being restored: each part added can raise a change event, and
// saving then would replace the full draft with a half-restored one.
void vqHWTopicScene::KeepDraft() {
    vqTopicObject* content = TakesDraft() && !restoringDraft ? homework->getFirstItem() : nullptr;
    vqTopicAnswerEditor* editor = content ? content->GetAnswerEditor() : nullptr;
    if (!editor)
        return;
    // A control that cannot be written leaves the others kept.
    vqJson composed;
    editor->SaveToJson(&composed);
    // A failed write is only logged, since the answer is still in the editor and the next change
    // tries again.
    if (!vqHWAnswerDraft(vqHWAnswerDraft::PathForUser()).Write(DraftKey(), &composed))
        CCLog("homework page: the answer could not be kept on this computer");
}

// What the pupil composed before the client was closed shows again, unless an answer is in memory.
void vqHWTopicScene::RestoreDraft() {
    vqTopicObject* content = TakesDraft() ? homework->getFirstItem() : nullptr;
    vqJson kept;
    // An editor already there means an answer in memory, which wins over the file. The file is
    // read last, so a homework that takes no draft costs no access to it.
    if (!content || content->GetAnswerEditor() ||
        !vqHWAnswerDraft(vqHWAnswerDraft::PathForUser()).Read(DraftKey(), &kept))
        return;
    // The editor is made only once a draft has been found, so an untouched homework shows none.
    auto* editor = dynamic_cast<vqContentEditor*>(AnswerEditorFor(homework));
    std::vector<vqJsonNode*>* items = kept.getArray("list");
    if (!editor || !items)
        return;
    // The client's own saved state: its pictures are files of this computer, as when they were picked.
    CLCContentOriginScope own(vqContentOrigin::Own);
    restoringDraft = true;
    for (vqJsonNode* item : *items)
        editor->AddContent(item->getObject());
    restoringDraft = false;
}

void vqHWTopicScene::ApplyAnswerKind() {
    if (chosenAnswerType == -1)
        return;
    // The choice is taken and reset in one step, so a later onEnter does not open the insert menu
    // again for the same pick. It is used up even when no editor is there to receive it.
    const int kind = std::exchange(chosenAnswerType, -1);
    vqTopicObject* content = answeringItem ? answeringItem->getFirstItem() : nullptr;
    auto* editor = content ? dynamic_cast<vqContentEditor*>(content->GetAnswerEditor()) : nullptr;
    if (!editor || kind == 0)
        return;
    editor->kinds = vqHWAnswerKinds::InsertKinds(kind);
    editor->ShowInsertMenu();
}

bool vqHWTopicScene::OnAnswerEditorChanged(int eventId, void*, void*, void*) {
    if (eventId != vqContentEditor::kEventChanged)
        return false;
    vqTopicObject* content = answeringItem ? answeringItem->getFirstItem() : nullptr;
    vqTopicAnswerEditor* editor = content ? content->GetAnswerEditor() : nullptr;
    // A flip class depends on all its items, so its button is worked out anew. A plain homework
    // needs just this editor's state, and a missing editor counts as empty.
    if (homeworkPage && homework->isFlipClass())
        homeworkPage->UpdateFlipSubmitButton();
    else if (homeworkPage)
        homeworkPage->OnAnswerEditorChanged(!editor || editor->IsEmpty());
    KeepDraft();
    return true;
}

// Every answerable item of the flip class has an answer: an answered question of each online item and a
// non-empty answer of each subjective item.
bool vqHWTopicScene::IsFlipClassReady() const {
    auto* flip = dynamic_cast<vqHomeworkFlipClass*>(homework);
    // Stays false when no item can be answered, so a class of reading material alone is not ready.
    // The same holds when the homework is no flip class, as the loop then runs over an empty list.
    bool answerable = false;
    for (vqFlipClassItem* item : flip ? flip->getSubItems() : std::vector<vqFlipClassItem*>{}) {
        if (item->getType() == vqFlipClassItem::kOnlineItem) {
            answerable = true;
            // One answered question is enough for an online item here; that none is left open is
            // what FinishItem asks for.
            const bool answered =
                std::any_of(item->items.begin(), item->items.end(), [](vqTopicObject* topic) {
                    return topic && topic->GetItemType() > vqTopicObject::kNotice &&
                           topic->answerState != vqTopicObject::kNotAnswered;
                });
            if (!answered)
                return false;
        } else if (item->getType() == vqFlipClassItem::kSubjectiveItem) {
            answerable = true;
            vqTopicObject* content = item->getFirstItem();
            vqTopicAnswerEditor* editor = content ? content->GetAnswerEditor() : nullptr;
            if (!editor || editor->IsEmpty())
                return false;
        }
    }
    return answerable;
}

// Each check that fails shows its reason where there is one and returns false before anything is
// sent. The result of the real submit comes later, through OnSubmitResult.
bool vqHWTopicScene::Submit(vqHomework* item) {
    // A flip class is never posted with an item left unanswered.
    if (item->getType() == vqHomework::kFlipClass) {
        if (!IsFlipClassReady()) {
            GetDialogServices().ShowMsgBox("@hw_msg_flip_not_ready", nullptr,
                                           kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
            return false;
        }
        for (vqFlipClassItem* sub : static_cast<vqHomeworkFlipClass*>(item)->getSubItems()) {
            // Online items pass with this empty list, so the check bears on the length limits of
            // media answers. All sections are tested before the first byte is sent.
            const vqHWSubmitCheck::Outcome outcome = vqHWSubmitCheck::Check(sub, {});
            if (outcome != vqHWSubmitCheck::Outcome::Pass) {
                vqHWSubmitCheck::ShowFailure(outcome, {});
                return false;
            }
        }
        // Set before submitting, so that the result finds its handler. The destructor takes it off
        // again.
        item->SetHandler(this, event_selector(vqHWTopicScene::OnSubmitResult), nullptr);
        return item->submit(studentInfo);
    }
    if (mode == kModeQuestions) {
        // The shown question's state follows its view.
        for (vqTopicObject* topic : topics)
            topic->UpdateAnswerState();
    }
    // Comes after the states were brought up to date above, since an answer just typed would
    // otherwise count as missing.
    const vqHWSubmitCheck::Outcome outcome = vqHWSubmitCheck::Check(item, topics);
    if (outcome != vqHWSubmitCheck::Outcome::Pass) {
        vqHWSubmitCheck::ShowFailure(outcome, topics);
        return false;
    }
    item->SetHandler(this, event_selector(vqHWTopicScene::OnSubmitResult), nullptr);
    return item->submit(studentInfo);
}

// Runs once the server has answered. The homework's own state is changed first, then the local
// copies are removed, and only then are the others told, so that they read the new state.
bool vqHWTopicScene::OnSubmitResult(int eventId, void* p1, void*, void*) {
    if (eventId != vqHomework::kEventSubmitted)
        return false;
    // A zero result means the submit failed. The event is still handled, but state, progress and
    // draft stay as they are, so the pupil can submit again.
    if (reinterpret_cast<intptr_t>(p1) == 0 || !homework)
        return true;
    homework->cntSubmit += 1;
    homework->state |= vqHomework::kSubmitted;
    // Saved progress and the kept answer are done with once the answers are in.
    vqTopicProgressFile(topicFile).Remove(ProgressKey());
    // Drafts are kept per homework and per flip-class section, under different keys, so both kinds
    // are removed.
    const vqHWAnswerDraft drafts(vqHWAnswerDraft::PathForUser());
    drafts.Remove(DraftKey());
    if (auto* flip = dynamic_cast<vqHomeworkFlipClass*>(homework))
        for (vqFlipClassItem* section : flip->getSubItems())
            drafts.Remove(vqHWAnswerDraft::SectionKey(homework->getId(), section->getId(),
                                                      studentInfo ? studentInfo->uid : 0));
    if (stateNotifier)
        stateNotifier->OnHomeworkStateChanged(homework);
    // Reaches the page that opened the questions, or this page itself when it is the homework
    // page.
    if (statusNotifier)
        statusNotifier->OnHomeworkSubmitted(true);
    // The submitted state set above makes this close the page without asking whether to save.
    if (mode == kModeQuestions)
        OnBackClicked(nullptr, vqEvents::kClicked);
    return true;
}

// Turns the homework page into its submitted form, then fetches the pupil's results and the first
// readers again. It can be called for a submit made here or on a question page opened from here.
bool vqHWTopicScene::OnHomeworkSubmitted(bool success) {
    if (!success || mode != kModeHomework || !homeworkPage)
        return false;
    homeworkPage->ShowSubmitted();
    RequestStudentItems(homework);
    RequestTop5();
    return true;
}

// Called by a question page as it closes. Only a flip class shows progress per item; the submit
// button is updated after it, as this item may have been the last one missing.
bool vqHWTopicScene::OnTopicProgress(vqHomework* item) {
    if (!homeworkPage || !homework || !homework->isFlipClass())
        return false;
    if (vqHWFlipClassItems* items = homeworkPage->GetFlipClassItems())
        items->ShowProgress(dynamic_cast<vqFlipClassItem*>(item));
    homeworkPage->UpdateFlipSubmitButton();
    return true;
}
