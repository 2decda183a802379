#pragma once

#include <cstdint>
#include <string>
#include <vector>

class vqJson;

// One red-flower record of a pupil: who gave how many flowers when, with the reason and the giver's remark.
struct vqGiftRecord {
    // Longer reasons and remarks from the server are cut (at a character boundary) to this many bytes.
    static constexpr size_t kMaxTextBytes = 2048;

    int id = 0;
    int destUser = 0;
    int srcUser = 0;
    int giftType = 0;
    int giftId = 0;
    // The number of flowers (the absolute value of what was sent) and the value as sent: a negative one
    // took flowers back.
    int count = 0;
    int signedCount = 0;
    // Local time; 0 when the text does not parse.
    int64_t addTime = 0;
    std::string reason;
    std::string remark;

    // From one element of a records reply; false for an element that is no object.
    static bool FromJson(vqJson* item, vqGiftRecord* out);
    // Every object of the array, at most max of them.
    static std::vector<vqGiftRecord> ListFromJson(vqJson* value, const char* key, size_t max);
};
