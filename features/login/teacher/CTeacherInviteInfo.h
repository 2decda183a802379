#pragma once

#include <cstdint>
#include <string>

class CURI;

// An invitation to register as a teacher: the place it names and its code. The screens of the teacher's
// road share the registration screen's copy and write the teacher's choices into it.
struct CTeacherInviteInfo {
    int32_t national = 0;
    int32_t province = 0;
    int32_t city = 0;
    int32_t county = 0;
    int32_t school = 0;
    std::string invitecode;
    // The road's sign-in ended the session of someone who was signed in before: the road's end loads the
    // new teacher's data and shows the home page instead of popping onto the previous user's screens.
    bool replacedSession = false;

    // The invitation an internal link carries: "invitecode" must be a positive decimal, the area and school
    // ids are decimals (0 when absent or not a number); other parameters are ignored. False for a link
    // without a usable code.
    static bool FromLink(const CURI* link, CTeacherInviteInfo* out);
};
