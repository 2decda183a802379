#pragma once

#include <memory>
#include <string>

class vqJson;

// The content object of an art-show or campaign work: its media fields and a copy of the whole object,
// which the cells and the share sheet read again.
class vqClassMomentsWorkContent {
public:
    vqClassMomentsWorkContent();
    ~vqClassMomentsWorkContent();

    // Reads the fields and keeps the copy.
    void ReadContent(vqJson* content);
    // The copy written out; empty before it is read.
    std::string CopyText() const;
    // A new copy for a feed entry's "share"; null before it is read.
    vqJson* CloneCopy() const;

    std::string name;
    std::string image;
    std::string voice;
    int width = 0;
    int height = 0;
    // Seconds; the content counts milliseconds.
    float duration = 0;
    std::string resource;
    std::string note;
    int type = 0;

protected:
    std::unique_ptr<vqJson> m_copy;
};
