#pragma once

#include "ui/widgets/base/CLCBase.h"

#include <cstdint>
#include <memory>
#include <string>

class CEmote;
class CLCButton;
class CLCCheckButton;
class CLCEdit;
class vqHttpResponse;
class vqJson;
namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d

// The message bar of the live rooms: a text field with send, and as the room chooses voice by press and
// hold, emoticons, a "+" panel of pickers and a gift panel. It sends nothing itself: every finished
// message goes to the owner as an event carrying a JSON record, which the owner copies during the call.
class vqInputLayer : public CLCBase {
public:
    static constexpr const char* kLayout = "ui/controls/input/input.json";
    static constexpr const char* kSecondLayout = "ui/controls/input/input_2.json";
    static constexpr const char* kGiftListPath = "/statistic/gift/GetGiftList";
    enum Flags : int {
        kVoice = 2,
        kEmoticons = 4,
        kPicture = 8,
        kPhotograph = 16,
        kAttachment = 32,
        kScreenshot = 64,
        kShareLinkHint = 128,
        kGifts = 256,
        kAddItems = kPicture | kPhotograph | kAttachment | kScreenshot | kShareLinkHint,
    };
    enum Event : int {
        kEventFocus = 101,
        kEventLayoutChanged = 103,
        kEventTalkStarted = 104,
        kEventTalkEnded = 105,
        kEventText = 106,
        kEventVoice = 107,
        kEventImage = 108,
        kEventFile = 109,
        kEventShareLink = 110,
        kEventGift = 111,
    };
    enum class Panel { None, Emoticons, Add, Gifts };
    static constexpr float kPanelMoveSeconds = 0.2f;
    static constexpr float kStartDelaySeconds = 0.01f;
    static constexpr float kFinishDelaySeconds = 0.3f;
    static constexpr float kMinVoiceSeconds = 1.0f;
    static constexpr int kMaxVoiceSeconds = 60;
    static constexpr int kCountdownSeconds = 10;
    static constexpr int64_t kLevelCheckMs = 50;
    static constexpr int kGiftItem = 6;

    static vqInputLayer* create(int flags);
    static vqInputLayer* createWithSecondLayout(int flags);
    ~vqInputLayer() override;

    // The bar row alone, or the whole input panel while the emoticon or "+" toggle is checked.
    cocos2d::CCSize GetOccupiedSize() const;
    void ClearText();
    void ClosePanels();
    // The text field gives the keyboard back, keeping its text, and the bar shows that text again (its send
    // or add button and its height), as when the screen turns away from the bar.
    void ReleaseTextField();
    bool IsSecondLayout() const { return m_bSecondLayout; }
    // The element of the last gift list's "data" with that "gift_id"; null when none or none loaded.
    vqJson* FindGift(int giftId) const;

    // Pictures and files the owner screen's pickers hand back.
    void InsertImage(const char* path, int width, int height) override;
    void InsertDocument(const char* path, const char* name) override;

    void onEnter() override;
    void onExit() override;

    // The level shown for an amplitude of the recorder (0 to 5).
    static int LevelOfAmplitude(int amplitude);

    Panel GetOpenPanel() const { return m_openPanel; }
    bool IsTextMode() const { return m_bTextMode; }
    bool IsRecording() const { return m_bRecording; }
    int GetLevel() const { return m_nLevel; }
    CLCEdit* GetTextField() const { return m_pTextField; }
    CLCButton* GetSendButton() const { return m_pSend; }
    CLCCheckButton* GetVoiceToggle() const { return m_pVoiceToggle; }
    CLCCheckButton* GetTalkButton() const { return m_pTalk; }
    CLCCheckButton* GetEmoticonToggle() const { return m_pEmoticonToggle; }
    CLCCheckButton* GetAddToggle() const { return m_pAddToggle; }
    CLCBase* GetInputPanel() const { return m_pInputPanel; }
    CLCBase* GetBarRow() const { return m_pBarRow; }
    CLCBase* GetEmoticonPanel() const { return m_pEmoticonPanel; }
    CLCBase* GetAddPanel() const { return m_pAddPanel; }
    CLCBase* GetGiftPanel() const { return m_pGiftPanel; }
    CLCBase* GetItemButton(int item) const;
    cocos2d::CCSprite* GetIndicator() const { return m_pIndicator; }
    cocos2d::CCLabelTTF* GetCountdown() const { return m_pCountdown; }
    const cocos2d::CCPoint& GetClosedPosition() const { return m_closedPosition; }

    // The touch phases of the talk button.
    void OnTalkTouch(cocos2d::CCNode* node, int phase);

private:
    vqInputLayer(int flags, bool secondLayout);
    bool BuildFrom(const char* layout);
    bool FindControls();
    void PlaceRecordingViews();
    void LayOutWithoutVoice();
    void LayOutWithoutEmoticons();
    void LayOutAddItems();
    void WireButton(CLCBase* control, int id);
    bool OnControlEvent(int id, void* p1, void* p2, void* userData);
    bool OnTextFieldEvent(int id, void* p1, void* p2, void* userData);
    void OnShareLinkAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnTextChanged();
    void Grow();
    void SendText();
    void SetTextMode(bool text);
    void ShowSendOrAdd();
    void ToggleEmoticons();
    void ToggleAdd();
    void OpenGifts();
    void OpenPanel(Panel panel);
    void HidePanel(CLCBase* panel);
    void SetPanelTouchable(CLCBase* panel, bool touchable);
    bool BuildEmoticonPage();
    bool OnEmoticonEvent(int id, void* p1, void* p2, void* userData);
    void RunAddItem(int item);
    void AllowMultiImageSelect();
    void FireRecord(int event, vqJson* record);

    // Talking.
    void PressTalk();
    void ReleaseTalk(int phase);
    bool IsTalkHeld() const;
    void StartRecording(float dt);
    void OnRecordPermission();
    void CheckLevel(float dt);
    void ScheduleFinish();
    void FinishRecording(float dt);
    void StopRecordingViews();
    void DiscardRecording();

    // Gifts.
    void MakeGiftItem(CLCButton* button, CLCBase* label);
    void RequestGifts();
    void OnGiftReply(int status, vqHttpResponse* response, void* userData);
    void FillGiftPanel();
    cocos2d::CCNode* MakeGiftTile(vqJson* gift, const cocos2d::CCSize& size);
    void OnGiftTouch(cocos2d::CCNode* node, int phase);

    const int m_nFlags;
    const bool m_bSecondLayout;
    CLCBase* m_pInputPanel = nullptr;
    CLCBase* m_pBarRow = nullptr;
    CLCEdit* m_pTextField = nullptr;
    CLCBase* m_pTextBackground = nullptr;
    CLCButton* m_pSend = nullptr;
    CLCCheckButton* m_pVoiceToggle = nullptr;
    CLCCheckButton* m_pTalk = nullptr;
    CLCCheckButton* m_pEmoticonToggle = nullptr;
    CLCBase* m_pEmoticonPanel = nullptr;
    CLCCheckButton* m_pAddToggle = nullptr;
    CLCBase* m_pAddPanel = nullptr;
    CLCBase* m_pTopLine = nullptr;
    CLCBase* m_pGiftPanel = nullptr;  // retained
    CLCBase* m_itemButtons[6] = {};
    cocos2d::CCPoint m_closedPosition;
    cocos2d::CCSize m_closedSize, m_barSize, m_fieldBaseSize, m_fieldSize, m_backgroundSize;
    Panel m_openPanel = Panel::None;
    bool m_bTextMode = true;

    cocos2d::CCSprite* m_pIndicator = nullptr;     // retained, detached while hidden
    cocos2d::CCLabelTTF* m_pCountdown = nullptr;   // retained, detached while hidden
    bool m_bRecording = false;
    bool m_bStartPending = false;
    bool m_bTalkHeld = false;
    bool m_bFinishScheduled = false;
    int64_t m_lastLevelCheckMs = 0;
    int m_nLevel = 0, m_nPrevLevel = 0;
    float m_fRecordSeconds = 0;

    std::unique_ptr<vqJson> m_giftList;
    CEmote* m_pEmotes = nullptr;  // retained, made on first opening
    std::string m_pendingLink;
    // Replies and permission answers reach the layer only while this lives.
    std::shared_ptr<vqInputLayer*> m_self;
};
