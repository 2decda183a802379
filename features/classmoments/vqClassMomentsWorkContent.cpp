#include "features/classmoments/vqClassMomentsWorkContent.h"

#include "base/vqJson.h"

vqClassMomentsWorkContent::vqClassMomentsWorkContent() = default;
vqClassMomentsWorkContent::~vqClassMomentsWorkContent() = default;
vqClassMomentsWorkContent::vqClassMomentsWorkContent(const vqClassMomentsWorkContent&) = default;
vqClassMomentsWorkContent& vqClassMomentsWorkContent::operator=(const vqClassMomentsWorkContent&) = default;
vqClassMomentsWorkContent::vqClassMomentsWorkContent(vqClassMomentsWorkContent&&) noexcept = default;
vqClassMomentsWorkContent& vqClassMomentsWorkContent::operator=(vqClassMomentsWorkContent&&) noexcept =
    default;

void vqClassMomentsWorkContent::ReadContent(vqJson* content) {
    ReadFields(content);
    m_copyText.clear();
    content->toString(&m_copyText);
    m_hasCopy = true;
}

void vqClassMomentsWorkContent::ReadFields(vqJson* content) {
    name = content->getString("name", "");
    image = content->getString("image", "");
    voice = content->getString("voice", "");
    width = content->getInt("w", 0);
    height = content->getInt("h", 0);
    duration = content->getFloat("d", 0) / 1000.0f;
    resource = content->getString("rsc", "");
    note = content->getString("note", "");
    type = content->getInt("type", 0);
}

vqJson* vqClassMomentsWorkContent::CloneCopy() const {
    if (!m_hasCopy)
        return nullptr;
    auto* copy = new vqJson();
    copy->parse(m_copyText.c_str());
    return copy;
}
