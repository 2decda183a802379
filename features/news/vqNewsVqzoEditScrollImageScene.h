#pragma once

#include "features/news/vqNewsCarouselEdit.h"
#include "ui/scene/CEasyScene.h"

#include <map>
#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCEdit;
class CLCListView;
class CUploadFiles;
class vqAvatarChooser;
class vqHttpResponse;

// The editor of one carousel, the portal's own or a column's: a picture of at least kLeastWidth x
// kLeastHeight (cropped to that proportion) with a caption and a link goes first, pictures move up and
// down and are deleted, and saving uploads the pictures picked here and sends the carousel to the news
// service. Leaving with changes asks first.
class vqNewsVqzoEditScrollImageScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewsVqzoScene/scrollimage.json";
    static constexpr int kCaptionLimit = 20;
    static constexpr int kLinkLimit = 256;
    static constexpr int kLeastWidth = 720;
    static constexpr int kLeastHeight = 280;
    static constexpr int kChooserZ = 200;

    // The editor in its scene, ready to push; column id 0 edits the portal's own carousel.
    static cocos2d::CCScene* scene(int columnId);
    ~vqNewsVqzoEditScrollImageScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    const vqNewsCarouselEdit& Carousel() const { return m_carousel; }
    bool IsChanged() const { return m_bChanged; }
    // The picture the next added item takes; empty when none is picked.
    const std::string& PickedPicture() const { return m_picked; }

protected:
    void GetClipSize(cocos2d::CCSize* out) override;
    float GetClipAspectRatio() override;
    void OnReturnBuf(const vqReturnRecord& result) override;
    void OnReturnFile(const char* path, int width, int height) override;

private:
    explicit vqNewsVqzoEditScrollImageScene(int columnId) : m_nColumnId(columnId) {}
    bool TakeEditRow();
    void ShowTitle();
    void RebuildRows(bool toTop);
    void Add();
    void Leave();
    void Upload();
    void Send();
    void OpenChooser();
    void OnChosen(int choice);
    void ForgetPicked();
    // False, telling the user why, for a picture the carousel cannot take.
    bool AcceptPicture(const vqReturnRecord& result);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool OnItemButton(int id, void* p1, void* p2, void* userData);
    void OnPickTouched(cocos2d::CCNode* node, int phase);
    void OnDeleteAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnLeaveAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnSaveAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnUploadBox(int code, void* userData);
    void OnSaved(int status, vqHttpResponse* response, void* userData);
    void CloseWithoutHome(float dt);

    int m_nColumnId;
    vqNewsCarouselEdit m_carousel;
    // The pictures picked here during this run, with their sizes: only these are uploaded. Items that
    // came with the carousel text keep the service's references.
    std::map<std::string, cocos2d::CCSize> m_ownPictures;
    std::string m_picked;
    cocos2d::CCSize m_clipSize;
    bool m_bChanged = false;
    int m_nPendingDelete = -1;
    std::string m_sentText;
    CUploadFiles* m_pUploads = nullptr;     // retained
    vqAvatarChooser* m_pChooser = nullptr;  // a child while open
    CLCListView* m_pList = nullptr;
    CLCBase* m_pEditRow = nullptr;
    CLCBase* m_pPicture = nullptr;
    CLCBase* m_pAddMark = nullptr;
    CLCEdit* m_pCaption = nullptr;
    CLCEdit* m_pLink = nullptr;
    CLCBase* m_pItemTemplate = nullptr;  // retained
    std::vector<CLCBase*> m_itemRows;
};
