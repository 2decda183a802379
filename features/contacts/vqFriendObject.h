#pragma once

#include "ui/widgets/vqListViewCellNodeData.h"

// One row of a contact list, its own list data (a refill of thousands of rows makes one object per row,
// not two): the id (a user id, a heading letter's code or a spacer's height), the row kind, the
// membership mark of the user picker and the row's place in the list.
class vqFriendObject : public vqListViewCellNodeData {
public:
    enum Kind {
        kSpacer = 0,
        kSearch = 1,
        kNewFriends = 2,
        kOrganisation = 3,
        kGroups = 4,
        kClasses = 5,
        kLabels = 6,
        kAides = 7,
        kServiceHeading = 8,
        kStarHeading = 10,
        kLetterHeading = 11,
        kFriend = 12,
        kNewFriendsOne = 13,
        kNewFriendsMany = 14,
        kFriendLastOfLetter = 15,
        kFriendLast = 16,
    };

    // With mark 0 and order 0; not autoreleased, since a list refill makes thousands.
    vqFriendObject(int rowId, int rowKind) : id(rowId), kind(rowKind) {}

    static bool IsFriendRow(int kind) {
        return kind == kFriend || kind == kFriendLastOfLetter || kind == kFriendLast;
    }

    int id = 0;
    int kind = kFriend;
    int mark = 0;
    int order = 0;
    // Set while a refill that kept the row drops its node, so that it is built again from the data as they
    // now stand; rows otherwise keep the nodes they were built with.
    bool rebuilding = false;
};
