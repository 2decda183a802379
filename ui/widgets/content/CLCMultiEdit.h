#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <memory>
#include <string>
#include <vector>

class CFrameRichEdit;
class CRichEdit;

// One field of a multi-field form: its title, its text while unbuilt, and the style it was added with.
struct CMultiEditInfo {
    std::string title;
    std::string text;
    float width = 0;
    float titleGap = 0;
    CFrameRichEdit* frame = nullptr;  // while built
    CRichEdit* editor = nullptr;      // while built
    float fontSize = 0;
    cocos2d::ccColor3B titleColor{128, 128, 128};
    cocos2d::ccColor3B textColor{33, 33, 33};
    cocos2d::ccColor3B frameColor{255, 255, 255};
    bool showBorder = true;
    int maxLength = 0;

    // A title label and a framed one-line editor side by side.
    cocos2d::CCNode* CreateNode(int touchPriority, float designScale);
};

// A small form of one-line fields, each a title and a framed editor, flowing in lines across the content
// width. Screens add the fields in code and read them back by index; Tab moves to the next field.
class CLCMultiEdit : public CLCBase {
public:
    static constexpr int kTypeCode = 12;

    CREATE_FUNC(CLCMultiEdit);
    CLCMultiEdit();

    // "@key" title and text are looked up; null gives "". The field takes the control's style now.
    bool AddItem(const char* title, const char* text, float width);
    // "" for an index outside the list.
    std::string GetItemText(int index) const;
    // False for an index outside the list.
    bool SetItemText(int index, const char* text);
    int GetItemCount() const { return static_cast<int>(rows.size()); }
    const CMultiEditInfo* GetItemInfo(int index) const { return rows[index].get(); }

    bool BuildContent() override;
    void Clear() override;
    void ResetBeforeInit() override;
    // True when any field is empty (or there is none).
    bool IsEmpty() override;
    // Tab in a field gives the next field (the first after the last) the keyboard.
    bool OnFieldEvent(int id, void* data1, void* data2);

    int touchPriority = 0;
    std::vector<std::unique_ptr<CMultiEditInfo>> rows;
    float fontSize = 35;
    cocos2d::ccColor3B textColor{33, 33, 33};
    cocos2d::ccColor3B frameColor{255, 255, 255};
    bool showBorder = true;
    int maxLength = 30;
    float usedWidth = 0;

private:
    bool OnFieldEventHandler(int id, void* data1, void* data2, void* userData);
};
