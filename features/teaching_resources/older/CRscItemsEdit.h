#pragma once

#include "features/teaching_resources/older/CRscTemplateEdit.h"

#include "base/vqJson.h"
#include "features/teaching_resources/home/vqRscSavedNode.h"

#include <string>
#include <vector>

class vqRscItemEditor;
class CLCSelectKP;
class CLCSelectKPBase;
class CLCSelectKPExt;
class CLCSwitchs;
class vqJson;

// A template editor whose content is homework items (tests and micro-lectures): filed under a textbook
// node with a kind or under a category, the six item kinds from the add button, each item's rows in its
// own group, and the "item_array" content.
class CRscItemsEdit : public CRscTemplateEdit {
public:
    // Where the textbook node last picked for a new record is kept.
    static constexpr const char* kKpSection = "rsc.edit.kp";

    struct Choice {
        int value;
        const char* label;
    };

    ~CRscItemsEdit() override;

    // Files the record under a textbook node (true) or a category; each filing keeps its choices.
    virtual void ShowTextbookFiling(bool textbook) = 0;
    bool OnMainTypeChanged(int id, void* p1, void* p2, void* userData);
    bool IsTextbookFiling() const;

    CLCSwitchs* GetFilingSwitch() const { return mainTypeSwitch; }
    CLCSelectKP* GetKpPicker() const { return kpPicker; }
    CLCSwitchs* GetKinds() const { return subTypeSwitch; }
    CLCSelectKPExt* GetKpExtPicker() const { return kpExtPicker; }
    CLCSwitchs* GetGrades() const { return gradeSwitch; }

    // Adds an item of the kind (1 notice to 6 fill-in); false for another kind.
    bool AddItem(int itemType);
    bool OnAddClicked(int id, void* p1, void* p2, void* userData);
    bool OnAddKindChosen(int id, void* p1, void* p2, void* userData);
    const std::vector<vqRscItemEditor*>& GetItems() const { return items; }

protected:
    // categoryCourse: the course of the editor's categories.
    CRscItemsEdit(int type, const Texts& texts, int categoryCourse);

    // No record, or one filed under a textbook.
    bool TextbookRecord() const;
    // The filing switch as the form's first row.
    void MakeFilingSwitch(const char* caption, const char* textbookLabel, const char* categoryLabel);
    // The textbook picker, its kinds (the record's or homework) and the category picker; retained.
    void MakeFilingPickers(const char* kindCaption, const Choice* first, const Choice* last);
    static CLCSwitchs* MakeChoices(const char* caption, const Choice* first, const Choice* last, int selected,
                                   float fontSize, float width);
    static int SelectedValue(const CLCSwitchs* choices);
    // The kind of a textbook filing, 0 for a category.
    int SubType() const;
    // The message key of the first filing or title check that fails, or null.
    const char* CheckFiling(const char* noTitle) const;
    // The filing's node, grades, the kind, the title and the keywords.
    void AddFiledFields(vqHttpParams* form, int grades) const;
    // After a save: the new record's textbook node is remembered, a modified record takes what was sent.
    void KeepFiled(int grades, const std::string& content);

    void AddRow(cocos2d::CCNode* row, int position);
    bool Listed(cocos2d::CCNode* row) const;
    // The record's title, note, keywords and items.
    void LoadRecord();
    int LastItemGroup() const;
    bool AreAllItemsEmpty() const;
    bool HasEmptyItem() const;
    bool AddItemUploads(CUploadFiles* batch) const;
    // Writes the items with consecutive "priority" into content's "item_array"; answers how many.
    int WriteItems(vqJson* content) const;
    static std::string PlainText(CLCEdit* edit);
    // A picker's node: all levels, -1 for none.
    static vqRscSavedNode::Ids NodeOf(CLCSelectKPBase* picker);
    static bool NoNode(CLCSelectKPBase* picker);
    // The picker's node levels that are 0 or more.
    static void AddNodeFields(vqHttpParams* form, CLCSelectKPBase* picker);
    // The record takes the picker's node.
    void CopyNode(CLCSelectKPBase* picker);

    std::vector<vqRscItemEditor*> items;  // retained, in display order
    CLCSwitchs* mainTypeSwitch = nullptr;
    CLCSelectKP* kpPicker = nullptr;        // retained: kept aside while the other filing shows
    CLCSwitchs* subTypeSwitch = nullptr;    // retained
    CLCSelectKPExt* kpExtPicker = nullptr;  // retained
    CLCSwitchs* gradeSwitch = nullptr;      // retained
    bool built = false;

private:
    // The textbook picker on the record's node when it is filed under a textbook, else on the node
    // remembered for new records; retained.
    CLCSelectKP* MakeTextbookPicker();
    CLCSelectKPBase* FilingPicker() const;

    // The editor of an item of the type, loaded from item (null: a new one).
    bool MakeItem(int itemType, vqJson* item);
    void OnItemEvent(int event, vqRscItemEditor* item);

    const int categoryCourse;
    int nextItemOrder = 1;
};
