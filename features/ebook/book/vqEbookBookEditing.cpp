/*
 * Lets callers edit a book through a plain CCObject pointer, without knowing the book's class.
 * Each function first casts the pointer with AsBook and answers a null or foreign object with
 * null, false or an empty string. The changes are made on the book in memory, and SaveBook is a
 * separate call to make after them.
 */
#include "features/ebook/public/vqEbookBookEditing.h"

#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/book/CBookPageInfo.h"

namespace vqEbookBookEditing {

namespace {

CBookInfo* AsBook(cocos2d::CCObject* object) {
    return dynamic_cast<CBookInfo*>(object);
}

}  // namespace

bool IsBook(cocos2d::CCObject* object) {
    return AsBook(object) != nullptr;
}

cocos2d::CCObject* NewBookLike(cocos2d::CCObject* book, const std::string& pageDescription) {
    CBookInfo* current = AsBook(book);
    if (!current)
        return nullptr;
    CBookInfo* made = CBookInfo::create();
    // Only the index_id is taken over from the current book; its pages and poster are not copied
    // here.
    made->index_id = current->index_id;
    made->SetPageDescription(pageDescription);
    return made;
}

std::string PageDescription(cocos2d::CCObject* book) {
    CBookInfo* info = AsBook(book);
    return info ? info->pagedesc : std::string();
}

bool SetPageDescription(cocos2d::CCObject* book, const std::string& pageDescription) {
    CBookInfo* info = AsBook(book);
    if (info)
        info->SetPageDescription(pageDescription);
    return info != nullptr;
}

bool SetPoster(cocos2d::CCObject* book, const std::string& image, int width, int height) {
    CBookInfo* info = AsBook(book);
    if (!info)
        return false;
    info->poster = image;
    info->pw = width;
    info->ph = height;
    return true;
}

bool AddPage(cocos2d::CCObject* book, const std::string& image, int width, int height) {
    CBookInfo* info = AsBook(book);
    if (!info || info->GetPages().size() >= CBookInfo::kMaxPages)
        return false;
    CBookPageInfo* page = CBookPageInfo::create();
    // Pages are numbered from 1 in the order they are added, so a book with 3 pages gets number 4.
    // The page joins the book only after Set has accepted its values.
    const int number = static_cast<int>(info->GetPages().size()) + 1;
    return page->Set(info, number, image.c_str(), width, height) && info->AddPage(page);
}

bool SaveBook(cocos2d::CCObject* book) {
    CBookInfo* info = AsBook(book);
    return info && info->SaveBook();
}

}  // namespace vqEbookBookEditing
