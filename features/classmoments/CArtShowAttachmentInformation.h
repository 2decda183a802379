#pragma once

#include <string>

class vqJson;

// A picture attachment of a work: its resource and its size.
class CArtShowAttachmentInformation {
public:
    // True only for a non-empty "rsc" with "w" and "h" both at least 10.
    bool ParseJson(vqJson* object);

    std::string rsc;
    int w = 0;
    int h = 0;
};
