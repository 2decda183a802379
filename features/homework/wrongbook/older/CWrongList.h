#pragma once

#include "features/homework/wrongbook/older/vqWrongRanges.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

namespace cocos2d {
class CCArray;
}
class CLCBase;
class CLCListView;
class CTouchSelectButton;
class CWrongInfo;
class vqHttpResponse;
class vqOlderWrongActions;

// The older wrong-question book (app 1032): the questions of a chosen range (the user's classes, a class,
// a child, the user's own, favourites, help requests, an area), filtered by subject and status, twenty a
// page, newest first. The named values "ForceClassID" and "ForceUserID" restrict it to one class or user,
// "wrong_id" to one question; they are read while it is made.
class CWrongList : public CEasyScene {
public:
    static constexpr int kAppId = 1032;
    static constexpr const char* kLayout = "ui/Wrong/WrongList.json";

    // Null when the layout lacks its widgets.
    static CWrongList* create();
    static cocos2d::CCScene* scene();
    ~CWrongList() override;
    bool init() override;
    void onEnter() override;
    // The back key leaves as the title bar's back button does.
    void keyBackClicked() override;

    // False while a request is pending or when none can be made.
    bool RequestList(bool reset);
    void OnRangeChosen(int index);
    void OnSubjectChosen(int index);
    void OnStatusChosen(int index);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    // The "new" button: the new question's screen, after which the list reloads when it sent one.
    void OpenNewQuestion();
    // A tap on a question's class or user opens a list restricted to it.
    bool OnPublisherEvent(int id, void* p1, void* p2, void* userData);

    const std::vector<vqWrongRanges::Range>& GetRanges() const { return ranges; }
    cocos2d::CCArray* GetRecords() const { return records; }
    CTouchSelectButton* GetRangeButton() const { return rangeButton; }
    CTouchSelectButton* GetSubjectButton() const { return subjectButton; }
    CTouchSelectButton* GetStatusButton() const { return statusButton; }
    CLCListView* GetList() const { return list; }
    bool IsNewButtonShown() const;
    bool IsRequestPending() const { return requestPending; }
    vqOlderWrongActions* GetActions() const { return actions; }

private:
    CWrongList() = default;
    bool BindTopBar(CLCBase* root);
    bool BuildSelectors(CLCBase* root);
    bool BuildList(CLCBase* root);
    void BuildRangeMenu();
    void BuildSubjectMenu();
    void BuildStatusMenu();
    bool OnSelectorEvent(int id, void* p1, void* p2, void* userData);
    bool OnTopBarEvent(int id, void* p1, void* p2, void* userData);
    void OnListReply(int status, vqHttpResponse* response, void* userData);
    bool IsListed(int commId) const;
    void ShowRecords();
    void AppendRows(std::vector<CWrongInfo*> rows);
    void ShowRecord(int commId);
    void AddRow(CWrongInfo* record, int index);
    int LowestListedId() const;

    vqWrongRanges::Source source;
    std::vector<vqWrongRanges::Range> ranges;
    int rangeIndex = 0;
    int course = 0;
    int state = 0;
    int wrongId = 0;
    int pagesLoaded = 0;
    bool requestPending = false;
    bool showOwner = true;
    bool favouritesMode = false;
    // Set by the new question's screen once it sent the question.
    bool forceUpdate = false;
    cocos2d::CCArray* records = nullptr;
    vqOlderWrongActions* actions = nullptr;
    CLCListView* list = nullptr;
    CLCBase* newButton = nullptr;
    CTouchSelectButton* rangeButton = nullptr;
    CTouchSelectButton* subjectButton = nullptr;
    CTouchSelectButton* statusButton = nullptr;
};
