#pragma once

#include "engine/core/CCRetained.h"
#include "ui/scene/CCommonScene.h"

#include <string>

class CListView;
class CMultiContentEdit;

// What the institution's sub-editors (lesson, teacher, introduction) share: a white screen with its title,
// one list of rows and an OK bar pinned below it, and an introduction written as mixed content below the
// rows. The rows are built on the first entry; OK calls Save.
class CTrainingSubEditor : public CCommonScene {
public:
    static constexpr int kAppId = 1187;
    static constexpr int kRowGroup = 2;
    static constexpr int kContentGroup = 10;
    static constexpr int kOk = 3;

    ~CTrainingSubEditor() override;
    bool init() override;
    void onEnter() override;
    virtual bool Save() = 0;

    CListView* GetListView() const { return m_list; }
    CMultiContentEdit* GetContent() const { return m_content.get(); }

protected:
    explicit CTrainingSubEditor(const char* title);
    virtual void BuildControls() = 0;
    void AddRow(CLCBase* row);
    // A bold caption row.
    void AddCaption(const char* text);
    // The mixed-content editor of an introduction (its content JSON text) below the rows.
    void StartContent(const std::string& intro);
    // The introduction's content JSON text, its local files kept (they go up when the institution is
    // published); false when an item cannot be saved.
    bool ReadContent(std::string* intro);
    void SortAndShow();
    // A message box with the text of the key and the exclamation icon.
    static void Refuse(const char* key);
    void Close();

    float m_scale = 1;
    float m_font = 35;

private:
    bool OnBarEvent(int id, void* bar, void* p2, void* userData);

    std::string m_title;
    CListView* m_list = nullptr;
    cocos2d::CCRetained<CMultiContentEdit> m_content;
    int m_order = 0;
    bool m_entered = false;
};
