/*
 * Edits the "net" section through two constant tables that tie each settings key to its controls.
 * bindNumbers and bindSwitches look the controls up and give every handler its entry's index in
 * m_numbers or m_switches as user data. Each change goes through store and is saved at once, while
 * m_bChanged merely notes that keyBackClicked has to apply the settings on the way out. Number
 * changes pass applyNumberValue, so the stored value stays in range even where the edit shows
 * another.
 */
#include "features/mysetup/network/vqMySetupNetSettingScene.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "runtime/CPlatformInterface.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

using namespace cocos2d;

namespace {

constexpr const char* kSection = "net";
constexpr int kDigitsOnly = 132;

// The last three columns are minimum, maximum and default: "timeout" runs from 20 to 600 and
// starts at 30. The keys name saved values, so a changed spelling would lose what users have
// stored.
constexpr vqMySetupNetSettingScene::NumberRow kNumberRows[] = {
    {1, "Image_30_0", "timeout", 20, 600, 30},
    {2, "Image_30_0_0_0", "dnscachetime", 60, 36000, 3600},
    {3, "Image_50", "maxconnectcount", 1, 20, 2},
};

// The last column marks a box that shows the opposite of its setting: with "ipv6reslove" at 1 the
// box is unchecked.
constexpr vqMySetupNetSettingScene::SwitchRow kSwitchRows[] = {
    {4, "Image_30_0_1", "CheckBox_85", "ipv6reslove", true},
    {5, "Image_30", "CheckBox_83", "enablesharehandle", false},
    {6, "zjx", "CheckBox_83", "enabledns", false},
    {10, "Image_30_0_0", "CheckBox_84_0", "enableCustomDns", false},
};

enum Button : intptr_t { kBack = 1, kRestore };

// The default for "ipv6reslove" depends on the platform's network state when asked;
// "enableCustomDns" starts off and the other switches on.
int switchDefault(const char* key) {
    if (std::string(key) == "ipv6reslove")
        return GetPlatformInterface().IsNetworkLimited() ? 1 : 0;
    return std::string(key) == "enableCustomDns" ? 0 : 1;
}

// Text that is no number reads as 0; one too long for an int reads as the nearest end.
int numberOf(const char* text) {
    if (!text)
        return 0;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text)
        return 0;
    // strtoll stops at the ends of long long, so even longer digit strings land in these tests.
    // Reading ends at the first non-digit: "12ab" gives 12.
    if (value > INT_MAX)
        return INT_MAX;
    return value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

vqJson* settings() {
    return vqApp::GetShareSettings();
}

void store(const char* key, int value) {
    // Without a settings document the change is dropped. Every call saves, so restoring the
    // defaults saves seven times, once for each row.
    if (vqJson* document = settings()) {
        document->setChildInt(kSection, key, value);
        vqApp::SaveShareSettings();
    }
}

}  // namespace

vqMySetupNetSettingScene* vqMySetupNetSettingScene::create() {
    auto* page = new vqMySetupNetSettingScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

bool vqMySetupNetSettingScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    const std::pair<const char*, Button> buttons[] = {{"Button_3", kBack}, {"Button_39", kRestore}};
    for (const auto& [name, action] : buttons) {
        if (CLCBase* control = CLCBase::AsControl(FindControl(name)))
            control->event.SetHandler(this, event_selector(vqMySetupNetSettingScene::onButton),
                                      reinterpret_cast<void*>(action));
    }
    bindNumbers();
    bindSwitches();
    if (CCNode* unused = FindControl("Image_30_0_0_1"))
        unused->removeFromParent();
    // The binders skip a row that lacks a control, so a short vector means an incomplete layout
    // and fails the page.
    return m_numbers.size() == std::size(kNumberRows) && m_switches.size() == std::size(kSwitchRows);
}

void vqMySetupNetSettingScene::bindNumbers() {
    m_numbers.reserve(std::size(kNumberRows));
    for (const NumberRow& row : kNumberRows) {
        CLCBase* line = CLCBase::AsControl(FindControl(row.row));
        auto* minus = line ? dynamic_cast<CLCCheckButton*>(line->FindByName("CheckBox_53")) : nullptr;
        auto* plus = line ? dynamic_cast<CLCCheckButton*>(line->FindByName("CheckBox_54")) : nullptr;
        auto* edit = line ? dynamic_cast<CLCEdit*>(line->FindByName("TextField_56")) : nullptr;
        if (!minus || !plus || !edit)
            continue;
        m_numbers.push_back({&row, minus, plus, edit});
        // The index of the entry just added, 0 for the first row; the handlers use it on the same
        // vector.
        void* index = reinterpret_cast<void*>(m_numbers.size() - 1);
        for (CLCCheckButton* step : {minus, plus}) {
            // The page sets the checked state itself. On these two buttons it means that a step in
            // that direction is possible.
            step->manualCheck = true;
            step->event.SetHandler(this, event_selector(vqMySetupNetSettingScene::onStepClicked), index);
        }
        edit->SetInputMode(kDigitsOnly);
        edit->event.SetHandler(this, event_selector(vqMySetupNetSettingScene::onNumberEdited), index);
    }
}

void vqMySetupNetSettingScene::bindSwitches() {
    m_switches.reserve(std::size(kSwitchRows));
    for (const SwitchRow& row : kSwitchRows) {
        CLCBase* line = CLCBase::AsControl(FindControl(row.row));
        auto* box = line ? dynamic_cast<CLCCheckButton*>(line->FindByName(row.box)) : nullptr;
        if (!box)
            continue;
        box->manualCheck = true;
        m_switches.push_back({&row, box});
        box->event.SetHandler(this, event_selector(vqMySetupNetSettingScene::onSwitchClicked),
                              reinterpret_cast<void*>(m_switches.size() - 1));
    }
}

void vqMySetupNetSettingScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // showStored uses the document without a test of its own, so it is tested here.
    if (first && settings())
        showStored();
}

// Showing the numbers passes them through the range check, which counts as a change.
void vqMySetupNetSettingScene::showStored() {
    vqJson* document = settings();
    for (const BoundSwitch& bound : m_switches) {
        // A key not yet stored shows its default.
        const bool on = document->getChildInt(kSection, bound.row->key, switchDefault(bound.row->key)) != 0;
        bound.box->SetChecked(bound.row->inverted ? !on : on);
    }
    for (const BoundNumber& number : m_numbers)
        setNumberText(number, document->getChildInt(kSection, number.row->key, number.row->byDefault));
}

void vqMySetupNetSettingScene::setNumberText(const BoundNumber& number, int value) {
    // The edit gets the value as given and only the stored one is limited: 700 for "timeout" shows
    // 700 and stores 600.
    number.edit->SetPlainText(std::to_string(value));
    applyNumberValue(number, value);
    updateStepButtons(number, value);
}

void vqMySetupNetSettingScene::applyNumberValue(const BoundNumber& number, int value) {
    const NumberRow& row = *number.row;
    const int kept = value <= row.minimum ? row.minimum : value >= row.maximum ? row.maximum : value;
    store(row.key, kept);
}

void vqMySetupNetSettingScene::updateStepButtons(const BoundNumber& number, int value) {
    m_bChanged = true;
    // At 20, the minimum of "timeout", minus is unchecked and plus checked; at 600 it is the other
    // way round.
    number.minus->SetChecked(value > number.row->minimum);
    number.plus->SetChecked(value < number.row->maximum);
}

bool vqMySetupNetSettingScene::onNumberEdited(int id, void*, void*, void* userData) {
    if (id == CLCEdit::kEventChanged) {
        const BoundNumber& number = m_numbers[reinterpret_cast<size_t>(userData)];
        // The edit is not rewritten while the user types: entering "60" for "timeout" stores 20 at
        // the "6" and 60 at the next digit.
        const int value = numberOf(number.edit->GetText());
        applyNumberValue(number, value);
        updateStepButtons(number, value);
    }
    return true;
}

bool vqMySetupNetSettingScene::onStepClicked(int id, void* sender, void*, void* userData) {
    if (id != CLCCheckButton::kEventClicked)
        return false;
    const BoundNumber& number = m_numbers[reinterpret_cast<size_t>(userData)];
    auto* step = static_cast<CLCCheckButton*>(sender);
    // An unchecked button stands at the end of its range, so the click is taken but changes
    // nothing.
    if ((step != number.minus && step != number.plus) || !step->checked)
        return true;
    m_bChanged = true;
    const int value = numberOf(number.edit->GetText());
    setNumberText(number, step == number.minus ? value - 1 : value + 1);
    return true;
}

bool vqMySetupNetSettingScene::onSwitchClicked(int id, void*, void*, void* userData) {
    if (id != CLCCheckButton::kEventClicked)
        return false;
    const BoundSwitch& bound = m_switches[reinterpret_cast<size_t>(userData)];
    m_bChanged = true;
    // With manualCheck the box still has its old state here, so the opposite is the new one.
    writeSwitch(bound, !bound.box->checked);
    return true;
}

void vqMySetupNetSettingScene::writeSwitch(const BoundSwitch& bound, bool checked) {
    bound.box->SetChecked(checked);
    // Takes the state of the box, not of the setting: checking the inverted "ipv6reslove" box
    // stores 0.
    store(bound.row->key, bound.row->inverted ? !checked : checked);
}

void vqMySetupNetSettingScene::restoreDefaults() {
    m_bChanged = true;
    for (const BoundSwitch& bound : m_switches) {
        const bool on = switchDefault(bound.row->key) != 0;
        // The default is a setting value, so it is turned into a box state first and writeSwitch
        // turns it back: 1 for "ipv6reslove" unchecks the box and stores 1.
        writeSwitch(bound, bound.row->inverted ? !on : on);
    }
    for (const BoundNumber& number : m_numbers)
        setNumberText(number, number.row->byDefault);
}

bool vqMySetupNetSettingScene::onButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    if (reinterpret_cast<intptr_t>(userData) == kBack)
        keyBackClicked();
    else
        restoreDefaults();
    return true;
}

void vqMySetupNetSettingScene::keyBackClicked() {
    // However many values were changed, they are applied once, before the page is popped.
    if (m_bChanged)
        vqApp::ApplyNetSettings();
    CCDirector::sharedDirector()->popScene();
}
