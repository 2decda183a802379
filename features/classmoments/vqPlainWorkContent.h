#pragma once

#include "features/classmoments/public/CArtShowAttachmentInformation.h"
#include "features/classmoments/vqClassMomentsWorkContent.h"

#include <string>
#include <string_view>

// A work's content text read plainly (see vqJsonPullReader) for what its feed item takes: the work's name
// and attachments, and its main object's fields, own pictures and text. Read is false for a text the plain
// reading gives up on, and for a main object whose item carries the object written out (the document's
// writing): the caller then reads the text as a whole document.
class vqPlainWorkContent {
public:
    bool Read(std::string_view text);

    std::string name;
    vqAttachmentList attachments;
    // The main object's fields.
    vqClassMomentsWorkContent main;
    // The main object's own "imagelist" as a picture text.
    std::string mainPictures;
    // The main object as it stands in the text read.
    std::string_view mainText;
};
