#pragma once

#include "features/news_channels/vqNewsPopupForm.h"

#include <string>

class CLCBase;
class CLCCheckButton;
class CLCEdit;
struct vqNewsColumnInfo;

// The pop-up in which a channel's manager names a new column or changes one: its name (2 to 6
// characters), whether readers see it and whether it takes contributions, and who reads it ("all", or
// teachers 4, parents 2 and pupils 1). Its OK button saves. UI thread only.
class vqNewsColumnForm : public vqNewsPopupForm {
public:
    static constexpr Priorities kPriorities = {-10, -20};
    static constexpr int kNameLimit = 6;
    static constexpr int kAllReaders = 7;
    struct Values {
        std::string name;
        bool visible = true;
        bool contribute = true;
        int range = kAllReaders;
    };

    // A form for a new column (no column) or for that column. Null when the template lacks a control.
    static vqNewsColumnForm* create(CLCBase* pattern, const vqNewsColumnInfo* column, Answer answer);

    // What the save would send; false, after telling the user why, when the name or the readers are refused.
    bool Read(Values* out) const;
    // The column edited, -1 for a new one.
    int GetColumnId() const { return m_nColumnId; }

private:
    vqNewsColumnForm() = default;
    bool Bind(const vqNewsColumnInfo* column);
    bool BindBoxes();
    void Show(const vqNewsColumnInfo* column);
    bool OnRangeBox(int id, void* p1, void* p2, void* userData);
    void OnLabelTouched(cocos2d::CCNode* node, int phase);
    bool Checked(const CLCCheckButton* box) const;

    CLCEdit* m_pName = nullptr;
    CLCCheckButton* m_pVisible = nullptr;
    CLCCheckButton* m_pContribute = nullptr;
    CLCCheckButton* m_pAll = nullptr;
    // The boxes of the weights 4, 2 and 1.
    CLCCheckButton* m_weights[3] = {};
    cocos2d::CCNode* m_pVisibleLabel = nullptr;
    cocos2d::CCNode* m_pContributeLabel = nullptr;
    int m_nColumnId = -1;
};
