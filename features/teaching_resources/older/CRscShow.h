#pragma once

#include "ui/scene/CCommonScene.h"

#include <cstdint>
#include <string>
#include <vector>

class CEditScoreBox;
class CLCImage;
class CLCInteraction;
class CLCListView;
class CLCSwitchs;
class CNewRscShowTypeBase;
class CRscInfo;
class vqHttpResponse;
class vqRscInteractions;
class vqRscKindActions;
class vqRscMastersBox;
class vqRscReviewBox;
class vqRscShowHistory;

// One resource of the older library ("RscInfo"): title, author and revision line, note, node, a kind
// selector, each kind's content and the bar to score, collect and count uses; its "more" menu acts on the
// resource. The opener hears back through "RscGotoNext", "RscSetTopId" and its refresh flag. With
// "RscHistroy" it shows an older revision ("RscInfo") of the current record ("CurRscInfo"), which its menu
// can roll back to.
class CRscShow : public CCommonScene {
public:
    enum Action { kFavourite = 2, kView = 3, kScore = 4, kUse = 5 };  // as vqRscInteractions'
    enum MenuItem {
        kMenuEdit = 1,
        kMenuDelete = 2,
        kMenuAudit = 3,
        kMenuScore = 4,
        kMenuHistory = 5,
        kMenuFavourite = 6,
        kMenuRollback = 7,
        kMenuBlacklist = 8,
        kMenuReferPreview = 9,
        kMenuReferHomework = 10,
        kMenuReferLecture = 11,
        kMenuMasters = 12,
        kMenuSelfCopy = 13,
        kMenuLectureNotice = 14,
        kMenuTop = 15,
        kMenuAuditLog = 16,
    };
    static constexpr int kAppId = 1062;
    static constexpr int64_t kScoreAfterSeconds = 5;
    static constexpr int kPack = 0x20000;

    // Null without "RscInfo".
    static CRscShow* create();
    ~CRscShow() override;
    bool init() override;
    void onEnter() override;

    void OnBackButton(cocos2d::CCObject* sender, int event) override;
    void OnMoreButton(cocos2d::CCObject* sender, int event) override;
    void OnNextButton(cocos2d::CCObject* sender, int event) override;
    void OnSetupButton(cocos2d::CCObject* sender, int event) override;

    // The menu items the user is offered now, in order, with their texts.
    std::vector<std::pair<int, std::string>> MenuItems() const;
    void RunMenuItem(int item);
    // Sends one interaction; true when it went out or needed not.
    bool SendAction(int action, int score, bool showWaiting);
    void ShowScoreBox();
    void ShowAuditBox();
    void ShowBlacklistBox();
    void RequestMasters();
    // The author the black list targets: the last reviser, else the author.
    int BlacklistUserId() const;
    bool OnScoreBoxEvent(int id, void* p1, void* p2, void* userData);

    CRscInfo* GetRecord() const { return record; }
    bool IsHistoryMode() const { return historyMode; }
    CLCListView* GetList() const { return listView; }
    CLCSwitchs* GetKindSwitch() const { return typeSwitch; }
    CLCImage* GetQuestionPicture() const { return questionPicture; }
    const std::vector<vqRscKindActions*>& GetKindActions() const { return kindActions; }
    CLCInteraction* GetBar() const { return interactionBar; }
    CEditScoreBox* GetScoreBox() const { return scoreBox; }
    vqRscReviewBox* GetReviewBox() const { return reviewBox; }
    vqRscMastersBox* GetMastersBox() const { return mastersBox; }

private:
    CRscShow();
    bool IsAuthor() const;
    bool IsPupilOrParent() const;
    bool Holds(int kind) const;
    void AddReferItems(std::vector<std::pair<int, std::string>>* items) const;
    void AddReviewItems(std::vector<std::pair<int, std::string>>* items) const;
    bool IsPack() const;
    float Width() const { return mainSize.width; }
    // "resource" or "pack", for the texts that name what is shown.
    const char* KindWord() const;
    std::string NameText(const char* key) const;
    void BuildContent();
    void AddInfoRows();
    void AddKindSwitch();
    void AddBar();
    void AddKinds();
    void ShowKinds(bool relayout);
    void ReleaseKinds();
    void Append(cocos2d::CCNode* row, int group, int position);
    void RebuildBar();
    bool OnMenuChosen(int id, void* menu, void* p2, void* userData);
    bool OnSwitchEvent(int id, void* p1, void* p2, void* userData);
    bool OnBarEvent(int id, void* p1, void* p2, void* userData);
    bool OnEditTapped(int id, void* p1, void* p2, void* userData);
    void OnActionApplied(int action);
    void OnScoredReply(int status, vqHttpResponse* response, void* userData);
    void OpenEditor();
    void ConfirmDelete();
    void OnDeleteConfirmed(int eventId, int buttonId, void* box, void* sender);
    void OnDeleteReply(int status, vqHttpResponse* response, void* userData);
    void OnDeletedClosed(int eventId, int buttonId, void* box, void* sender);
    void OnRollbackConfirmed(int eventId, int buttonId, void* box, void* sender);
    void ToggleTop();
    void OnTopReply(int status, vqHttpResponse* response, void* userData);
    void SelfCopy();
    void OnSelfCopyReply(int status, vqHttpResponse* response, void* userData);
    void CloseScoreBox();
    void Leave();

    CLCListView* listView = nullptr;
    CRscInfo* record = nullptr;           // retained: its list may drop it while shown
    CRscInfo* currentRecord = nullptr;    // retained, in history mode
    vqRscShowHistory* history = nullptr;  // retained
    vqRscInteractions* interactions = nullptr;  // retained
    bool historyMode = false;
    int showType = 0;
    std::vector<CNewRscShowTypeBase*> kinds;  // retained
    std::vector<vqRscKindActions*> kindActions;  // retained
    CLCSwitchs* typeSwitch = nullptr;
    CLCInteraction* interactionBar = nullptr;
    CLCImage* questionPicture = nullptr;  // retained once made
    CEditScoreBox* scoreBox = nullptr;  // while shown; it holds the screen until it goes
    vqRscReviewBox* reviewBox = nullptr;    // retained, the last one shown
    vqRscMastersBox* mastersBox = nullptr;  // retained, the last one asked
    std::vector<int> menuIds;
    int nextPosition = 0;
    int64_t enterTime = 0;
    bool entered = false;
    bool leaveAfterScore = false;
    bool isAdmin = false;
};
