#pragma once

#include "features/teaching_resources/older/edit/CRscEditTypeBase.h"

#include <initializer_list>

class CLCDocList;

// A kind whose content is a list of documents of a few file types: one document list at (band, 0).
class CRscEditDoc : public CRscEditTypeBase {
public:
    static constexpr int kMaxDocs = 10;

    bool Init(CListView* owner, int typeCode, int order, vqJson* json) override;
    bool LoadItems(vqJson* json) override;
    bool ImportItems(vqJson* json) override;
    bool SaveToJson(vqJson* json, const char* key) override;
    bool CollectResIds(std::vector<std::string>* ids) override;
    bool IsEmpty() override;
    bool HasEmptyPart() override;

    CLCDocList* GetDocList() const { return docList; }

protected:
    CRscEditDoc(const char* captionKey, std::initializer_list<const char*> fileTypes);

private:
    std::string captionKey;
    std::vector<std::string> fileTypes;
    CLCDocList* docList = nullptr;
    int maxDocs = kMaxDocs;
};

// Lesson plans: ".doc", ".docx" and ".txt".
class CRscEditJiaoAn : public CRscEditDoc {
public:
    static CRscEditJiaoAn* create();
    CRscEditJiaoAn() : CRscEditDoc("@rsc_edit_jiaoan", {".doc", ".docx", ".txt"}) {}
};

// Slides: ".ppt", ".pptx" and ".pdf".
class CRscEditKeJian : public CRscEditDoc {
public:
    static CRscEditKeJian* create();
    CRscEditKeJian() : CRscEditDoc("@rsc_edit_kejian", {".ppt", ".pptx", ".pdf"}) {}
};

// Test papers: ".doc" and ".docx".
class CRscEditShiJuan : public CRscEditDoc {
public:
    static CRscEditShiJuan* create();
    CRscEditShiJuan() : CRscEditDoc("@rsc_edit_shijuan", {".doc", ".docx"}) {}
};
