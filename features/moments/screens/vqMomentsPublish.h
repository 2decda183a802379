#pragma once

#include "features/moments/screens/vqMomentsPopup.h"
#include "ui/scene/CEasyScene.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace cocos2d {
class CCArray;
class CCScene;
}  // namespace cocos2d
class CGridView;
class CLCBase;
class CLCEdit;
class CUploadImageNode;
class vqHttpResponse;

// Writes a moments post: a text of up to 2000 characters with up to nine pictures, or a web link pasted
// into the text. Pictures go up first; the post is sent when every upload is done, and a failed upload is
// retried alone by the next publish. After a post went out the opener's refresh flag is set and the
// screen goes.
class vqMomentsPublish : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Moments/published.json";
    static constexpr const char* kAddLayout = "ui/Moments/add_picture.json";
    static constexpr int kMostPictures = 9;
    static constexpr int kMostCharacters = 2000;
    enum Choice { kSelect = 1, kPhotograph = 2, kScreenshot = 3, kConnect = 4 };

    static vqMomentsPublish* create();
    // The screen that writes 1 into refresh after a post went out.
    static cocos2d::CCScene* scene(char* refresh);
    ~vqMomentsPublish() override;
    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    void OnReturnFile(const char* path, int width, int height) override;
    void OnReturnLink(const char* picture, int width, int height, const char* key, const char* title) override;

    void SetRefreshFlag(char* refresh) { m_pRefresh = refresh; }
    void OpenAddPicture();
    void Choose(int choice);
    void Publish();
    void onPosted(int status, vqHttpResponse* response, void* userData);
    void onLinkAnswer(int eventId, int buttonId, void* box, void* sender);

    const std::vector<CUploadImageNode*>& GetPictures() const { return m_pictures; }
    CLCEdit* GetTextField() const { return m_pText; }
    CGridView* GetGrid() const { return m_pGrid; }
    CLCBase* GetAddCell() const { return m_pAddCell; }
    CLCBase* GetAddPopup() const { return m_addPopup.Get(); }
    CUploadImageNode* GetLinkNode() const { return m_pLink; }
    bool IsUploading() const { return m_bUploading; }
    bool IsSending() const { return m_bSending; }

private:
    vqMomentsPublish();
    bool bindWidgets();
    void buildGrid();
    void refreshGrid();
    void tellOnce(const char* key);
    void removePicture(CUploadImageNode* node);
    void openViewer(CUploadImageNode* node);
    void syncWithViewer();
    enum class Uploads { Started, AllDone, Failed };
    Uploads startUploads();
    std::vector<CUploadImageNode*> batch() const;
    void endLinkMode();
    void stopUploads();
    void send();
    bool onButtonEvent(int id, void* sender, void* p2, void* userData);
    bool onAddChoice(int id, void* sender, void* p2, void* userData);
    bool onGridEvent(int id, void* node, void* p2, void* userData);
    bool onTextEvent(int id, void* sender, void* data, void* userData);
    bool onUploadEvent(int state, void* p1, void* sender, void* userData);

    CLCEdit* m_pText = nullptr;
    CLCBase* m_pPanel = nullptr;
    CLCBase* m_pAddTemplate = nullptr;  // retained, detached
    CLCBase* m_pAddCell = nullptr;      // retained
    CGridView* m_pGrid = nullptr;
    cocos2d::CCSize m_cellSize;
    float m_fLeftMargin = 0;
    std::vector<CUploadImageNode*> m_pictures;  // retained
    std::map<CUploadImageNode*, std::pair<int, int>> m_sizes;
    CUploadImageNode* m_pLink = nullptr;  // retained in link mode
    std::string m_strLinkTitle;
    std::string m_strPasted;
    vqMomentsPopup m_addPopup;
    cocos2d::CCArray* m_pViewerCells = nullptr;  // retained while the viewer may be open
    bool m_bUploading = false;
    bool m_bSending = false;
    bool m_bTold = false;
    char* m_pRefresh = nullptr;
};
