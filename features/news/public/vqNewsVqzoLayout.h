#pragma once

#include "engine/core/CCObject.h"

#include <cstddef>
#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
}
class CLCBase;
class vqHttpResponse;

// Hears the pages of the home page's news block, once for every page asked for.
class vqNewsVqzoLayoutOwner {
public:
    static constexpr int kPageFailed = 0;
    static constexpr int kPageComplete = 1;
    static constexpr int kColumnEmpty = 2;

    virtual ~vqNewsVqzoLayoutOwner() = default;
    // A complete page comes with its cells, articles and adverts in their order (possibly none).
    virtual bool OnNewsPage(int status, cocos2d::CCArray* cells, int generation) = 0;
};

// The school news of one column on the home page, ten articles a page: the ids of the page, then each
// article, made into the portal's article cells with the titles of read articles grey, and the column's
// adverts among them. A tap on a cell marks its article read and opens it. The owner is not retained: it
// detaches itself before it goes, and answers that arrive later are dropped. UI thread only.
class vqNewsVqzoLayout : public cocos2d::CCObject {
public:
    static constexpr int kPageSize = 10;
    // Ids past this many in one reply are not asked for.
    static constexpr size_t kMaxIdsPerPage = 50;

    // Null when the cell templates cannot be loaded.
    static vqNewsVqzoLayout* create(int columnId, vqNewsVqzoLayoutOwner* owner);
    ~vqNewsVqzoLayout() override;

    // Asks for the page; the owner hears OnNewsPage with the generation. False when nothing was sent (the
    // owner has heard of the failure already).
    bool LoadPage(int page, int generation);
    void Detach() { m_pOwner = nullptr; }
    int GetColumnId() const { return m_nColumnId; }
    bool HasAdverts() const { return m_bAdverts; }

    bool isRead(const std::string& id) const;
    void markRead(const std::string& id);

    void OnListReply(int status, vqHttpResponse* response, void* userData);
    void OnInfoReply(int status, vqHttpResponse* response, void* userData);
    void OnCellTapped(cocos2d::CCNode* cell, int phase);

private:
    vqNewsVqzoLayout(int columnId, vqNewsVqzoLayoutOwner* owner);
    bool Init();
    void PlanAdverts();
    void Answer(int status);
    void DropCells();
    void AppendAdvertIfDue(cocos2d::CCArray* cells);

    int m_nColumnId;
    vqNewsVqzoLayoutOwner* m_pOwner;
    CLCBase* m_pOnePicture = nullptr;     // retained
    CLCBase* m_pThreePictures = nullptr;  // retained
    bool m_bAdverts = false;
    int m_nFirstAdvert = 0;
    int m_nAdvertInterval = 0;
    // Article cells made since the block was made: adverts continue their places across pages.
    int m_nBuiltCells = 0;
    int m_nGeneration = 0;
    // One page at a time: the ids asked for, the cells in the page's order (null until answered).
    int m_nRequest = 0;
    std::vector<std::string> m_ids;
    std::vector<CLCBase*> m_cells;  // retained
    size_t m_nAnswered = 0;
};
