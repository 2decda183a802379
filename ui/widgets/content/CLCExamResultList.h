#pragma once

#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/vqExamTable.h"

#include <vector>

namespace cocos2d {
namespace ui {
class Button;
}
}  // namespace cocos2d

// A score table in a content item, one record at a time as a card of labelled boxes, with previous and
// next buttons when the reader may see more than one record. The table comes inline or from a JSON file
// the item references, downloaded first. The rows a reader sees are filtered here for display only: every
// reader receives the whole table.
class CLCExamResultList : public CLCBase {
public:
    static constexpr int kTypeCode = 45;
    static constexpr const char* kButtonNormal = "images/button1.png";
    static constexpr const char* kButtonPressed = "images/button2.png";

    CREATE_FUNC(CLCExamResultList);
    CLCExamResultList();

    bool InitFromJson(vqJson* item, float width) override;
    bool SaveToJson(vqJson* json, const char* key) override;
    bool BuildContent() override;

    void ParseTable(vqJson* table);
    // Puts the current record's cells into the value labels.
    void ShowRecord();
    bool OnAttachmentDownloaded(int state, void* p1, void* task, void* userData);
    void OnNextTouch(cocos2d::CCObject* sender, int type);
    void OnPrevTouch(cocos2d::CCObject* sender, int type);
    void OnTableReady(float);

    const vqExamTable& GetTable() const { return table; }
    const std::vector<int>& GetShownRows() const { return shownRows; }
    cocos2d::ui::Button* GetNextButton() const { return nextButton; }
    cocos2d::ui::Button* GetPrevButton() const { return prevButton; }
    // The value labels of the record on screen, column by column.
    std::vector<cocos2d::CCLabelTTF*> GetValueLabels() const;
    cocos2d::CCLabelTTF* GetNotice() const { return notice; }

    int current = -1;
    bool loading = false;

private:
    struct GroupBox {
        float valueX = 0;
        std::vector<cocos2d::CCLabelTTF*> valueLabels;
    };

    // The rows the signed-in reader may see, from the first.
    void FilterRows();
    void ColourButtons();
    float BuildRecord(cocos2d::CCNode* card, float y);
    float BuildNotice(cocos2d::CCNode* card, float y);

    vqExamTable table;
    std::vector<int> shownRows;
    std::vector<GroupBox> boxes;
    cocos2d::ui::Button* prevButton = nullptr;
    cocos2d::ui::Button* nextButton = nullptr;
    cocos2d::CCLabelTTF* notice = nullptr;
};
