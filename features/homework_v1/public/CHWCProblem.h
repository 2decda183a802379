#pragma once

#include "features/homework_v1/public/CHWCNotice.h"

#include <array>

// What every answered item shares: the content kinds remembered for its item type and the explanation
// section (text, picture with voice, voice, picture list, video).
class CHWCProblem : public CHWCNotice {
public:
    static constexpr int kExplanationCount = 5;

    ~CHWCProblem() override;

    bool BuildExplanation() override;
    bool AddUploads(CUploadFiles* files) override;
    bool SaveToJson(vqJson* item, bool uploadForm) override;
    bool IsQuestion() override { return true; }
    bool LoadFromJson(vqJson* item) override;
    void ApplyContentKinds() override;

    CLCSwitchs* GetExplainSwitch() const { return explainSwitch; }
    CLCBase* ExplanationControl(int entry) const { return explanation[entry]; }

protected:
    explicit CHWCProblem(int itemType);
    // An answer-key switch in the editor's size with its grey caption (not appended yet).
    CLCSwitchs* MakeKeySwitch(const char* caption, bool singleSelect, bool sepLine = false);
    // Replaces the switch's entries ("A", "B", ... after the given first entries) and builds it.
    static void SetOptionEntries(CLCSwitchs* answers, int count, const char* noneEntry);
    // The selected entry's index, -1 for none.
    static int SelectedIndex(CLCSwitchs* choices);
    // The whole text as a number from low to high; -1 for anything else.
    static int KeyNumber(const char* text, int low, int high);

    CLCSwitchs* explainSwitch = nullptr;

private:
    bool OnExplainChanged(int id, void* p1, void* p2, void* userData);
    void ApplyExplanation();
    std::vector<CLCBase*> SelectedExplanation() const;

    std::array<CLCBase*, kExplanationCount> explanation{};  // retained
};
