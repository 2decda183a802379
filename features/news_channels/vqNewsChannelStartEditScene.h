#pragma once

#include "features/news_channels/vqNewsClipImageView.h"
#include "features/news_channels/vqNewsPicturePopup.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CDownloadTask;
class CLCBase;
class CCLayerRectangle;
class CUploadFiles;
class vqHttpResponse;

// The screen on which a channel's manager sets the start picture of one screen ratio: the picture is moved
// and zoomed under the frame of the ratio (16x9, 4x3 or 3x2), and saving uploads the pictures picked here
// and stores the start picture of every ratio as one text on the server and in the news home's record.
// UI thread only.
class vqNewsChannelStartEditScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewsScene/zpqd.json";
    static constexpr int kRatios = 3;
    static constexpr const char* kRatioNames[kRatios] = {"16x9", "4x3", "3x2"};

    static vqNewsChannelStartEditScene* create();
    static cocos2d::CCScene* scene(int channelId, const std::string& source, bool newPicture, int ratio);
    ~vqNewsChannelStartEditScene() override;

    // A picked picture's file for every ratio, or the channel's start picture text; the ratio (1 to 3)
    // the screen edits.
    void setSource(int channelId, const std::string& source, bool newPicture, int ratio);
    bool init() override;
    void onEnter() override;
    void OnReturnBuf(const vqReturnRecord& result) override;
    void OnReturnFile(const char* path, int width, int height) override;

    // The start picture of the ratios that have a picture, as it would be saved.
    std::string buildStartPictureJson();
    vqNewsClipImageView* ViewOf(int ratio) const;
    CLCBase* GetPopup() const { return m_popup.Menu(); }

private:
    struct Ratio {
        std::string file;
        vqNewsClipRect saved;
        // Picked on this screen: it goes up before the text names it.
        bool picked = false;
        // Taken out of the result by a deletion; its view stays until the screen goes.
        bool deleted = false;
        vqNewsClipImageView* view = nullptr;  // a child
        CDownloadTask* download = nullptr;    // retained while it runs
    };

    vqNewsChannelStartEditScene() = default;
    bool OnButton(int id, void* p1, void* p2, void* userData);
    void ReadSource();
    void StartDownloads();
    bool onPictureDownloaded(int id, void* p1, void* p2, void* userData);
    void ReleaseDownload(Ratio& ratio);
    bool DownloadsRunning() const;
    void buildClipViews(int ratio);
    void DropView(Ratio& ratio);
    void MakeFrame();
    cocos2d::CCRect FrameBox(int ratio);
    void placeFrame(int ratio);
    void restoreClipRects();
    void onPictureChoice(int choice);
    void onSaveClicked();
    void UploadThenSend(int userData);
    void onUploadEvent(int code, void* userData);
    void SendText(int userData);
    void onUpdateReply(int status, vqHttpResponse* response, void* userData);
    void onDoneAnswer(int eventId, int buttonId, void* box, void* sender);
    void DropBatch();

    int m_nChannelId = 0;
    std::string m_strSource;
    bool m_bNewPicture = true;
    int m_nCurrent = 1;
    Ratio m_ratios[kRatios];
    CLCBase* m_templates[kRatios] = {};
    float m_fAreaHeight = 0;
    CCLayerRectangle* m_pFrame = nullptr;
    CCLayerRectangle* m_pInnerFrame = nullptr;
    vqNewsPicturePopup m_popup;
    CUploadFiles* m_pBatch = nullptr;  // retained
    // What a running upload is for: 0 a save, 1 a deletion.
    int m_nPendingSend = 0;
};
