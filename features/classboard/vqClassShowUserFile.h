#pragma once

#include <cstdint>
#include <string>
#include <vector>

class vqJson;

// A user of the board's school as the board keeps it: twelve numbers and ten texts.
struct vqClassShowUserItem {
    enum Int { kUserId, kSignId, kSchoolId, kClassId, kRole, kCounty, kArea, kCity, kProvince, kUpdateTime,
               kInTime, kDeleted, kIntCount };
    enum Text { kName, kCard, kCard2, kCard3, kIdentifier, kPhone, kFace, kFinger, kThirdPartyId,
                kThirdPartyUserId, kTextCount };

    // A user object of the class-board API (its name comes from another request).
    static vqClassShowUserItem FromJson(vqJson* user);

    int ints[kIntCount] = {};
    std::string texts[kTextCount];
};

// "userinfo.dat", little-endian: signature, version, school id, 20 zero bytes, face mark, then one
// record per user: a length of at most kMaxRecord and the user's numbers and NUL-ended texts.
class vqClassShowUserFile {
public:
    static constexpr uint32_t kSignature = 0x5B2C86FB;
    static constexpr uint32_t kVersion = 1;
    static constexpr size_t kHeaderSize = 36;
    static constexpr size_t kMaxRecord = 2048;

    int schoolId = 0;
    int faceMark = 0;
    std::vector<vqClassShowUserItem> users;
    // After Parse: false when the reading stopped before the end of the data.
    bool complete = false;

    // False (nothing kept) for another signature or version or a short header; reading stops at the
    // first record that does not fit, keeping those before it.
    bool Parse(const std::string& bytes);
    // False when a user's record would pass kMaxRecord: the caller leaves that user out.
    static bool AppendRecord(const vqClassShowUserItem& user, std::string* out);
    // The header and every user that fits a record.
    std::string Serialize() const;
};
