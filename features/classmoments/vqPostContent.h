#pragma once

#include <memory>
#include <string>
#include <string_view>

class vqJson;

// What a feed item takes from a post's "content_value" text: the words, the picture text and the video
// object written out. A text that is not a JSON object reads as one without members. The views stay valid
// while this object and the text read live.
class vqPostContent {
public:
    vqPostContent();
    ~vqPostContent();
    vqPostContent(const vqPostContent&) = delete;
    vqPostContent& operator=(const vqPostContent&) = delete;

    void Read(const char* text);

    std::string_view text;
    std::string_view pictures;
    bool hasVideo = false;
    std::string videoText;

private:
    // The plain reading, members looked for as they pass; false when it gave up.
    bool ReadPlainly(std::string_view text);
    // The whole document read, for any text the plain reading gives up on.
    void ReadAsDocument(const char* text);

    std::string m_decodedText;
    std::string m_decodedPictures;
    std::unique_ptr<vqJson> m_document;
};
