/*
 * Shows a survey's cover by refilling one set of panels. Load takes seven named panels out of the
 * list, and Build empties the list, writes the survey into the panels and adds them back, with the
 * description rows last. Load has to succeed before Build, which does not check each panel again.
 */
#include "features/surveys/NewResearchCoverPage.h"

#include "base/vqDateTime.h"
#include "features/surveys/NewResearchContentRows.h"
#include "features/surveys/NewResearchInfo.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqImageViewerTool.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdio>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kDateParts = 0x437;
// The values rise in display order and are the first layout key of each panel.
enum Kind { kHeadKind = 1, kPublisherKind, kStartKind, kEndKind, kExtraKind, kCoverKind };

CLCText* TextIn(CLCBase* panel, const char* name) {
    return FindChildAs<CLCText>(panel, name);
}

void SetTextIn(CLCBase* panel, const char* name, const std::string& text) {
    if (CLCText* label = TextIn(panel, name))
        label->SetText(text.c_str());
}

void HideIn(CLCBase* panel, const char* name) {
    if (CLCBase* control = panel ? panel->FindByName(name) : nullptr)
        control->setVisible(false);
}

// The text found under the key is itself the format and takes one int; a result over 511
// characters is cut.
std::string Formatted(const char* key, int value) {
    char text[512];
    std::snprintf(text, sizeof(text), GetRscString(key, ""), value);
    return text;
}

std::string DateText(int64_t time) {
    char text[kVqDateTextSize] = "";
    vq_format_date(text, time, kDateParts);
    return text;
}

}  // namespace

NewResearchCoverPage::~NewResearchCoverPage() {
    // A Load that stopped at a missing panel leaves the later ones null.
    for (CLCBase* panel : {headPanel, publisherPanel, startPanel, endPanel, extraPanel, coverPanel, textPanel})
        if (panel)
            panel->release();
    if (viewer)
        viewer->release();
}

bool NewResearchCoverPage::Load(CLCListView* from) {
    list = from;
    if (!list || !list->listView)
        return false;
    // The two arrays run in parallel: names[i] is the layout name of the panel stored through
    // panels[i].
    CLCBase** panels[] = {&headPanel, &publisherPanel, &startPanel, &endPanel, &extraPanel, &coverPanel, &textPanel};
    const char* names[] = {"head", "Panel_12", "Panel_13", "Panel_14", "Panel_34", "Panel_36", "wenzi"};
    for (size_t i = 0; i < sizeof(names) / sizeof(names[0]); ++i) {
        *panels[i] = CLCBase::TakeOut(list->FindByName(names[i]));
        if (!*panels[i])
            return false;
    }
    return true;
}

void NewResearchCoverPage::AddPanel(CLCBase* panel, int kind) {
    panel->setVisible(true);
    panel->setPosition(CCPointZero);
    panel->SetLayoutOrder(kind, 0, 0);
    list->listView->AddNode(panel);
}

// A name stored in the survey wins; without one the label gets the creator's id to show a
// nickname.
void NewResearchCoverPage::ShowPublisher(const NewResearchInfo& survey) {
    CLCText* name = TextIn(publisherPanel, "name");
    if (name && !survey.creatorName.empty())
        name->SetText(survey.creatorName.c_str());
    else if (name)
        name->SetNickName(survey.creator, false, "%s");
    if (CLCBase* mark = publisherPanel->FindByName("niming"))
        mark->setVisible(survey.anonymous);
}

void NewResearchCoverPage::ShowTimes(const NewResearchInfo& survey, int prizes) {
    SetTextIn(startPanel, "time", DateText(survey.startTime));
    SetTextIn(endPanel, "tine2", DateText(survey.endTime));
    if (survey.hasPrize) {
        SetTextIn(startPanel, "Label_21", Formatted("@research_prize_title", survey.prizeCoin));
        SetTextIn(endPanel, "Label_21", Formatted("@research_prize_count", prizes));
        return;
    }
    HideIn(startPanel, "Label_21");
    HideIn(startPanel, "niming");
    HideIn(endPanel, "Label_21");
}

void NewResearchCoverPage::Build(const NewResearchInfo& survey, int prizes) {
    // textPanel is the last panel Load takes, so once it is set the other six are set too.
    if (!list || !textPanel)
        return;
    // Panels of an earlier build are still in the list and would otherwise be added twice.
    list->listView->RemoveAllCells();
    SetTextIn(headPanel, "biaoti", survey.name);
    AddPanel(headPanel, kHeadKind);
    ShowPublisher(survey);
    AddPanel(publisherPanel, kPublisherKind);
    ShowTimes(survey, prizes);
    AddPanel(startPanel, kStartKind);
    AddPanel(endPanel, kEndKind);
    AddPanel(extraPanel, kExtraKind);
    // The description follows the last panel: kind 6 without a cover, 7 when the cover has taken
    // 6.
    int describeKind = kCoverKind;
    if (!survey.cover.empty()) {
        if (auto* cover = FindChildAs<CLCImage>(coverPanel, "fengmian"))
            cover->SetImageURL(survey.cover.c_str());
        AddPanel(coverPanel, kCoverKind);
        describeKind = kCoverKind + 1;
    }
    // textPanel itself is not put back; it lends the font size of its label, while "fabu" gives
    // the indent. Without them 40 and 0 apply.
    CLCText* shuoming = TextIn(textPanel, "shuoming");
    CLCBase* fabu = publisherPanel->FindByName("fabu");
    NewResearchContentRows rows;
    rows.list = list;
    rows.fontSize = shuoming ? shuoming->fontSize : 40;
    rows.left = fabu ? fabu->getPositionX() : 0;
    rows.kind = describeKind;
    rows.viewer = &viewer;
    rows.Add(survey.describe);
    // The panels were added at position zero, so they are placed here, before the list scrolls to
    // its start.
    list->Relayout(0);
    list->listView->ScrollToBeginning(false);
}
