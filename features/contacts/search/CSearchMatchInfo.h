#pragma once

#include <string>
#include <vector>

class CFriendUserInfo;
class CGroupInfo;

// One candidate of the contact search: a friend or a zone, matched character by character against its
// display text and the pinyin initials of its name and of a friend's remark.
struct CSearchMatchInfo {
    enum Kind { kFriend = 1, kZone = 2 };

    static CSearchMatchInfo ForFriend(const CFriendUserInfo& info);
    static CSearchMatchInfo ForZone(const CGroupInfo& zone);

    int id = 0;
    // Above 0 when every character of the text was matched in turn.
    int score = 0;
    int kind = kFriend;
    bool lastMatch = false;
    std::string text;
    std::string nameInitials;
    std::string remarkInitials;
    size_t textCursor = 0;
    size_t initialsCursor = 0;
    size_t remarkCursor = 0;
};

// Matches every candidate against the text and marks the last one that matched. Case does not count for
// one-byte characters; after a character of several bytes only the display text can match.
void vqMatchContacts(std::vector<CSearchMatchInfo>* candidates, const std::string& text);
