#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
class CCNode;
}
class vqHomePageScene;
class vqHttpResponse;
class vqJson;

// The news of one column for the home page, a page of ten articles at a time: the ids of the page, then
// each article's record, made into rows of a title and its source. The page is not retained: it detaches
// itself before it goes, and answers that arrive later are dropped. UI thread only.
class vqNewsVqzoLayout : public cocos2d::CCObject {
public:
    static constexpr int kPageSize = 10;
    // Ids past this many in one reply are not asked for.
    static constexpr size_t kMaxIdsPerPage = 50;

    static vqNewsVqzoLayout* create(int columnId, vqHomePageScene* page);
    ~vqNewsVqzoLayout() override;

    // Asks for the page; the home page hears OnNewsPage with the generation. False when nothing was sent
    // (and no answer comes).
    bool LoadPage(int page, int generation);
    void Detach() { m_pPage = nullptr; }
    // The rows' width in window units, that of the list showing them (0: the portrait design's 1080 at
    // the layout's scale).
    void SetRowWidth(float width) { m_fRowWidth = width; }
    int GetColumnId() const { return m_nColumnId; }

    void OnListReply(int status, vqHttpResponse* response, void* userData);
    void OnInfoReply(int status, vqHttpResponse* response, void* userData);

    // A row of the article record's "title" and "source", width wide (window units; 0 as for
    // SetRowWidth); null for a record without a title.
    static cocos2d::CCNode* MakeRow(vqJson* article, float width = 0);

private:
    vqNewsVqzoLayout(int columnId, vqHomePageScene* page);
    void Answer(int result);
    void DropRows();
    bool Post(vqJson* fields, void (vqNewsVqzoLayout::*callback)(int, vqHttpResponse*, void*), void* userData);

    int m_nColumnId;
    vqHomePageScene* m_pPage;
    int m_nGeneration = 0;
    // One request at a time: the ids of the page asked for, the rows in their order.
    int m_nRequest = 0;
    std::vector<std::string> m_ids;
    std::vector<cocos2d::CCNode*> m_rows;  // retained
    size_t m_nAnswered = 0;
    float m_fRowWidth = 0;
};
