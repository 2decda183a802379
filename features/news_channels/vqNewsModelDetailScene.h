#pragma once

#include "features/news_channels/vqNewsHomeTemplate.h"
#include "features/news_channels/vqNewsPicturePopup.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class vqHttpResponse;
class vqJson;
class vqNewsCoverUpload;

// The channel manager's editor of the channel's home page: one of three templates whose texts and
// pictures are filled in, previewed and published to the key-value store, after which the channel's
// home-page column is registered with the news service. It opens on the stored page when there is one.
class vqNewsModelDetailScene : public CEasyScene {
public:
    enum State { kChoosing = 0, kEditing = 1, kPreview = 2, kViewing = 3 };
    static constexpr float kClipWidthShare = 0.7f;
    static constexpr const char* kFirstUseKey = "news_home_edit";

    // page: the stored page, copied; null when there is none yet.
    static vqNewsModelDetailScene* create(int channelId, int columnId, const std::string& channelName,
                                          vqJson* page);
    static cocos2d::CCScene* scene(int channelId, int columnId, const std::string& channelName, vqJson* page);
    ~vqNewsModelDetailScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    void OnReturnBuf(const vqReturnRecord& result) override;
    void GetClipSize(cocos2d::CCSize* out) override;
    float GetClipAspectRatio() override { return m_fTargetAspect; }
    bool SaveReturnedImage(int result, void* image, void* p2, void* asPng) override;

    State GetState() const { return m_state; }
    vqNewsHomeTemplate& Template() { return m_template; }
    bool IsChooserShown() const { return m_bChooserShown; }
    CLCBase* GetPicturePopup() const { return m_popup.Menu(); }

private:
    vqNewsModelDetailScene(int channelId, int columnId, std::string channelName, vqJson* page);
    bool loadTemplate(int type);
    void BindTopBar();
    void applyState(State state);
    void ShowHintCopy(bool shown);
    void updateTitle();
    bool onButton(int id, void* p1, void* p2, void* userData);
    void onBackOfState();
    void onTitleTouch(cocos2d::CCNode* node, int phase);
    void ShowChooser(bool shown);
    void onTemplateChosen(int type);
    void onPictureAreaTouch(cocos2d::CCNode* node, int phase);
    bool onFieldEvent(int id, void* p1, void* p2, void* userData);
    void onFirstHintClosed(int eventId, int buttonId, void* box, void* sender);

    // Publishing.
    void onPublishClicked();
    void EndUploads();
    void onPictureUploaded(size_t picture, vqNewsCoverUpload* upload, bool uploaded);
    void checkUploadsDone();
    void storeTemplate();
    void onTemplateStored(int result, void* userData, const char* text);
    void onColumnUpdateReply(int status, vqHttpResponse* response, void* userData);

    const int m_nChannelId;
    const int m_nColumnId;
    const std::string m_strChannelName;
    std::unique_ptr<vqJson> m_pStored;
    vqNewsHomeTemplate m_template;
    State m_state = kChoosing;
    bool m_bEnteredFromChoosing = false;
    bool m_bReplacingStored = false;
    bool m_bChooserShown = false;
    bool m_bPublishStarted = false;
    CLCBase* m_pChooser = nullptr;
    cocos2d::CCPoint m_chooserPosition;
    CLCBase* m_pHintCopy = nullptr;
    int m_nTargetPicture = -1;
    float m_fTargetAspect = 1.0f;
    vqNewsPicturePopup m_popup;
    std::vector<vqNewsCoverUpload*> m_uploads;  // retained while they run
};
