/*
 * Declares the two-option question, which extends the loading, saving and view building of
 * vqTopicObject.
 */
#pragma once

#include "features/homework/topics/vqTopicObject.h"

#include <vector>

class CLCCheckButton;

// A true/false question: button 0 stands for "true", button 1 for "false".
class vqTopicTruefalse : public vqTopicObject {
public:
    int GetItemType() override { return kTruefalse; }
    bool SaveMembers(vqTopicSavedMembers* out) override;
    bool LoadFromJson(vqJson* item) override;
    CLCLayout* CreateView(float width, int mode) override;
    bool HasAnswer() override { return selected >= 0; }
    void WriteAnswerJson(std::string* out) override;
    void LoadAnswer(const char* text) override;
    std::string GetAnswerText(bool forDisplay) override;
    std::string GetCorrectAnswerText() override;
    std::string GetKindName() override;

    bool OnOptionTapped(int id, void* button, void* unused, void* userValue);

    bool correctIsTrue = false;
    // Index into buttons, or -1 while nothing is chosen; not the digit of the stored answer.
    int selected = -1;
    // Borrowed pointers: the buttons are children of the answer row.
    std::vector<CLCCheckButton*> buttons;
};
