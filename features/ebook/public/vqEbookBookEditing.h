#pragma once

#include <cstdint>
#include <string>

namespace cocos2d {
class CCObject;
}

// What the book editor of the classroom tools may do with a textbook record. A book is handed around as
// the engine object it is ("CurBook"); every call answers false (or empty) for an object that is no book.
namespace vqEbookBookEditing {

bool IsBook(cocos2d::CCObject* object);
// A new book (autoreleased) keeping the id of the given one, with the description and no pages.
cocos2d::CCObject* NewBookLike(cocos2d::CCObject* book, const std::string& pageDescription);
std::string PageDescription(cocos2d::CCObject* book);
bool SetPageDescription(cocos2d::CCObject* book, const std::string& pageDescription);
bool SetPoster(cocos2d::CCObject* book, const std::string& image, int width, int height);
// Appends a page numbered after the last one.
bool AddPage(cocos2d::CCObject* book, const std::string& image, int width, int height);
// Posts the book; the reply is told to the user by the book itself.
bool SaveBook(cocos2d::CCObject* book);

}  // namespace vqEbookBookEditing
