/*
 * Shows one question of a list as rows in a scrolling view, with the answer and a link that
 * unfolds the explanation. The list and the index arrive as global parameters, which init reads
 * and checks; onEnter then calls Build, which lays the rows out by a running position. The
 * explanation's controls are made in advance but held back, with places reserved for them, until
 * OnExplainClicked puts them in. Stepping to another question creates a whole new screen through
 * the same parameters.
 */
#include "features/teaching_resources/older/CRscClassShow.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "features/teaching_resources/show/CNewTestItemInfo.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <algorithm>
#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

const ccColor3B kGrey = {128, 128, 128};
const ccColor3B kLinkColour = {64, 64, 255};

float Scale() {
    return static_cast<float>(StdFontSize(1000)) / 1000.0f;
}

}  // namespace

CRscClassShow* CRscClassShow::create() {
    auto* screen = new CRscClassShow();
    // When init fails, release drops the only reference and the destructor runs, so the destructor
    // has to cope with a screen that is half set up.
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// RscProblemList and RscProblemCurNo must be set beforehand, as init takes the question from them.
bool CRscClassShow::Push() {
    CRscClassShow* screen = create();
    if (!screen)
        return false;
    CCScene* scene = CCScene::create();
    scene->addChild(screen);
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

CRscClassShow::~CRscClassShow() {
    for (CLCBase* control : explanation)
        control->release();
    CC_SAFE_RELEASE(questions);
}

bool CRscClassShow::init() {
    auto* list = static_cast<CCArray*>(GetGlobalParam("RscProblemList"));
    // The index is stored in the pointer itself, so a missing parameter reads as 0, the first
    // question. With 10 questions, 0 to 9 pass and 10 is refused.
    current = static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("RscProblemCurNo")));
    if (!list || current < 0 || current >= static_cast<int>(list->count()))
        return false;
    questions = list;
    // Retained before anything else can fail, which matches the release in the destructor on each
    // way out.
    questions->retain();
    buttonOrder = {kNext, kPrev};
    windowPolicy = kWorkArea;
    if (!CCommonScene::init())
        return false;
    contentFontSize = static_cast<float>(StdFontSize(45));
    if (GetPlatformInterface().IsViewFillingWorkArea())
        contentFontSize *= kMaximisedFontScale;
    std::string title = GetRscString("@hw_item_title", "");
    // The index counts from 0 and the title from 1: index 2 of 10 shows as "(3/10)".
    title += "(" + std::to_string(current + 1) + "/" + std::to_string(questions->count()) + ")";
    SetTitle(title.c_str());
    listView = CLCListView::create();
    if (!listView->InitList(1, 0, "list", mainPosition, mainSize))
        return false;
    listView->listView->spacing = std::max(2.0f, 4 * Scale());
    CCLayerColor* ground = CCLayerColor::create(ccc4(255, 255, 255, 255), mainSize.width, mainSize.height);
    ground->setPosition(mainPosition);
    addChild(ground, 99);
    addChild(listView, 100);
    return true;
}

void CRscClassShow::onEnter() {
    CCommonScene::onEnter();
    // Set at each entry, not just the first, so that the name points to this list again after
    // another screen has used it.
    SetGlobalParam("curlistview", listView->listView);
    // Coming back to the screen keeps the rows and the scroll position, unless refresh-item asks
    // for a rebuild.
    if (!built || GetGlobalParam("refresh-item"))
        Build();
    built = true;
}

CNewTestItemInfo* CRscClassShow::Question() const {
    return static_cast<CNewTestItemInfo*>(questions->objectAtIndex(static_cast<unsigned>(current)));
}

void CRscClassShow::AddRow(CLCBase* row) {
    row->SetLayoutOrder(0, nextPosition++, 0);
    row->Build();
    listView->listView->AddNode(row);
}

void CRscClassShow::AddSpacer() {
    CLCEmpty* spacer = CLCEmpty::create();
    spacer->Init(40 * Scale(), mainSize.width);
    AddRow(spacer);
}

void CRscClassShow::Build() {
    // The cells own the answer and the link, so both pointers are cleared below once the rows are
    // gone. Explanation controls not yet shown are in no list and have to be released by hand.
    listView->listView->RemoveAllCells();
    for (CLCBase* control : explanation)
        control->release();
    explanation.clear();
    answer = nullptr;
    explainLink = nullptr;
    nextPosition = 0;
    CNewTestItemInfo* question = Question();
    question->font_size = contentFontSize;
    question->row_width = mainSize.width;
    std::vector<CLCBase*> rows;
    int counter = 0;
    question->BuildContentControls(&rows, 0, &counter);
    for (CLCBase* row : rows)
        AddRow(row);
    AddSpacer();
    AddAnswer(question);
    AddExplanation(question);
    listView->listView->SortCells(CompareControlOrder);
    listView->Relayout(0);
    listView->listView->ScrollToBeginning(false);
}

// On a maximised window the class sees the question first; the teacher unfolds the answer.
void CRscClassShow::AddAnswer(CNewTestItemInfo* question) {
    // Only types from kSubjective to kFill with an answer get this row; for others the answer
    // member stays null.
    if (question->item_type < CNewTestItemInfo::kSubjective ||
        question->item_type > CNewTestItemInfo::kFill || !question->HasAnswer())
        return;
    answer = CLCClickList::create();
    answer->Init(contentFontSize, mainSize.width);
    answer->SetCaption("@hw_info_answer", false, contentFontSize, kGrey);
    answer->AddItem(nullptr, question->GetAnswerText().c_str(), 0, nullptr);
    answer->SetCollapsed(GetPlatformInterface().IsViewFillingWorkArea());
    AddRow(answer);
    AddSpacer();
}

void CRscClassShow::AddExplanation(CNewTestItemInfo* question) {
    if (question->explain.empty())
        return;
    std::vector<CLCBase*> rows;
    int counter = 0;
    // The controls are built before the link is made, so an explanation that yields no rows leaves
    // no link behind.
    question->BuildExplainControls(&rows, 0, &counter);
    if (rows.empty())
        return;
    explainLink = CLCClickText::create();
    explainLink->InitText(GetRscString("@common_clicktoshow", ""), contentFontSize, 0, kLinkColour,
                          mainSize.width);
    explainLink->SetCaption("@hw_info_explain", false, contentFontSize, kGrey);
    explainLink->event.SetHandler(this, event_selector(CRscClassShow::OnExplainClicked), nullptr);
    AddRow(explainLink);
    for (CLCBase* row : rows) {
        // These controls are in no list yet, so the retain keeps them alive until the link is
        // tapped, the list is rebuilt or the screen closes.
        row->retain();
        explanation.push_back(row);
    }
    // The explanation takes the link's place and the places kept after it.
    nextPosition += static_cast<int>(rows.size());
    AddSpacer();
    AddSpacer();
}

bool CRscClassShow::OnExplainClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || !explainLink)
        return false;
    // Read before the link is removed, since removal may destroy it. Clearing the pointer also
    // makes a second click do nothing.
    const int position = explainLink->layoutSubOrder;
    listView->listView->RemoveNode(explainLink);
    explainLink = nullptr;
    int next = position;
    for (CLCBase* control : explanation) {
        control->SetLayoutOrder(0, next++, 0);
        control->Build();
        listView->listView->AddNode(control);
        // The list holds the control from AddNode on, so the reference taken in AddExplanation can
        // go.
        control->release();
    }
    explanation.clear();
    listView->listView->SortCells(CompareControlOrder);
    listView->Relayout(0);
    return true;
}

void CRscClassShow::OnPrevButton(CCObject*, int event) {
    if (event == ui::TOUCH_EVENT_ENDED)
        OpenQuestion(current - 1);
}

void CRscClassShow::OnNextButton(CCObject*, int event) {
    if (event == ui::TOUCH_EVENT_ENDED)
        OpenQuestion(current + 1);
}

// Stepping back from the first question gives -1 and stepping on from the last gives the count;
// both end here with the screen unchanged.
bool CRscClassShow::OpenQuestion(int index) {
    if (index < 0 || index >= static_cast<int>(questions->count()))
        return false;
    SetGlobalParam("RscProblemList", questions);
    SetGlobalParam("RscProblemCurNo", GlobalParamInt(index));
    CRscClassShow* next = create();
    // The parameters serve only this one creation. They are removed whether or not it worked, so
    // that no name is left pointing to a list that may be freed.
    RemoveGlobalParam("RscProblemList");
    RemoveGlobalParam("RscProblemCurNo");
    if (!next)
        return false;
    CCScene* scene = CCScene::create();
    scene->addChild(next);
    CCDirector::sharedDirector()->replaceScene(scene);
    return true;
}
