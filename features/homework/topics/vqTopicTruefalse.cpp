/*
 * Runs a question with two options, from its saved members to its view and taps. The choice is
 * kept in selected as a button index, 0 for true and 1 for false, while the stored answer says "1"
 * for true and "0" for false, so LoadAnswer and GetAnswerText convert between the two. CreateView
 * fills buttons, and OnOptionTapped works out selected from their checked states.
 */
#include "features/homework/topics/vqTopicTruefalse.h"

#include "base/vqJson.h"
#include "features/homework/topics/vqTopicSavedMembers.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <cstdlib>

using namespace cocos2d;

namespace {

// First index is the option, matching selected; second is 0 for the normal picture and 1 for the
// checked one.
constexpr const char* kPictures[2][2] = {
    {"ui/widgets/topiceditor/panduan_dui_01.png", "ui/widgets/topiceditor/panduan_dui_02.png"},
    {"ui/widgets/topiceditor/panduan_cuo_01.png", "ui/widgets/topiceditor/panduan_cuo_02.png"},
};

}  // namespace

bool vqTopicTruefalse::SaveMembers(vqTopicSavedMembers* out) {
    if (!vqTopicObject::SaveMembers(out))
        return false;
    out->Text("correct_answer", correctIsTrue ? "1" : "0");
    return true;
}

bool vqTopicTruefalse::LoadFromJson(vqJson* item) {
    if (!vqTopicObject::LoadFromJson(item))
        return false;
    // Only an exact "1" means true; a missing member counts as false.
    correctIsTrue = std::string(item->getString("correct_answer", "")) == "1";
    return true;
}

void vqTopicTruefalse::WriteAnswerJson(std::string* out) {
    WriteAnswer(out, "answer_options", GetAnswerText(false));
}

// The empty check is needed because atoi turns an empty text into 0, which would select false. "1"
// gives index 0, "0" gives 1, and a number such as 2 gives -1.
void vqTopicTruefalse::LoadAnswer(const char* text) {
    const int value = text && *text ? std::atoi(text) : -1;
    selected = value == 1 ? 0 : value == 0 && text && *text ? 1 : -1;
}

std::string vqTopicTruefalse::GetAnswerText(bool forDisplay) {
    if (forDisplay)
        return selected < 0 ? std::string() : GetRscString(selected == 0 ? "@hw_topic_true" : "@hw_topic_false");
    return selected == 0 ? "1" : selected == 1 ? "0" : "-1";
}

std::string vqTopicTruefalse::GetCorrectAnswerText() {
    return GetRscString(correctIsTrue ? "@hw_topic_true" : "@hw_topic_false");
}

std::string vqTopicTruefalse::GetKindName() {
    return GetRscString("@hw_topic_truefalse");
}

CLCLayout* vqTopicTruefalse::CreateView(float width, int mode) {
    // The old pointers belong to the previous view, so only the buttons of the latest view are
    // followed.
    buttons.clear();
    CLCLayout* view = CreateViewWithAnswerLine(width, mode, LabelledCorrectAnswer());
    if (!view)
        return nullptr;
    if (ShowsAnswerControls(mode)) {
        CLCLayout* row = CreateAnswerRow();
        if (!row)
            return nullptr;
        const float side = 120 * DesignScaleY();
        float x = margin;
        for (int i = 0; i < 2; ++i) {
            CLCCheckButton* button = CreateAnswerButton(kPictures[i][0], kPictures[i][1], side, x, row,
                                                        mode == kModeAnswer,
                                                        event_selector(vqTopicTruefalse::OnOptionTapped), i);
            if (!button)
                return nullptr;
            button->SetChecked(i == selected);
            buttons.push_back(button);
            x += side + 40 * DesignScaleX();
        }
        AddAnswerRow(view, row);
    }
    FinishView(view);
    return view;
}

bool vqTopicTruefalse::OnOptionTapped(int id, void*, void*, void* userValue) {
    const int tapped = TappedIndex(id, userValue);
    if (tapped < 0)
        return false;
    // Rebuilt from the buttons: tapping false while true is chosen unchecks button 0 and gives 1.
    // If the tapped button ends up unchecked, selected stays -1 and the question counts as
    // unanswered.
    selected = -1;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (static_cast<int>(i) != tapped)
            buttons[i]->SetChecked(false);
        if (buttons[i]->checked)
            selected = static_cast<int>(i);
    }
    SetAnswerStateFor(selected != -1);
    return true;
}
