#include "features/classmoments/vqPostContent.h"

#include "base/vqJson.h"
#include "base/vqJsonPullReader.h"

vqPostContent::vqPostContent() = default;
vqPostContent::~vqPostContent() = default;

void vqPostContent::Read(const char* text) {
    if (!ReadPlainly(text ? std::string_view(text) : std::string_view()))
        ReadAsDocument(text);
}

bool vqPostContent::ReadPlainly(std::string_view source) {
    vqJsonPullReader reader(source);
    if (!reader.enterObject())
        return false;
    bool sawText = false;
    bool sawPictures = false;
    std::string_view key;
    while (reader.nextKey(&key)) {
        // Keys repeat ignoring case, a null or another kind of value counts as no text, and a video is
        // written out as the document writes it: all are the document's to settle.
        if (vqJsonPullReader::sameKey(key, "video"))
            return false;
        bool* seen = vqJsonPullReader::sameKey(key, "content") ? &sawText
                     : vqJsonPullReader::sameKey(key, "img")   ? &sawPictures
                                                               : nullptr;
        if (!seen) {
            if (!reader.skipValue())
                return false;
            continue;
        }
        if (*seen || !reader.atText())
            return false;
        *seen = true;
        if (seen == &sawText ? !reader.viewText(&text, &m_decodedText)
                             : !reader.viewText(&pictures, &m_decodedPictures))
            return false;
    }
    return reader.finish();
}

void vqPostContent::ReadAsDocument(const char* source) {
    text = pictures = std::string_view();
    m_document = std::make_unique<vqJson>();
    if (!m_document->parse(source))
        m_document->clear(true);
    text = m_document->getString("content", "");
    pictures = m_document->getString("img", "");
    vqJson* video = m_document->getObject("video", false);
    hasVideo = video != nullptr;
    if (video)
        video->toString(&videoText);
}
