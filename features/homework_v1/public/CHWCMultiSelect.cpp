/*
 * Edits an item with several right answers on top of CHWCSelect's option count handling. The
 * answer switch has no none entry, so entry index, option index and key digit are the same number,
 * and an empty selection is saved without a key.
 */
#include "features/homework_v1/public/CHWCMultiSelect.h"

#include "base/vqJson.h"
#include "ui/widgets/content/CLCSwitchs.h"

#include <string>

CHWCMultiSelect* CHWCMultiSelect::create() {
    auto* editor = new CHWCMultiSelect();
    editor->autorelease();
    return editor;
}

bool CHWCMultiSelect::Build() {
    // Calls CHWCProblem::Build past CHWCSelect's, which would append a single-choice answer row.
    if (!CHWCProblem::Build())
        return false;
    optionCount = 4;
    AppendCountSwitch(2, 6);
    answerSwitch = MakeKeySwitch("@hw_edit_select_answer", false);
    SetOptionEntries(answerSwitch, optionCount, nullptr);
    AppendRow(answerSwitch);
    return true;
}

// The entries are added unselected, so a change of the count clears the chosen answers.
void CHWCMultiSelect::RemakeAnswers() {
    SetOptionEntries(answerSwitch, optionCount, nullptr);
}

bool CHWCMultiSelect::LoadFromJson(vqJson* item) {
    if (!CHWCProblem::LoadFromJson(item))
        return false;
    // The count comes first because it remakes the entries and would drop a key set before it.
    SetOptionCount(item->getInt("options_count", optionCount));
    for (const char* c = item->getString("correct_answer", ""); c && *c; ++c) {
        const int index = *c - '0';
        if (index >= 0 && index < answerSwitch->GetItemCount())
            answerSwitch->SetItemSelected(index, true);
    }
    answerSwitch->Build();
    return true;
}

bool CHWCMultiSelect::SaveToJson(vqJson* item, bool uploadForm) {
    if (!CHWCProblem::SaveToJson(item, uploadForm))
        return false;
    item->setInt("options_count", answerSwitch->GetItemCount());
    std::string key;
    for (int i = 0; i < answerSwitch->GetItemCount(); ++i) {
        if (answerSwitch->GetItem(i)->selected)
            key += std::to_string(i);
    }
    if (!key.empty())
        item->setStdString("correct_answer", key);
    return true;
}
