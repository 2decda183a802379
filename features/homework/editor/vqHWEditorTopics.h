#pragma once

#include "engine/core/CCObject.h"

class CLCEdit;
class CLCListView;
class CLCText;
class CPopEdit;
class vqHomework;
class vqSelectedRsc;
class vqTopicObject;

// The questions of an online exercise in a list: taken from the teaching-resource library or written in
// the question editor, edited there, deleted or reported as wrong. They follow the record's content record
// (a leading notice, never counted) in its item list. In the homework editor they sort between its fixed
// rows and its add-topic bar; the exercise item editor numbers them from its own first order.
class vqHWEditorTopics : public cocos2d::CCObject {
public:
    // A batch of topics continues after the higher of this and the last item's order.
    static constexpr int kFirstOrder = 1000;
    // The library's homework resources.
    static constexpr int kHomeworkResourceKind = 256;
    // Fill-ins with more blanks than the question editor shows cannot be edited there.
    static constexpr int kMaxEditableBlanks = 20;
    static constexpr int kMinReportChars = 10;
    static constexpr int kMaxReportChars = 70;

    static vqHWEditorTopics* create(vqHomework* homework, CLCListView* list, CLCText* countLabel,
                                    CLCEdit* title);
    // Questions continue after the higher of firstOrder and the last one's order; the count shows in the
    // "@" format.
    void SetNumbering(int firstOrder, const char* countFormat);
    ~vqHWEditorTopics() override;

    // Lists the topics a stored homework holds.
    void LoadStored();
    // Pushes the library to choose a homework resource; false when there is no library.
    bool OpenLibrary();
    // Adds the questions of the chosen resource and takes its textbook values and its name.
    void AddResource(const vqSelectedRsc& resource);
    // Pushes the question editor for new questions; false when it cannot be made.
    bool OpenQuestionEditor();

    int GetCount() const { return m_nCount; }
    CPopEdit* GetReportBox() const { return m_pReportBox; }

    bool OnTopicEvent(int id, void* p1, void* p2, void* userData);
    bool OnQuestionEditorEvent(int id, void* p1, void* p2, void* userData);
    bool OnReportEvent(int id, void* p1, void* p2, void* userData);

private:
    vqHWEditorTopics(vqHomework* homework, CLCListView* list, CLCText* countLabel, CLCEdit* title);
    int NextOrder() const;
    bool AddTopic(vqTopicObject* question, int order);
    void AppendTopic(vqTopicObject* question);
    void RemoveTopic(vqTopicObject* question);
    void EditTopic(vqTopicObject* question);
    void OpenReport(vqTopicObject* question);
    void CloseReport();
    void RefreshCount();
    void SortAndLayout();

    vqHomework* m_pHomework;  // retained
    CLCListView* m_pList;
    CLCText* m_pCountLabel;
    CLCEdit* m_pTitle;
    CPopEdit* m_pReportBox = nullptr;  // retained
    int m_nCount = 0;
    int m_nFirstOrder = kFirstOrder;
    const char* m_pCountFormat = "@hw_txt_topiccount_alt";
};
