#pragma once

#include "app/public/vqMembersWhenRead.h"
#include "engine/core/CCScene.h"
#include "features/classroom/shake/CShakePicker.h"
#include "ui/scene/CCommonScene.h"

#include <vector>

class CLCListView;
class CLCMultiNodeButton;
class CLCSwitchs;

// The random pick: the teacher shakes out a number of students of the current class at a time, with an
// animation and a sound; each batch is listed with the students' cards and logged, and offered to the
// teacher's phone when the PC picked it. The screen is kept between openings for the same user, class
// and window size, and a class's batches come back from the settings within 45 minutes.
class CShakeScene : public CCommonScene {
public:
    enum Button { kAgain = 1, kShake = 2, kClear = 3, kBack = 4 };
    static constexpr int kMaxCount = 10;
    // News for the phones: a PC-made batch (the ids as p2), and the screen left.
    static constexpr int kNewsEvent = 1068;
    static constexpr int kNewsBatch = 1;
    static constexpr int kNewsLeft = 11;

    // A new scene holding the kept screen, or null: nobody signed in, or the kept screen was brought back
    // by popping the scenes above it.
    static cocos2d::CCScene* scene();
    // The phone's batch: the screen is opened (or brought back) and shakes these students out.
    static bool ShowFromPhone(const std::vector<int>& studentIds);
    // The kept screen, or null.
    static CShakeScene* Kept();
    // Lets go of the kept screen; the next opening makes a fresh one.
    static void Forget();

    static CShakeScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool Shake(int classId, int count, CShakePicker::Exclude exclude);
    void Again(int classId, int count, CShakePicker::Exclude exclude);
    void Clear();
    void LoadState();
    void SaveState();
    void SetPhoneList(std::vector<int> studentIds) { m_phoneList = std::move(studentIds); }

    CShakePicker& Picker() { return m_picker; }
    bool IsShaking() const { return m_pOverlay != nullptr; }
    int PersonCount() const { return m_nPersonCount; }
    CLCMultiNodeButton* GetCountBar() const { return m_pCountBar; }
    CLCMultiNodeButton* GetButtons() const { return m_pButtons; }
    CLCSwitchs* GetExclude() const { return m_pExclude; }
    CLCListView* GetList() const { return m_pList; }
    // Taps of the count bar, the button bar, a batch title and a card: 2001 with the item's index.
    bool OnCountTap(int id, void* p1, void* p2, void* userData);
    bool OnButtonTap(int id, void* p1, void* p2, void* userData);
    bool OnTitleTap(int id, void* p1, void* p2, void* userData);
    bool OnCardTap(int id, void* p1, void* p2, void* userData);
    void OnMembersRead(int result, int classId);

private:
    CShakeScene() = default;
    ~CShakeScene() override;
    cocos2d::CCNode* BuildHeader(float width);
    void BuildPoster(float width);
    void RefreshCountBar();
    void RefreshButtons();
    void RefreshList();
    bool LoadStudents(int classId);
    void DropPhoneList(const char* why);
    bool PickBatch(int count, CShakePicker::Exclude exclude);
    void SaveChoice(int classId, int count, CShakePicker::Exclude exclude);
    void StartAnimation();
    void OnShakeDone();
    void FinishShake();
    void OpenFlowers(const std::vector<int>& studentIds);
    void CheckPhoneList(float dt);
    void OnNoClassClosed(int eventId, int buttonId, void* box, void* sender);
    CShakePicker::Exclude ExcludeChosen() const;

    float m_fScale = 1;
    float m_fFontSize = 30;
    int m_nPersonCount = 1;
    int m_nClass = -1;
    int m_nShakeCount = 1;
    CShakePicker::Exclude m_shakeExclude = CShakePicker::Exclude::kYes;
    bool m_bEntered = false;
    bool m_bChanged = false;
    vqMembersWhenRead m_membersRead;
    std::vector<int> m_phoneList;
    CShakePicker m_picker;
    CLCMultiNodeButton* m_pCountBar = nullptr;
    CLCSwitchs* m_pExclude = nullptr;
    CLCMultiNodeButton* m_pButtons = nullptr;
    CLCListView* m_pList = nullptr;
    cocos2d::CCNode* m_pPoster = nullptr;   // retained
    cocos2d::CCNode* m_pOverlay = nullptr;  // a child while shaking
    cocos2d::CCNode* m_pSprite = nullptr;
};
