// Book-list entries and page descriptions from the textbook server. Whatever is read stays within the
// record's bounds, writes again into a book that reads back with the same pages, and every page number
// maps to a label without overflow.
#include "base/vqJson.h"
#include "engine/core/CCAutoreleasePool.h"
#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/book/CBookPageInfo.h"
#include "features/ebook/book/vqPageLabels.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void CheckBook(const std::string& text) {
    vqJson entry;
    if (!entry.parse(text.c_str()))
        return;
    CBookInfo* book = CBookInfo::create();
    if (!book->ParseJson(&entry))
        return;
    if (book->GetPages().size() > CBookInfo::kMaxPages ||
        book->GetChapters().size() > CBookInfo::kMaxChapters)
        std::abort();
    for (const CBookPageInfo* page : book->GetPages()) {
        if (page->GetFixRsc().size() > CBookPageInfo::kMaxFixRsc)
            std::abort();
        book->PageNumberToLabel(page->no);
    }
    vqJson written;
    book->ToJson(&written, true, true, false);
    CBookInfo* again = CBookInfo::create();
    if (!again->ParseJson(&written) || again->GetPages().size() != book->GetPages().size())
        std::abort();
}

void CheckLabels(const std::string& description) {
    vqPageLabels labels(description);
    for (int number : {-1, 0, 1, 2, 7, 100000, 2147483647}) {
        const std::string label = labels.NumberToLabel(number);
        labels.LabelToNumber(label.c_str());
    }
    labels.LabelToNumber(description.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1)
        CheckLabels(text);
    else
        CheckBook(text);
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
