/*
 * Builds the homework page as a list of rows cloned from panels of the layout, and keeps its
 * bottom bar in step with the answer. Bind must succeed first: it takes the row templates out of
 * the list and finds the bar that later methods use without checking. BuildHomeworkPage then fills
 * rows and bar from the scene's homework. Afterwards editor changes switch the bar's buttons, and
 * ShowSubmitted replaces the bar with the outcome of the submit. Rows are appended as they are
 * made and reach their place by layout order, so adding one has to be followed by SortAndReload.
 */
#include "features/homework/answering/vqHWHomeworkPage.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "features/homework/answer/vqContentEditor.h"
#include "features/homework/answering/vqHWAnswerKinds.h"
#include "features/homework/answering/vqHWFlipClassItems.h"
#include "features/homework/answering/vqHWTopicScene.h"
#include "features/homework/common/vqStudentInfo.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/topics/vqTopicAnswerEditor.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDateObject.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <memory>

using namespace cocos2d;

namespace {

// Taken out of the layout and kept for the rows made from them.
constexpr const char* kTemplates[] = {
    "Panel_64",
    "Panel_125",
    "Panel_14_0",
    "Panel_21",
    "Panel_18_1_3_4",
    "Panel_93_000",
    "Panel_933",
    "Panel_93_0_2",
    "Panel_77",
    "Panel_36_0",
    "Panel_14_0_0_0",
    "Panel_122",
    "Panel_117_0_0_0_11",
    "Panel_18_1_4_0_1_0",
    "Panel_18_1_4_0_1_0_1",
    "Panel_18_1_4_0_1_0_2",
    "Panel_35",
    "Panel_18_1_4_0_1_0_2_0",
    "Panel_117_0_0_0",
};
// Rows of other designs of the page, only removed.
constexpr const char* kUnused[] = {"Panel_136", "Panel_117_0_0_0_0", "Panel_117_0_0_0_0_1", "Panel_93_0_2_0"};

// Centres the node across a parent of the width, whatever its anchor.
void CentreAcross(CCNode* node, float width) {
    // The anchor term makes up for nodes not anchored at their middle. For a width of 640 and a
    // node 200 wide with anchor x 0, the position is 320 - 100 = 220, so the node spans 220 to
    // 420.
    if (node)
        node->setPositionX(width / 2 + (node->getAnchorPoint().x - 0.5f) * node->getContentSize().width);
}

// Packs the number itself into the handler's data pointer; the result is not an address and must
// never be dereferenced.
void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

// Accepts null so that a lookup result can be passed straight in.
void SetShown(CLCBase* control, bool shown) {
    if (control)
        control->setVisible(shown);
}

// The first video control in the node's tree, depth first; null when none.
CLCVideo* FirstVideoIn(CCNode* node) {
    // A null node fails this cast and has no children below, so the search simply ends with null.
    if (auto* video = dynamic_cast<CLCVideo*>(node))
        return video;
    CCObject* child = nullptr;
    CCARRAY_FOREACH(node ? node->getChildren() : nullptr, child) {
        if (CLCVideo* video = FirstVideoIn(static_cast<CCNode*>(child)))
            return video;
    }
    return nullptr;
}

// The kinds a pupil can hand something in for. For any other kind FillBar hides the bottom bar.
bool TakesAnswer(vqHomework* homework) {
    const int kind = homework->getType();
    return kind == vqHomework::kRecord || kind == vqHomework::kMultiMedia || kind == vqHomework::kOnline ||
           kind == vqHomework::kFlipClass;
}

}  // namespace

vqHWHomeworkPage::vqHWHomeworkPage(vqHWTopicScene* scene) : scene(scene) {}

// Gives back the references taken by Bind. The rows themselves belong to the list and are not
// released here.
vqHWHomeworkPage::~vqHWHomeworkPage() {
    for (auto& entry : templates)
        entry.second->release();
}

// Must run before anything that clones a row. After a failure part of the way, the templates
// already taken are in the map, so the destructor still releases them.
bool vqHWHomeworkPage::Bind() {
    CLCListView* list = scene->GetList();
    for (const char* name : kTemplates) {
        CLCBase* found = list->FindByName(name);
        if (!found) {
            CCLog("homework page: the layout lacks %s", name);
            return false;
        }
        // Out of the list, a template no longer shows as a row itself and serves just as the
        // source for clones.
        templates[name] = CLCBase::TakeOut(found);
    }
    // Unlike the templates, these may be absent. One that is found leaves the list and its
    // reference is given up at once.
    for (const char* name : kUnused) {
        if (CLCBase* found = list->FindByName(name))
            CLCBase::TakeOut(found)->release();
    }
    bar = CLCBase::AsControl(scene->FindControl("Panel_36"));
    // FillBar sets the text of Button_37_0 and Label_127 without a null check, so the page refuses
    // to start without them.
    if (!bar || !scene->FindControl("Panel_1") || !FindChildAs<CLCButton>(bar, "Button_37_0") ||
        !FindChildAs<CLCButton>(bar, "Button_37_0_0") || !FindChildAs<CLCButton>(bar, "Button_37") ||
        !FindChildAs<CLCText>(bar, "Label_127")) {
        CCLog("homework page: the layout lacks its bottom bar");
        return false;
    }
    // Kept for centring the submit button and for working out how far down the list may reach.
    barSize = bar->getContentSize();
    list->listView->spacing = 0;
    return true;
}

CLCBase* vqHWHomeworkPage::CloneTemplate(const char* name) const {
    const auto found = templates.find(name);
    return found == templates.end() ? nullptr : CLCBase::Clone(found->second);
}

// Appends the clone at the end of the list; the order decides its final place once the list is
// sorted. Null when the template is unknown or cannot be cloned.
CLCBase* vqHWHomeworkPage::AddRow(const char* templateName, int order) {
    CLCBase* row = CloneTemplate(templateName);
    if (!row)
        return nullptr;
    row->SetLayoutOrder(order, 0, 0);
    scene->GetList()->AddItem(row, -1);
    return row;
}

// The scene has one handler for these buttons: the action number travels as the handler's data and
// the homework as the control's user data, so both have to be set.
void vqHWHomeworkPage::BindAction(CLCBase* control, int action, vqHomework* item) {
    if (!control)
        return;
    control->setUserData(item);
    control->event.SetHandler(scene, event_selector(vqHWTopicScene::OnAction), AsData(action));
}

bool vqHWHomeworkPage::BuildHomeworkPage() {
    vqHomework* homework = scene->GetHomework();
    FillPublisher();
    if (!scene->ShowTop5(AddRow("Panel_125", kReadersRow)))
        return false;
    // Has to come before the list is resized below, because whether the bar is visible decides
    // where the list ends.
    FillBar();
    if (!homework->isFlipClass()) {
        SetChildText(AddRow("Panel_14_0", kSectionRow), "Label_15", GetRscString("@hw_txt_section_homework"));
        AddHomeworkContent();
    } else {
        // The items object lives as long as the page, since ShowSubmitted asks it for the result
        // rows later.
        flipItems = std::make_unique<vqHWFlipClassItems>(scene, this);
        if (!flipItems->AddFlipClassItems())
            return false;
    }
    if (!scene->AddCommentArea()) {
        // The list reaches down to the bar, or to the bottom without one.
        CLCListView* list = scene->GetList();
        const float barHeight = bar->isVisible() ? barSize.height : 0;
        const CCSize view = list->GetViewSize();
        // The top edge stays where it is and just the bottom moves. A list at y 100 with height
        // 500 has its top at 600; above a bar of height 80 it moves to y 80 and becomes 520 high.
        const float top = list->getPositionY() + view.height;
        list->setPositionY(barHeight);
        list->SetViewSize(CCSize(view.width, top - barHeight));
    }
    SortAndReload();
    return true;
}

// The lookups tolerate a missing widget, so a changed layout loses a detail of the row instead of
// the whole page.
void vqHWHomeworkPage::FillPublisher() {
    vqHomework* homework = scene->GetHomework();
    CLCBase* row = AddRow("Panel_64", kPublisherRow);
    SetShown(FindChildAs<CLCBase>(row, "Image_65"), false);
    SetShown(FindChildAs<CLCBase>(row, "Image_65_0"), false);
    if (auto* logo = FindChildAs<CLCImage>(row, "Image_65_0_1"))
        logo->SetUserLogo(homework->ownerUser, false);
    if (auto* owner = FindChildAs<CLCText>(row, "Label_96_0_0")) {
        owner->SetOverflowEllipsis(true, "..");
        owner->SetNickName(homework->ownerUser, false, "%s");
    }
    SetChildText(row, "Label_37", homework->getName());
    // Without a start date the label keeps the text it has in the layout.
    if (homework->startDate && !homework->startDate->isEmpty()) {
        std::string pattern;
        // The localised words are put between the date fields first, and the date fills in the
        // fields afterwards. If the words were 年, 月 and 日, the pattern would be yyyy年M月d日.
        FormatRscString(&pattern, "yyyy%sM%sd%s", GetRscString("@hw_date_year"), GetRscString("@hw_date_month"),
                        GetRscString("@hw_date_day"));
        SetChildText(row, "Label_96_0", homework->startDate->format(pattern));
    }
}

// Sets the bar's first state, before any answer is edited. Both answer buttons start the same
// action; they differ in when they are shown.
void vqHWHomeworkPage::FillBar() {
    vqHomework* homework = scene->GetHomework();
    CLCBase* answer = FindChildAs<CLCBase>(bar, "Button_37_0");
    CLCBase* again = FindChildAs<CLCBase>(bar, "Button_37_0_0");
    CLCBase* submit = FindChildAs<CLCBase>(bar, "Button_37");
    auto* hint = FindChildAs<CLCText>(bar, "Label_127");
    BindAction(answer, vqHWTopicScene::kActionAnswer, homework);
    BindAction(again, vqHWTopicScene::kActionAnswer, homework);
    BindAction(submit, vqHWTopicScene::kActionSubmit, homework);
    // A flip class is answered item by item in the list, so the bar needs nothing but its submit
    // button, moved to the middle.
    if (homework->isFlipClass()) {
        SetShown(answer, false);
        SetShown(again, false);
        SetShown(hint, false);
        CentreAcross(submit, barSize.width);
        UpdateFlipSubmitButton();
    } else {
        SetShown(answer, true);
        SetShown(again, false);
        SetShown(submit, false);
        // An expired homework can still be answered, but the button then offers to make it up.
        if (homework->hasState(vqHomework::kExpired))
            FindChildAs<CLCButton>(bar, "Button_37_0")->SetText("@hw_txt_makeup");
        const int count = static_cast<int>(scene->GetTopics().size());
        if (count > 0) {
            std::string text;
            FormatRscString(&text, "@hw_txt_topic_count", count);
            hint->SetText(text.c_str());
        }
        SetShown(hint, count > 0);
    }
    // Comes last because it overrides the visibility chosen above.
    if (!TakesAnswer(homework) || homework->hasState(vqHomework::kSubmitted))
        HideBar();
}

// Readiness is asked of the scene afresh on each call, so this has to be called again whenever an
// item's answer changes.
void vqHWHomeworkPage::UpdateFlipSubmitButton() {
    if (auto* submit = FindChildAs<CLCButton>(bar, "Button_37"))
        submit->SetDisabled(!scene->IsFlipClassReady());
}

void vqHWHomeworkPage::HideBar() {
    for (const char* name : {"Button_37_0", "Button_37_0_0", "Button_37", "Label_127"})
        SetShown(FindChildAs<CLCBase>(bar, name), false);
    // The bar's own visibility is what BuildHomeworkPage and ShowSubmitted test before sizing the
    // list, so hiding the controls alone would not be enough.
    bar->setVisible(false);
}

void vqHWHomeworkPage::AddHomeworkContent() {
    vqHomework* homework = scene->GetHomework();
    // The content comes first since WatchLessonVideo looks it up in the list by this order.
    if (vqTopicObject* content = homework->getFirstItem())
        content->AddToListView(scene->GetList(), kContentRows, vqTopicObject::kModeQuestionOnly);
    const int kind = homework->getType();
    if (kind == vqHomework::kWeike)
        WatchLessonVideo();
    if (kind == vqHomework::kRecord || kind == vqHomework::kMultiMedia)
        SetChildText(AddRow("Panel_21", kKindsRow), "Label_260", vqHWAnswerKinds::Captions(homework->submitType));
    // Reached when a homework submitted earlier is opened again. Notices and micro-lessons get the
    // count row but no answer row.
    if (homework->hasState(vqHomework::kSubmitted)) {
        if (kind == vqHomework::kOnline)
            MakeResultRow();
        else if (kind != vqHomework::kNotice && kind != vqHomework::kWeike)
            MakeAnswerRow();
        AddCountRow();
    }
}

// The micro-lesson's video is the one whose watched share the homework reports, on each of its events.
void vqHWHomeworkPage::WatchLessonVideo() {
    vqHomework* homework = scene->GetHomework();
    CLCVideo* video = FirstVideoIn(FindListControlByOrder(scene->GetList(), kContentRows));
    // Set even when no video was found, so the homework then gets null.
    homework->SetProgressVideo(video);
    if (video)
        video->event.SetNextHandler(scene, event_selector(vqHWTopicScene::OnContentEvent), homework);
}

// Makes the row at most once. Its order, 1012, puts it after the accepted kinds at 1011 and before
// the answer at 2000.
void vqHWHomeworkPage::MakeResultRow() {
    if (resultRow)
        return;
    resultRow = AddRow("Panel_18_1_3_4", kContentRows + 2);
    scene->ShowOnlineResult(resultRow, scene->GetHomework());
}

// Rebuilds the pupil's answer as read-only controls from its JSON. With neither an edited answer
// nor a stored one that parses, it returns early and leaves an existing answer row alone.
void vqHWHomeworkPage::MakeAnswerRow() {
    vqHomework* homework = scene->GetHomework();
    vqTopicObject* content = homework->getFirstItem();
    vqTopicAnswerEditor* editor = content ? content->GetAnswerEditor() : nullptr;
    vqJson answer;
    // What was just answered, else what the server kept (a submitted homework opened again).
    const bool edited = editor && !editor->IsEmpty() && editor->SaveToJson(&answer);
    if (!edited && !(content && answer.parse(content->GetAnswerText(false).c_str())))
        return;
    // Must follow SaveToJson above, because it empties a content editor.
    if (edited)
        KeepSentAnswer(content, &answer);
    CLCListView* list = scene->GetList();
    const float width = list->GetViewSize().width;
    CLCLayout* row = CLCLayout::create();
    // The height starts at 0, so LayoutChildren has to run after the controls have been added.
    row->InitWithSize(CCSize(width, 0), CCPointZero, ccc3(236, 236, 236));
    int order = 0;
    std::vector<vqJsonNode*>* items = answer.getArray("list");
    // Entries that are not objects or yield no control are skipped without using up an order: if
    // the second of three fails, the others get 0 and 1. A missing list leaves the row empty.
    for (size_t i = 0; items && i < items->size(); ++i) {
        vqJson* item = (*items)[i] ? (*items)[i]->getObject() : nullptr;
        CLCBase* control = item ? CLCBase::CreateFromJson(item, width) : nullptr;
        if (!control)
            continue;
        control->Build();
        control->SetLayoutOrder(order++, 0, 0);
        row->addChild(control);
    }
    row->LayoutChildren(false);
    // A repeated submit replaces the earlier row instead of showing the answer twice.
    if (answerRow)
        list->listView->RemoveNode(answerRow);
    answerRow = row;
    row->SetLayoutOrder(kAnswerRow, 0, 0);
    list->AddItem(row, -1);
}

void vqHWHomeworkPage::KeepSentAnswer(vqTopicObject* content, vqJson* answer) {
    // The sent answer stays with the question for the own-answer view; the editor's controls leave the
    // list so that the answer shows once, read-only, below.
    std::string text;
    // The answer goes through text because LoadAnswer takes it in that form.
    answer->toString(&text);
    content->LoadAnswer(text.c_str());
    if (auto* editor = dynamic_cast<vqContentEditor*>(content->GetAnswerEditor()))
        editor->RemoveAll();
}

// Safe to repeat: the row is made once, and later calls refresh its buttons and count.
void vqHWHomeworkPage::AddCountRow() {
    vqHomework* homework = scene->GetHomework();
    if (!countRow)
        countRow = AddRow("Panel_93_0_2", kCountRow);
    const bool multiMedia = homework->getType() == vqHomework::kMultiMedia;
    // The row holds two variants of its button panel. Their buttons share names, so they are
    // looked up inside the chosen panel and not in the whole row.
    CLCBase* used = FindChildAs<CLCBase>(countRow, multiMedia ? "Panel_208_0" : "Panel_208");
    SetShown(FindChildAs<CLCBase>(countRow, multiMedia ? "Panel_208" : "Panel_208_0"), false);
    SetShown(used, true);
    const bool online = homework->getType() == vqHomework::kOnline;
    CLCBase* own = FindChildAs<CLCBase>(used, "Button_94_0");
    CLCBase* classmates = FindChildAs<CLCBase>(used, "Button_94");
    BindAction(own, vqHWTopicScene::kActionOwnAnswer, homework);
    BindAction(classmates, vqHWTopicScene::kActionClassmates, homework);
    SetShown(own, online);
    // Without the own-answer button beside it, the classmates button moves to the middle.
    if (!online) {
        SetShown(FindChildAs<CLCBase>(used, "Button_94_1"), false);
        CentreAcross(classmates, used->getContentSize().width);
    }
    std::string text;
    FormatRscString(&text, "@hw_txt_commit_stat", homework->getCount(vqHomework::kSubmitted),
                    GetRscString("@hw_txt_commit"));
    SetChildText(countRow, "Label_119", text);
}

// An empty editor brings back the first answer button and, if there are topics, their count;
// otherwise answering again and submitting are offered.
void vqHWHomeworkPage::OnAnswerEditorChanged(bool empty) {
    SetShown(FindChildAs<CLCBase>(bar, "Button_37_0"), empty);
    SetShown(FindChildAs<CLCBase>(bar, "Label_127"), empty && !scene->GetTopics().empty());
    SetShown(FindChildAs<CLCBase>(bar, "Button_37_0_0"), !empty);
    SetShown(FindChildAs<CLCBase>(bar, "Button_37"), !empty);
    SortAndReload();
}

void vqHWHomeworkPage::ShowSubmitted() {
    vqHomework* homework = scene->GetHomework();
    if (homework->getType() == vqHomework::kOnline) {
        MakeResultRow();
        // MakeResultRow does nothing when the row already exists, so the result is filled in again
        // here.
        scene->ShowOnlineResult(resultRow, homework);
    } else if (flipItems) {
        flipItems->ShowResults();
    } else {
        MakeAnswerRow();
    }
    AddCountRow();
    // The list grows just once, as a second call finds the bar hidden. A list at y 80 with height
    // 520 becomes 600 high at y 0, which keeps its top edge in place.
    if (bar->isVisible()) {
        HideBar();
        CLCListView* list = scene->GetList();
        const CCSize view = list->GetViewSize();
        list->SetViewSize(CCSize(view.width, view.height + list->getPositionY()));
        list->setPositionY(0);
    }
    SortAndReload();
}

// Sorting comes before the reload so that the reload lays the rows out in their final order.
void vqHWHomeworkPage::SortAndReload() {
    CListView* list = scene->GetList()->listView;
    list->SortCells(CompareControlOrder);
    list->Reload();
}
