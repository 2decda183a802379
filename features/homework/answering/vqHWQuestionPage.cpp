/*
 * Shows the questions one at a time, with a row of numbered navigator buttons that tell their
 * answer states. Bind finds the widgets, BuildTopicPage then makes one button for each topic of
 * the scene, and ShowTopic switches between them. A button and its topic share the same index, so
 * the scene's topics must not change once the buttons exist. The index shown last is remembered,
 * which lets ShowTopic update the question being left before its rows are removed.
 */
#include "features/homework/answering/vqHWQuestionPage.h"

#include "engine/core/CCCommon.h"
#include "features/homework/answering/vqHWTopicScene.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/topics/vqTopicObject.h"
#include "features/homework/topics/vqTopicSubject.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

// Layout order of the closing spacer. The buttons use 1 up to the topic count, so it sorts last as
// long as there are fewer than 10000 topics.
constexpr int kSpacerOrderAfter = 10000;
const ccColor3B kCurrentText = {0, 167, 144};

void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

}  // namespace

// The template is still null if Bind failed or never ran.
vqHWQuestionPage::~vqHWQuestionPage() {
    if (navTemplate)
        navTemplate->release();
}

bool vqHWQuestionPage::Bind() {
    navigator = dynamic_cast<CLCListView*>(scene->FindControl("ListView_61"));
    previous = dynamic_cast<CLCButton*>(scene->FindControl("Button_36"));
    next = dynamic_cast<CLCButton*>(scene->FindControl("Button_36_0"));
    indexLabel = dynamic_cast<CLCText*>(scene->FindControl("Label_72"));
    auto* button = navigator ? dynamic_cast<CLCButton*>(navigator->FindByName("Button_37")) : nullptr;
    // Checked before anything is taken out or connected, so a failed Bind leaves the layout as it
    // was.
    if (!navigator || !previous || !next || !indexLabel || !button || !scene->FindControl("Panel_35") ||
        !scene->FindControl("Button_246") || !scene->FindControl("Button_71") ||
        !scene->FindControl("Button_66") || !scene->FindControl("Button_66_0")) {
        CCLog("question page: the layout lacks its widgets");
        return false;
    }
    // Taken out so that the navigator holds nothing but the clones and spacers added later.
    navTemplate = static_cast<CLCButton*>(CLCBase::TakeOut(button));
    navigator->listView->spacing = vqHWTopicScene::kNavGap * scene->designScaleX;
    // Going back and going forward each have two controls that lead to the same action.
    const std::pair<const char*, int> actions[] = {
        {"Button_66", vqHWTopicScene::kActionPrevious},  {"Button_36", vqHWTopicScene::kActionPrevious},
        {"Button_66_0", vqHWTopicScene::kActionNext},    {"Button_36_0", vqHWTopicScene::kActionNext},
        {"Button_246", vqHWTopicScene::kActionNotKnown},
    };
    for (const auto& [name, action] : actions)
        CLCBase::AsControl(scene->FindControl(name))
            ->event.SetHandler(scene, event_selector(vqHWTopicScene::OnAction), AsData(action));
    return true;
}

bool vqHWQuestionPage::BuildTopicPage() {
    vqHomework* homework = scene->GetHomework();
    auto* finish = dynamic_cast<CLCButton*>(scene->FindControl("Button_71"));
    // Within a flip class these questions are one item, so the button finishes that item instead
    // of submitting the homework.
    const bool flipItem = homework->isFlipClass();
    if (flipItem)
        finish->SetText("@hw_button_ok");
    finish->setUserData(homework);
    finish->event.SetHandler(
        scene, event_selector(vqHWTopicScene::OnAction),
        AsData(flipItem ? vqHWTopicScene::kActionFinishItem : vqHWTopicScene::kActionSubmit));
    const int count = static_cast<int>(scene->GetTopics().size());
    const float gap = navigator->listView->spacing;
    const float width = navTemplate->getContentSize().width;
    const float total = count * width + (count - 1) * gap;
    const float view = navigator->GetViewSize().width;
    // Two gaps are taken off because the list also puts one between each spacer and its
    // neighbouring button. With a view of 600 and five buttons of 50 at gaps of 10, the total is
    // 290 and each margin (600 - 290 - 20) / 2 = 145.
    const float margin = (view - total - 2 * gap) / 2;
    // Buttons that fit but leave no room for spacers scroll as well: a view of 300 with a total of
    // 290 gives a margin of -5.
    scrolls = !(view > total && margin > 0);
    if (!scrolls) {
        // Invisible spacers on both sides centre a short row of buttons.
        for (int order : {0, kSpacerOrderAfter}) {
            CLCLayout* spacer = CLCLayout::create();
            spacer->InitWithSize(CCSize(margin, navigator->GetViewSize().height), CCPointZero,
                                 ccc3(255, 255, 255));
            spacer->setOpacity(0);
            spacer->SetLayoutOrder(order, 0, 0);
            navigator->AddItem(spacer, -1);
        }
    }
    navigator->listView->setTouchEnabled(scrolls);
    for (int i = 0; i < count; ++i) {
        auto* button = static_cast<CLCButton*>(CLCBase::Clone(navTemplate));
        if (!button)
            return false;
        button->SetLayoutOrder(i + 1, 0, 0);
        button->setPositionY(navigator->GetViewSize().height / 2);
        // The handler gets the zero-based topic index, while the layout order is one higher to
        // leave 0 to the first spacer.
        button->event.SetHandler(scene, event_selector(vqHWTopicScene::OnNavigatorTapped), AsData(i));
        navigator->AddItem(button, -1);
        // Stored before ShowState, which reads the button back by its index.
        buttons.push_back(button);
        ShowState(i, false);
    }
    // Both spacers were added ahead of the buttons, so without sorting the closing one would not
    // be at the end.
    navigator->listView->SortCells(CompareControlOrder);
    navigator->listView->Reload();
    return true;
}

// The index must be valid for topics and buttons alike. Being current outranks the answer state in
// picture and text colour, but a question marked as not known keeps its "?" even while current.
void vqHWQuestionPage::ShowState(int index, bool current) {
    vqTopicObject* topic = scene->GetTopics()[index];
    CLCButton* button = buttons[index];
    const int state = topic->answerState;
    const bool notKnown = state == vqTopicObject::kAskedByScreen;
    const char* picture = current                                ? kCurrent
                          : state == vqTopicObject::kNotAnswered ? kUnanswered
                          : notKnown                             ? kNotKnown
                                                                 : kAnswered;
    button->SetStateImage(1, picture);
    button->SetStateImage(2, picture);
    button->SetTextColor(current                                ? kCurrentText
                         : state == vqTopicObject::kNotAnswered ? ccc3(0, 0, 0)
                                                                : ccc3(255, 255, 255));
    button->SetText(notKnown ? "?" : std::to_string(index + 1).c_str());
}

void vqHWQuestionPage::ShowTopic(int index) {
    const std::vector<vqTopicObject*>& topics = scene->GetTopics();
    if (index < 0 || index >= static_cast<int>(topics.size()) || buttons.empty())
        return;
    // With a single question both buttons are disabled.
    previous->SetDisabled(index == 0);
    next->SetDisabled(index == static_cast<int>(topics.size()) - 1);
    // The state is updated before the button is redrawn, since ShowState reads it. Showing the
    // same question again also works, because the button is marked current afterwards.
    if (shown >= 0 && shown < static_cast<int>(topics.size())) {
        topics[shown]->UpdateAnswerState();
        ShowState(shown, false);
    }
    ShowState(index, true);
    // Buttons that do not scroll are in view already.
    if (scrolls)
        navigator->listView->EnsureNodeVisible(buttons[index]);
    CLCListView* list = scene->GetList();
    list->listView->RemoveAllCells();
    vqTopicObject* topic = topics[index];
    topic->AddToListView(list, 1, vqTopicObject::kModeAnswer);
    // Subjective questions need their answer editor created separately, after their rows are in
    // the list and before it reloads.
    if (auto* subjective = dynamic_cast<vqTopicSubject*>(topic))
        subjective->CreateAnswerEditor();
    list->listView->Reload();
    shown = index;
    std::string text;
    FormatRscString(&text, "@hw_txt_topic_index", index + 1, static_cast<int>(topics.size()));
    indexLabel->SetText(text.c_str());
}
