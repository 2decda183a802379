#pragma once

#include "engine/core/CCObject.h"

#include <map>
#include <string>

class CLCButton;
class CLCEdit;
class CLCLayout;
class CLCListView;
class vqTopicObject;

// The answer explanation of a subject homework in the editor's list: a header with its open/close
// toggle, the explanation text and its pictures, audio and video. A new homework starts with it closed,
// a re-edited one that has an explanation with it open.
class vqHWEditorExplanation : public cocos2d::CCObject {
public:
    static constexpr const char* kLayout = "ui/widgets/topiceditor/zy_tixing.json";
    static constexpr int kHeaderOrder = 100001;
    static constexpr int kEditOrder = 300001;
    static constexpr int kFooterOrder = 300002;
    static constexpr int kFirstItemOrder = 300011;
    static constexpr int kMaxChars = 500;
    static constexpr int kInsertMask = 14;

    // Null when the layout lacks a row or the content cannot be shown.
    static vqHWEditorExplanation* create(CLCListView* list, vqTopicObject* content, bool reediting);
    ~vqHWEditorExplanation() override;

    // The explanation into the content record: the text as the first element of its content.
    void WriteBack();
    bool IsOpen() const { return m_bOpen; }
    CLCEdit* GetEdit() const { return m_pEdit; }

    bool OnToggle(int id, void* p1, void* p2, void* userData);
    bool OnContentEvent(int id, void* p1, void* p2, void* userData);

private:
    vqHWEditorExplanation(CLCListView* list, vqTopicObject* content) : m_pList(list), m_pContent(content) {}
    bool Build(bool reediting);
    CLCLayout* AddRow(CLCLayout* tree, const char* name, int order);

    CLCListView* m_pList;
    vqTopicObject* m_pContent;  // retained: the record's content record
    CLCButton* m_pToggle = nullptr;
    CLCLayout* m_pHeader = nullptr;
    CLCEdit* m_pEdit = nullptr;
    bool m_bOpen = true;
};
