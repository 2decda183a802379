/*
 * Declares a scene layer that offers a piece of content to share targets and closes itself.
 * Callers go through open, or through scene when they push the result themselves, since the
 * constructor is private. Link and picture may be resolved after the sheet is up, so their values
 * can change until IsLoading turns false.
 */
#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCScene;
class CCSprite;
}
class CDownloadImageTask;
class CLCBase;

// The share sheet: slides up over a dimmed screen and hands a piece of content to the chosen target
// (forward in the chat, post to the moments feed, copy the link). Outside apps are not offered here.
class vqShareWxWbScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/controls/fenxiang.json";
    static constexpr const char* kReducedLayout = "ui/controls/new_fenxiang.json";
    // Length of one slide, in or out; visit divides the elapsed time by it.
    static constexpr float kSlideSeconds = 0.5f;
    // Caller flags and mask bits.
    static constexpr unsigned kOutsideTargets = 0x1;
    // In the caller's flags this bit removes the in-app targets; in GetMask it says they are
    // offered.
    static constexpr unsigned kInAppTargets = 0x2;
    // Lies above the low eight bits, so it passes from the caller's flags into the mask unchanged.
    static constexpr unsigned kMomentsTitle = 0x100;
    static constexpr unsigned kBuilt = 0x200;
    // Share kinds.
    enum Kind {
        // kServerPicture, kStoredLink and kReduced only steer init, which turns them into kPicture
        // or kWebPage; shareInApp turns kFriendsPage into kWebPage.
        kPlain = 0,
        kPicture = 1,
        kWebPage = 4,
        kServerPicture = 5,
        kStoredLink = 6,
        kReduced = 7,
        kFriendsPage = 8
    };
    // Targets, as the share statistics number them.
    enum Target { kChat = 5, kMoments = 6, kCopyLink = 100 };

    // Builds the sheet and pushes it; false when it cannot be built or offers nothing.
    static bool open(int appId, int subId, int kind, const char* link, const char* title,
                     const char* description, const char* picture, bool pictureIsResource,
                     const char* inAppLink, unsigned flags);
    // Returns null when init fails; otherwise an autoreleased scene that the caller has to push.
    static cocos2d::CCScene* scene(int appId, int subId, int kind, const char* link, const char* title,
                                   const char* description, const char* picturePath, const char* inAppLink,
                                   const char* resource, unsigned flags);
    ~vqShareWxWbScene() override;

    virtual bool init(int appId, int subId, int kind, const char* link, const char* title,
                      const char* description, const char* picturePath, const char* inAppLink,
                      const char* resource, unsigned flags);
    // Pops the scene immediately; OnBackClicked slides the sheet out first.
    void keyBackClicked() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;
    void visit() override;

    bool IsAnimating() const { return m_bAnimating; }
    bool IsLoading() const { return m_bLinkLoading || m_bPictureLoading; }
    // For a stored link this is the key until the look-up succeeds, and it stays the key if that
    // fails.
    const std::string& GetLink() const { return m_strLink; }
    const std::string& GetPicture() const { return m_strPicture; }
    cocos2d::CCSprite* GetSpinner() const { return m_pSpinner; }
    unsigned GetMask() const { return m_nMask; }
    CLCBase* GetSheet() const { return m_pSheet; }
    CLCBase* GetCell(const char* name) const;

    void OnLinkValue(int result, void* userData, const char* text);
    bool OnPictureDownloaded(int state, void* progress, void* task, void* userData);

private:
    vqShareWxWbScene() = default;
    bool buildFull();
    bool buildReduced();
    void watch(CLCBase* panel, int priority);
    void onPanelTouched(cocos2d::CCNode* node, int phase);
    void choose(const std::string& name);
    void shareInApp(int target);
    void copyLink();
    void refuseOutside(const std::string& name);
    void report(int target);
    void startClosing();
    void fetchStoredLink();
    void downloadPicture();
    void showSpinner();
    void hideSpinnerWhenIdle();

    int m_nAppId = 0;
    int m_nSubId = 0;
    int m_nKind = kPlain;
    unsigned m_nMask = 0;
    std::string m_strLink;
    std::string m_strInAppLink;
    std::string m_strTitle;
    std::string m_strDescription;
    std::string m_strPicture;
    std::string m_strResource;
    CLCBase* m_pSheet = nullptr;
    CLCBase* m_pDim = nullptr;
    // The dim panel's full opacity as the layout sets it, the end value of the fade in.
    cocos2d::GLubyte m_nDimOpacity = 255;
    // The sheet's resting position, from which both slides are measured.
    cocos2d::CCPoint m_home;
    cocos2d::CCSize m_sheetSize;
    // Seconds into the current slide, counted from 0 for each direction.
    float m_fTime = 0;
    bool m_bClosing = false;
    bool m_bAnimating = false;
    bool m_bLinkLoading = false;
    bool m_bPictureLoading = false;
    // Owned from its creation and released in the destructor.
    cocos2d::CCObject* m_pLinkStore = nullptr;
    CDownloadImageTask* m_pPictureTask = nullptr;
    cocos2d::CCSprite* m_pSpinner = nullptr;
};
