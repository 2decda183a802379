#pragma once

#include "features/homework/topics/vqTopicObject.h"

#include <map>
#include <string>
#include <vector>

// A fill-in question: numbered blanks under the question content, each with its correct answer and the
// student's answer. The stored forms join the blanks with "|".
class vqTopicFill : public vqTopicObject {
public:
    // Views show at most this many blank rows, and the answer line at most this many bytes.
    static constexpr int kMaxShownBlanks = 100;
    static constexpr size_t kMaxAnswerLineBytes = 4096;

    int GetItemType() override { return kFill; }
    bool SaveMembers(vqTopicSavedMembers* out) override;
    bool LoadFromJson(vqJson* item) override;
    CLCLayout* CreateView(float width, int mode) override;
    bool HasAnswer() override { return !answers.empty(); }
    void WriteAnswerJson(std::string* out) override;
    void LoadAnswer(const char* text) override;
    std::string GetAnswerText(bool forDisplay) override;
    std::string GetCorrectAnswerText() override;
    std::string GetKindName() override;
    bool IsBlankCorrect(int blank) override;
    int GetResult() override;
    void SetBlankResults(const char* flags) override;

    CLCLayout* CreateBlankRow(int blank, int mode, bool wrong);
    bool OnBlankEdited(int id, void* edit, void* unused, void* userValue);
    void RefreshAnswerState();
    void SetCorrectBlanks(const std::vector<std::string>& blanks) { correctBlanks = blanks; }

    std::vector<std::string> correctBlanks;
    std::map<int, std::string> answers;
    int blankCount = 0;
    std::vector<CLCLayout*> blankRows;
    bool blankResultsKnown = false;
};
