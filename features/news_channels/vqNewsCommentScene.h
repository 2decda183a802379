#pragma once

#include "features/news_channels/vqNewsChannelRecords.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCListView;
class vqHttpResponse;

// One comment the user wrote on a channel news article.
struct vqNewsCommentItem {
    int64_t id = 0;
    std::string newsId;
    int userId = -1;
    int toUserId = 0;
    std::string text;
    int64_t time = 0;
};

// The user's own comments on channel news, newest first, ten a page from the comment service, each followed
// by the row of its article, which opens the article unless it was deleted.
class vqNewsCommentScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewsScene/wdpl.json";
    static constexpr int kPageSize = 10;
    static constexpr size_t kLargestPage = 100;

    static vqNewsCommentScene* create();
    static cocos2d::CCScene* scene();
    ~vqNewsCommentScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    const std::vector<vqNewsCommentItem>& Comments() const { return m_comments; }
    const vqNewsItemInfo* findArticle(const std::string& id) const;
    // The rows top to bottom: a comment row (article id empty) or an article row.
    struct Row {
        CLCBase* node;
        std::string articleId;
    };
    const std::vector<Row>& Rows() const { return m_rows; }

private:
    vqNewsCommentScene() = default;
    bool OnButton(int id, void* p1, void* p2, void* userData);
    void requestPage(int page);
    void onCommentListReply(int status, vqHttpResponse* response, void* userData);
    void addArticleRecord(const std::string& id);
    void onArticleInfoReply(int status, vqHttpResponse* response, void* userData);
    void addComment(const vqNewsCommentItem& comment);
    void rebuildRows();
    CLCBase* MakeCommentRow(const vqNewsCommentItem& comment);
    CLCBase* MakeArticleRow(const vqNewsItemInfo& article);
    void updateArticleRows(const vqNewsItemInfo& article);
    bool onArticleClicked(int id, void* p1, void* p2, void* userData);
    void onNewsDetailReply(int status, vqHttpResponse* response, void* userData);
    bool onListEvent(int id, void* p1, void* p2, void* userData);

    // Newest first by the whole time, then by id.
    std::vector<vqNewsCommentItem> m_comments;
    std::vector<vqNewsItemInfo> m_articles;
    std::vector<Row> m_rows;
    int64_t m_nLastKeptId = 0;
    int m_nPage = 0;
    bool m_bPaging = false;
    std::string m_askedId;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pCommentRow = nullptr;  // retained
    CLCBase* m_pArticleRow = nullptr;  // retained
};
