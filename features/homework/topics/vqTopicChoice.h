#pragma once

#include "features/homework/topics/vqTopicObject.h"

#include <vector>

class CLCCheckButton;

// A single (kind 4) or multiple (kind 5) choice question: options labelled A to F by their index, the
// correct options and the student's selection as option indices.
class vqTopicChoice : public vqTopicObject {
public:
    // Views show at most this many options; further options are kept as read but get no button or letter.
    static constexpr int kMaxShownOptions = 6;

    int GetItemType() override { return kind; }
    bool SaveMembers(vqTopicSavedMembers* out) override;
    bool LoadFromJson(vqJson* item) override;
    CLCLayout* CreateView(float width, int mode) override;
    bool HasAnswer() override { return !selectedOptions.empty(); }
    void WriteAnswerJson(std::string* out) override;
    void LoadAnswer(const char* text) override;
    std::string GetAnswerText(bool forDisplay) override;
    std::string GetCorrectAnswerText() override;
    std::string GetKindName() override;

    bool OnOptionTapped(int id, void* button, void* unused, void* userValue);

    int kind = kSingleChoice;
    int optionCount = 0;
    std::vector<int> correctOptions;
    std::vector<int> selectedOptions;
    std::vector<CLCCheckButton*> optionButtons;
};
