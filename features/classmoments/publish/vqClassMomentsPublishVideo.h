#pragma once

#include "features/classmoments/publish/vqClassMomentsMemberRow.h"
#include "features/classmoments/publish/vqClassMomentsPost.h"
#include "features/classmoments/publish/vqClassMomentsPostForm.h"
#include "ui/scene/CEasyScene.h"

#include <memory>
#include <string>

class CLCBase;
class CLCEdit;
class vqClassMomentsChoicePanel;
class vqClassMomentsPostSender;
class vqJson;

// A member's video post to the class feed. The opener has picked the video: its edit record is the
// "CommonEditParam" value while the screen is made, and "ForceUpdate" the feed's refresh flag. The text
// (at most 140 characters) is needed; a growth record (100) also needs its label and may name a member.
// OK uploads the video's files as one batch, then "publish_content" carries the video under "video".
// A tap on the video offers another one ("ui/ClassMoments/add_video.json"); once one was chosen here, its
// frame on screen may become the cover, and the text may stay empty.
class vqClassMomentsPublishVideo : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ClassMoments/empty.json";
    static constexpr const char* kChoicesLayout = "ui/ClassMoments/add_video.json";
    // The video's choices.
    enum VideoChoice { kKeep = 0, kPickVideo = 1, kCoverFromFrame = 2 };

    static vqClassMomentsPublishVideo* create();
    ~vqClassMomentsPublishVideo() override;
    bool init() override;
    void onEnter() override;
    // Closes the label pop-up when open; else cancels a running upload and closes.
    void keyBackClicked() override;

    void SetClassId(int classId) { m_post.classId = classId; }
    void SetCategory(int category) { m_post.category = category; }

    void OnConfirm();
    void ChooseLabel(int label);
    void onUploadStep(int step, void* userData);
    // The video tapped: the choices of a video (another one, or the frame as its cover).
    void OpenVideoChoices();
    void OnVideoChoice(int choice);
    // A video picked on this screen takes the place of the one shown.
    void OnReturnVideoFile(const char* path) override;

    // What tests read.
    CLCBase* GetVideo() const { return m_pVideo; }
    CLCEdit* GetTextField() const { return m_pText; }
    const vqClassMomentsPost& GetPost() const { return m_post; }
    vqClassMomentsMemberRow& GetMemberRow() { return m_members; }
    bool IsUploading() const { return m_pBatch != nullptr; }
    bool IsBusy() const;
    // Whether a saved video names its video (and its cover, when it has one) by server references only.
    static bool NamesServerFilesOnly(vqJson* video);
    CLCBase* GetVideoChoices() const;
    const std::string& GetChosenVideoPath() const { return m_chosenVideoPath; }

private:
    vqClassMomentsPublishVideo() = default;
    bool bindWidgets();
    void showCategory();
    void buildVideo();
    // Puts the control at the top of the video panel, the panel's width at the video's proportions.
    void placeVideo(CLCBase* control);
    bool onVideoEvent(int id, void* p1, void* p2, void* userData);
    void startUpload();
    void publish();
    void closeScreen();

    vqClassMomentsPost m_post;
    std::unique_ptr<vqJson> m_content;  // the picked video until the first entry shows it
    std::unique_ptr<vqJson> m_savedVideo;
    char* m_pRefresh = nullptr;
    bool m_bFirstEntry = true;
    CLCEdit* m_pText = nullptr;
    CLCBase* m_pVideoPanel = nullptr;
    CLCBase* m_pVideo = nullptr;                        // retained
    cocos2d::CCObject* m_pBatch = nullptr;              // the running upload batch
    vqClassMomentsPostSender* m_pSender = nullptr;      // retained
    vqClassMomentsChoicePanel* m_pChoices = nullptr;    // retained
    std::string m_chosenVideoPath;                      // a video picked on this screen
    vqClassMomentsMemberRow m_members;
    vqClassMomentsPostForm m_form;
};
