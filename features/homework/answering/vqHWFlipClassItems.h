#pragma once

#include <map>
#include <vector>

class CLCBase;
class vqFlipClassItem;
class vqHWHomeworkPage;
class vqHWTopicScene;

// The items of a flip class on the homework page, each a numbered section: micro-lessons, runs of
// consecutive documents (one section each), subjective items answered on the page and online items
// answered question by question. The first item is the introduction and is not listed.
class vqHWFlipClassItems {
public:
    enum Order { kIntroduction = 1000, kFirstItemRow = 1010, kAnswerRows = 100 };

    vqHWFlipClassItems(vqHWTopicScene* scene, vqHWHomeworkPage* page) : scene(scene), page(page) {}

    // The introduction rows and every item's section; false when a row cannot be made.
    bool AddItems();
    // An online item's start button becomes "go on" once one of its questions has an answer.
    void ShowProgress(vqFlipClassItem* item);
    // Where a subjective item's answer editor puts its rows.
    int AnswerOrderOf(vqFlipClassItem* item) const;
    // The section titles' numbers and texts, in page order.
    const std::vector<std::pair<int, const char*>>& GetSections() const { return sections; }

private:
    CLCBase* AddRow(const char* templateName);
    void AddTitle(const char* title);
    void CloseDocumentRun(std::vector<vqFlipClassItem*>* run);
    void AddMediaRows(const std::vector<vqFlipClassItem*>& items);
    void AddOnlineItem(vqFlipClassItem* item);
    void AddSubjectItem(vqFlipClassItem* item);

    vqHWTopicScene* scene;
    vqHWHomeworkPage* page;
    int nextOrder = kFirstItemRow;
    int number = 0;
    std::vector<std::pair<int, const char*>> sections;
    std::map<vqFlipClassItem*, CLCBase*> onlineRows;  // in the list
    std::map<vqFlipClassItem*, int> answerOrders;
};
