/*
 * Scores friends and zones against a typed text, one character at a time. ForFriend and ForZone
 * prepare a candidate with three tracks, its display text and two strings of initials, each with a
 * cursor that only moves forward, so characters have to match in the order typed. vqMatchContacts
 * feeds each character to every candidate, through MatchByte for one byte and MatchCharacter for
 * more. A miss sets the score to 0 and runs the cursors to the end, so later characters cannot
 * revive the candidate.
 */
#include "features/contacts/search/CSearchMatchInfo.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "base/vqText.h"
#include "runtime/vqTextUtilities.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kFallbackInitial = '#';

// Needs at below text.size(). An unreadable size counts as 1, so the loops always advance, and a
// character cut off by the end is shortened: a size of 3 with 2 bytes left gives 2.
size_t CharSize(const std::string& text, size_t at) {
    const int size = vq_utf8_char_size(text.c_str() + at);
    return std::clamp<size_t>(size > 0 ? static_cast<size_t>(size) : 1, 1, text.size() - at);
}

// One-byte characters are ASCII: no locale look-up per compared byte.
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Early characters weigh most, then short distances. Index 0 at distance 0 gives 100 * (50 + 5) =
// 5500, index 1 at distance 2 gives 4300. From index 5 and distance 5 on it adds 0, but the first
// character brings at least 5000, so a candidate still matching stays above 0.
int Points(int index, int distance) {
    return 100 * (10 * std::max(0, 5 - index) + std::max(0, 5 - distance));
}

// The first one-byte character of the display text from its cursor equal to c; the characters passed.
int FindInText(CSearchMatchInfo& match, char c) {
    // Counts characters, not bytes: a skipped character of three bytes adds 1.
    int passed = 0;
    for (size_t at = match.textCursor; at < match.text.size(); ++passed) {
        const size_t size = CharSize(match.text, at);
        if (size == 1 && Upper(match.text[at]) == c) {
            match.textCursor = at + 1;
            return passed;
        }
        at += size;
    }
    match.textCursor = match.text.size();
    return -1;
}

// An initial equal to c nearer than the best found so far moves the cursor past it.
void FindInInitials(const std::string& initials, size_t* cursor, char c, int* best) {
    for (size_t at = *cursor, passed = 0; at < initials.size(); ++at, ++passed) {
        // An equal initial that is no nearer does not stop the search, so a track that cannot
        // better the best runs to its end and drops out.
        if (Upper(initials[at]) == c && (*best == -1 || static_cast<int>(passed) < *best)) {
            *best = static_cast<int>(passed);
            *cursor = at + 1;
            return;
        }
    }
    *cursor = initials.size();
}

void EndAllTracks(CSearchMatchInfo& match) {
    match.textCursor = match.text.size();
    match.initialsCursor = match.nameInitials.size();
    match.remarkCursor = match.remarkInitials.size();
}

void MatchByte(CSearchMatchInfo& match, char typed, int index) {
    const char c = Upper(typed);
    // With initials "ZS" and a text without those letters, "zs" finds Z at distance 0 for 5500,
    // then S at distance 0 from the moved cursor for 4500, 10000 in all.
    int best = FindInText(match, c);
    FindInInitials(match.nameInitials, &match.initialsCursor, c, &best);
    FindInInitials(match.remarkInitials, &match.remarkCursor, c, &best);
    if (best == -1) {
        match.score = 0;
        EndAllTracks(match);
        return;
    }
    match.score += Points(index, best);
}

void MatchCharacter(CSearchMatchInfo& match, const std::string& character, int index) {
    int passed = 0;
    bool found = false;
    for (size_t at = match.textCursor; at < match.text.size(); ++passed) {
        const size_t size = CharSize(match.text, at);
        // Compared byte for byte, without regard to case.
        if (size == character.size() && match.text.compare(at, size, character) == 0) {
            match.score += Points(index, passed);
            match.textCursor = at + size;
            found = true;
            break;
        }
        at += size;
    }
    if (!found) {
        match.score = 0;
        match.textCursor = match.text.size();
    }
    // Done after a hit as well as a miss.
    match.initialsCursor = match.nameInitials.size();
    match.remarkCursor = match.remarkInitials.size();
}

}  // namespace

CSearchMatchInfo CSearchMatchInfo::ForFriend(const CFriendUserInfo& info) {
    CSearchMatchInfo match;
    match.id = info.m_nUserId;
    match.kind = kFriend;
    match.text =
        info.m_strRemark.empty() ? info.m_strUserName : info.m_strUserName + "(" + info.m_strRemark + ")";
    match.nameInitials = GetPinyinInitialsUtf8(info.m_strUserName, kFallbackInitial);
    match.remarkInitials =
        info.m_strRemark.empty() ? "" : GetPinyinInitialsUtf8(info.m_strRemark, kFallbackInitial);
    return match;
}

// The remark initials stay empty, so that track never matches for a zone.
CSearchMatchInfo CSearchMatchInfo::ForZone(const CGroupInfo& zone) {
    CSearchMatchInfo match;
    match.id = zone.m_nZoneId;
    match.kind = kZone;
    match.text = zone.m_strZoneName;
    match.nameInitials = GetPinyinInitialsUtf8(zone.m_strZoneName, kFallbackInitial);
    return match;
}

// Expects fresh candidates: scores and cursors carry on from what they hold, so a second text
// needs newly made ones.
void vqMatchContacts(std::vector<CSearchMatchInfo>* candidates, const std::string& text) {
    int index = 0;
    for (size_t at = 0; at < text.size(); ++index) {
        const size_t size = CharSize(text, at);
        const std::string character = text.substr(at, size);
        for (CSearchMatchInfo& match : *candidates) {
            if (size == 1)
                MatchByte(match, character[0], index);
            else
                MatchCharacter(match, character, index);
        }
        at += size;
    }
    // One mark for friends and zones together; the order of the vector decides who gets it.
    CSearchMatchInfo* last = nullptr;
    for (CSearchMatchInfo& match : *candidates) {
        match.lastMatch = false;
        if (text.empty())
            match.score = 0;
        if (match.score > 0)
            last = &match;
    }
    if (last)
        last->lastMatch = true;
}
