#pragma once

#include "app/public/vqMembersWhenRead.h"
#include "features/chat/screens/vqWeChatDetailRemindScene.h"
#include "features/chat/screens/vqWeChatInputGrowth.h"
#include "features/chat/screens/vqWeChatMessageCell.h"
#include "features/chat/screens/vqWeChatVideoSender.h"
#include "features/chat/screens/vqWeChatMessageMenu.h"
#include "features/chat/screens/vqWeChatMultiSelect.h"
#include "features/chat/screens/vqWeChatMutedState.h"
#include "features/chat/screens/vqWeChatRecordList.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CEmote;
class CLCBase;
class CLCCheckButton;
class CLCEdit;
class CLCImage;
class CLCListView;
class CLCText;
class CUpDownVoiceNode;
class vqIMRecordItemInfo;
class vqWeChatPinnedMessage;
class vqWeChatVoiceRecorder;
class vqIMSessionItemInfo;
class vqJson;

// The screen of one chat session: its messages page by page as bubbles with time separators, the
// title with the group's or the other user's name and the input bar. It works on the chat feature's
// current session key, read once at init; without a chat service or a session of that key it is not
// made. The session's listener slot holds the screen from each entry to onExit.
class vqWeChatDetailScene : public CEasyScene,
                            public vqListViewCellDelegate,
                            public vqWeChatDetailRemindScene::vqWeChatDetailRemindCallback {
public:
    static constexpr const char* kLayout = "ui/WeChat/chat_particulars.json";
    // A new message scrolls into view only while the list is this close to its newest end.
    static constexpr float kFollowDistance = 15;
    // A page of this many records means more may exist.
    static constexpr int kFullPage = 10;

    CREATE_FUNC(vqWeChatDetailScene);
    static cocos2d::CCScene* scene();
    ~vqWeChatDetailScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    // Composes the body for this session and stores it with status 0; a body without attachments is
    // queued for sending at once. False without a service or when the service refused.
    bool sendContent(vqJson* body);
    // The same for a body naming files of the cache: it goes out once they are stored.
    bool sendWithFiles(vqJson* body, const std::vector<std::string>& names);
    // What the pickers bring back.
    void OnReturnFile(const char* path, int width, int height) override;
    void OnReturnDocument(const char* uploadPath, const char* fileName) override;
    void OnReturnLink(const char* picture, int width, int height, const char* key,
                      const char* title) override;
    void OnReturnVideoFile(const char* path) override;
    // Videos from this size up are refused.
    static constexpr int64_t kMaxVideoBytes = 1536LL * 1024 * 1024;
    // Videos are sent only from 1 byte up to just below kMaxVideoBytes.
    static bool IsVideoSizeAllowed(int64_t bytes) { return bytes > 0 && bytes < kMaxVideoBytes; }
    vqWeChatVoiceRecorder* voiceRecorder() const { return m_pRecorder; }
    // Shows the hold-to-talk button instead of the editor, or back.
    void setVoiceMode(bool on);
    // The shown record of that key, null for keys the screen does not show.
    vqIMRecordItemInfo* findRecord(const std::string& key);
    // Sends what the editor holds (trimmed); a text of only blanks clears the editor.
    void sendEditorText();
    // The mention picker's answer: the "@" just typed becomes "@", the name and a blank.
    void onRemindPicked(const std::string& name) override;
    // The drawers below the input bar: the emoji grid and the attachment buttons; one at a time.
    enum class Drawer { None, Emoji, Attachments };
    void showDrawer(Drawer drawer);
    Drawer openDrawer() const { return m_drawer; }
    cocos2d::CCNode* emojiGrid() const { return m_pEmojiGrid; }
    bool isMultiSelect() const { return m_select.isOn(); }
    void enterMultiSelect();
    void leaveMultiSelect();
    // The user manages the group of this session (never a one-to-one chat or a zone of form 301).
    bool canManage();

    // The action bar of a long-pressed message; nothing for a key not shown, commands or in multi-select.
    void openMenu(const std::string& key);
    const vqWeChatMessageMenu& menu() const { return m_menu; }
    const vqWeChatMultiSelect& selection() const { return m_select; }
    vqWeChatPinnedMessage* pinned() const { return m_pPinned; }
    const vqWeChatMutedState& mutedState() const { return m_muted; }
    // The teacher-delete confirmation while it asks, else null.
    CLCBase* teacherDeletePopup() const { return m_pTeacherDelete; }
    // Puts the message on the clipboard in its copied form; false for kinds that copy nothing.
    static bool copyRecord(vqIMRecordItemInfo* record);
    // Applies the user's mute in this group now; true when muted.
    bool checkMuted();

    // The cell delegate of the message list.
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;
    float MeasureCell(vqListViewCellNodeData* data, cocos2d::CCNode* node) override;
    void OnReleaseCell(vqListViewCellNodeData* data, cocos2d::CCNode* node) override;

    vqIMSessionItemInfo* session() const { return m_pSession; }
    const vqWeChatRecordList& recordList() const { return m_records; }
    CLCListView* messageList() const { return m_pList; }
    CLCEdit* editor() const { return m_pEditor; }
    CLCText* title() const { return m_pTitle; }
    CLCImage* background() const { return m_pBackground; }
    const vqWeChatInputGrowth& inputGrowth() const { return m_growth; }
    bool hasOlder() const { return m_bHasOlder; }
    bool hasNewer() const { return m_bHasNewer; }
    // The shown key of the oldest unread record of another user, empty without one.
    const std::string& firstUnreadKey() const { return m_strFirstUnread; }
    const std::string& mentionKey() const { return m_strMention; }
    // The tips over the list: the count of unread messages, a mention of the user; null when not shown.
    cocos2d::CCNode* unreadTip() const { return m_pUnreadTip; }
    cocos2d::CCNode* mentionTip() const { return m_pMentionTip; }
    // Shows the record at the top of the list, loading it with the records after it when it has no cell.
    void jumpToRecord(const std::string& key);
    void jumpTo(const std::string& key, int64_t time);

private:
    vqWeChatDetailScene() = default;
    bool bindWidgets();
    void bindGrowth();
    void bindTitle();
    // Shows the chat's background setting when it changed since it was last shown.
    void refreshBackground();
    void onRecords(const std::vector<vqIMRecordItemInfo*>* records, int code, int userValue);
    void onInitialLoad(const std::vector<vqIMRecordItemInfo*>& records);
    void onAdded(const std::vector<vqIMRecordItemInfo*>& records);
    void onRemoved(const std::vector<vqIMRecordItemInfo*>& records);
    void onChanged(const std::vector<vqIMRecordItemInfo*>& records);
    void onPage(const std::vector<vqIMRecordItemInfo*>& records);
    void requestPage(int direction);
    void addCell(const std::string& key);
    void removeCell(const std::string& key);
    void clearCells();
    enum class Scroll { KeepTop, KeepBottom, Newest, Oldest };
    void sortAndRefresh(Scroll scroll);
    bool nearNewestEnd();
    bool isOlder(const std::string& a, const std::string& b);
    void takeReadTime(vqIMRecordItemInfo* record);
    void updateRecordListReadTime(int64_t time);
    void clearContentCallbacks();
    void onContentReport(const std::string& key, int code);
    void back();
    void showTips(int unread);
    cocos2d::CCNode* makeTip(const std::string& text, float y);
    void removeTips();
    bool isCellVisible(const std::string& key);
    void onJumpPage(const std::vector<vqIMRecordItemInfo*>& records);
    void OnTipTouch(cocos2d::CCNode* node, int phase);
    void onCellTapped(cocos2d::CCNode* cell);
    // The shown records in the list's order (newest first).
    std::vector<vqIMRecordItemInfo*> shownRecords();
    // A long press on another member's avatar in a group mentions the member in the editor.
    void OnAvatarTouch(cocos2d::CCNode* node, int phase);
    // The shown cell of the record, or null when the list holds none.
    cocos2d::CCNode* cellNodeOf(const std::string& key);
    // Voices: the first play marks the record heard (11); one that ends plays the next (12).
    void bindVoice(cocos2d::CCNode* cell);
    bool OnVoiceEvent(int id, void* p1, void* p2, void* userData);
    std::string keyOfVoice(const CUpDownVoiceNode* clip);
    void playNextVoice(const std::string& ended);
    bool onSecondTap(const std::string& key);

    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnEditorEvent(int id, void* p1, void* p2, void* userData);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    // A tap on a button whose screen is not built yet tells the user so.
    void tellNotBuilt(const char* name);
    // The group's information page; without one, the button says it is not in this version.
    void openGroupInfo();
    bool OnEmoji(int id, void* p1, void* p2, void* userData);
    void OnBubbleTouch(cocos2d::CCNode* node, int phase);
    void OnMenuOverlayTouch(cocos2d::CCNode* node, int phase);
    // The bubble of the shown row of that key; null without one.
    cocos2d::CCNode* bubbleOf(const std::string& key);
    void keepMenuByItsBubble();
    bool OnMenuButton(int id, void* p1, void* p2, void* userData);
    void runMenuAction(int flag, vqIMRecordItemInfo* record);
    void withdraw(const std::string& key);
    void askTeacherDelete(const std::string& key);
    bool OnTeacherDeleteAnswer(int id, void* p1, void* p2, void* userData);
    void closeTeacherDelete();
    bool OnSelectBar(int id, void* p1, void* p2, void* userData);
    bool OnCheckCell(int id, void* p1, void* p2, void* userData);
    bool OnUnpin(int id, void* p1, void* p2, void* userData);
    void OnMutedChanged(int id, void* p1, void* p2, void* userData);
    void readGroupState();
    // In the teacher-only view only staff messages show, and always the user's own.
    bool shows(vqIMRecordItemInfo* record);
    void forwardSelection();
    void setEditorTouchable(bool on);
    // A paste event of the editor (106, 107, 108); true when the screen took it.
    bool onPaste(int id, const char* pasted);
    bool askSendLink(const std::string& text);
    // The short notice that a message could not be composed.
    static void tellSendFailed();
    void OnSendLinkAnswer(int eventId, int buttonId, void* box, void* sender);
    void offerCopiedCard(const std::string& text);
    void offerCopiedPicture(const std::string& name, const std::string& local, int width, int height);
    bool OnPastedPictureCropped(int id, void* image, void* sender, void* userData);
    void askLinkOfKey(const std::string& key);
    void OnLinkOfKey(int result, void* userData, const char* value);
    void OnSendFileAnswer(int eventId, int buttonId, void* box, void* sender);
    void onMembersRead(int result);
    // Builds every shown cell again (after the mode changed).
    void rebuildCells();
    // The same once no finger holds a row and the menu is closed: a rebuilt row loses the press on it.
    void rebuildCellsWhenFree();
    void rebuildOnceFree(float dt);
    bool rowsInUse();
    void bindActions();
    void bindAttachments();
    bool OnAttachment(int id, void* p1, void* p2, void* userData);
    bool sendVoice(const std::string& name, int milliseconds);
    // The cache name of a picked file: a resource name as it is, a local file copied into the cache.
    static std::string cacheNameOf(const char* path);
    void stepVideo(float dt);
    bool buildEmojiGrid();
    void OnTitleTouch(cocos2d::CCNode* node, int phase);

    vqIMSessionItemInfo* m_pSession = nullptr;  // retained
    vqWeChatRecordList m_records;
    vqWeChatMessageCell m_cells;
    vqWeChatInputGrowth m_growth;
    vqWeChatVideoSender m_video{
        [this](vqJson* body, const std::vector<std::string>& files) { return sendWithFiles(body, files); }};
    CLCBase* m_pCellTemplate = nullptr;  // retained
    CLCListView* m_pList = nullptr;
    CLCEdit* m_pEditor = nullptr;
    CLCText* m_pTitle = nullptr;
    CLCImage* m_pBackground = nullptr;
    std::string m_strBackgroundPath;
    CLCBase* m_pSendButton = nullptr;
    CLCBase* m_pAttachSwitch = nullptr;
    CLCCheckButton* m_pEmojiSwitch = nullptr;
    CLCBase* m_pBottomPanel = nullptr;
    CLCBase* m_pEmojiDrawer = nullptr;
    CLCBase* m_pAttachDrawer = nullptr;
    CLCBase* m_pInputBar = nullptr;
    cocos2d::CCNode* m_pEmojiGrid = nullptr;  // a child of the emoji drawer
    CEmote* m_pEmotes = nullptr;              // retained
    Drawer m_drawer = Drawer::None;
    // The data of each row, by key (retained by the list).
    std::vector<vqListViewCellNodeData*> m_rows;
    std::string m_strAnchor;
    std::string m_strFirstUnread;
    std::string m_strMention;
    std::string m_strJumpTarget;
    std::string m_strLastTapped;
    cocos2d::CCNode* m_pUnreadTip = nullptr;   // a child of the screen
    cocos2d::CCNode* m_pMentionTip = nullptr;  // a child of the screen
    int m_nPageDirection = 1;
    bool m_bPageIsJump = false;
    bool m_bHasOlder = true;
    bool m_bHasNewer = false;
    vqWeChatMessageMenu m_menu;
    vqWeChatMultiSelect m_select;
    vqWeChatMutedState m_muted;
    vqWeChatPinnedMessage* m_pPinned = nullptr;  // retained
    CLCBase* m_pTeacherDelete = nullptr;         // a child of the screen while asked
    vqWeChatVoiceRecorder* m_pRecorder = nullptr;  // a child of the screen
    bool m_bVoiceMode = false;
    bool m_bMutedRead = false;
    // The members read, or the one already under way, that the screen waits for; closing the screen stops it.
    vqMembersWhenRead m_membersRead;
    bool m_bTeacherOnly = false;
    // A pasted address waiting for the user's answer, and the card being pasted.
    std::string m_strPendingLink;
    std::string m_strPastedText;
    std::string m_strPastedName;
    std::string m_strPastedTitle;
    int m_nPastedWidth = 0;
    int m_nPastedHeight = 0;
    std::string m_strTeacherDeleteKey;
    // The editor's text at its last change, and whether typing "@" opens the mention picker.
    std::string m_strDraft;
    bool m_bMentionWatch = true;
};
