#pragma once

#include "features/homework_v1/public/CHWCBase.h"

#include <array>

class CLCSwitchs;

// A notice item (type 1): its content in up to six kinds (text, picture with voice, voice, picture list,
// documents, video), each switched on and off without losing what it holds.
class CHWCNotice : public CHWCBase {
public:
    // The content kinds' bits.
    enum Kind { kText = 1, kImage = 2, kVoice = 4, kImageList = 8, kDocuments = 16, kVideo = 32 };
    static constexpr int kAllKinds = 63;
    static constexpr int kKindCount = 6;

    static CHWCNotice* create();
    ~CHWCNotice() override;

    bool Build() override;
    bool LoadFromJson(vqJson* item) override;
    // Shows the controls of the selected kinds, hides the others; sorts and lays out.
    virtual void ApplyContentKinds();

    // The control of the kind, or null when it is not offered.
    CLCBase* ControlOf(int kind) const;
    CLCSwitchs* GetKindsSwitch() const { return kindsSwitch; }

    int offeredKinds = kAllKinds;
    int selectedKinds = kText;

protected:
    explicit CHWCNotice(int itemType);
    // The control of a kind, in edit mode (not built).
    CLCBase* MakeControl(int kind, bool explanation);
    // The content type code of a kind's control in the item JSON.
    static int TypeCodeOf(int kind);
    // The selected kinds of the switch (its entries' values).
    static int SelectedKinds(CLCSwitchs* kinds);

    CLCSwitchs* kindsSwitch = nullptr;

private:
    bool OnKindsChanged(int id, void* p1, void* p2, void* userData);

    std::array<CLCBase*, kKindCount> controls{};  // retained
};
