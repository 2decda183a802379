#pragma once

#include "engine/core/CCNode.h"

#include <functional>
#include <string>

class CLCBase;
class CLCCheckButton;
class CLCEdit;
struct vqNewsColumnInfo;

// The pop-up in which a channel's manager names a new column or changes one: its name (2 to 6
// characters), whether readers see it and whether it takes contributions, and who reads it ("all", or
// teachers 4, parents 2 and pupils 1). A copy of the screen's template, over the screen until it is closed.
// UI thread only.
class vqNewsColumnForm : public cocos2d::CCNode {
public:
    static constexpr int kPriority = -10;
    static constexpr int kControlPriority = -20;
    static constexpr int kNameLimit = 6;
    static constexpr int kAllReaders = 7;
    struct Values {
        std::string name;
        bool visible = true;
        bool contribute = true;
        int range = kAllReaders;
    };

    // Told true on the save button, false on cancel.
    using Answer = std::function<void(bool save)>;
    // A form for a new column (no column) or for that column. Null when the template lacks a control.
    static vqNewsColumnForm* create(CLCBase* pattern, const vqNewsColumnInfo* column, Answer answer);

    // What the save would send; false, after telling the user why, when the name or the readers are refused.
    bool Read(Values* out) const;
    // The column edited, -1 for a new one.
    int GetColumnId() const { return m_nColumnId; }
    CLCBase* Tree() const { return m_pTree; }
    void Close();

private:
    vqNewsColumnForm() = default;
    bool Init(CLCBase* pattern, const vqNewsColumnInfo* column, Answer answer);
    bool BindBoxes();
    void Show(const vqNewsColumnInfo* column);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool OnRangeBox(int id, void* p1, void* p2, void* userData);
    void OnLabelTouched(cocos2d::CCNode* node, int phase);
    bool Checked(const CLCCheckButton* box) const;

    CLCBase* m_pTree = nullptr;  // a child
    CLCEdit* m_pName = nullptr;
    CLCCheckButton* m_pVisible = nullptr;
    CLCCheckButton* m_pContribute = nullptr;
    CLCCheckButton* m_pAll = nullptr;
    // The boxes of the weights 4, 2 and 1.
    CLCCheckButton* m_weights[3] = {};
    cocos2d::CCNode* m_pVisibleLabel = nullptr;
    cocos2d::CCNode* m_pContributeLabel = nullptr;
    int m_nColumnId = -1;
    Answer m_answer;
};
