/*
 * Shows one homework item with its pupils' answers grouped by what they answered, and steps to
 * neighbouring items by replacing the scene. init() takes the record and the item from global
 * parameters and retains them, so they need to be published only while the scene is made.
 * BuildContent() collects controls in an array, numbers them through Place(), then builds and
 * sorts them in the list view. Full screen keeps some controls in hidden arrays until a tap. Pupil
 * ids travel as row data or handler data, and their sign decides what a tap opens.
 */
#include "features/homework_v1/teacher/CHomeWorkShowItem.h"

#include "app/public/vqAppClients.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework_v1/HWV1Screens.h"
#include "features/homework_v1/public/CHWItemAnswer.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "features/homework_v1/public/CHWStatInfo.h"
#include "features/homework_v1/records/CHWInfo.h"
#include "features/homework_v1/teacher/CHWItemShowInfo.h"
#include "features/homework_v1/teacher/HWAnswerGroups.h"
#include "features/homework_v1/teacher/HWItemResultsLoader.h"
#include "features/homework_v1/teacher/HWPupilAnswersLoader.h"
#include "features/homework_v1/teacher/HWRedFlowers.h"
#include "features/homework_v1/teacher/HWReplyRows.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CStatNode.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCStat.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/CLCTitle.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <algorithm>
#include <new>
#include <set>

using namespace cocos2d;

namespace {

constexpr int kListZOrder = 100;
constexpr ccColor3B kText = {33, 33, 33};
constexpr ccColor3B kGrey = {128, 128, 128};
constexpr ccColor3B kLink = {64, 64, 255};
constexpr ccColor3B kRed = {255, 0, 0};
constexpr ccColor3B kAnswerText = {80, 80, 80};
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr const char* kFlower = "images/flower.png";
// The item_type values that BuildContent() compares directly. Single and multiple choice are
// recognised through HWAnswerGroups instead.
constexpr int kUploadType = 2, kJudgeType = 3, kFillType = 6;

// Returns the name at hand. The stale flag is ignored, so a name that is out of date stays as it
// is until the content is built again.
std::string DisplayName(int id) {
    bool stale = false;
    return GetNameServices().GetDisplayName(id, false, true, &stale);
}

}  // namespace


CCScene* CHomeWorkShowItem::scene() {
    CHomeWorkShowItem* view = create();
    return view ? SceneHolding(view) : nullptr;
}

// The two parameters exist only while scene() runs, because init() reads them there. They are
// removed before the result is tested, so a failed creation leaves nothing published either.
bool CHomeWorkShowItem::Push(CHWInfo* record, CHWItemShowInfo* shown) {
    SetGlobalParam("HomeWorkInfo", record);
    SetGlobalParam("ItemShow", shown);
    CCScene* itemView = scene();
    RemoveGlobalParam("ItemShow");
    RemoveGlobalParam("HomeWorkInfo");
    if (itemView == nullptr)
        return false;
    CCDirector::sharedDirector()->pushScene(itemView);
    return true;
}

// Also runs after an init() that returned false early, when the members may still be null; hence
// the null-tolerant release macros.
CHomeWorkShowItem::~CHomeWorkShowItem() {
    vqApp::CancelRequestsOf(this);
    // Another view may have published its own list by now, as happens when a neighbour item
    // replaces this scene. The entry is removed only while it still points at this view's list.
    if (GetGlobalParam("curlistview") == listView)
        RemoveGlobalParam("curlistview");
    CC_SAFE_RELEASE(loader);
    CC_SAFE_RELEASE(pupilLoader);
    CC_SAFE_RELEASE(flowers);
    CC_SAFE_RELEASE(hiddenExplanation);
    CC_SAFE_RELEASE(hiddenWrongFills);
    CC_SAFE_RELEASE(shown);
    CC_SAFE_RELEASE(record);
}

// Everything retained here is released in the destructor. A missing record, item view or inner
// item fails the creation before anything has been retained.
bool CHomeWorkShowItem::init() {
    auto* homework = static_cast<CHWInfo*>(GetGlobalParam("HomeWorkInfo"));
    auto* item = static_cast<CHWItemShowInfo*>(GetGlobalParam("ItemShow"));
    if (homework == nullptr || item == nullptr || item->item == nullptr)
        return false;
    record = homework;
    record->retain();
    shown = item;
    shown->retain();
    hiddenExplanation = CCArray::create();
    hiddenExplanation->retain();
    hiddenWrongFills = CCArray::create();
    hiddenWrongFills->retain();
    loader = HWItemResultsLoader::create();
    CC_SAFE_RETAIN(loader);
    pupilLoader = HWPupilAnswersLoader::create(record);
    CC_SAFE_RETAIN(pupilLoader);
    flowers = HWRedFlowers::create(record);
    CC_SAFE_RETAIN(flowers);
    if (shown->item->IsAnswerable()) {
        // The explanation editor is the sender's: a received homework's view offers no menu.
        if (record->IsSent())
            buttonOrder.push_back(kMore);
        // Stepping needs a second item to go to. With one item neither button is added; with two
        // or more both are, and Neighbour() handles the ends.
        if (record->items->count() >= 2) {
            buttonOrder.push_back(kNext);
            buttonOrder.push_back(kPrev);
        }
    }
    if (!CCommonScene::init())
        return false;
    fullScreen = GetPlatformInterface().IsViewFillingWorkArea();
    scale = GetScreenStateServices().GetDesignScale();
    // Full screen enlarges the text by a fifth: at scale 1 the size is 42 instead of 35.
    contentFontSize = 35 * scale * (fullScreen ? 1.2f : 1.0f);
    std::string title = GetRscString("@hw_item_title", "");
    // The position is counted from one for the reader: index 1 among 5 items gives "(2/5)". An
    // item that is not in the record leaves the title without a position.
    const int index = record->items->indexOfObject(shown->item);
    if (index >= 0)
        title += "(" + std::to_string(index + 1) + "/" + std::to_string(record->items->count()) + ")";
    SetTitle(title.c_str());
    listView = CListView::create();
    // The spacing never falls below 2: scale 0.75 gives 3, while scale 0.4 would give 1.6 and is
    // raised to 2.
    if (listView == nullptr ||
        !listView->InitWithViewSize(mainSize, CListView::kDirectionVertical, static_cast<int>(std::max(2.0f, 4 * scale))))
        return false;
    listView->setPosition(mainPosition);
    addChild(listView, kListZOrder);
    return true;
}

// Coming back from a pushed view normally keeps the built list and its scroll position. Content is
// rebuilt only when "refresh-item" names the very item shown here.
void CHomeWorkShowItem::onEnter() {
    const bool first = IsFirstEnter();
    SetGlobalParam("curlistview", listView);
    CCommonScene::onEnter();
    // An explanation edit leaves "refresh-item" for the view below, which removes it.
    if (first || GetGlobalParam("refresh-item") == shown->item)
        BuildContent();
}

// Gives the control the next sort position. The counter runs on through the whole build, so
// controls of one group keep the order in which they were placed, even those placed in a hidden
// array and added to the list later.
void CHomeWorkShowItem::Place(CCArray* controls, CLCBase* control) {
    control->layoutOrder = nextSortGroup;
    control->layoutSubOrder = nextSortIndex++;
    controls->addObject(control);
}

// The height is cut to a whole number: at scale 1.33, 53.2 becomes 53.
void CHomeWorkShowItem::AddSpacer(CCArray* controls) {
    Place(controls, CLCEmpty::CreateSeparator(static_cast<float>(static_cast<int>(40 * scale)), kWhite));
}

// May run more than once for one view, so it first empties the list and both hidden arrays,
// forgets the two tap lines that belonged to the old content and restarts the numbering.
void CHomeWorkShowItem::BuildContent() {
    listView->RemoveAllCells();
    hiddenExplanation->removeAllObjects();
    hiddenWrongFills->removeAllObjects();
    explanationLine = nullptr;
    wrongFillsLine = nullptr;
    nextSortGroup = 0;
    nextSortIndex = 0;
    CCArray* controls = CCArray::create();
    CHWItemInfo* item = shown->item;
    item->designScale = scale;
    item->fontSize = contentFontSize;
    // The counters are passed by address so that the item's own rows and the controls placed
    // afterwards share one numbering.
    item->AddContentRows(controls, &nextSortGroup, &nextSortIndex, CHWItemInfo::kShowContent | CHWItemInfo::kShowStatistics);
    AddSpacer(controls);
    if (item->IsAnswerable() && item->HasCorrectAnswer()) {
        CLCClickList* key = CLCClickList::create();
        key->Init(contentFontSize, mainSize.width);
        key->SetCaption("@hw_info_answer", true, contentFontSize, kGrey);
        key->AddItem("", item->GetCorrectAnswerText().c_str(), 0, nullptr);
        // In full screen the key starts collapsed, so that showing the screen to a class does not
        // give the answer away at once.
        key->SetCollapsed(fullScreen);
        Place(controls, key);
        AddSpacer(controls);
    }
    if (!item->explain.empty()) {
        if (fullScreen) {
            explanationLine = CLCClickText::create();
            explanationLine->InitText("@common_clicktoshow", contentFontSize, 0, kLink, mainSize.width);
            explanationLine->SetCaption("@hw_info_explain", false, contentFontSize, kGrey);
            explanationLine->event.SetHandler(this, event_selector(CHomeWorkShowItem::OnShowExplanation), nullptr);
            Place(controls, explanationLine);
            // These rows are numbered now although they are not shown yet. Their numbers lie
            // between the tap line and the spacer below, so ShowHidden() can sort them into the
            // right place later.
            item->AddExplainRows(hiddenExplanation, &nextSortGroup, &nextSortIndex);
        } else {
            item->AddExplainRows(controls, &nextSortGroup, &nextSortIndex);
        }
        AddSpacer(controls);
    }
    HWAnswerGroups groups(*item, shown->answers);
    // The order of the tests matters: upload and judge items are settled by type before the choice
    // tests are asked, and the fill type comes last. An item that matches none gets no answer
    // section, but still the list of pupils without an answer.
    if (item->item_type == kUploadType)
        AddUploadAnswers(controls);
    else if (item->item_type == kJudgeType)
        AddJudgeGroups(controls);
    else if (groups.IsSingleChoice())
        AddChoiceGroups(controls);
    else if (groups.IsMultiChoice())
        AddMultiChoiceGroups(controls);
    else if (item->item_type == kFillType)
        AddFillGroups(controls);
    AddNoAnswerList(controls);
    CLCEmpty* bottom = CLCEmpty::CreateSeparator(40 * scale, kWhite);
    // Group 1000 keeps this spacer at the bottom as long as the groups counted in nextSortGroup
    // stay below it.
    bottom->layoutOrder = 1000;
    bottom->layoutSubOrder = 1;
    controls->addObject(bottom);
    for (CCObject* object : *controls) {
        static_cast<CLCBase*>(object)->Build();
        listView->AddNode(static_cast<CLCBase*>(object));
    }
    // AddNode alone does not settle the order; the list is sorted by the numbers from Place()
    // before it is laid out.
    listView->SortCells(&CompareControlOrder);
    listView->Relayout(0);
    listView->ScrollToBeginning(false);
}

// The mark for the right answer is left out in full screen, where the key is collapsed too;
// otherwise the captions would reveal it.
std::string CHomeWorkShowItem::GroupCaption(const std::string& label, bool correct) const {
    std::string caption;
    FormatRscString(&caption, "@hw_item_select", label.c_str());
    if (correct && shown->item->HasCorrectAnswer() && !fullScreen)
        caption += GetRscString("@hw_answer_right", "");
    return caption;
}

// Adds one collapsible list of pupils. Each row carries the pupil's id in its data pointer, which
// OnGroupListEvent() turns back into a number for opening the pupil or giving flowers.
void CHomeWorkShowItem::AddGroupList(CCArray* controls, const std::string& caption, const std::vector<int>& users,
                                     bool correct) {
    CLCClickList* list = CLCClickList::create();
    list->Init(contentFontSize, mainSize.width);
    list->SetCaption(caption.c_str(), true, contentFontSize, kGrey);
    list->normalColor = kText;
    for (int user : users)
        list->AddItem("", DisplayName(user).c_str(), shown->viewFlag ? 1 : 0,
                      reinterpret_cast<void*>(static_cast<intptr_t>(user)));
    // Tested before the correct case, so an empty right group gets neither flower nor collapsing.
    // Its single "none" row has null data, which reads back as id 0, and OpenPupil() ignores that.
    if (users.empty()) {
        list->AddItem("", "@btntxt_common_none", 0, nullptr);
    } else if (correct) {
        if (record->IsSent())
            list->SetBackgroundImage(kFlower, 1, true);
        list->SetCollapsed(fullScreen);
    }
    // The list is its own handler data, because one handler serves all the groups and must know
    // which one was tapped.
    list->event.SetHandler(this, event_selector(CHomeWorkShowItem::OnGroupListEvent), list);
    Place(controls, list);
    AddSpacer(controls);
}

// Judge and single choice answers are drawn as a pie, multiple choice as bars. Without answers, or
// when the chart node refuses the data, neither chart nor spacer is added.
void CHomeWorkShowItem::AddChart(CCArray* controls, bool multi) {
    if (shown->answers->count() == 0)
        return;
    const HWAnswerGroups::Chart chart = HWAnswerGroups(*shown->item, shown->answers).ChoiceChart();
    CLCStat* stat = CLCStat::create();
    stat->SetLayoutWidth(mainSize.width);
    for (const HWAnswerGroups::Bar& bar : chart.bars)
        stat->GetStatNode()->AddItem(bar.label.c_str(), bar.count);
    if (!stat->GetStatNode()->ShowStat(chart.total, multi ? CStatNode::kBars : CStatNode::kPie))
        return;
    Place(controls, stat);
    AddSpacer(controls);
}

// Uploaded work is not grouped: each answer gets a name line followed by the parts of its body.
// The name line of a sent homework carries the flower, with the pupil's id as handler data.
bool CHomeWorkShowItem::AddUploadAnswers(CCArray* controls) {
    for (CCObject* object : *shown->answers) {
        auto* answer = static_cast<CHWStuAnswer*>(object);
        CLCText* name = CLCText::create();
        name->InitText("", contentFontSize, 0, kRed, mainSize.width);
        name->SetText((DisplayName(answer->user_id) + ":").c_str());
        if (record->IsSent()) {
            name->SetBackgroundImage(kFlower, 0, false);
            name->event.SetHandler(this, event_selector(CHomeWorkShowItem::OnFlowerIconEvent),
                                   reinterpret_cast<void*>(static_cast<intptr_t>(answer->user_id)));
        }
        Place(controls, name);
        vqJson content;
        // An answer body that does not parse, or has no "list", gives no parts, so only the
        // pupil's name appears. The nodes belong to content, which must stay alive until the loop
        // is done.
        std::vector<vqJsonNode*>* parts = content.parse(answer->answer_body.c_str()) ? content.getArray("list") : nullptr;
        for (vqJsonNode* part : parts ? *parts : std::vector<vqJsonNode*>{}) {
            vqJson* json = part && part->kind == vqJsonNode::kObject ? part->getObject() : nullptr;
            if (CLCBase* shownPart = json ? CLCBase::CreateFromJson(json, 0) : nullptr) {
                // The answer colour applies to text parts only; other kinds of control have no
                // textColor to set here.
                if (auto* text = dynamic_cast<CLCText*>(shownPart))
                    text->textColor = kAnswerText;
                Place(controls, shownPart);
            }
        }
        AddSpacer(controls);
    }
    return true;
}

bool CHomeWorkShowItem::AddJudgeGroups(CCArray* controls) {
    AddChart(controls, false);
    for (const HWAnswerGroups::Group& group : HWAnswerGroups(*shown->item, shown->answers).JudgeGroups())
        AddGroupList(controls, GroupCaption(group.label, group.correct), group.users, group.correct);
    return true;
}

bool CHomeWorkShowItem::AddChoiceGroups(CCArray* controls) {
    AddChart(controls, false);
    for (const HWAnswerGroups::Group& group : HWAnswerGroups(*shown->item, shown->answers).ChoiceGroups())
        AddGroupList(controls, GroupCaption(group.label, group.correct), group.users, group.correct);
    return true;
}

bool CHomeWorkShowItem::AddMultiChoiceGroups(CCArray* controls) {
    AddChart(controls, true);
    for (const HWAnswerGroups::Group& group : HWAnswerGroups(*shown->item, shown->answers).MultiChoiceGroups())
        AddGroupList(controls, GroupCaption(group.label, group.correct), group.users, group.correct);
    return true;
}

// Right answers form one list of names, while each wrong answer is a line of its own with the
// pupil's name as caption. In full screen the wrong lines go to hiddenWrongFills, numbered
// directly after the line that reveals them.
bool CHomeWorkShowItem::AddFillGroups(CCArray* controls) {
    const HWAnswerGroups groups(*shown->item, shown->answers);
    const HWAnswerGroups::Group right = groups.FillRightGroup();
    AddGroupList(controls, GetRscString("@hw_answer_fill_right", ""), right.users, true);
    wrongFillsLine = CLCClickText::create();
    wrongFillsLine->InitText(fullScreen ? "@common_clicktoshow" : "", contentFontSize, 0, kLink, mainSize.width);
    wrongFillsLine->SetCaption("@hw_answer_fill_wrong", false, contentFontSize, kGrey);
    if (fullScreen)
        wrongFillsLine->event.SetHandler(this, event_selector(CHomeWorkShowItem::OnShowWrongFills), nullptr);
    Place(controls, wrongFillsLine);
    const auto wrong = groups.WrongFills();
    for (const auto& [user, text] : wrong) {
        CLCText* line = CLCText::create();
        line->multiLine = true;
        line->InitText("", contentFontSize, 0, kRed, mainSize.width);
        line->SetText(text.c_str());
        line->SetCaption((DisplayName(user) + ":").c_str(), false, contentFontSize, kLink);
        line->event.SetHandler(this, event_selector(CHomeWorkShowItem::OnFillAnswerEvent),
                               reinterpret_cast<void*>(static_cast<intptr_t>(user)));
        Place(fullScreen ? hiddenWrongFills : controls, line);
    }
    // With no wrong answers there is nothing to reveal, so the line loses its handler and link
    // colour and reads as plain "none".
    if (wrong.empty()) {
        wrongFillsLine->event.SetHandler(nullptr, nullptr, nullptr);
        wrongFillsLine->textColor = kText;
        wrongFillsLine->SetText(GetRscString("@btntxt_common_none", ""));
    }
    AddSpacer(controls);
    return true;
}

// Needs the class's pupils and the viewFlag; without either the section is missing altogether,
// which differs from a list reading "none".
void CHomeWorkShowItem::AddNoAnswerList(CCArray* controls) {
    if (shown->classStat == nullptr || !shown->viewFlag)
        return;
    // Ids are gathered in a set first, so each pupil is looked up directly and several answers by
    // one pupil count once.
    std::set<int> answered;
    for (CCObject* object : *shown->answers)
        answered.insert(static_cast<CHWStuAnswer*>(object)->user_id);
    CLCClickList* list = CLCClickList::create();
    list->Init(contentFontSize, mainSize.width);
    list->SetCaption("@hw_item_noanswer", true, contentFontSize, kGrey);
    list->normalColor = kText;
    for (CCObject* object : *shown->classStat->pupils) {
        const int user = static_cast<CHWStudentStatInfo*>(object)->user_id;
        // The id is stored negated to mark a pupil without an answer. Pupil 812 becomes -812, and
        // a tap then opens the person's page, since there are no answers to load.
        if (answered.count(user) == 0)
            list->AddItem("", DisplayName(user).c_str(), 1, reinterpret_cast<void*>(static_cast<intptr_t>(-user)));
    }
    if (list->GetItemCount() == 0)
        list->AddItem("", "@btntxt_common_none", 0, nullptr);
    else
        list->SetCollapsed(fullScreen);
    list->event.SetHandler(this, event_selector(CHomeWorkShowItem::OnGroupListEvent), list);
    Place(controls, list);
}

// Moves kept-back controls into the list. Emptying the array afterwards prevents a second tap from
// adding the same controls twice; the scroll position is not reset as it is in BuildContent().
void CHomeWorkShowItem::ShowHidden(CCArray* hidden) {
    for (CCObject* object : *hidden) {
        static_cast<CLCBase*>(object)->Build();
        listView->AddNode(static_cast<CLCBase*>(object));
    }
    hidden->removeAllObjects();
    listView->SortCells(&CompareControlOrder);
    listView->Relayout(0);
}

bool CHomeWorkShowItem::OnShowExplanation(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || explanationLine == nullptr)
        return false;
    // The line is replaced by the explanation and its pointer cleared, since the list may have
    // held the last reference to it.
    listView->RemoveNode(explanationLine);
    explanationLine = nullptr;
    ShowHidden(hiddenExplanation);
    return true;
}

bool CHomeWorkShowItem::OnShowWrongFills(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || hiddenWrongFills->count() == 0)
        return false;
    // Unlike the explanation's line, this one stays, because its caption heads the wrong answers.
    // Only the prompt is blanked, and Build() makes that visible.
    wrongFillsLine->SetText("");
    wrongFillsLine->Build();
    ShowHidden(hiddenWrongFills);
    return true;
}

// Serves both the answer groups and the list of pupils without an answer, with the list itself in
// userData. A notify event concerns the whole group, a row tap one pupil.
bool CHomeWorkShowItem::OnGroupListEvent(int id, void* p1, void*, void* userData) {
    auto* list = static_cast<CLCClickList*>(userData);
    if (list == nullptr)
        return false;
    if (id == CLCBase::kEventNotify) {
        // The whole group, shown or collapsed.
        std::vector<int> pupils;
        for (int row = 0; row < list->GetItemCount(); ++row)
            pupils.push_back(static_cast<int>(reinterpret_cast<intptr_t>(list->GetItemData(row))));
        if (flowers != nullptr)
            flowers->Give(pupils);
        return true;
    }
    if (id != CLCClickList::kEventRowTapped)
        return false;
    const int row = static_cast<int>(reinterpret_cast<intptr_t>(p1));
    // The row number comes from the event, so it is checked against the list before its data is
    // read.
    if (row >= 0 && row < list->GetItemCount())
        OpenPupil(static_cast<int>(reinterpret_cast<intptr_t>(list->GetItemData(row))));
    return true;
}

bool CHomeWorkShowItem::OnFlowerIconEvent(int id, void*, void*, void* userData) {
    if (id != CLCBase::kEventNotify || flowers == nullptr)
        return false;
    flowers->Give({static_cast<int>(reinterpret_cast<intptr_t>(userData))});
    return true;
}

bool CHomeWorkShowItem::OnFillAnswerEvent(int id, void*, void*, void* userData) {
    if (id != 1005)
        return false;
    OpenPupil(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

// The sign carries the meaning: a positive id opens that pupil's answers, a negative one the
// person's page, and 0 is a row without a pupil.
bool CHomeWorkShowItem::OpenPupil(int id) {
    if (id == 0)
        return false;
    if (id < 0)
        return GetPersonInfoServices().OpenPersonInfo(-id);
    return pupilLoader != nullptr && pupilLoader->Open(id);
}

CHWItemInfo* CHomeWorkShowItem::Neighbour(int step) const {
    const int index = record->items->indexOfObject(shown->item);
    const int wanted = index + step;
    // The index is tested on its own because an item not found has a negative index, and -1 plus a
    // step of 1 would otherwise name item 0. With 3 items, index 2 and step 1 give 3, which is
    // past the end.
    if (index < 0 || wanted < 0 || wanted >= static_cast<int>(record->items->count()))
        return nullptr;
    return static_cast<CHWItemInfo*>(record->items->objectAtIndex(static_cast<unsigned>(wanted)));
}

void CHomeWorkShowItem::OnPrevButton(CCObject*, int event) {
    if (event == ui::TOUCH_EVENT_ENDED)
        if (CHWItemInfo* previous = Neighbour(-1))
            OpenNeighbourItem(previous);
}

void CHomeWorkShowItem::OnNextButton(CCObject*, int event) {
    if (event == ui::TOUCH_EVENT_ENDED)
        if (CHWItemInfo* next = Neighbour(1))
            OpenNeighbourItem(next);
}

// Reuses the item view already known to the record, or makes one with this view's owner flag. The
// scene changes only when the loader reports the results ready; until then the current item stays
// on screen.
bool CHomeWorkShowItem::OpenNeighbourItem(CHWItemInfo* item) {
    CHWItemShowInfo* neighbour = HWReplyRows::FindShown(record, item);
    if (neighbour == nullptr) {
        neighbour = CHWItemShowInfo::create(item, item->classStat);
        neighbour->isOwner = shown->isOwner;
        neighbour->viewFlag = true;
    }
    return loader != nullptr &&
           loader->Start(record, neighbour, record->selectedClass, [this](CHWItemShowInfo* ready) { ReplaceWithItem(ready); });
}

bool CHomeWorkShowItem::ReplaceWithItem(CHWItemShowInfo* ready) {
    SetGlobalParam("HomeWorkInfo", record);
    SetGlobalParam("ItemShow", ready);
    CCScene* next = CHomeWorkShowItem::scene();
    RemoveGlobalParam("ItemShow");
    RemoveGlobalParam("HomeWorkInfo");
    if (next == nullptr)
        return false;
    // Replacing instead of pushing keeps the scene stack at one results view, so the back button
    // leaves the results however many items were stepped through.
    CCDirector::sharedDirector()->replaceScene(next);
    return true;
}

void CHomeWorkShowItem::OnMoreButton(CCObject* sender, int event) {
    if (event != ui::TOUCH_EVENT_ENDED || !record->IsSent())
        return;
    CLabelSelect* menu = CLabelSelect::create();
    if (menu == nullptr)
        return;
    // The menu has this one entry, which is why OnMenuResult() does not ask for the selected
    // index.
    menu->AddLabel(GetRscString(shown->item->explain.empty() ? "@hw_add_explain" : "@hw_edit_explain", ""), 0);
    menu->SetHandlerRetained(this, event_selector(CHomeWorkShowItem::OnMenuResult), menu);
    auto* anchor = dynamic_cast<CCNode*>(sender);
    menu->Show(anchor ? anchor : this, kWhite, 255);
}

bool CHomeWorkShowItem::OnMenuResult(int id, void*, void*, void*) {
    if (id != CNodeSelect::kChosen)
        return true;
    SetGlobalParam("HomeWorkInfo", record);
    SetGlobalParam("ItemInfo", shown->item);
    // The editor's scene must find both parameters while it is made. An edit comes back through
    // "refresh-item", which onEnter() compares with the shown item.
    HWV1Screens::Push(HWV1Screens::Get().explanationEditor);
    RemoveGlobalParam("ItemInfo");
    RemoveGlobalParam("HomeWorkInfo");
    return true;
}
