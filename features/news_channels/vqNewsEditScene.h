#pragma once

#include "features/news_channels/vqNewsChannelRecords.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCBGMusic;
class CLCCheckButton;
class CLCEdit;
class CLCListView;
class CLCText;
class CMultiContentEdit;
class CUploadFiles;
class vqHttpResponse;
class vqNewsEditCovers;
class vqNewsHomeScene;

// The editor of a channel news article: channel and column, school levels, title, source, abstract, up to
// three covers, the comment and like switches and the mixed-content body with background music. "Save"
// stores the article on the news service, "submit" opens the preview from which it is released. It needs
// the news home underneath for the channels; without one it offers only back.
class vqNewsEditScene : public CEasyScene {
public:
    class vqNewsRangeScene;
    class vqNewsSetSendToScene;

    static constexpr const char* kLayout = "ui/NewsScene/zxbj_new.json";
    static constexpr int kTitleLimit = 50;
    static constexpr int kSourceLimit = 28;
    static constexpr int kAbstractLimit = 28;
    static constexpr int kAllLevels = 63;
    static constexpr int kContentWidth = 1000;
    static constexpr int kContentPickCount = 9;
    static constexpr int kVoteOptionLimit = 26;
    // How the editor was opened: a new article, an own unpublished one, as the channel's manager, as
    // auditor, or a copy published for its author.
    enum Mode { kNew = 0, kOwnDraft = 1, kManager = 2, kAuditor = 3, kForAuthor = 4 };
    // Rows of the form by their first order key.
    enum RowOrder { kTitleRow = 3, kChannelRow = 4, kRangeRow = 5, kMusicRow = 100 };
    struct Level {
        int bit;
        std::string text;
    };

    static vqNewsEditScene* create();
    static cocos2d::CCScene* scene();
    ~vqNewsEditScene() override;

    void setEditedNews(const vqNewsItemInfo& news, int mode, int extra);
    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    // The chooser's answer: the channel (null for none) whose columns are asked for.
    void onChannelChosen(vqNewsChannelInfo* channel);
    // The chosen channel of the home's list; null for none.
    vqNewsChannelInfo* GetChannel() const;
    const vqNewsColumnInfo* GetColumn() const {
        return m_nColumn >= 0 ? &m_columns[static_cast<size_t>(m_nColumn)] : nullptr;
    }
    const std::vector<Level>& GetLevels() const { return m_levels; }
    int levelMask = kAllLevels;
    const std::string& GetReadersText() const { return m_readersText; }
    const vqNewsItemInfo& GetEditedNews() const { return m_news; }
    int GetMode() const { return m_nMode; }
    vqNewsEditCovers* GetCovers() const { return m_pCovers; }
    // The columns of the chosen channel are on their way.
    bool IsAwaitingColumns() const { return m_bColumnsAsked; }
    CMultiContentEdit* GetContentEditor() const { return m_pContent; }

protected:
    void OnReturnBuf(const vqReturnRecord& result) override;
    void OnReturnFile(const char* path, int width, int height) override;
    void GetClipSize(cocos2d::CCSize* out) override;
    float GetClipAspectRatio() override;

private:
    vqNewsEditScene() = default;
    bool TakeRows();
    void FirstEntry();
    void MakeContentEditor(vqJson* content);
    void MakeMusic(vqJson* content);
    void ShowArticle();
    void SelectChannel(int channelId);
    void requestColumns(int channelId);
    void onColumnListReply(int status, vqHttpResponse* response, void* userData);
    void updateChannelLabel();
    void updateRangeTexts();
    void updateRangeLabel();
    void RefreshLabels();
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool onContentEvent(int id, void* p1, void* p2, void* userData);
    void onChannelRowTouch(cocos2d::CCNode* node, int phase);
    void onRangeRowTouch(cocos2d::CCNode* node, int phase);
    void onBackClicked();
    void onSaveClicked();
    void onSubmitClicked();
    bool collectForm();
    // Writes the body into the article; false when it cannot be written.
    bool WriteDetail();
    void StartUploads();
    void onUploadEvent(int code, void* userData);
    void AfterUploads();
    void postNews();
    void onSaveReply(int status, vqHttpResponse* response, void* userData);
    void openPreview();
    void OnLeaveAnswer(int eventId, int buttonId, void* box, void* sender);
    void OnSavedAnswer(int eventId, int buttonId, void* box, void* sender);
    bool NothingTyped();

    vqNewsItemInfo m_news;
    int m_nMode = kNew;
    int m_nExtra = 0;
    vqNewsHomeScene* m_pHome = nullptr;
    // Named by id: the home may read its channels again while the editor is open.
    int m_nChannelId = -1;
    std::vector<vqNewsColumnInfo> m_columns;
    int m_nColumn = -1;
    std::vector<Level> m_levels;
    std::string m_readersText;
    std::string m_levelsText;
    CMultiContentEdit* m_pContent = nullptr;  // retained
    CLCBGMusic* m_pMusic = nullptr;
    CUploadFiles* m_pUploads = nullptr;     // retained
    vqNewsEditCovers* m_pCovers = nullptr;  // retained
    bool m_bColumnsAsked = false;
    bool m_bSaveArmed = false;
    bool m_bSubmitting = false;
    CLCListView* m_pList = nullptr;
    CLCEdit* m_pTitle = nullptr;
    CLCEdit* m_pSource = nullptr;
    CLCEdit* m_pAbstract = nullptr;
    CLCText* m_pChannelLabel = nullptr;
    CLCText* m_pRangeLabel = nullptr;
    CLCCheckButton* m_pComments = nullptr;
    CLCCheckButton* m_pLikes = nullptr;
};
