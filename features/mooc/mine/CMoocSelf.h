#pragma once

#include "engine/core/CCRetained.h"
#include "ui/scene/CCommonScene.h"

class CListView;
class CMoocListParam;
class CMoocType;

// The "my courses" menu of the course home: the courses the user bought, keeps as favourites and (for
// users who are neither pupils nor parents) made, each opening a filtered course home; holders of the
// course app's power also see the resource upload entries.
class CMoocSelf : public CCommonScene {
public:
    enum Entry { kBought = 3001, kFavourites = 3002, kCreated = 3003, kUpload = 3004, kUploadBatch = 3005 };
    // Public, waiting for audit and audit failed.
    static constexpr int kOwnCoursesTag = 1 + 2 + 32;

    // types: the home's type tree, kept for the lists it opens (may be null).
    static CMoocSelf* create(const cocos2d::CCRetainedList<CMoocType>* types);

    bool init() override;
    void onEnter() override;
    void AddItem(const char* text, const char* icon, int id);
    bool OnItemEvent(int id, void* p1, void* p2, void* userData);
    // The filter of a list entry, for the signed-in user.
    CMoocListParam FilterFor(int entry) const;
    void OpenList(int entry);

private:
    CListView* m_listView = nullptr;
    cocos2d::CCRetainedList<CMoocType> m_types;
    bool m_entered = false;
};
