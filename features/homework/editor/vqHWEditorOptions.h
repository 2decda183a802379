#pragma once

#include "engine/core/CCObject.h"

#include <array>

class CLCBase;
class CLCCheckButton;
class CLCLayout;
class CLCListView;
class CLCText;
class vqHWEditorScene;
class vqHomework;
class vqHttpResponse;
class vqSideMenu;

// The editor's options side panel: the start time, the SMS notice (none, normal or urgent), whether
// pupils may comment and on what, and red-flower rewards. Nothing reaches the record before reset or
// confirm, which also remember the comment and red-flower choices as the teacher's defaults
// ("hwnotice.comment", "hwnotice.comment.range", "hwnotice.redflower").
class vqHWEditorOptions : public cocos2d::CCObject {
public:
    static constexpr const char* kSmsPath = "/hw3/rest/hw/get_UserSMSLimited";
    enum Option {
        kSmsOn = 0,
        kSmsOff = 1,
        kSmsUrgent = 2,
        kComments = 3,
        kCommentAll = 4,
        kCommentOwn = 5,
        kRedFlowers = 6,
        kRedFlower1 = 7,
        kRedFlower4 = 10,
        kOptionCount = 11,
        kReset = 13,
        kConfirm = 14,
    };
    static constexpr int kBehaviourSms = 0x20;
    static constexpr int kBehaviourUrgentSms = 0x40;
    static constexpr int kBehaviourComments = 0x02;

    // The panel is taken out of the editor's layout; null when it is missing.
    static vqHWEditorOptions* create(vqHWEditorScene* editor, CLCLayout* panel, vqHomework* homework);
    ~vqHWEditorOptions() override;

    // The teacher's remembered defaults into a new record.
    static void ApplyDefaults(vqHomework* homework);
    // Asks how many urgent messages the teacher may send; false when it cannot be asked.
    bool RequestSmsAllowance();
    // Builds the panel the first time, loads it from the record and slides it in; false when a widget
    // is missing.
    bool Open();
    // What a tap on the option of that id does.
    void Tap(int id);
    void ShowStartTime();

    CLCCheckButton* GetButton(int id) const { return id >= 0 && id < kOptionCount ? m_buttons[id] : nullptr; }
    CLCBase* GetRedFlowerRow() const { return m_pRedFlowerRow; }
    CLCBase* GetCommentRangeRow() const { return m_pCommentRangeRow; }
    CLCText* GetSmsLabel() const { return m_pSmsLabel; }
    vqSideMenu* GetMenu() const { return m_pMenu; }

    bool OnOptionClicked(int id, void* p1, void* p2, void* userData);
    void OnStartTimeTouched(cocos2d::CCNode* node, int phase);
    void OnSmsReply(int status, vqHttpResponse* response, void* userData);

private:
    vqHWEditorOptions(vqHWEditorScene* editor, CLCLayout* panel, vqHomework* homework);
    bool Build();
    bool BindButton(CLCBase* row, const char* name, int id);
    void LoadFromRecord();
    void Check(int id, bool on);
    void CheckOneOf(int first, int last, int id);
    void ShowSmsText(int id);
    void ShowRedFlowerRow(bool shown);
    void Reset();
    void Save();
    void Relayout();

    vqHWEditorScene* m_pEditor;  // owns this
    CLCLayout* m_pPanel;         // retained
    vqHomework* m_pHomework;     // held by the editor
    vqSideMenu* m_pMenu = nullptr;
    CLCListView* m_pList = nullptr;
    std::array<CLCCheckButton*, kOptionCount> m_buttons{};
    CLCBase* m_pCommentRangeRow = nullptr;
    CLCBase* m_pRedFlowerRow = nullptr;
    CLCText* m_pSmsLabel = nullptr;
    CLCText* m_pStartLabel = nullptr;
    bool m_bBuilt = false;
};
