#pragma once

#include "ui/widgets/popups/CBottomListView.h"

#include <functional>
#include <string>

class CDemoInfo;
class CLCEdit;
class CLCMultiNodeButton;
class CLCSwitchs;

// The bottom dialog that adds or edits a showcase entry: the id and note fields (the return key passes
// the input focus between them), the range choice of the kinds that have one, OK and Cancel.
class CDemoEditDialog : public CBottomListView {
public:
    static constexpr int kOk = 997;
    static constexpr int kCancel = 998;
    static constexpr int kMaxField = 64;
    static constexpr int kTouchPriority = -203;

    // A dialog for a new entry of the type (entry null) or for the entry; null for a type outside 20 to 27.
    static CDemoEditDialog* create(int type, CDemoInfo* entry, float width, float scale);
    ~CDemoEditDialog() override;

    // The entry OK would write, or "@key" of why it cannot be written yet (empty fields, no range, an id
    // that is not a plain positive number, no link for the choice).
    std::string MakeEntry(CDemoInfo* out) const;
    // The range of the choice, or the kind's fixed one; 0 while nothing is chosen.
    int ChosenRange() const;

    bool OnFieldEvent(int id, void* p1, void* p2, void* userData);
    bool OnButton(int id, void* p1, void* p2, void* userData);

    CLCEdit* GetIdEdit() const { return idEdit; }
    CLCEdit* GetNoteEdit() const { return noteEdit; }
    CLCSwitchs* GetRangeSwitch() const { return rangeSwitch; }
    CDemoInfo* GetEditedEntry() const { return editedEntry; }
    int GetEditType() const { return editType; }

    // Called on OK.
    std::function<void()> onOk;

private:
    CDemoEditDialog() = default;
    bool InitDialog(int type, CDemoInfo* entry, float width, float scale);
    CLCEdit* MakeField(const char* hint, const std::string& text, float width, float scale);
    CLCSwitchs* MakeRangeSwitch(int range, float width, float scale);
    CLCMultiNodeButton* MakeButtons(float width, float scale);

    CLCEdit* idEdit = nullptr;
    CLCEdit* noteEdit = nullptr;
    CLCSwitchs* rangeSwitch = nullptr;
    CDemoInfo* editedEntry = nullptr;  // retained
    int fixedRange = 0;
    int editType = 0;
};
