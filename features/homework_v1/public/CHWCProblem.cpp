/*
 * Adds to the content editor what answered items share: the remembered content kinds, an
 * explanation section and helpers for answer-key switches. The constructor reads the remembered
 * kinds and ApplyContentKinds writes them back. The explanation's labels, kinds, switch entries
 * and controls run in one order and are matched by index, so a change to one list has to be made
 * in the others. A tap goes through OnExplainChanged to ApplyExplanation, which adds or removes
 * rows, while saving and uploading both take their explanation controls from SelectedExplanation.
 */
#include "features/homework_v1/public/CHWCProblem.h"

#include "app/public/CUploadFiles.h"
#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kSwitchText{80, 80, 80};
constexpr ccColor3B kCaptionGrey{128, 128, 128};
constexpr ccColor3B kExplainBackground{250, 250, 250};
// The explanation's kinds: the content kinds without documents.
constexpr int kExplanationKinds[] = {CHWCNotice::kText, CHWCNotice::kImage, CHWCNotice::kVoice,
                                     CHWCNotice::kImageList, CHWCNotice::kVideo};
constexpr const char* kExplanationLabels[] = {"@lc_uploadtype_text", "@lc_uploadtype_image", "@lc_uploadtype_voice",
                                              "@lc_uploadtype_imagelist", "@lc_uploadtype_video"};

std::string KindsKey(int itemType) {
    return "contentflag" + std::to_string(itemType);
}

// The kinds last switched on for the item type; text when nothing (or nothing known) is stored.
int RememberedKinds(int itemType) {
    vqJson* settings = vqApp::GetUserSettings();
    vqJson* section = settings ? settings->getObject("hwnew", false) : nullptr;
    const int stored = section ? section->getInt(KindsKey(itemType).c_str(), 1) : 1;
    // Masks off unknown bits: a stored 69 gives 5 (text and voice), a stored 64 or 0 falls back to
    // text.
    return (stored & CHWCNotice::kAllKinds) != 0 ? stored & CHWCNotice::kAllKinds : CHWCNotice::kText;
}

}  // namespace

CHWCProblem::CHWCProblem(int type) : CHWCNotice(type) {
    kindsCaption = "@hw_edit_contenttype";
    selectedKinds = RememberedKinds(type);
}

CHWCProblem::~CHWCProblem() {
    for (CLCBase* control : explanation)
        CC_SAFE_RELEASE(control);
}

// CHWCNotice calls this in Build and after loading a content list as well as on a tap, so opening
// an item with content also replaces the remembered kinds.
void CHWCProblem::ApplyContentKinds() {
    CHWCNotice::ApplyContentKinds();
    vqJson* settings = vqApp::GetUserSettings();
    // Without a switch there is no choice to remember.
    if (!kindsSwitch || !settings)
        return;
    settings->getObject("hwnew", true)->setInt(KindsKey(itemType).c_str(), SelectedKinds(kindsSwitch));
    vqApp::SaveUserSettings();
}

bool CHWCProblem::BuildExplanation() {
    explainSwitch = CLCSwitchs::create();
    explainSwitch->fontSize = fontSize;
    explainSwitch->InitSwitchs(false, RowWidth());
    explainSwitch->SetTextColor(kSwitchText);
    explainSwitch->layerColor = kExplainBackground;
    explainSwitch->SetCaption("@hw_edit_explain_name", false, fontSize, kCaptionGrey);
    // The values stay 0 because these entries are matched by index.
    for (const char* label : kExplanationLabels)
        explainSwitch->AddItem(label, false, 0);
    explainSwitch->event.SetHandler(this, event_selector(CHWCProblem::OnExplainChanged), nullptr);
    AppendRow(explainSwitch);
    for (int i = 0; i < kExplanationCount; ++i) {
        explanation[i] = MakeControl(kExplanationKinds[i], true);
        explanation[i]->retain();
        // The controls get their row order and are built here but not listed; ApplyExplanation
        // adds them once selected.
        KeyRow(explanation[i]);
        explanation[i]->Build();
    }
    return true;
}

bool CHWCProblem::OnExplainChanged(int id, void*, void*, void*) {
    if (id != CLCSwitchs::kEventChanged)
        return false;
    ApplyExplanation();
    return true;
}

void CHWCProblem::ApplyExplanation() {
    for (int i = 0; i < kExplanationCount; ++i) {
        const bool selected = explainSwitch->GetItem(i)->selected;
        // The IsListed tests keep a row from being added or removed twice. A removed control stays
        // alive through the retain in BuildExplanation and can be listed again.
        if (selected && !IsListed(explanation[i])) {
            explanation[i]->Build();
            container->AddNode(explanation[i]);
        } else if (!selected && IsListed(explanation[i])) {
            container->RemoveNode(explanation[i]);
        }
    }
    SortAndLayout();
}

std::vector<CLCBase*> CHWCProblem::SelectedExplanation() const {
    std::vector<CLCBase*> selected;
    for (int i = 0; explainSwitch && i < kExplanationCount; ++i) {
        // A selected but empty control is left out of both the uploads and the saved list.
        if (explainSwitch->GetItem(i)->selected && !explanation[i]->IsEmpty())
            selected.push_back(explanation[i]);
    }
    return selected;
}

bool CHWCProblem::AddUploads(CUploadFiles* files) {
    if (!CHWCNotice::AddUploads(files))
        return false;
    for (CLCBase* control : SelectedExplanation()) {
        if (!control->AddUploadFiles(files))
            return false;
    }
    return true;
}

bool CHWCProblem::SaveToJson(vqJson* item, bool uploadForm) {
    if (!CHWCNotice::SaveToJson(item, uploadForm))
        return false;
    // Without an explanation the "explain" field is left alone, so a derived editor can keep its
    // own settings there, as CHWCVote does.
    if (!hasExplanation)
        return true;
    vqJson explain;
    if (!SaveControls(SelectedExplanation(), false, &explain))
        return false;
    std::string text;
    // The explanation is stored as JSON text inside a string field, which LoadFromJson parses
    // again.
    explain.toString(&text);
    item->setStdString("explain", text);
    return true;
}

bool CHWCProblem::LoadFromJson(vqJson* item) {
    if (!CHWCNotice::LoadFromJson(item))
        return false;
    // The item is not null here, as CHWCNotice::LoadFromJson fails on a null one. A missing or
    // unreadable explanation still counts as loaded.
    const char* text = hasExplanation && explainSwitch ? item->getString("explain", "") : "";
    vqJson explain;
    const std::vector<vqJsonNode*>* list = text && *text && explain.parse(text) ? explain.getArray("list") : nullptr;
    if (!list || list->empty())
        return true;
    for (vqJsonNode* node : *list) {
        vqJson* entry = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        const int type = entry ? entry->getInt("type", 0) : 0;
        for (int i = 0; entry && i < kExplanationCount; ++i) {
            if (TypeCodeOf(kExplanationKinds[i]) != type)
                continue;
            if (i == 0)
                static_cast<CLCEdit*>(explanation[0])->SetContent(entry->getString("content", ""));
            else if (!explanation[i]->InitFromJson(entry, RowWidth()))
                continue;
            CLCSwitchItemInfo* choice = explainSwitch->GetItem(i);
            // Chosen only while unselected, so a second entry of the same type does not choose it
            // again.
            if (!choice->selected)
                explainSwitch->OnItemChosen(choice, choice->node);
        }
    }
    explainSwitch->Build();
    ApplyExplanation();
    return true;
}

CLCSwitchs* CHWCProblem::MakeKeySwitch(const char* caption, bool singleSelect, bool sepLine) {
    auto* choices = CLCSwitchs::create();
    choices->fontSize = fontSize;
    choices->InitSwitchs(singleSelect, RowWidth());
    choices->SetCaption(caption, sepLine, fontSize, kCaptionGrey);
    return choices;
}

void CHWCProblem::SetOptionEntries(CLCSwitchs* answers, int count, const char* noneEntry) {
    while (answers->GetItemCount() > 0)
        answers->RemoveItem(answers->GetItemCount() - 1);
    if (noneEntry)
        answers->AddItem(noneEntry, true, -1);
    // With a none entry at index 0, option i stands at index i + 1, while its value stays i;
    // CHWCSelect relies on that shift.
    for (int i = 0; i < count; ++i)
        answers->AddItem(std::string(1, static_cast<char>('A' + i)).c_str(), false, i);
    answers->Build();
}

int CHWCProblem::SelectedIndex(CLCSwitchs* choices) {
    for (int i = 0; choices && i < choices->GetItemCount(); ++i) {
        if (choices->GetItem(i)->selected)
            return i;
    }
    return -1;
}

// Rejects the whole text on the first character that is no digit, signs and spaces included. With
// low 0 and high 5, "3" gives 3, while "", "-1", "2x" and "12" give -1.
int CHWCProblem::KeyNumber(const char* text, int low, int high) {
    if (!text || !*text)
        return -1;
    int value = 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9' || value > high)
            return -1;
        value = value * 10 + (*c - '0');
    }
    return value >= low && value <= high ? value : -1;
}
