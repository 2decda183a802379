#pragma once

#include "features/news/vqNewsArticle.h"
#include "ui/scene/CEasyScene.h"

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCCheckButton;
class CLCEdit;
class CLCImage;
class CLCListView;
class CLCText;
class CMultiContentEdit;
class CUploadFiles;
class vqAvatarChooser;
class vqHttpResponse;
struct vqNewsColumn;
class vqNewsVqzoHomeScene;

// The screen on which a user writes a school-news article or changes one: title, source, summary, up to
// three covers, the mixed content, the column, the publish range and four switches. It uploads the
// user's own files, then sends the article, or shows it first in the details screen as a preview. It
// reads the columns, segments and audit right of the portal underneath.
class vqNewsVqzoEditScene : public CEasyScene {
public:
    // The pickers of the column the article is sent to and of its publish range.
    class vqNewsSetSendToScene;
    class vqNewsRangeScene;

    static constexpr const char* kLayout = "ui/NewsVqzoScene/zxbj.json";
    static constexpr int kTextLimit = 28;
    static constexpr int kContentGroup = 1000;
    static constexpr int kContentPickCount = 9;
    // Modes: the user's own article, or one opened from the details screen.
    enum Mode { kOwn = 0, kFromDetails = 1 };
    // Audit states of an article.
    enum AuditState { kDraft = 1, kUnderAudit = 2, kPassed = 4, kRejected = 8 };
    // Row kinds, which are also the rows' order in the list.
    enum RowKind { kAddCoverRow = 1, kCoverRow = 2, kTextRow = 3, kColumnRow = 4, kRangeRow = 5 };

    static vqNewsVqzoEditScene* create();
    static cocos2d::CCScene* scene();
    // The editor's scene for that article (its content text loaded) in that mode; a new article for null.
    static cocos2d::CCScene* sceneFor(const vqNewsArticle* articleOrNull, int mode);
    ~vqNewsVqzoEditScene() override;

    void setArticle(const vqNewsArticle& article, int mode);
    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    // What the pickers read and set.
    vqNewsVqzoHomeScene* GetHome() const { return m_pHome; }
    // The chosen column of the portal's list; null when none.
    const vqNewsColumn* GetColumn() const;
    void SetColumn(int columnId) { m_columnId = columnId; }
    const std::vector<int>& GetSegmentIds() const { return m_segmentIds; }
    void SetSegmentIds(std::vector<int> ids) { m_segmentIds = std::move(ids); }
    const std::string& GetIdentityText() const { return m_identityText; }

    const vqNewsArticle& GetArticle() const { return m_article; }
    int GetMode() const { return m_nMode; }
    CMultiContentEdit* GetContentEditor() const { return m_pContent; }
    // The cover-images text of the filled slots, as it is sent.
    std::string getCoverImagesJson() const;

protected:
    void GetClipSize(cocos2d::CCSize* out) override;
    float GetClipAspectRatio() override;
    void OnReturnBuf(const vqReturnRecord& result) override;
    void OnReturnFile(const char* path, int width, int height) override;

private:
    struct CoverSlot {
        CLCImage* image = nullptr;
        CLCBase* addIcon = nullptr;
        CLCBase* deleteMark = nullptr;
        bool filled = false;
        // Picked here: only these files are read from the disk and uploaded.
        bool own = false;
        vqNewsCoverImage picture;
    };
    enum Button : intptr_t { kBack = 1, kPublish, kPreview, kAddCover };

    vqNewsVqzoEditScene() = default;
    bool TakeRows();
    void FirstEntry();
    void MakeContentEditor(vqJson* content);
    void SortRows();
    // Row texts.
    void updateColumnLabel();
    void updateRangeTexts();
    void updateRangeLabel();
    bool RangeRowShown() const { return m_pRangeRow != nullptr; }
    // Leaving.
    void onBackClicked();
    void OnLeaveAnswer(int eventId, int buttonId, void* box, void* sender);
    void CloseWithoutHome(float dt);
    bool IsUntouched();
    // Covers (vqNewsVqzoEditCovers.cpp).
    void onAddCoverClicked();
    void onCoverSlotTouched(cocos2d::CCNode* node, int phase);
    void onCoverRemoveTouched(cocos2d::CCNode* node, int phase);
    void OnCoverChosen(int choice);
    void EndCoverPick();
    void FillSlot(CoverSlot& slot, const vqNewsCoverImage& picture, bool own);
    void EmptySlot(CoverSlot& slot);
    void loadCoverImages();
    CoverSlot* SlotOf(cocos2d::CCNode* node);
    bool AcceptCover(const vqReturnRecord& result);
    std::set<std::string> OwnCoverFiles() const;
    // Column and range rows.
    void onColumnRowTouched(cocos2d::CCNode* node, int phase);
    void onRangeRowTouched(cocos2d::CCNode* node, int phase);
    // Publishing (vqNewsVqzoEditSend.cpp).
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool onContentEvent(int id, void* p1, void* p2, void* userData);
    void onPublishClicked();
    void onPreviewClicked();
    bool validateInput();
    void StartUpload(bool withContent);
    bool SaveContent();
    void GoOn();
    void onUploadEvent(int code, void* userData);
    void sendArticle();
    void onSaveReply(int status, vqHttpResponse* response, void* userData);
    void OnClosingBox(int eventId, int buttonId, void* box, void* sender);
    void showPreview();

    vqNewsArticle m_article;
    int m_nMode = kOwn;
    vqNewsVqzoHomeScene* m_pHome = nullptr;
    std::optional<int> m_columnId;
    std::vector<int> m_segmentIds;
    std::string m_identityText;
    std::string m_segmentNames;
    CLCListView* m_pList = nullptr;
    CLCEdit* m_pTitle = nullptr;
    CLCEdit* m_pSource = nullptr;
    CLCEdit* m_pSummary = nullptr;
    CLCText* m_pColumnLabel = nullptr;
    CLCText* m_pRangeLabel = nullptr;
    CLCBase* m_pRangeRow = nullptr;  // null once removed
    CLCCheckButton* m_pVote = nullptr;
    CLCCheckButton* m_pGood = nullptr;
    CLCCheckButton* m_pNoGap = nullptr;
    CLCCheckButton* m_pNoViewer = nullptr;
    CLCBase* m_pAddCoverRow = nullptr;
    CLCBase* m_pCoverTemplate = nullptr;  // retained
    CLCBase* m_pCoverRow = nullptr;
    std::array<CoverSlot, 3> m_slots;
    CoverSlot* m_pPendingSlot = nullptr;
    vqAvatarChooser* m_pCoverMenu = nullptr;  // a child while open
    bool m_bCoverPick = false;
    bool m_bSubmit = false;
    bool m_bPreview = false;
    CUploadFiles* m_pUploads = nullptr;       // retained
    CMultiContentEdit* m_pContent = nullptr;  // retained
};
