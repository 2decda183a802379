#pragma once

// What the "more" menu of a blog's reading screen offers the signed-in user. The service decides what is
// really allowed; the menu only leaves out what the user could never do.
class vqBlogMenu {
public:
    enum Bit {
        kAward = 1,
        kRecommend = 2,
        kCancelRecommend = 4,
        kEdit = 8,
        kDelete = 16,
        kManagerDelete = 32
    };

    // The facts the bits are computed from.
    struct Facts {
        int me = 0;
        int userType = 0;
        int writer = 0;
        int proxy = 0;
        int tag = 0;
        bool awarded = false;
        int classId = 0;
        bool teachesClass = false;
        // 0: the app's power over the whole country; -1 none.
        int firstPowerZone = -1;
        bool hasAreaPower = false;
        bool titled = true;
        bool explicitShowFlag = false;
    };

    static int Bits(const Facts& facts);
    // The user teaches in the zone, or holds the lobby power of the whole platform there.
    static bool IsTeacherInZone(int zoneId);
    // The facts of the blog for the signed-in user, the powers those of the app.
    static Facts FactsOf(int writer, int proxy, int tag, bool awarded, int classId, int area, int schoolId,
                         int appId = 1093);
};
