#pragma once

#include "engine/core/CCObject.h"

#include <vector>

class CBookInfo;

// What one book list hands to the list or range screen it opens (named parameter "BookListParam"): the
// range, whose favourites, which kind of list and the opener's books.
class CBookListParam : public cocos2d::CCObject {
public:
    // The list kind bits.
    enum : unsigned { kRegular = 1, kWaitingAudit = 2, kRejected = 4, kAllBooks = 8, kAuditKinds = 14 };

    static CBookListParam* create();

    // Every field; the receiver copies the books for itself.
    void CopyFrom(const CBookListParam& other);
    bool IsAuditKind() const { return (flags & kAuditKinds) != 0; }
    // The audit state "/ebook/booklist" asks for: 1 waiting, 2 rejected, -1 every state.
    int AuditState() const;
    // "classtool"'s member that keeps the range of this kind of list.
    const char* RangeSettingName() const { return IsAuditKind() ? "selectbook_admin" : "selectbook"; }

    int stageId = 0;
    int subjectId = 0;
    int grade = 0;
    int favoriteUserId = 0;  // the signed-in user's when made
    unsigned flags = kRegular;
    bool isVoice = false;
    bool readerMode = false;
    bool hasPreset = false;
    bool singleSelect = false;
    bool removeMode = false;
    const std::vector<CBookInfo*>* books = nullptr;  // the opener's, not held

private:
    CBookListParam();
};
