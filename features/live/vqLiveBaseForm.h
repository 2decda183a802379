#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vqLiveVideoV2 {

class vqLiveItemInfo;

// What the basic-information editor read from its rows. A field whose row the lesson's kind does not
// show is left out (`has...` false) and its record value is not touched, except the prices, which an
// absent row sets to "not set".
struct vqLiveBaseForm {
    std::string name;
    bool hasPrice = false;
    std::string price;  // the course price, or the whole series
    bool hasPriceOne = false;
    std::string priceOne;  // one sub-lesson of a series
    bool hasTeacher = false;
    std::string teacherName;
    std::vector<int32_t> roles;  // in the order the record keeps them: 3, 1, 2
    bool review = false;
    bool hasReviewPrice = false;
    std::string reviewPrice;
    bool hasReviewPriceOne = false;
    std::string reviewPriceOne;
    bool timed = false;  // a course or a meeting: start and duration
    int64_t begin = 0;
    std::string hours;
    std::string minutes;
    bool hasCover = false;
    std::string cover;         // the cover's address, empty for none
    std::string teacherImage;  // with hasTeacher
    std::string scope;         // the receiver range as the record keeps it
    std::vector<int32_t> grades;
    int32_t subject = -1;
    bool hasRecording = false;  // the recording rows of supervise mode
    bool recorded = false;
    std::string recordingUrl;
    std::string recordingFile;  // the local file of a recording picked here, named by recordingUrl
};

struct vqLiveBaseCheck {
    enum Result { kOk, kMessage, kFlashStart };
    Result result = kOk;
    std::string message;  // the text to show for kMessage
};

// Runs every check on the form first and writes the record in one step only when all pass, so a refused
// completion leaves the record as it was.
vqLiveBaseCheck ApplyLiveBaseForm(const vqLiveBaseForm& form, vqLiveItemInfo* item);

}  // namespace vqLiveVideoV2
