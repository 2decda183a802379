#pragma once

#include "features/teaching_resources/older/edit/CRscEdit.h"

#include <string>

class CRscInfo;

// The editor of a lesson-preparation pack ("RscInfo" to modify one): the resource editor's form with a
// revise mode, a link that copies content from any resource of the centre, and a switch among the pack's
// six kinds, each shown while selected. A pack is saved with its kinds and the pack bit.
class CBeiKeEdit : public CRscEdit {
public:
    static constexpr int kPack = 0x20000;
    // Lesson plan, preview, slides, material, in-class exercise and homework.
    static constexpr int kPackKinds = 16 | 128 | 32 | 64 | 0x4000 | 256;

    static CBeiKeEdit* create();
    ~CBeiKeEdit() override;
    void onEnter() override;

    // Opens the resource centre to copy from: what the viewer refers lands in an empty record.
    bool OnReferenceEvent(int id, void* p1, void* p2, void* userData);
    // Each kind adds what the referred record holds for it; true when any did.
    bool LoadReference(CRscInfo* reference);

    CLCSwitchs* GetReviseSwitch() const { return reviseSwitch; }
    CRscInfo* GetReference() const { return reference; }

private:
    static const Profile kPackProfile;

    CBeiKeEdit();
    bool ReadLimit() override;
    bool BuildForm() override;
    void AddSummaryFields(vqJson* summary) override;
    void UpdateRecord() override;
    void AddReviseSwitch(int row);
    void AddReferenceLink(int row);
    void AddKindSwitch(int row);
    bool LoadKindFrom(int type, vqJson* content);
    void TakeReference();
    void DropReference();

    CLCSwitchs* reviseSwitch = nullptr;
    CRscInfo* reference = nullptr;  // retained while the centre is open
    std::string referenceSection = kKpSection;
    int reviseMode = 1;
};
