#pragma once

#include "engine/core/CCObject.h"
#include "features/classmoments/publish/vqClassMomentsChoicePanel.h"
#include "ui/widgets/popups/vqBottomButtonMenu.h"

namespace cocos2d {
class CCNode;
}
class CBottomListView;
class CCommonEditParamInfo;
class CLCMultiNodeButton;
class CLCBase;

// The way into publishing from the feed's publish button: its tag (set when a kind is shown) chooses the
// picture-or-video panel (2), the photo types (6), the art-show types (3), the blog drafts (4) or the
// check-in app (5). A chosen photo type or the panel's picture choice opens the photo publisher with the
// feed's refresh flag in "ForceUpdate"; the panel's video choice picks a video, which then opens the video
// publisher.
class vqClassMomentsPublishEntry : public cocos2d::CCObject {
public:
    static constexpr const char* kPanelLayout = "ui/ClassMoments/tgrowth.json";
    static constexpr const char* kCheckInLink = "vqshell://vqapp?appid=1200&_reactParam=/creat?from=cs_c";
    // The panel's choices.
    enum PanelChoice { kPicturesOfKind = 1, kVideo = 2, kPicturesOfType = 4 };

    // The screen that shows the panel and menus, and its refresh flag; neither is retained.
    static vqClassMomentsPublishEntry* create(cocos2d::CCNode* screen, char* refreshFlag);
    ~vqClassMomentsPublishEntry() override;

    // The button tapped; true when the tag is known.
    bool OnPublish(int tag, int classId, int kind);
    void OnPanelChoice(int choice);
    void OnPhotoTypeChosen(int type);
    // An art-show type chosen: the menu of the media it takes; a medium chosen: its pick, whose content
    // goes to the art-show editor.
    void OnArtShowTypeChosen(int type);
    void OnMediaChosen(int media);
    // Closes an open panel or menu; false when none was open.
    bool CloseOpen();

    CLCBase* GetPanel() const { return m_pPanel->GetPanel(); }
    CBottomListView* GetMenu() const { return m_pMenu->GetMenu(); }
    int GetChosenCategory() const { return m_nChosenCategory; }
    // The video pick under way; null when none.
    CCommonEditParamInfo* GetVideoPick() const { return m_pVideoPick; }
    void checkVideoPick(float dt);

private:
    vqClassMomentsPublishEntry(cocos2d::CCNode* screen, char* refreshFlag);
    bool openPanel(int pictureChoice);
    void openPhotoTypes();
    void openArtShowTypes();
    // The menu of the items with the cancel row under them; a choice goes to chosen.
    void openMenu(CLCMultiNodeButton* items, void (vqClassMomentsPublishEntry::*chosen)(int));
    void openArtShowEditor(CCommonEditParamInfo* run);
    void openPhotoPublisher(int category);
    bool startVideoPick(int category);
    // A pick of the content type whose result opens the video publisher, or the art-show editor when an
    // art-show type was chosen.
    bool startPick(CCommonEditParamInfo* run);
    void stopVideoPick();
    void openVideoPublisher(CCommonEditParamInfo* run);

    cocos2d::CCNode* m_pScreen;
    char* m_pRefresh;
    int m_nClassId = 0;
    int m_nKind = 0;
    int m_nChosenCategory = 0;
    int m_nPanelPictures = 0;
    int m_nVideoCategory = 0;
    int m_nArtShowType = 0;
    CCommonEditParamInfo* m_pVideoPick = nullptr;  // retained while the pick runs
    vqClassMomentsChoicePanel* m_pPanel;           // retained
    vqBottomButtonMenu* m_pMenu;                   // retained
};
