#pragma once

#include "ui/scene/CEasyScene.h"

class CLCCheckButton;
class CLCEdit;

// The network settings: the HTTP layer's time-out, DNS cache lifetime and connection count within their
// ranges, and four switches, each saved into the "net" section of the shared settings as it changes;
// leaving after a change applies them to the running client.
class vqMySetupNetSettingScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/MySetup/xgwlsz.json";

    // A number row: its layout row, settings key and range.
    struct NumberRow {
        int id;
        const char* row;
        const char* key;
        int minimum;
        int maximum;
        int byDefault;
    };
    // A switch row: its layout row and box, settings key, and whether the box shows the opposite value.
    struct SwitchRow {
        int id;
        const char* row;
        const char* box;
        const char* key;
        bool inverted;
    };

    static vqMySetupNetSettingScene* create();

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

private:
    struct BoundNumber {
        const NumberRow* row;
        CLCCheckButton* minus;
        CLCCheckButton* plus;
        CLCEdit* edit;
    };
    struct BoundSwitch {
        const SwitchRow* row;
        CLCCheckButton* box;
    };

    void bindNumbers();
    void bindSwitches();
    void showStored();
    void restoreDefaults();
    // The value shown and kept, within the row's range; the edit keeps what was typed.
    void applyNumberValue(const BoundNumber& number, int value);
    void updateStepButtons(const BoundNumber& number, int value);
    void setNumberText(const BoundNumber& number, int value);
    void writeSwitch(const BoundSwitch& bound, bool checked);
    bool onNumberEdited(int id, void* p1, void* p2, void* userData);
    bool onStepClicked(int id, void* p1, void* p2, void* userData);
    bool onSwitchClicked(int id, void* p1, void* p2, void* userData);
    bool onButton(int id, void* p1, void* p2, void* userData);

    std::vector<BoundNumber> m_numbers;
    std::vector<BoundSwitch> m_switches;
    bool m_bChanged = false;
};
