/*
 * Shows a layout with six groups of buttons, writes the label texts on them and reports the number
 * of the button tapped. Two tables drive it, one tying the buttons of a group to consecutive label
 * numbers and one giving the text key of each number, and they have to agree. All buttons share
 * one handler, which tells them apart by their event data: -1 only closes, 0 stands for all
 * labels, and 1 to 20 are labels.
 */
#include "features/classmoments/publish/vqClassMomentsLabelPopup.h"

#include "features/classmoments/vqClassMomentsPopups.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kChosenText{254, 101, 83};
constexpr int kCloseValue = -1;

// The number of a button is firstLabel plus its place: in "Panel_zhi" the third button,
// "Button_128", is 3 + 2 = 5. Unused places at the end are null, which stops the loop in Open.
struct LabelPanel {
    const char* panel;
    int firstLabel;
    const char* buttons[6];
};

// The groups cover 1-2, 3-6, 7-8, 9-10, 11-14 and 15-20 without a gap. A button added to one group
// moves firstLabel of the groups after it and the places in kLabelKeys.
constexpr LabelPanel kPanels[] = {
    {"Panel_de", 1, {"Button_126", "Button_127"}},
    {"Panel_zhi", 3, {"Button_126", "Button_127", "Button_128", "Button_129"}},
    {"Panel_ti", 7, {"Button_126", "Button_127"}},
    {"Panel_mei", 9, {"Button_126", "Button_127"}},
    {"Panel_lao", 11, {"Button_126", "Button_127", "Button_130", "Button_131"}},
    {"Panel_zh", 15, {"Button_126", "Button_127", "Button_130", "Button_131", "Button_132", "Button_133"}},
};

// Label n has its key at place n - 1, so label 7 is "classspace_label_saichang". The keys stand
// without the "@" that the lookups put in front.
constexpr const char* kLabelKeys[] = {
    "classspace_label_daode",    "classspace_label_xingwei", "classspace_label_keti",
    "classspace_label_zuoye",    "classspace_label_ketang",  "classspace_label_renzhen",
    "classspace_label_saichang", "classspace_label_tiyu",    "classspace_label_yishu",
    "classspace_label_caiyi",    "classspace_label_xingqu",  "classspace_label_shehui",
    "classspace_label_kewai",    "classspace_label_laodong", "classspace_label_chengguo",
    "classspace_label_ziwo",     "classspace_label_wenxin",  "classspace_label_qinmi",
    "classspace_label_banji",    "classspace_label_waichu",
};

}  // namespace

vqClassMomentsLabelPopup* vqClassMomentsLabelPopup::create() {
    auto* popup = new vqClassMomentsLabelPopup();
    popup->autorelease();
    return popup;
}

vqClassMomentsLabelPopup::~vqClassMomentsLabelPopup() {
    Close();
}

const char* vqClassMomentsLabelPopup::LabelKey(int label) {
    return label >= 1 && label <= 20 ? kLabelKeys[label - 1] : nullptr;
}

std::string vqClassMomentsLabelPopup::Caption(int label) {
    const char* key = LabelKey(label);
    // Covers 0, no label chosen, as well as numbers out of range.
    if (!key)
        return GetRscString("@classspace_label_pub_def");
    std::string caption;
    FormatRscString(&caption, "@classspace_label_pub_title", GetRscString((std::string("@") + key).c_str()));
    return caption;
}

bool vqClassMomentsLabelPopup::Open(CCNode* screen, Use use, int current, std::function<void(int)> chosen) {
    // An open pop-up is closed even when the new one then cannot be loaded.
    Close();
    CLCBase* popup = CLCBase::AsControl(LoadLayoutControlTree(kLayout));
    if (!popup || !screen)
        return false;
    // This is the member's own reference besides the one addChild takes, so m_pPopup stays valid
    // if the screen drops its children.
    popup->retain();
    m_pPopup = popup;
    m_chosen = std::move(chosen);
    popup->setPosition(CCPointZero);
    screen->addChild(popup, 100);
    // For the filter the pop-up itself takes the priority of its buttons, -1000; for publishing it
    // stays behind them at -500.
    popup->EnsureTouchPriority(use == Use::Filter ? kButtonPriority : kPriority);
    if (CLCBase* back = popup->FindByName("return")) {
        if (auto* text = dynamic_cast<CLCButton*>(back))
            text->SetText("");
        back->event.SetHandler(this, event_selector(vqClassMomentsLabelPopup::onButton),
                               AsEventData(kCloseValue));
        back->EnsureTouchPriority(kButtonPriority);
    }
    if (CLCBase* all = popup->FindByName("determine")) {
        all->setVisible(use == Use::Filter);
        all->event.SetHandler(this, event_selector(vqClassMomentsLabelPopup::onButton), AsEventData(0));
        all->EnsureTouchPriority(kButtonPriority);
    }
    for (const LabelPanel& panel : kPanels) {
        CLCBase* group = popup->FindByName(panel.panel);
        for (int i = 0; group && i < 6 && panel.buttons[i]; ++i) {
            // Button names recur from group to group, so the search has to start at the group and
            // not at the pop-up.
            CLCBase* button = group->FindByName(panel.buttons[i]);
            if (!button)
                continue;
            const int label = panel.firstLabel + i;
            const char* text = GetRscString((std::string("@") + kLabelKeys[label - 1]).c_str());
            // Publishing opens with nothing marked, whatever current holds.
            const bool marked = use == Use::Filter && label == current;
            if (auto* look = dynamic_cast<CLCButton*>(button))
                look->SetSelected(marked);
            // Both texts are filled, and visibility picks one: "Label_r" when marked, "Label_h"
            // otherwise.
            if (auto* chosenText = FindChildAs<CLCText>(button, "Label_r")) {
                chosenText->SetTextColor(kChosenText);
                chosenText->SetText(text);
                chosenText->setVisible(marked);
            }
            if (auto* plain = FindChildAs<CLCText>(button, "Label_h")) {
                plain->SetText(text);
                plain->setVisible(!marked);
            }
            button->event.SetHandler(this, event_selector(vqClassMomentsLabelPopup::onButton),
                                     AsEventData(label));
            button->EnsureTouchPriority(kButtonPriority);
        }
    }
    return true;
}

void vqClassMomentsLabelPopup::Close() {
    DropPopup(m_pPopup);
}

bool vqClassMomentsLabelPopup::onButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const int value = FromEventData(userData);
    // The callback may open the pop-up again; it gets a copy.
    std::function<void(int)> chosen = m_chosen;
    Close();
    // A value of 0 is passed on, since it is the answer for all labels.
    if (value != kCloseValue && chosen)
        chosen(value);
    return true;
}
