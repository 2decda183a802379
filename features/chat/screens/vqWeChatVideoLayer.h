#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCScene;
class CCSprite;
}  // namespace cocos2d
class CDownloadTask;
class CLCButton;
class CDownloadImageNode;
class CLCVideo;

// A video message full screen: the cover at once, the video downloaded when it is not cached (with a
// turning wait sign), then played. A tap shows or hides the time bar and the close button together;
// the close button, the back key and a failed download's box return to the conversation.
class vqWeChatVideoLayer : public CEasyScene {
public:
    static constexpr const char* kCloseButton = "images/guanbi.png";
    static constexpr const char* kWaitSign = "images/waiting.png";

    struct Input {
        std::string video;
        std::string preview;
        float durationSeconds = 0;
        int width = 0;
        int height = 0;
    };
    // Null when the layer cannot be made.
    static cocos2d::CCScene* scene(const Input& input);
    ~vqWeChatVideoLayer() override;

    void onEnter() override;
    void visit() override;
    void keyBackClicked() override;
    void toggleBars();

    CLCVideo* video() const { return m_pVideo; }
    CDownloadImageNode* cover() const { return m_pCover; }
    CLCButton* closeButton() const { return m_pClose; }
    cocos2d::CCSprite* waitSign() const { return m_pWait; }
    CDownloadTask* downloadTask() const { return m_pTask; }
    bool barsShown() const { return m_bBarsShown; }

private:
    vqWeChatVideoLayer() = default;
    bool initWithVideo(const Input& input);
    void build();
    void buildVideo();
    void buildCover();
    void buildCloseButton();
    void startVideo();
    void startDownload();
    void openLocal(const std::string& path);
    void showBars(bool show);
    void dropWaitSign();
    void dropTask();
    void close();
    bool OnDownloadEvent(int state, void* p1, void* p2, void* userData);
    bool OnVideoEvent(int id, void* p1, void* p2, void* userData);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    void OnFailedBox(int eventId, int buttonId, void* box, void* sender);

    Input m_input;
    CLCVideo* m_pVideo = nullptr;          // a child
    CDownloadImageNode* m_pCover = nullptr;  // a child until the first frame
    CLCButton* m_pClose = nullptr;         // a child
    cocos2d::CCSprite* m_pWait = nullptr;  // retained
    CDownloadTask* m_pTask = nullptr;      // retained
    bool m_bBarsShown = false;
    bool m_bFailureShown = false;
};
