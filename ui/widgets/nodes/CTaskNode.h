#pragma once

#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "runtime/CVQEvent.h"

#include <string>

class CBackgroundTask;
class CWaitingNode;

// A layer that stands for one attachment (a picture, a voice clip, a document) bound to its download or
// upload. It fires every report of its current task on its own event as (state, progress, node) before
// it reacts: 1 running shows the waiting overlay, 2 done hides it, 3 failed shows the failure mark (a tap
// restarts the transfer), 5 unavailable shows "@dl_restoring". While a task runs, the task's handler
// holds the node, so a node is never freed under its transfer.
class CTaskNode : public cocos2d::CCLayer, public CVQEvent {
public:
    // The file on this computer of a reference: the download cache's copy; for the user's own content a
    // local path is taken as it stands. "" when the reference is refused.
    static std::string LocalFileOf(const std::string& reference, bool ownContent);
    enum Kind { kKindBase = 0, kKindDownloadImage = 2, kKindUploadImage = 4, kKindVoice = 5, kKindDocument = 6 };
    enum Action { kActionNone = 0, kActionLink = 1, kActionDocument = 2 };
    enum WaitingFlags { kWaitSpinner = 0x1, kWaitBar = 0x2, kWaitPercent = 0x4 };
    static constexpr float kUnsetPosition = -99999;

    CTaskNode();
    ~CTaskNode() override;

    virtual bool SetNodeSize(const cocos2d::CCSize& size);
    // Replaces the task by a new one and starts it; false when none can be made or prepared.
    virtual bool StartTask();
    // Stops the task and lets go of it (and of its hold on this node): a node taken off the screen need
    // not live until its task ends.
    void CancelTask();
    virtual bool OnClicked() { return false; }
    // Replaces out with the node's markup segment.
    virtual bool WriteMarkup(std::string* /*out*/) { return false; }
    // The page app id and parameter of the screen the node is on; 0 without one.
    virtual int GetScenePageAppId();
    virtual int GetScenePageParam();
    virtual CBackgroundTask* CreateTask() { return nullptr; }
    virtual bool PrepareTask() { return true; }
    virtual bool OnTaskRunning();
    virtual bool OnTaskDone();
    virtual bool OnTaskFailed();
    virtual bool OnTaskUnavailable();
    virtual bool EnsureWaitingNode();
    virtual bool ShowRunning();
    virtual bool ShowFailed();

    void SetWaitingStyle(int flags, cocos2d::ccColor3B colour);
    // A null title empties it; a null key keeps the old one.
    void SetTaskInfo(int action, const char* key, const char* title, cocos2d::ccColor3B titleColour);
    // Opens the link or saves the document of a picture node; false when the node has nothing to do.
    bool PerformAction();
    // Looks the key up in the platform's key-value store and opens a web address it holds.
    void OpenLinkByKey(const char* key);

    int GetNodeKind() const { return m_nKind; }
    int GetLastState() const { return m_nLastState; }
    CBackgroundTask* GetTask() const { return m_pTask; }
    cocos2d::CCObject* GetFollowUp() const { return m_pFollowUp; }
    // The message the transfer hands on when it completes; given to every task the node starts.
    void SetFollowUp(cocos2d::CCObject* message);
    int GetProgress() const { return m_nProgress; }
    int GetAction() const { return m_nAction; }
    const std::string& GetTitle() const { return m_strTitle; }
    const std::string& GetKey() const { return m_strKey; }
    void SetLinkUri(const std::string& uri) { m_strLinkUri = uri; }
    CWaitingNode* GetWaitingNode() const { return m_pWaiting; }
    void SetWaitingPlace(const cocos2d::CCPoint& position, const cocos2d::CCSize& size);
    void SetBackgroundColour(cocos2d::ccColor3B colour) { m_bgColour = colour; }
    cocos2d::ccColor3B GetBackgroundColour() const { return m_bgColour; }
    const std::string& GetSavedFilePath() const { return m_strSavedPath; }

    // Whether a name or key may stand in a written tag: no double quote, backslash, angle bracket or
    // control character, at most 1,024 bytes.
    static bool IsWritableName(const std::string& name);
    // A title as a tag may hold it: double quotes become apostrophes, backslashes slashes, control
    // characters are dropped.
    static std::string CleanTitle(const std::string& title);

protected:
    // The subject of the node's action: its picture's reference or path; "" for other kinds.
    virtual std::string GetActionSubject() { return std::string(); }
    // The cached file of the subject for a document action.
    virtual std::string GetSubjectCachePath() { return std::string(); }
    // Writes the "dlimage" tag of a picture node: size and name, then, with the action, the action, the
    // cleaned title (kept as the node's title) and the key right after the title's closing quote.
    bool WritePictureMarkup(const std::string& name, int width, int height, bool withAction, std::string* out);
    // Scales the sprite to fill the node exactly, or with crop a sprite of the picture's centred part at the
    // node's aspect (never for an animated picture); anchored at (0,0) at (0,0).
    cocos2d::CCSprite* FitPictureSprite(cocos2d::CCSprite* sprite, bool crop);
    // Releases the task, leaving its handler, after its last report.
    void DropTask();

    int m_nKind = kKindBase;
    int m_nLastState = 0;
    CBackgroundTask* m_pTask = nullptr;
    cocos2d::CCObject* m_pFollowUp = nullptr;
    cocos2d::ccColor3B m_bgColour{0, 0, 0};
    int m_nWaitingFlags = 0;
    cocos2d::ccColor3B m_waitingColour{0, 0, 0};
    cocos2d::GLubyte m_waitingOpacity = 0;
    int m_nProgress = 0;
    CWaitingNode* m_pWaiting = nullptr;
    cocos2d::CCPoint m_waitingPosition{kUnsetPosition, kUnsetPosition};
    cocos2d::CCSize m_waitingSize;
    cocos2d::CCSprite* m_pBadge = nullptr;
    int m_nAction = kActionNone;
    std::string m_strTitle;
    std::string m_strKey;
    std::string m_strLinkUri;
    cocos2d::ccColor3B m_titleColour{0, 0, 0};
    std::string m_strSavedPath;

private:
    bool OnTaskReport(int state, void* progress, void* task, void* userData);
    bool OnOpenSavedAnswer(int id, void* p1, void* p2, void* userData);
    void OpenSavedFile(float dt);
    void OnLinkValue(int result, void* userData, const char* text);
    void SaveDocument();
};
