/*
 * Loads, saves, draws and records answers for choice questions, keeping the correct options and
 * the student's picks as lists of zero-based indexes. Stored text holds each index as one digit,
 * while text for the reader shows letters. CreateView checks its buttons from the current
 * selection; OnOptionTapped then goes the other way and rebuilds the selection from the buttons.
 * The button list describes the latest view only, and its positions must match the option indexes.
 */
#include "features/homework/topics/vqTopicChoice.h"

#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "features/homework/topics/vqTopicSavedMembers.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr const char* kOptionPicture = "ui/widgets/topiceditor/yuan1.png";
constexpr const char* kCheckedOptionPicture = "ui/widgets/topiceditor/yuan4.png";
constexpr int kLabelTag = 1;
const ccColor3B kLabelColour = {141, 141, 146};
const ccColor3B kCheckedLabelColour = {255, 255, 255};

// Takes each decimal digit as an option of its own and skips other characters, so "0,2" and "02"
// both give {0, 2}, while "12" gives {1, 2} and not twelve. Null gives an empty list.
std::vector<int> DigitsOf(const char* text) {
    std::vector<int> digits;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p >= '0' && *p <= '9')
            digits.push_back(*p - '0');
    }
    return digits;
}

// Letters of the options that have one, joined by spaces.
std::string LettersOf(const std::vector<int>& options) {
    std::string letters;
    for (int option : options) {
        // Indexes without a letter are dropped: {0, 2, 7} becomes "A C".
        if (option < 0 || option >= vqTopicChoice::kMaxShownOptions)
            continue;
        if (!letters.empty())
            letters += ' ';
        letters += static_cast<char>('A' + option);
    }
    return letters;
}

// Reads the button's checked state, so it has to run after each change of that state and after the
// label was added. Without a label under the tag it does nothing.
void ColourLabel(CLCCheckButton* button) {
    if (auto* label = dynamic_cast<CCLabelTTF*>(button->getChildByTag(kLabelTag)))
        label->setColor(button->checked ? kCheckedLabelColour : kLabelColour);
}

}  // namespace

bool vqTopicChoice::SaveMembers(vqTopicSavedMembers* out) {
    if (!vqTopicObject::SaveMembers(out) || correctOptions.empty())
        return false;
    out->Int("options_count", optionCount);
    std::string answer;
    // Indexes are written with no separator, {0, 2} as "02", which DigitsOf can split again only
    // while each index is a single digit.
    for (int option : correctOptions)
        answer += std::to_string(option);
    out->Text("correct_answer", answer);
    return true;
}

bool vqTopicChoice::LoadFromJson(vqJson* item) {
    if (!vqTopicObject::LoadFromJson(item))
        return false;
    // A negative count becomes 0, which gives a view without option buttons.
    optionCount = std::max(item->getInt("options_count", 0), 0);
    correctOptions = DigitsOf(item->getString("correct_answer", ""));
    return true;
}

void vqTopicChoice::WriteAnswerJson(std::string* out) {
    WriteAnswer(out, "answer_options", GetAnswerText(false));
}

void vqTopicChoice::LoadAnswer(const char* text) {
    selectedOptions = DigitsOf(text);
}

std::string vqTopicChoice::GetAnswerText(bool forDisplay) {
    if (forDisplay)
        return LettersOf(selectedOptions);
    std::string text;
    for (int option : selectedOptions)
        text += std::to_string(option);
    return text;
}

std::string vqTopicChoice::GetCorrectAnswerText() {
    return LettersOf(correctOptions);
}

std::string vqTopicChoice::GetKindName() {
    return GetRscString(kind == kSingleChoice ? "@hw_topic_choice" : "@hw_topic_multichoice");
}

CLCLayout* vqTopicChoice::CreateView(float width, int mode) {
    // Pointers to an earlier view's buttons must go before new ones are appended, or position i
    // would no longer be option i.
    optionButtons.clear();
    CLCLayout* view = CreateViewWithAnswerLine(width, mode, LabelledCorrectAnswer());
    if (!view)
        return nullptr;
    if (ShowsAnswerControls(mode)) {
        CLCLayout* row = CreateAnswerRow();
        if (!row)
            return nullptr;
        const float side = 100 * DesignScaleY();
        float x = 40 * DesignScaleY();
        const int shown = std::min(optionCount, kMaxShownOptions);
        for (int i = 0; i < shown; ++i) {
            CLCCheckButton* button =
                CreateAnswerButton(kOptionPicture, kCheckedOptionPicture, side, x, row, mode == kModeAnswer,
                                   event_selector(vqTopicChoice::OnOptionTapped), i);
            const char letter[2] = {static_cast<char>('A' + i), 0};
            CCLabelTTF* label = button ? CCLabelTTF::create(letter, "宋体", 40 * DesignScaleY(), false, false, 700)
                                       : nullptr;
            if (!label)
                return nullptr;
            label->setTag(kLabelTag);
            label->setPosition(ccp(side / 2, side / 2));
            button->addChild(label);
            const bool selected =
                std::find(selectedOptions.begin(), selectedOptions.end(), i) != selectedOptions.end();
            // Preview leaves every option unchecked, even when a selection is stored.
            button->SetChecked(mode != kModePreview && selected);
            ColourLabel(button);
            optionButtons.push_back(button);
            x += side + 40 * DesignScaleX();
        }
        AddAnswerRow(view, row);
    }
    FinishView(view);
    return view;
}

bool vqTopicChoice::OnOptionTapped(int id, void*, void*, void* userValue) {
    const int tapped = TappedIndex(id, userValue);
    if (tapped < 0)
        return false;
    // The selection is rebuilt from the buttons in index order, so tapping C and then A in a
    // multiple choice stores {0, 2}.
    selectedOptions.clear();
    for (size_t i = 0; i < optionButtons.size(); ++i) {
        CLCCheckButton* button = optionButtons[i];
        // Single choice unchecks the other buttons before their state is read below, so at most
        // the tapped index is kept.
        if (kind == kSingleChoice && static_cast<int>(i) != tapped)
            button->SetChecked(false);
        ColourLabel(button);
        if (button->checked)
            selectedOptions.push_back(static_cast<int>(i));
    }
    SetAnswerStateFor(!selectedOptions.empty());
    return true;
}
