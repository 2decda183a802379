/*
 * Reads, writes and searches the tree of chapters. A node turns its printed label into a page
 * number through its book while it is parsed, so the book's labels must be in place by then.
 * Searches go down through the children, while the last page of a chapter comes from the start of
 * the next one, asked of the book.
 */
#include "features/ebook/book/CBookKPInfo.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/book/CBookPageInfo.h"
#include "features/ebook/book/CPageFixRscBase.h"

#include <string>

CBookKPInfo* CBookKPInfo::create(CBookInfo* owner, CBookKPInfo* above) {
    auto* node = new CBookKPInfo();
    node->book = owner;
    node->parent = above;
    node->autorelease();
    return node;
}

CBookKPInfo::~CBookKPInfo() {
    for (CBookKPInfo* child : children)
        child->release();
}

int CBookKPInfo::Depth() const {
    int depth = 0;
    for (const CBookKPInfo* node = parent; node; node = node->parent)
        ++depth;
    return depth;
}

bool CBookKPInfo::ParseJson(vqJson* json) {
    if (!json)
        return false;
    index_id = static_cast<uint64_t>(json->getInt64("index_id", 0));
    name = json->getString("name", "");
    // A label given as a number reads as its digits.
    if (vqJsonNode* label = json->findNode("page", false); label && label->kind != vqJsonNode::kString)
        page = label->kind == vqJsonNode::kObject || label->kind == vqJsonNode::kArray
                   ? ""
                   : std::to_string(label->getNumberAsInt64());
    else
        page = json->getString("page", "");
    pageNo = book ? book->PageLabelToNumber(page.c_str()) : -1;
    // Checked before the sub-chapters are read, so a child without a usable page takes its whole
    // branch with it.
    if (parent && pageNo < 0)
        return false;
    std::vector<vqJsonNode*>* subs = json->getArray("sub");
    // Bounds the recursion: a node at depth 15 still reads children, one at depth 16 does not.
    if (subs && Depth() < kMaxDepth) {
        for (vqJsonNode* element : *subs) {
            CBookKPInfo* child = create(book, this);
            if (child->ParseJson(element->getObject())) {
                child->retain();
                children.push_back(child);
            }
        }
    }
    return !name.empty();
}

// pageNo is not written: it is worked out from the label again on reading.
bool CBookKPInfo::ToJson(vqJson* out) const {
    out->setInt64("index_id", static_cast<int64_t>(index_id));
    out->setStdString("name", name);
    out->setStdString("page", page);
    if (!children.empty()) {
        out->setEmptyArray("sub");
        for (const CBookKPInfo* child : children) {
            auto* element = new vqJson();
            child->ToJson(element);
            out->appendObjectToArray("sub", element, true);
        }
    }
    return true;
}

int CBookKPInfo::FirstPage() const {
    if (pageNo >= 0)
        return pageNo;
    for (const CBookKPInfo* child : children) {
        const int first = child->FirstPage();
        if (first >= 0)
            return first;
    }
    return -1;
}

// Null tells the caller that no leaf of this branch has begun by that page, which ends its scan,
// so siblings must ascend. A node at 10 with subs at 10, 14 and 20 gives the sub at 14 for page
// 15.
CBookKPInfo* CBookKPInfo::FindByPage(int number) {
    if (number < pageNo)
        return nullptr;
    if (children.empty())
        return this;
    CBookKPInfo* found = nullptr;
    for (CBookKPInfo* child : children) {
        CBookKPInfo* result = child->FindByPage(number);
        if (!result)
            break;
        found = result;
    }
    return found;
}

CBookKPInfo* CBookKPInfo::FindById(uint64_t id) {
    if (index_id == id)
        return this;
    for (CBookKPInfo* child : children) {
        if (CBookKPInfo* found = child->FindById(id))
            return found;
    }
    return nullptr;
}

bool CBookKPInfo::AnyPageInRange(bool (*test)(const CBookPageInfo*)) const {
    if (!book || pageNo < 0)
        return false;
    const CBookKPInfo* next = book->NextChapter(const_cast<CBookKPInfo*>(this));
    // A node at 10 followed by one at 15 covers pages 10 to 14. The last node, or one followed by
    // a node without a page number, runs to the end of the book.
    const int last = next && next->pageNo >= 0 ? next->pageNo - 1 : 0x7fffffff;
    for (const CBookPageInfo* page : book->GetPages()) {
        if (page->no >= pageNo && page->no <= last && test(page))
            return true;
    }
    return false;
}

bool CBookKPInfo::HasChantText() const {
    return AnyPageInRange([](const CBookPageInfo* page) { return page->HasChantText(); });
}

bool CBookKPInfo::HasDictation() const {
    return AnyPageInRange(
        [](const CBookPageInfo* page) { return page->HasKind(CPageFixRscBase::kDictation); });
}
