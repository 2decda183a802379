#pragma once

#include <string>
#include <vector>

class vqJson;
class vqJsonNode;
class CArtShowAttachmentInformation;

using vqAttachmentList = std::vector<CArtShowAttachmentInformation>;

// A picture attachment of a work: its resource and its size.
class CArtShowAttachmentInformation {
public:
    // True only for a non-empty "rsc" with "w" and "h" both at least 10.
    bool ParseJson(vqJson* object);
    // The same check on fields read another way.
    bool Set(std::string resource, int width, int height);

    // Keeps, in order, each object of the array that passes the check.
    static void ParseList(const std::vector<vqJsonNode*>* array, vqAttachmentList* out);
    // Adds "rsc,w,h" to the "|"-joined picture text the cells read.
    static void AppendPicture(std::string* text, const std::string& rsc, int width, int height);
    // The attachments as one picture text; empty for none.
    static std::string PicturesText(const vqAttachmentList* attachments);
    // The same appended to text.
    static void AppendPictures(const vqAttachmentList* attachments, std::string* text);

    std::string rsc;
    int w = 0;
    int h = 0;
};
