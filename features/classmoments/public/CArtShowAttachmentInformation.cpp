/*
 * Turns picture attachments from JSON into checked records, and records into one text such as
 * "a,80,60|b,40,40". The parsing methods end in Set, which holds the only check, and the text
 * methods end in AppendPicture, which places the separators.
 */
#include "features/classmoments/public/CArtShowAttachmentInformation.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <charconv>
#include <utility>

namespace {
constexpr int kMinSide = 10;
}  // namespace

bool CArtShowAttachmentInformation::ParseJson(vqJson* object) {
    if (!object)
        return false;
    return Set(object->getString("rsc", ""), object->getInt("w", 0), object->getInt("h", 0));
}

// The fields are stored before the check, so a refused object still holds the refused values;
// callers have to go by the result, as ParseList does.
bool CArtShowAttachmentInformation::Set(std::string resource, int width, int height) {
    rsc = std::move(resource);
    w = width;
    h = height;
    return !rsc.empty() && w >= kMinSide && h >= kMinSide;
}

void CArtShowAttachmentInformation::ParseList(const std::vector<vqJsonNode*>* array, vqAttachmentList* out) {
    if (!array)
        return;
    for (vqJsonNode* node : *array) {
        CArtShowAttachmentInformation picture;
        if (node && node->getObject() && picture.ParseJson(node->getObject()))
            out->push_back(std::move(picture));
    }
}

void CArtShowAttachmentInformation::AppendPicture(std::string* text, const std::string& rsc, int width,
                                                  int height) {
    // The longest 32-bit int, -2147483648, takes 11 characters, so the buffer is large enough.
    // to_chars writes no terminator, which is why its end pointer bounds the append.
    char number[16];
    const auto appendNumber = [text, &number](int value) {
        text->push_back(',');
        text->append(number, std::to_chars(number, number + sizeof(number), value).ptr);
    };
    if (!text->empty())
        text->push_back('|');
    text->append(rsc);
    appendNumber(width);
    appendNumber(height);
}

std::string CArtShowAttachmentInformation::PicturesText(const vqAttachmentList* attachments) {
    std::string text;
    AppendPictures(attachments, &text);
    return text;
}

void CArtShowAttachmentInformation::AppendPictures(const vqAttachmentList* attachments, std::string* text) {
    if (!attachments)
        return;
    for (const auto& picture : *attachments)
        AppendPicture(text, picture.rsc, picture.w, picture.h);
}
