#pragma once

#include <map>
#include <string>
#include <vector>

class CLCBase;
class CLCButton;
class vqFlipClassItem;
class vqHWDetailEntry;
class vqHWHomeworkPage;
class vqHWTopicScene;

// The items of a flip class on the homework page, each a numbered section: micro-lessons, runs of
// consecutive documents (one section each), subjective items and online items answered question by
// question. The first item is the introduction and is not listed. Micro-lessons, document runs and
// subjective items open their detail page, where a subjective item is answered.
class vqHWFlipClassItems {
public:
    enum Order { kIntroduction = 1000, kFirstItemRow = 1010 };
    static constexpr const char* kIntroductionColour = "\"72,163,215\"";

    vqHWFlipClassItems(vqHWTopicScene* scene, vqHWHomeworkPage* page) : scene(scene), page(page) {}
    ~vqHWFlipClassItems();
    vqHWFlipClassItems(const vqHWFlipClassItems&) = delete;
    vqHWFlipClassItems& operator=(const vqHWFlipClassItems&) = delete;

    // The introduction rows and every item's section; false when a row cannot be made.
    bool AddFlipClassItems();
    // An online item's start button becomes "go on" once one of its questions has an answer.
    void ShowProgress(vqFlipClassItem* item);
    // The online items' rows become their result rows (after a submit).
    void ShowResults();
    // Opens the detail page of an open button's section (its index in GetEntries); false when none opens.
    bool OpenSection(size_t index);
    // The subjective item opened last: its button says "check" once the item has an answer.
    void RefreshOpened();
    // The section titles' numbers and texts, in page order.
    const std::vector<std::pair<int, const char*>>& GetSections() const { return sections; }
    // The sections behind the open buttons, in page order.
    const std::vector<vqHWDetailEntry*>& GetEntries() const { return entries; }
    // The introduction's markup with its text colour made the page's own; unchanged without one.
    static std::string ColourIntroduction(const std::string& markup);

private:
    CLCBase* AddRow(const char* templateName);
    void AddItemTitleRow(const char* title);
    void CloseDocumentRun(std::vector<vqFlipClassItem*>* run);
    void AddMediaRows(const std::vector<vqFlipClassItem*>& items);
    void AddOnlineItem(vqFlipClassItem* item);
    void AddSubjectItem(vqFlipClassItem* item);
    void AddIntroduction(CLCBase* row);
    // The entry behind the button, kept for as long as the page.
    vqHWDetailEntry* AddEntry(int kind, CLCBase* button);
    CLCBase* AddResultRow(vqFlipClassItem* item, int order);

    vqHWTopicScene* scene;
    vqHWHomeworkPage* page;
    int nextOrder = kFirstItemRow;
    int number = 0;
    std::vector<std::pair<int, const char*>> sections;
    std::map<vqFlipClassItem*, CLCBase*> onlineRows;  // in the list
    std::vector<vqHWDetailEntry*> entries;          // retained
    std::vector<CLCButton*> entryButtons;           // in the list, by entry
    int opened = -1;
};
