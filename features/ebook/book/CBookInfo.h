#pragma once

#include "app/public/vqCallBackParam.h"
#include "engine/core/CCObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CBookKPInfo;
class CBookKPRscFromKV;
class CBookPageInfo;
class CPageFixRscBase;
class vqHttpResponse;
class vqJson;
class vqPageLabels;

// One electronic textbook: its catalogue facts, cover, table of contents and pages. Made from a book-list
// entry and completed from the server (its detail and its table of contents). UI thread only.
class CBookInfo : public cocos2d::CCObject {
public:
    static constexpr size_t kMaxPages = 2000;
    static constexpr size_t kMaxChapters = 10000;

    static CBookInfo* create();
    ~CBookInfo() override;

    bool CopyFrom(const CBookInfo* other);
    // False for an entry without its id, catalogue ids or names.
    bool ParseJson(vqJson* entry);
    bool ToJson(vqJson* out, bool withChapters, bool withPages, bool withPageLabels) const;
    bool AddPage(CBookPageInfo* page);
    // Puts the page where the first page of its number stands, that page and every later one numbered one
    // more; at the end when no page has its number. The index it took, or -1 for a full book.
    int InsertPage(CBookPageInfo* page);
    bool ParsePageList(vqJson* content);
    bool ParseChapterList(vqJson* content);
    bool PageListToJson(vqJson* out, bool withLabels) const;
    bool ChapterListToJson(vqJson* out) const;

    // Asks for what the entry lacked; the callback gets (complete ? 1 : 0, userData). False when the
    // book has no id or a load is running.
    bool LoadDetail(cocos2d::CCObject* target, SEL_vqCallBack callback, int userData);
    bool IsDetailLoaded() const { return !m_chapters.empty() && !m_pages.empty(); }
    bool IsLoading() const { return m_nPendingLoads > 0; }
    bool SaveBook();
    // A save sent and not answered yet.
    bool IsSaving() const { return m_bSaving; }
    // Also the page labels the description names.
    void SetPageDescription(const std::string& description);

    // The drawings document of this book, kept in the user's share folder while the menu autosaves.
    bool LoadDrawings();
    bool SaveDrawings();
    void GetDrawingsPath(std::string& out) const;
    vqJson* GetDrawings() const { return m_pDrawings.get(); }

    CBookKPInfo* FindChapterById(uint64_t id) const;
    CBookKPInfo* FindChapterByPage(int pageNo) const;
    CBookKPInfo* NextChapter(CBookKPInfo* node) const;
    void GetChaptersAtDepth(int depth, std::vector<CBookKPInfo*>* out) const;
    int FirstChapterPage() const;
    int GetFrontPageCount() const;
    CBookPageInfo* FindPageOfFixRsc(const CPageFixRscBase* rsc) const;
    int PageLabelToNumber(const char* label) const;
    std::string PageNumberToLabel(int number) const;
    bool HasChant() const;
    bool HasChantText() const;
    bool HasChantTranslation() const;
    bool HasDictation() const;
    // The teacher's own selection of the page's chapter, made on first use; null for a page outside the
    // chapters.
    CBookKPRscFromKV* GetKPResourceOfPage(const CBookPageInfo* page);
    // Saves every changed list; with idleOnly only those left alone for ten seconds.
    bool FlushKPResources(bool idleOnly);

    const std::vector<CBookPageInfo*>& GetPages() const { return m_pages; }
    const std::vector<CBookKPInfo*>& GetChapters() const { return m_chapters; }
    // The low 32 bits of the id, as the per-book settings keys name it.
    int ShortId() const { return static_cast<int>(static_cast<uint32_t>(index_id)); }

    int status = 200;
    uint64_t index_id = 0;
    bool is_read = false;
    int stage_id = 0, subject_id = 0, publisher_id = 0, grade = 0;
    std::string publisher_name, subject_name, grade_name, book_name;
    std::string poster;
    int pw = 0, ph = 0;
    std::string pagedesc;
    int selection = 0;  // the book list's mark: 0 none, 1 selected, 2 not selected

private:
    CBookInfo();
    void ReadTitle(vqJson* title);
    void WriteTitle(vqJson* out, bool withDescription) const;
    void ClearPages();
    void ClearChapters();
    bool AnyChant(bool (*test)(const class CPageFixRscChant*)) const;
    void FinishLoadStep();
    void OnBookDetail(int status, vqHttpResponse* response, void* userData);
    void OnBookIndex(int status, vqHttpResponse* response, void* userData);
    void OnSaveBook(int status, vqHttpResponse* response, void* userData);

    std::vector<CBookKPInfo*> m_chapters;  // retained
    std::vector<CBookPageInfo*> m_pages;   // retained
    std::vector<CBookKPRscFromKV*> m_kpLists;  // retained
    std::unique_ptr<vqPageLabels> m_labels;
    std::unique_ptr<vqJson> m_pDrawings;
    _vqCallBackParam* m_pLoadCallback = nullptr;
    int m_nPendingLoads = 0;
    bool m_bSaving = false;
    bool m_bSaveAgain = false;
};
