#pragma once

#include "features/teaching_resources/older/CRscInfo.h"

namespace cocos2d {
class CCNode;
}
class CListView;
class CLCClickList;
class CLCSelectKPBase;

// Tells the user that the screen a tap asks for is not in this client.
void TellNotReady();

// A resource as the resource centre lists it (a lesson-preparation pack carries several kinds): its centre
// row, opening the whole resource or one tapped kind, using a pack in class, and the reviewer's top mark.
class CBeiKeInfo : public CRscInfo {
public:
    static constexpr int kPackKind = 0x20000;

    static CBeiKeInfo* create();

    // Appends the row's controls to listView, each in the row's group; true when the row was added.
    bool AddToCenterList(bool selectMode, bool useMode, int rowTag, int ordinal);
    bool OpenDetail() override;
    // The viewer for the kinds of the mask (0: the centre's default kinds).
    bool OpenShow(int showType);
    // Pins the resource to the top of the lists, or takes it off.
    void ToggleTop();
    // The top label and the rating follow is_top; the list lays the row out again.
    void RedrawTopMark();

    bool OnKindClicked(int id, void* p1, void* p2, void* userData);
    bool OnAuthorRowEvent(int id, void* p1, void* p2, void* userData);
    bool OnUseEvent(int id, void* p1, void* p2, void* userData);
    // The title, the video or the question-bank picture: the whole resource.
    bool OnWholeTapped(int id, void* p1, void* p2, void* userData);

    // The stars of the average rating (a "none" text without ratings), after the top picture when pinned.
    cocos2d::CCNode* CreateRatingSprite() const;
    // The kind list's rating, redrawn after the top mark changed.
    void PlaceRating();

    bool isLast = false;
    bool canSetTop = true;
    bool showVideo = false;
    bool runPending = false;
    int clickedKind = 0;
    int centreUserId = 0;
    int defaultShowType = 0;
    CLCSelectKPBase* centreNode = nullptr;  // not owned
    CLCClickList* typeFilter = nullptr;     // not owned
    CListView* listView = nullptr;          // not owned
    CLCClickList* kindList = nullptr;       // the last kind list of the row, not owned
    CLCClickList* authorList = nullptr;     // not owned

private:
    void OnProblemReply(int status, vqHttpResponse* response, void* userData) override;
    void OnToggleTopReply(int status, vqHttpResponse* response, void* userData);
    bool OpenClickedKind();
    bool OpenUserCentre(int userId);
};
