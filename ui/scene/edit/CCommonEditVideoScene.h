#pragma once

#include "ui/scene/edit/CCommonEditFrameScene.h"

#include <string>

class CInputVideoLink;
class CLCBGMusic;
class CLCMultiNodeButton;
class CLCVideo;

// The edit screen of one video item (type 30): the video from a file, the teaching-resource library or a
// web link, chosen again from the same kind of source, with a cover from the picture sources or the
// video's own frame, and the note and no-gap choice the record allows.
class CCommonEditVideoScene : public CCommonEditFrameScene {
public:
    enum : int { kChooseVideo = 50, kChooseCover = 51, kFrameCover = 52 };
    static constexpr const char* kFrameIcon = "images/multicontent/curframe.png";

    CREATE_FUNC(CCommonEditVideoScene);
    ~CCommonEditVideoScene() override;
    static cocos2d::CCScene* scene();

    void onEnter() override;
    // Kept to be shown on the first entry.
    void SetVideoPath(const char* path) { m_videoPath = path ? path : ""; }
    // The library offering one micro-lesson video; false when there is none.
    bool PickLibraryVideo();
    // From the kind of source the video came from.
    void ChooseVideo();
    void ShowCoverMenu();
    bool OnLinkEntered(int event, void* box, void* link, void* userData);
    // The music control's volumes (2001 music, 2002 the video's own sound) and its music (2003).
    bool OnMusicEvent(int event, void* sender, void* value, void* userData);
    bool Confirm();

    void OnReturnFile(const char* path, int width, int height) override;
    void OnReturnVideoFile(const char* path) override;

    CLCVideo* GetVideo() const { return m_pVideo; }
    CInputVideoLink* GetLinkBox() const { return m_pLinkBox; }
    CLCBGMusic* GetMusic() const { return m_pMusic; }
    bool IsFromLibrary() const { return m_bFromLibrary; }
    bool IsLink() const;

protected:
    bool PrepareEdit() override;
    void BuildPage() override;
    bool OnButton(int id) override;
    CLCBase* GetEditedControl() override;
    void OnItemSaved(vqJson* json) override;
    void AddSourceExtras(std::vector<vqEditSource>* sources) override;

private:
    // The video read again from the item, shown anew.
    void ShowVideo(vqJson* item);
    void ShowVideoAgain();
    void TakeLibraryAnswer();

    std::string m_videoPath;
    CLCVideo* m_pVideo = nullptr;  // retained
    CLCMultiNodeButton* m_pActions = nullptr;
    CLCBGMusic* m_pMusic = nullptr;  // on the page, none with the record's no-music flag
    CInputVideoLink* m_pLinkBox = nullptr;  // retained while it exists
    bool m_bFromLibrary = false;
};
