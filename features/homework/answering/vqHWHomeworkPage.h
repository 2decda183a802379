#pragma once

#include "engine/core/CCGeometry.h"

#include <map>
#include <memory>
#include <string>

class CLCBase;
class CLCButton;
class CLCListView;
class vqHWFlipClassItems;
class vqHWTopicScene;
class vqHomework;
class vqJson;
class vqTopicObject;

// The homework page of the answering screen: who set the homework and when, the first readers, the
// content, the accepted answer kinds, the pupil's answer and result once submitted, the submit count and
// the bottom bar that answers and submits. Rows are clones of the layout's panels, sorted by their order.
class vqHWHomeworkPage {
public:
    // Row orders.
    enum Order {
        kPublisherRow = 1,
        kReadersRow = 2,
        kSectionRow = 1000,
        kContentRows = 1010,
        kKindsRow = 1011,
        kAnswerRow = 2000,
        kCountRow = 3000,
    };

    explicit vqHWHomeworkPage(vqHWTopicScene* scene);
    ~vqHWHomeworkPage();
    vqHWHomeworkPage(const vqHWHomeworkPage&) = delete;
    vqHWHomeworkPage& operator=(const vqHWHomeworkPage&) = delete;

    // Takes the row templates out of the layout; false when one is missing.
    bool Bind();
    // Fills the page from the scene's homework.
    bool BuildHomeworkPage();
    // The answer editor changed: switches between "answer" and "answer again" plus submit.
    void OnAnswerEditorChanged(bool empty);
    // A flip class's submit button is greyed until every answerable item has an answer.
    void UpdateFlipSubmitButton();
    // After a submit: the result, answer and count rows, and no bottom bar.
    void ShowSubmitted();

    CLCBase* GetBar() const { return bar; }
    CLCBase* GetAnswerRow() const { return answerRow; }
    // The flip class's items; null for other kinds.
    vqHWFlipClassItems* GetFlipClassItems() const { return flipItems.get(); }
    // A clone of a template, or null.
    CLCBase* CloneTemplate(const char* name) const;

private:
    CLCBase* AddRow(const char* templateName, int order);
    void FillPublisher();
    void FillBar();
    void AddHomeworkContent();
    void WatchLessonVideo();
    void MakeResultRow();
    void MakeAnswerRow();
    void KeepSentAnswer(vqTopicObject* content, vqJson* answer);
    void AddCountRow();
    void HideBar();
    void SortAndReload();
    void BindAction(CLCBase* control, int action, vqHomework* item);

    vqHWTopicScene* scene;
    std::unique_ptr<vqHWFlipClassItems> flipItems;
    std::map<std::string, CLCBase*> templates;  // retained
    CLCBase* bar = nullptr;
    cocos2d::CCSize barSize;
    CLCBase* resultRow = nullptr;  // in the list
    CLCBase* countRow = nullptr;   // in the list
    CLCBase* answerRow = nullptr;  // in the list
};
