#include "features/classmoments/vqClassMomentsWorkContent.h"

#include "base/vqJson.h"

vqClassMomentsWorkContent::vqClassMomentsWorkContent() = default;
vqClassMomentsWorkContent::~vqClassMomentsWorkContent() = default;

void vqClassMomentsWorkContent::ReadContent(vqJson* content) {
    name = content->getString("name", "");
    image = content->getString("image", "");
    voice = content->getString("voice", "");
    width = content->getInt("w", 0);
    height = content->getInt("h", 0);
    duration = content->getFloat("d", 0) / 1000.0f;
    resource = content->getString("rsc", "");
    note = content->getString("note", "");
    type = content->getInt("type", 0);
    m_copy.reset(content->clone());
}

std::string vqClassMomentsWorkContent::CopyText() const {
    std::string text;
    if (m_copy)
        m_copy->toString(&text);
    return text;
}

vqJson* vqClassMomentsWorkContent::CloneCopy() const {
    return m_copy ? m_copy->clone() : nullptr;
}
