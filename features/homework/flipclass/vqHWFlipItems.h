#pragma once

#include "engine/core/CCObject.h"
#include "features/homework/flipclass/vqHWMediaEditor.h"

#include <map>
#include <string>

class CLCBase;
class CLCEdit;
class CLCLayout;
class CMultiContentEdit;
class vqEditorNotifier;
class vqFlipClassItem;
class vqHomework;

// The items of a flip-class homework as controls of the homework editor's content editor: content elements
// (pictures, audio, video, documents) as their own controls, media items and online exercises as rows
// that open their item editors. It answers the content editor's events, puts the items of a stored
// homework in place, takes the item editors' results where the teacher asked for them, and before a draft,
// publish or preview turns the controls back into the record's items in their order.
class vqHWFlipItems : public cocos2d::CCObject {
public:
    // Content types of the rows of the insert menu that open an item editor.
    static constexpr int kExerciseType = 10000;
    static constexpr int kMediaType = 10001;
    static constexpr int kInsertMask = 798;
    static constexpr int kQuestionViewTag = 8000;
    static constexpr int kAnswersRequired = 0x08;

    // Null for a record that is not a flip class, or without the editor or the rows.
    static vqHWFlipItems* create(vqHomework* record, CMultiContentEdit* editor, CLCEdit* requirement,
                                 CLCLayout* exerciseRow, CLCLayout* mediaRow, vqEditorNotifier* notifier);
    ~vqHWFlipItems() override;

    void SetMediaTemplates(const vqHWMediaTemplates& templates) { m_templates = templates; }
    // Where the content header's label starts: the captions of the rows that are no content line up there.
    void SetCaptionX(float x) { m_fCaptionX = x; }
    // The stored items into the editor; a leading text element goes into the requirement edit.
    void LoadStored();
    // The controls back into the record's items; false (with the message shown) when an exercise has no
    // question.
    bool Collect();
    // How many controls of the editor hold an item.
    int CountItems() const;
    // An item editor's result: code 0 an exercise, 1 a media item.
    bool OnEditorChanged(int code, vqFlipClassItem* item);

    bool OnContentEvent(int id, void* p1, void* p2, void* userData);

private:
    vqHWFlipItems(vqHomework* record, CMultiContentEdit* editor, CLCEdit* requirement, CLCLayout* exerciseRow,
                  CLCLayout* mediaRow, vqEditorNotifier* notifier);
    bool FillInsertMenu(CLCBase* menu, int mask);
    bool OpenNew(int type, CLCBase* menu);
    bool OpenEdit(CLCBase* control);
    bool PushEditor(int type, vqFlipClassItem* item);
    void TakeControl(CLCBase* control);
    CLCBase* MakeControl(vqFlipClassItem* item, float width);
    CLCBase* MakeElementControl(vqFlipClassItem* item, float width);
    CLCBase* MakeMediaRow(vqFlipClassItem* item, float width);
    CLCBase* MakeExerciseRow(vqFlipClassItem* item, float width);
    void ShowMedia(CLCLayout* row, vqFlipClassItem* item, float width);
    void ShowExercise(CLCLayout* row, vqFlipClassItem* item);
    void Keep(CLCBase* control, vqFlipClassItem* item);
    vqFlipClassItem* ItemOf(CLCBase* control) const;
    void InsertNew(vqFlipClassItem* item);

    vqHomework* m_pRecord;         // retained
    CMultiContentEdit* m_pEditor;  // retained
    CLCEdit* m_pRequirement;
    CLCLayout* m_pExerciseRow;  // retained
    CLCLayout* m_pMediaRow;     // retained
    vqEditorNotifier* m_pNotifier;
    vqHWMediaTemplates m_templates;
    float m_fCaptionX = 0;
    // The item of each control that holds one; both retained.
    std::map<CLCBase*, vqFlipClassItem*> m_items;
    // The item being edited again and its control, or the place a new one goes (before m_pAnchor; at the
    // end without).
    vqFlipClassItem* m_pEdited = nullptr;
    CLCBase* m_pEditedControl = nullptr;
    CLCBase* m_pAnchor = nullptr;
};
