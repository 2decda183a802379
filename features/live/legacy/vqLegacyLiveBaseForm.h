#pragma once

#include <cstdint>
#include <string>
#include <vector>

class vqLiveItemInfo;

// What the first design's basic-information editor read from its rows. A row the lesson's kind does not
// show is left out (`has...` false) and its record value is kept.
struct vqLegacyLiveBaseForm {
    std::string name;
    bool hasPrice = false;
    std::string price;  // an empty field keeps the stored price
    bool hasTeacher = false;
    std::string teacherName;
    std::string teacherImage;
    bool hasCover = false;
    std::string cover;
    std::vector<int32_t> roles;  // in the order the record keeps them
    // The reading-club channel and its two tags (sub-tag bits 0 and 1); without the row the lesson is
    // published in its own app.
    bool hasChannel = false;
    bool channel = false;
    bool tags[2] = {false, false};
    std::string scope;
    std::vector<int32_t> grades;
    int32_t subject = -1;
};

// Checks the price and the channel's tag first and writes the record only when both pass; the start is
// not part of it (its picker writes it at once). Returns the key of the message to show, empty when
// written (a key, so that a refusal never reads as success when its text is missing).
std::string ApplyLegacyLiveBaseForm(const vqLegacyLiveBaseForm& form, vqLiveItemInfo* item);
