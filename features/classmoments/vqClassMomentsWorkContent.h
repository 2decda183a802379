#pragma once

#include <string>

class vqJson;

// The content object of an art-show or campaign work: its media fields and the whole object written out,
// which the cells and the share sheet read again.
class vqClassMomentsWorkContent {
public:
    vqClassMomentsWorkContent();
    ~vqClassMomentsWorkContent();
    vqClassMomentsWorkContent(const vqClassMomentsWorkContent&);
    vqClassMomentsWorkContent& operator=(const vqClassMomentsWorkContent&);
    vqClassMomentsWorkContent(vqClassMomentsWorkContent&&) noexcept;
    vqClassMomentsWorkContent& operator=(vqClassMomentsWorkContent&&) noexcept;

    // Reads the fields and keeps the object's text.
    void ReadContent(vqJson* content);
    // Reads the fields only, for an owner that keeps the object itself.
    void ReadFields(vqJson* content);
    // The object's text; empty before it is read.
    const std::string& CopyText() const { return m_copyText; }
    bool HasCopy() const { return m_hasCopy; }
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

private:
    std::string m_copyText;
    bool m_hasCopy = false;
};
