/*
 * Reads picture attachments from json and joins pictures into one text. ParseList keeps the
 * pictures that Set accepts, while AppendPicture writes what it is given without a size check.
 */
#include "features/classmoments/CArtShowAttachmentInformation.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <utility>

namespace {
constexpr int kMinSide = 10;
}  // namespace

bool CArtShowAttachmentInformation::ParseJson(vqJson* object) {
    if (!object)
        return false;
    return Set(object->getString("rsc", ""), object->getInt("w", 0), object->getInt("h", 0));
}

bool CArtShowAttachmentInformation::Set(std::string resource, int width, int height) {
    // The fields are stored even when the picture is refused, so the result decides whether they
    // may be used.
    rsc = std::move(resource);
    w = width;
    h = height;
    return !rsc.empty() && w >= kMinSide && h >= kMinSide;
}

void CArtShowAttachmentInformation::ParseList(const std::vector<vqJsonNode*>* array, vqAttachmentList* out) {
    if (!array)
        return;
    for (vqJsonNode* node : *array) {
        auto picture = std::make_unique<CArtShowAttachmentInformation>();
        if (node && node->getObject() && picture->ParseJson(node->getObject()))
            out->push_back(std::move(picture));
    }
}

void CArtShowAttachmentInformation::AppendPicture(std::string* text, const std::string& rsc, int width,
                                                  int height) {
    // The separator goes before each picture but the first: "a" of 20 by 30, then "b" of 40 by 50,
    // gives "a,20,30|b,40,50".
    if (!text->empty())
        *text += '|';
    *text += rsc + "," + std::to_string(width) + "," + std::to_string(height);
}

std::string CArtShowAttachmentInformation::PicturesText(const vqAttachmentList* attachments) {
    std::string text;
    if (attachments) {
        for (const auto& picture : *attachments)
            AppendPicture(&text, picture->rsc, picture->w, picture->h);
    }
    return text;
}
