#pragma once

#include "features/homework/answering/vqHWWorksOrder.h"

#include "engine/core/CCObject.h"
#include "runtime/CVQHttpClient.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CLCBase;
class CLCListView;
class vqHWTopicScene;
class vqHomework;
class vqHttpResponse;
class vqJson;

// The pages of submitted work: one pupil's own answer with the result of every question, the homework's
// content alone, and the classmates' works with their sort tabs. Works are asked for when the page shows;
// online works below 80 % are left out, and a note row counting the listed works stays last.
class vqHWWorksPage : public cocos2d::CCObject {
public:
    static constexpr const char* kItemsPath = "/hw3/rest/hw/list_view_hw_stu_item";
    static constexpr float kListedPercent = 80;

    static vqHWWorksPage* create(vqHWTopicScene* scene);
    ~vqHWWorksPage() override;

    bool Bind();
    bool Fill();
    // Mode 3 and a submitted homework page: the pupil's results of one homework or item.
    void RequestStudentItems(vqHomework* item);
    // Mode 5: the works of the class, or of the scene's pupil.
    void RequestWorks();
    // Mode 3 without a request: the answers in memory.
    void ShowOwnAnswers();
    // A tab tapped: the selected one again reverses the order, another sorts by its key.
    void SelectTab(int key);

    int GetSortKey() const { return sortKey; }
    bool IsAscending() const { return ascending; }
    bool HasTabs() const { return !tabs.empty(); }
    // The listed works' user ids in their order.
    std::vector<int> ListedWorks() const;

    void OnStudentItemsReply(int status, vqHttpResponse* response, void* userData);
    void OnWorksReply(int status, vqHttpResponse* response, void* userData);
    bool OnWorksTabTapped(int id, void* p1, void* p2, void* userData);
    // Red flowers, given by a teacher of the shown class to a work of another kind: each work's state is
    // asked for once while the page lives; a confirmed send marks only the work it was confirmed for, and a
    // work whose send is on its way offers no new one.
    static constexpr const char* kGiftPath = "/gift/gift.ashx";
    enum Flower { kFlowerOpen = 0, kFlowerGiven = 1, kFlowerSending = 2 };
    int GetFlower(size_t index) const { return index < flowers.size() ? flowers[index] : kFlowerOpen; }
    bool ShowsFlowerBoxes() const { return flowerBoxes; }
    void TapFlower(size_t index);
    void OnFlowerConfirm(int eventId, int buttonId, void* box, void* sender);
    void OnFlowersQueryReply(int status, vqHttpResponse* response, void* userData);
    void OnSendFlowerReply(int status, vqHttpResponse* response, void* userData);
    bool OnFlowerTapped(int id, void* p1, void* p2, void* userData);
    // A tapped online work opens that pupil's own answer with the work's results.
    bool OnWorkTapped(int id, void* node, void* p2, void* userData);
    void OpenWork(size_t index);
    // A work's show-all button: its answer text folds or unfolds.
    bool OnToggleWorkText(int id, void* sender, void* p2, void* userData);
    // The work's fold state (vqHWWorkAnswer::Fold).
    int GetFold(size_t index) const { return index < folds.size() ? folds[index] : 0; }

private:
    explicit vqHWWorksPage(vqHWTopicScene* scene) : scene(scene) {}
    CLCBase* Template(const char* name) const;
    void Request(vqHomework* item, int pupil, SEL_HttpResponse callback);
    // The item a reply was asked for, autoreleased; null when it is not one of this page's.
    vqHomework* TakeAsked(void* userData);
    void ShowContent();
    void RemoveTabBar();
    void ColourTabs();
    // The listed rows made again; a refold keeps the list where it was.
    void ShowWorks(bool keepPosition = false);
    CLCBase* CreateWorkCell(size_t index);
    void ShowFlowerBox(CLCBase* row, size_t index);
    void QueryFlowers(size_t index);
    void MarkFlower(size_t index, int state);

    struct Tab {
        CLCBase* panel;
        int key;
    };

    vqHWTopicScene* scene;
    std::map<std::string, CLCBase*> templates;  // retained
    CLCBase* resultRow = nullptr;               // retained
    std::vector<Tab> tabs;
    std::vector<vqHomework*> asked;  // retained until their reply or the page goes
    std::vector<vqHWWorksOrder::Work> works;
    std::vector<std::unique_ptr<vqJson>> workJson;
    std::vector<size_t> order;
    std::vector<int> flowers;                 // per work
    std::vector<bool> flowerAsked;            // per work
    std::vector<int> folds;                   // per work
    std::map<size_t, CLCBase*> flowerBoxes_;  // per work, the box of its row in the list
    size_t confirming = 0;                    // the work a confirm box is open for, plus one
    bool flowerBoxes = false;
    int sortKey = vqHWWorksOrder::kSubmitTime;
    bool ascending = false;
    bool online = false;
};
