#pragma once

#include "features/news_channels/vqNewsArticleRow.h"
#include "features/news_channels/vqNewsMyScene.h"
#include "runtime/CVQHttpClient.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCListView;
class vqHttpResponse;
struct vqNewsItemInfo;

// The articles the user collected, newest first, from the news home's collection list, which is asked
// for only while it is empty. A deleted article shows a strip whose button takes it out of the collection.
// Without a news home the screen shows its layout and offers only back.
class vqNewsMyScene::vqCollectionScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewsScene/jyzx.json";
    static constexpr size_t kLargestCollection = 2000;

    static vqCollectionScene* create();
    static cocos2d::CCScene* scene();
    ~vqCollectionScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    void rebuildList();
    // The rows top to bottom with the article each belongs to ("" for spacers).
    enum class RowKind { Article, Strip, Spacer };
    struct Row {
        CLCBase* node;
        std::string id;
        RowKind kind;
    };
    const std::vector<Row>& Rows() const { return m_rows; }

private:
    vqCollectionScene() = default;
    void Append(CLCBase* node, const std::string& id, RowKind kind);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool onRowClicked(int id, void* p1, void* p2, void* userData);
    void onItemClicked(const std::string& id);
    void onUncollectClicked(const std::string& id);
    void onCollectListReply(int status, vqHttpResponse* response, void* userData);
    void onNewsDetailReply(int status, vqHttpResponse* response, void* userData);
    void onUncollectReply(int status, vqHttpResponse* response, void* userData);
    bool Post(const char* path, vqHttpParams* form, SEL_HttpResponse handler);
    const Row* RowOf(const void* node) const;

    CLCListView* m_pList = nullptr;
    vqNewsArticleRow m_rowMaker;
    CLCBase* m_pStrip = nullptr;     // retained
    std::vector<Row> m_rows;
    // The one article request under way.
    std::string m_askedId;
};
