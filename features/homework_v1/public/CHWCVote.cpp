/*
 * Edits a vote, which has a number of options and two settings but no right answer. It takes the
 * count handling from CHWCSelect, yet calls CHWCProblem's Build, load and save directly, since
 * CHWCSelect's would handle an answer key. The two settings share the item's "explain" field as
 * two digits.
 */
#include "features/homework_v1/public/CHWCVote.h"

#include "base/vqJson.h"
#include "ui/widgets/content/CLCSwitchs.h"

#include <string>

namespace {

constexpr int kShownAfterAnswering = 2;

}  // namespace

CHWCVote* CHWCVote::create() {
    auto* editor = new CHWCVote();
    editor->autorelease();
    return editor;
}

CHWCVote::CHWCVote() : CHWCSelect(9) {
    // Keeps CHWCProblem from reading or writing "explain", which holds the vote's settings.
    hasExplanation = false;
    kindsCaption = "@hw_edit_contentvote";
}

bool CHWCVote::Build() {
    if (!CHWCProblem::Build())
        return false;
    optionCount = 4;
    AppendCountSwitch(2, 10);
    multiSwitch = MakeKeySwitch(nullptr, false);
    multiSwitch->AddItem("@hw_edit_vote_multi", false, 1);
    AppendRow(multiSwitch);
    resultSwitch = MakeKeySwitch("@hw_edit_vote_result", true);
    resultSwitch->AddItem("@hw_edit_vote_result_close", false, 0);
    resultSwitch->AddItem("@hw_edit_vote_result_open", false, 1);
    resultSwitch->AddItem("@hw_edit_vote_result_after", true, kShownAfterAnswering);
    AppendRow(resultSwitch);
    return true;
}

bool CHWCVote::LoadFromJson(vqJson* item) {
    if (!CHWCProblem::LoadFromJson(item))
        return false;
    SetOptionCount(item->getInt("options_count", optionCount));
    const std::string settings = item->getString("explain", "");
    multiSwitch->SetItemSelected(0, !settings.empty() && settings[0] == '1');
    // The text "12" switches multi on and selects result entry 2. A lone "1" gives result entry 0,
    // while an empty text or a second part out of range gives entry 2.
    const int shown = settings.size() > 1 ? KeyNumber(settings.c_str() + 1, 0, kShownAfterAnswering) : 0;
    resultSwitch->SetItemSelected(settings.empty() || shown < 0 ? kShownAfterAnswering : shown, true);
    multiSwitch->Build();
    resultSwitch->Build();
    return true;
}

bool CHWCVote::SaveToJson(vqJson* item, bool uploadForm) {
    if (!CHWCProblem::SaveToJson(item, uploadForm))
        return false;
    item->setInt("options_count", optionCount);
    const int shown = SelectedIndex(resultSwitch);
    item->setStdString("explain", std::string(multiSwitch->GetItem(0)->selected ? "1" : "0") +
                                      std::to_string(shown < 0 ? 0 : shown));
    return true;
}
