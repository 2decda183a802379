#pragma once

#include "features/classmoments/publish/vqClassMomentsMemberRow.h"
#include "features/classmoments/publish/vqClassMomentsPost.h"
#include "features/classmoments/publish/vqClassMomentsPostForm.h"
#include "features/classmoments/publish/vqClassMomentsPostSender.h"
#include "ui/scene/CEasyScene.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace cocos2d {
class CCArray;
class CCLabelTTF;
}  // namespace cocos2d
class CGridView;
class CLCBase;
class CLCEdit;
class CUploadImageNode;
class vqClassMomentsLabelPopup;
class vqHttpResponse;

// A member's photo post to the class feed: up to 50 pictures and at most 140 characters under the
// category the opener chose (3 honour, 100 growth record with its label and member, else a photo type).
// OK uploads the pictures not yet on the server, then one "publish_content" creates the post; on success
// the opener's refresh flag ("ForceUpdate") is set and the screen closes.
class vqClassMomentsPublishPhoto : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ClassMoments/upload.json";
    static constexpr int kMaxPictures = 50;
    static constexpr int kMaxTextCount = vqClassMomentsPostForm::kMaxTextCount;
    static constexpr int kHonourCategory = 3;
    static constexpr int kPopupPriority = -200;
    static constexpr int kPopupButtonPriority = -401;

    static vqClassMomentsPublishPhoto* create();
    ~vqClassMomentsPublishPhoto() override;
    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    void OnReturnFile(const char* path, int width, int height) override;
    // A shared picture card (its picture's resource name and size, its link key and title) is uploaded and
    // published at once as a photo post of the card's picture alone, under the text written so far or else
    // the card's title. Nothing while a batch or a post is under way.
    void OnReturnImageCard(const char* name, int width, int height, const char* key, const char* title);

    void SetClassId(int classId) { m_post.classId = classId; }
    void SetCategory(int category) { m_post.category = category; }

    // With the grid's width, the cell width and the smallest gap: the columns and the gap between them.
    static int ColumnsFor(float width, float cellWidth, float minGap, float* gap);

    // OK: checks, then the uploads and the post.
    void OnConfirm();
    void RemovePicture(CUploadImageNode* node);
    void ChooseLabel(int label);
    void OpenAddMenu();
    // The viewer on the pictures, at that one.
    void OpenViewer(CUploadImageNode* node);

    // What tests read.
    const std::vector<CUploadImageNode*>& GetPictures() const { return m_pictures; }
    const vqClassMomentsPost& GetPost() const { return m_post; }
    CGridView* GetGrid() const { return m_pGrid; }
    CLCBase* GetAddCell() const { return m_pAddCell; }
    CLCBase* GetAddMenu() const { return m_pAddMenu; }
    CLCEdit* GetTextField() const { return m_pText; }
    vqClassMomentsLabelPopup* GetLabelPopup() const { return m_form.GetLabelPopup(); }
    vqClassMomentsMemberRow& GetMemberRow() { return m_members; }
    bool IsBusy() const { return m_bUploading || m_pSender->IsSending(); }
    // The card being published; null outside card mode.
    CUploadImageNode* GetCard() const { return m_pCard; }
    int GetPickLimit() const { return pickCount; }
    const std::string& GetTipsText() const { return m_strTips; }

private:
    vqClassMomentsPublishPhoto();
    bool bindWidgets();
    void buildFirstEntry();
    void showCategory();
    void buildGrid();
    void syncWithViewer();
    bool onAddMenuButton(int id, void* sender, void* p2, void* userData);
    bool onGridEvent(int id, void* node, void* touch, void* userData);
    bool onUploadEvent(int state, void* progress, void* node, void* userData);
    void toastOnce(const char* text);
    void refreshPictures();
    void startUploads();
    // What an upload batch sends: the card alone in card mode, else the pictures.
    std::vector<CUploadImageNode*> batch() const;
    bool allUploaded(CUploadImageNode* justDone) const;
    void publish();
    void send(const vqClassMomentsPost& post);
    void endCardMode();
    void stopUploads();
    void closeScreen();
    void moveRows(float dy);

    vqClassMomentsPost m_post;
    char* m_pRefresh = nullptr;
    bool m_bFirstEntry = true;
    bool m_bToastShown = false;
    bool m_bUploading = false;
    // A publish reply was lost: the post may exist, so the next OK asks first.
    int m_nFailed = 0;
    float m_fLeftMargin = 0;
    cocos2d::CCSize m_cellSize;
    std::string m_strTips;

    std::vector<CUploadImageNode*> m_pictures;  // retained
    CUploadImageNode* m_pCard = nullptr;        // retained
    std::string m_strCardTitle;
    std::map<CUploadImageNode*, std::pair<int, int>> m_sizes;
    CLCBase* m_pAddCell = nullptr;      // retained
    CLCBase* m_pAddTemplate = nullptr;  // retained
    CLCBase* m_pMarginImage = nullptr;  // retained
    CLCBase* m_pAddMenu = nullptr;      // retained
    CLCBase* m_pPanel = nullptr;
    CLCEdit* m_pText = nullptr;
    CGridView* m_pGrid = nullptr;
    cocos2d::CCLabelTTF* m_pTipsLabel = nullptr;
    cocos2d::CCArray* m_pViewerList = nullptr;          // retained
    vqClassMomentsPostSender* m_pSender = nullptr;      // retained
    vqClassMomentsMemberRow m_members;
    vqClassMomentsPostForm m_form;
};
