// The wrong-question book's cells and the actions started from them.

#include "app/public/vqAppEntry.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "features/homework/common/vqHomeworkAuthoringScreens.h"
#include "features/homework/common/vqStudentObject.h"
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/record/vqHomeworkFlipClass.h"
#include "features/homework/record/vqHomeworkStat.h"
#include "features/homework/topics/vqTopicObject.h"
#include "features/homework/wrongbook/vqHWWrongScene.h"
#include "features/homework/wrongbook/vqWrongBookRequests.h"
#include "features/homework/wrongbook/vqWrongCellData.h"
#include "features/homework/wrongbook/vqWrongObject.h"
#include "features/homework/wrongbook/vqWrongStudentOrder.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

using namespace cocos2d;

namespace {

// Builds the list's cells and carries out what is tapped in them. CreateCellNode gets a data
// object from the list, and its kind picks the builder. In class books a tap flips the record's
// selected flag, which OnPublishClicked later reads from classRecords. In a student's book that is
// not readOnly, a question also carries a holder with three panels: correct answer, own answer and
// mastery. When a panel changes height, the holder, the view and the list are refitted in that
// order. What must outlast a view is kept in the records and questions, from which a new view is
// filled.
constexpr int kSpacerFirst = -999999;
// These three order the panels inside the holder; PanelsOf sorts by them, so the lowest number
// ends up on top.
constexpr int kKeyAnswerOrder = 1;
constexpr int kOwnAnswerOrder = 2;
constexpr int kMasteryOrder = 3;
constexpr int kHolderOrder = 100;
// Sent to the service and stored in masterState. ShowMastery treats every value other than this
// one as not mastered.
constexpr int kMastered = 2;
constexpr int kNotMastered = 1;

// Factor from design units to screen units; sizes and offsets written as numbers below are
// multiplied by it.
float Scale() {
    return GetScreenStateServices().GetDesignScales().y;
}

// The format must take exactly one double. "%.1f%%" with 87.26 gives "87.3%"; a result longer than
// 63 characters is cut.
std::string Formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The panel grows by what the text needs beyond its label; the panel's other label moves up with it.
void FitText(CLCBase* panel, const char* textName, const char* otherName, const std::string& text) {
    auto* label = FindChildAs<CLCText>(panel, textName);
    if (!label)
        return;
    const float label0 = label->getContentSize().height;
    label->SetText(text.c_str());
    const float needed = label->MeasureHeight(text.c_str());
    // Text that fits leaves the panel as the layout made it; a panel never shrinks here.
    if (needed <= label0)
        return;
    // With a label 40 high and a text that needs 100, grow is 60: a panel of 120 becomes 180, and
    // the other label moves from y 80 to 140. As y counts upwards, that label keeps its distance
    // from the panel's top.
    const float grow = needed - label0;
    label->setContentSize(CCSize(label->getContentSize().width, needed));
    panel->setContentSize(CCSize(panel->getContentSize().width, panel->getContentSize().height + grow));
    if (CLCBase* other = FindChildAs<CLCBase>(panel, otherName))
        other->setPositionY(other->getPositionY() + grow);
}

// Class books store a vqWrongObject in the cell data and the student's book stores the question
// itself; this accepts both. Null data, an empty cell and a student's row give null.
vqTopicObject* QuestionOf(vqListViewCellNodeData* data) {
    CCObject* object = data ? data->GetObject() : nullptr;
    if (auto* record = dynamic_cast<vqWrongObject*>(object))
        return record->topic;
    return dynamic_cast<vqTopicObject*>(object);
}

}  // namespace

CCNode* vqHWWrongScene::CreateCellNode(vqListViewCellNodeData* data) {
    auto* cell = dynamic_cast<vqWrongCellData*>(data);
    // Null tells the caller that no cell could be built; the builders below do the same when a
    // widget is missing.
    if (!cell)
        return nullptr;
    switch (cell->kind) {
        case vqWrongCellData::kQuestion:
            return CreateQuestionCell(cell->GetObject());
        case vqWrongCellData::kStudentRow:
            return CreateStudentRow(dynamic_cast<vqStudentObject*>(cell->GetObject()));
        case vqWrongCellData::kEmpty:
            return emptyTemplate ? CLCBase::Clone(emptyTemplate) : nullptr;
        default:
            return CreateSpacer();
    }
}

// Spacers sort before everything else and students' rows go by the chosen order. Pairs with a
// question or an empty cell compare as equal.
int vqHWWrongScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    auto* cellA = dynamic_cast<vqWrongCellData*>(a);
    auto* cellB = dynamic_cast<vqWrongCellData*>(b);
    if (!cellA || !cellB)
        return 0;
    // Two spacers are equal, so the order stays consistent.
    const bool spacerA = cellA->kind == vqWrongCellData::kSpacer;
    const bool spacerB = cellB->kind == vqWrongCellData::kSpacer;
    if (spacerA || spacerB)
        return spacerA == spacerB ? 0 : spacerA ? kSpacerFirst : -kSpacerFirst;
    auto* rowA = dynamic_cast<vqStudentObject*>(cellA->GetObject());
    auto* rowB = dynamic_cast<vqStudentObject*>(cellB->GetObject());
    if (cellA->kind != vqWrongCellData::kStudentRow || cellB->kind != vqWrongCellData::kStudentRow || !rowA ||
        !rowB)
        return 0;
    // Uses the same order and flags as ShowStudents, so the list's own comparison agrees with the
    // order in which the rows were added.
    return vqWrongStudentOrder::Compare(rowA, rowB, {sortMode, nameAscending, rateAscending});
}

// A see-through strip as wide as the list and 16 design units high. The object in a spacer's cell
// data is not used.
CCNode* vqHWWrongScene::CreateSpacer() {
    auto* spacer = CLCLayout::create();
    spacer->InitWithSize(CCSize(list->listView->getViewSize().width, 16 * Scale()), CCPointZero,
                         {255, 255, 255});
    spacer->setOpacity(0);
    return spacer;
}

CCNode* vqHWWrongScene::CreateStudentRow(vqStudentObject* row) {
    // A null row or template leaves cell null, and the widget check below then ends the method.
    CLCBase* cell = row && studentTemplate ? CLCBase::Clone(studentTemplate) : nullptr;
    auto* logo = FindChildAs<CLCImage>(cell, "_userImage");
    auto* name = FindChildAs<CLCText>(cell, "_UserNickName");
    auto* rate = FindChildAs<CLCText>(cell, "Label_86_1");
    auto* total = FindChildAs<CLCText>(cell, "Label_209_0_0");
    auto* bar = FindChildAs<CLCProgress>(cell, "ProgressBar_105");
    if (!logo || !name || !rate || !total || !bar)
        return nullptr;
    // OnStudentRowTouched reads the row back from here to learn whose book to open.
    cell->setUserObject(row);
    // In a student's book the row is the heading for that same student, so it takes no taps.
    if (mode != kStudentMode)
        cell->AddTouchNode(cell, this, touchnode_selector(vqHWWrongScene::OnStudentRowTouched), false);
    for (const char* ring : {"Image_121", "Image_122"}) {
        if (CLCBase* part = FindChildAs<CLCBase>(cell, ring))
            part->setVisible(false);
    }
    logo->SetUserLogo(row->id, false);
    name->SetNickName(row->id, false, "%s");
    // correctRate is already a percentage from 0 to 100, while masteryRate below is a fraction
    // from 0 to 1. Mixing them up would show 0.8% for 80%.
    rate->SetText(Formatted("%.1f%%", std::clamp(row->correctRate, 0.0, 100.0)).c_str());
    total->SetText(std::to_string(row->total).c_str());
    // The cast cuts off decimals: a masteryRate of 0.756 sets the bar to 75.
    bar->SetPercent(static_cast<int>(std::clamp(row->masteryRate, 0.0, 1.0) * 100));
    return cell;
}

CCNode* vqHWWrongScene::CreateQuestionCell(CCObject* object) {
    auto* record = dynamic_cast<vqWrongObject*>(object);
    vqTopicObject* question = record ? record->topic : dynamic_cast<vqTopicObject*>(object);
    // Class books need the record as well as the question, because the tick and the correct rate
    // are read from it.
    if (!question || (mode != kStudentMode && !record))
        return nullptr;
    const float s = Scale();
    const float w = list->listView->getViewSize().width;
    question->margin = 0;
    // The student who may still reveal answers gets the plain question, since the answers go into
    // the panels that AddAnswerPanels puts below it. The other two cases get no panels.
    const int viewMode = mode != kStudentMode ? vqTopicObject::kModeAnswerLineToo
                         : readOnly           ? vqTopicObject::kModeNoExplanation
                                              : vqTopicObject::kModeQuestionOnly;
    CLCLayout* view = question->CreateView(w, viewMode);
    if (!view)
        return nullptr;
    if (mode != kStudentMode) {
        const float height = view->getContentSize().height;
        auto* box = CLCCheckButton::create();
        box->InitWithImages("images/checkbox/lnormal.png", "images/checkbox/lnormal.png",
                            "images/checkbox/lpress.png", CCSize(60 * s, 60 * s));
        // The whole cell takes the tap; the box only shows the state.
        box->RemoveTouchNode(box);
        box->manualCheck = true;
        // The tick comes from the record, so a view built again after scrolling or a reload shows
        // the same choice.
        box->SetChecked(record->selected);
        box->setAnchorPoint(ccp(1, 1));
        box->setPosition(ccp(w, height - 10 * s));
        view->addChild(box, 10);
        std::string caption = GetRscString("@hw_txt_correct", "");
        // A correct rate of 66.66 gives the caption followed by ":66.7%".
        caption += Formatted(":%.1f%%", std::clamp(record->CorrectRate(), 0.0, 100.0));
        CCLabelTTF* rate = CCLabelTTF::create(caption.c_str(), "宋体", 40 * s, false, false, 700);
        rate->setHorizontalAlignment(kCCTextAlignmentRight);
        rate->setVerticalAlignment(kCCVerticalTextAlignmentCenter);
        rate->setColor({255, 0, 0});
        rate->setAnchorPoint(ccp(1, 1));
        // The caption's right edge lies 60 units from the border, which is the width of the box,
        // so the two touch without overlapping.
        rate->setPosition(ccp(w - 60 * s, height - 20 * s));
        view->addChild(rate, 10);
        // ToggleQuestion casts this pointer back without a check, so it must be stored as a
        // CLCCheckButton. The box is a child of the view, which keeps it alive.
        view->setUserData(box);
        view->setUserObject(record);
        view->AddTouchNode(view, this, touchnode_selector(vqHWWrongScene::OnQuestionCellTouched), false);
        return view;
    }
    if (readOnly)
        return view;
    if (!AddAnswerPanels(question, view))
        return nullptr;
    return view;
}

// Clones the three panels, fills them, stacks them in a holder and hangs the holder under the
// question. Returns false before anything is added to the view when a template lacks a widget.
bool vqHWWrongScene::AddAnswerPanels(vqTopicObject* question, CLCBase* view) {
    CLCBase* keyAnswer = CLCBase::Clone(keyAnswerTemplate);
    CLCBase* ownAnswer = CLCBase::Clone(ownAnswerTemplate);
    CLCBase* mastery = CLCBase::Clone(masteryTemplate);
    auto* showButton = FindChildAs<CLCButton>(keyAnswer, "Button_128");
    auto* notMastered = FindChildAs<CLCCheckButton>(mastery, "CheckBox_74_0");
    auto* mastered = FindChildAs<CLCCheckButton>(mastery, "CheckBox_74");
    if (!keyAnswer || !ownAnswer || !mastery || !showButton || !notMastered || !mastered)
        return false;
    auto* holder = CLCLayout::create();
    holder->InitWithSize(CCSize(view->getContentSize().width, 0), CCPointZero, {255, 255, 255});
    holder->setOpacity(0);
    holder->SetLayoutOrder(kHolderOrder, 0, 0);
    keyAnswer->SetLayoutOrder(kKeyAnswerOrder, 0, 0);
    ownAnswer->SetLayoutOrder(kOwnAnswerOrder, 0, 0);
    mastery->SetLayoutOrder(kMasteryOrder, 0, 0);
    // The button carries its question, because the event handler receives only the button and must
    // find the cell from it.
    showButton->setUserObject(question);
    showButton->event.SetHandler(this, event_selector(vqHWWrongScene::OnShowKeyAnswerEvent), nullptr);
    // Both answers are filled in before LayOutHolder runs, since a long text makes its panel
    // higher and the holder adds up the final heights.
    FillKeyAnswerPanel(question, keyAnswer);
    FitText(ownAnswer, "Label_96_0_1", "Label_96_0_1_0", question->GetAnswerText(true));
    for (CLCCheckButton* box : {notMastered, mastered}) {
        // The marks are set by ShowMastery from the question's state, so the two boxes cannot end
        // up both ticked or both empty.
        box->manualCheck = true;
        box->setUserObject(question);
        box->event.SetHandler(this, event_selector(vqHWWrongScene::OnMasteryEvent), nullptr);
    }
    ShowMastery(mastery, question->masterState);
    holder->addChild(keyAnswer);
    holder->addChild(ownAnswer);
    holder->addChild(mastery);
    LayOutHolder(holder);
    // ShowKeyAnswer finds the holder again by this tag. The view is laid out afterwards so that it
    // makes room for the holder.
    view->addChild(holder, 0, kHolderTag);
    view->LayoutChildren(false);
    return true;
}

// Panels 50, 80 and 40 high give a holder of 170, and their lower edges land at 120, 40 and 0. It
// must run again after any panel changes height.
void vqHWWrongScene::LayOutHolder(CLCBase* holder) {
    float height = 0;
    for (CLCBase* panel : PanelsOf(holder))
        height += panel->getContentSize().height;
    holder->setContentSize(CCSize(holder->getContentSize().width, height));
    // Top-down in layout order.
    float top = height;
    for (CLCBase* panel : PanelsOf(holder)) {
        // After the subtraction top is the panel's lower edge, which is the position it needs.
        top -= panel->getContentSize().height;
        panel->setPosition(ccp(0, top));
    }
    holder->setPosition(CCPointZero);
}

std::vector<CLCBase*> vqHWWrongScene::PanelsOf(CLCBase* holder) {
    std::vector<CLCBase*> panels;
    CCArray* children = holder->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        // Children that are not controls are passed over; they get no place in the stack.
        if (CLCBase* panel = CLCBase::AsControl(children->objectAtIndex(i)))
            panels.push_back(panel);
    }
    // A stable sort keeps panels of equal order in the sequence in which they were added.
    std::stable_sort(panels.begin(), panels.end(),
                     [](CLCBase* a, CLCBase* b) { return a->layoutOrder < b->layoutOrder; });
    return panels;
}

// Shows either the button or the answer, depending on the question's flag. It serves both a new
// cell and one already on screen, so it sets both visibilities each time.
void vqHWWrongScene::FillKeyAnswerPanel(vqTopicObject* question, CLCBase* panel) {
    if (auto* button = FindChildAs<CLCButton>(panel, "Button_128"))
        button->setVisible(!question->showCorrectAnswer);
    auto* answer = FindChildAs<CLCText>(panel, "Label_96_0_1_0");
    if (!answer)
        return;
    answer->setVisible(question->showCorrectAnswer);
    // The label names are the other way round from the own-answer panel: here Label_96_0_1_0 holds
    // the text and Label_96_0_1 is moved up.
    if (question->showCorrectAnswer)
        FitText(panel, "Label_96_0_1_0", "Label_96_0_1", question->GetCorrectAnswerText());
}

void vqHWWrongScene::ShowMastery(CLCBase* panel, int state) {
    if (auto* notMastered = FindChildAs<CLCCheckButton>(panel, "CheckBox_74_0"))
        notMastered->SetChecked(state != kMastered);
    if (auto* mastered = FindChildAs<CLCCheckButton>(panel, "CheckBox_74"))
        mastered->SetChecked(state == kMastered);
}

void vqHWWrongScene::OnQuestionCellTouched(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped)
        ToggleQuestion(node);
}

// Keeps three things in step: the record's flag, the box and the count in the selection bar.
// Changing the flag elsewhere without the count would make the bar wrong.
void vqHWWrongScene::ToggleQuestion(CCNode* view) {
    auto* record = view ? dynamic_cast<vqWrongObject*>(view->getUserObject()) : nullptr;
    auto* box = view ? static_cast<CLCCheckButton*>(view->getUserData()) : nullptr;
    if (!record || !box)
        return;
    record->selected = !record->selected;
    box->SetChecked(record->selected);
    // Unticking one of three leaves 2; the lower limit keeps the count from going below zero.
    selectedCount = std::max(0, selectedCount + (record->selected ? 1 : -1));
    ShowSelectedCount();
}

void vqHWWrongScene::OnStudentRowTouched(CCNode* node, int phase) {
    auto* row =
        phase == kTouchNodeTapped && node ? dynamic_cast<vqStudentObject*>(node->getUserObject()) : nullptr;
    if (row)
        OpenStudentBook(row->id);
}

// Opens the book read-only, so the viewer sees the student's row and questions but no answer or
// mastery panels.
void vqHWWrongScene::OpenStudentBook(int userId) {
    vqHWWrongScene* book = create(kStudentMode, true);
    if (!book)
        return;
    // The ids are set before the scene is pushed, as its requests read them.
    book->classId = classId;
    book->studentId = userId;
    CCDirector::sharedDirector()->pushScene(SceneHolding(book));
}

bool vqHWWrongScene::OnShowKeyAnswerEvent(int id, void* sender, void*, void*) {
    auto* button = static_cast<CLCButton*>(sender);
    if (id != CLCButton::kEventClicked || !button)
        return false;
    auto* question = dynamic_cast<vqTopicObject*>(button->getUserObject());
    // The button knows its question but not its cell, so the cells are searched for the one
    // holding the same object.
    for (int i = 0; question && i < list->GetCellCount(); ++i) {
        CListViewCellInfo* cell = list->listView->GetCellAt(i);
        if (cell && QuestionOf(cell->GetData()) == question)
            ShowKeyAnswer(cell->GetData());
    }
    return true;
}

void vqHWWrongScene::ShowKeyAnswer(vqListViewCellNodeData* data) {
    vqTopicObject* question = QuestionOf(data);
    // Answers can be revealed only in a student's book that is not readOnly; other books have no
    // such panel.
    if (!question || mode != kStudentMode || readOnly)
        return;
    RecordHomeworkStat("hwstat_wrong_showkeyanswer");
    // Set before the view is looked up: if the cell has no view now, the answer appears when one
    // is built.
    question->showCorrectAnswer = true;
    CListViewCellInfo* shown = data->GetCellInfo();
    auto* view = shown ? CLCBase::AsControl(shown->GetNode()) : nullptr;
    CLCBase* holder = view ? CLCBase::AsControl(view->getChildByTag(kHolderTag)) : nullptr;
    CLCBase* keyAnswer = holder ? FindChildAs<CLCBase>(holder, "Panel_85_0_1") : nullptr;
    if (!keyAnswer)
        return;
    // The order matters. The panel grows first, the holder adds up the heights, the view makes
    // room for the holder, and last the list takes over the cell's new size.
    FillKeyAnswerPanel(question, keyAnswer);
    LayOutHolder(holder);
    view->LayoutChildren(false);
    list->listView->UpdateCellSize(data);
}

bool vqHWWrongScene::OnMasteryEvent(int id, void* sender, void*, void*) {
    auto* box = static_cast<CLCCheckButton*>(sender);
    if (id != CLCCheckButton::kEventClicked || !box)
        return false;
    // The box's layout name tells the two choices apart; CheckBox_74_0 is the one for not
    // mastered.
    const bool mastered = box->name == "CheckBox_74";
    RecordHomeworkStat(mastered ? "hwstat_wrong_master" : "hwstat_wrong_nomaster");
    UpdateMasterState(box, mastered);
    return true;
}

// Asks the service to store the new state. The question and the boxes stay unchanged until
// OnMasterStateReply.
void vqHWWrongScene::UpdateMasterState(CLCCheckButton* box, bool mastered) {
    auto* question = box ? dynamic_cast<vqTopicObject*>(box->getUserObject()) : nullptr;
    if (!question)
        return;
    // Kept until the reply says which state the question now has.
    box->retain();
    // When the request cannot be started no reply will come, so the reply handler is called
    // directly with a null response. It restores the boxes and gives back the retain above.
    if (!vqWrongBookRequests::UpdateMastery(question->hwId, question->itemMd5, studentId,
                                            mastered ? kMastered : kNotMastered, this,
                                            httpresponse_selector(vqHWWrongScene::OnMasterStateReply), box))
        OnMasterStateReply(0, nullptr, box);
}

// Runs once for each retain in UpdateMasterState, so the release at the end must be reached on
// every path, including failures.
void vqHWWrongScene::OnMasterStateReply(int status, vqHttpResponse* response, void* userData) {
    auto* box = static_cast<CLCCheckButton*>(userData);
    auto* question = box ? dynamic_cast<vqTopicObject*>(box->getUserObject()) : nullptr;
    if (question && response && CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        question->masterState = box->name == "CheckBox_74" ? kMastered : kNotMastered;
    // Both boxes show the state the service holds, the unchanged one after a failure.
    if (question)
        ShowMastery(CLCBase::AsControl(box->getParent()), question->masterState);
    if (box)
        box->release();
}

// Collects the ticked questions in list order into one online item of a new homework and opens the
// editor on it.
void vqHWWrongScene::OnPublishClicked() {
    RecordHomeworkStat("hwstat_wrong_publish");
    auto* homework = dynamic_cast<vqHomeworkFlipClass*>(vqHomework::create(vqHomework::kFlipClass));
    vqFlipClassItem* item = homework ? vqFlipClassItem::create(vqFlipClassItem::kOnlineItem) : nullptr;
    if (!item)
        return;
    homework->submitType = 0;
    for (unsigned i = 0; i < classRecords->count(); ++i) {
        auto* record = static_cast<vqWrongObject*>(classRecords->objectAtIndex(i));
        // classRecords also holds the spacer record put before each page, so a record counts only
        // if it is ticked and has a question.
        if (record->selected && record->topic)
            item->addItem(record->topic);
    }
    homework->addSubItem(item);
    CCScene* editor =
        GetHomeworkAuthoringScreens().CreateEditorScene(vqHomework::kFlipClass, homework, publishContext);
    // Without an editor scene the user gets a notice instead of a tap that does nothing.
    if (editor)
        CCDirector::sharedDirector()->pushScene(editor);
    else
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@hw_txt_publish", ""));
}
