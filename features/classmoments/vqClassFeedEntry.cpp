/*
 * Writes an entry's item on first demand and hands out the same document afterwards.
 */
#include "features/classmoments/vqClassFeedEntry.h"

#include "base/vqJson.h"

#include <utility>

vqClassFeedEntry::vqClassFeedEntry() = default;
vqClassFeedEntry::vqClassFeedEntry(int64_t rowId) : m_rowId(rowId) {}
// Defined here because destroying the unique_ptr needs the complete vqJson.
vqClassFeedEntry::~vqClassFeedEntry() = default;

vqJson* vqClassFeedEntry::Item() {
    if (!m_written) {
        // Set first, so an entry that writes null isn't asked again.
        m_written = true;
        m_item = WriteItem();
    }
    return m_item.get();
}

vqClassFeedDocumentEntry::vqClassFeedDocumentEntry(std::unique_ptr<vqJson> item)
    : m_document(std::move(item)) {}
vqClassFeedDocumentEntry::~vqClassFeedDocumentEntry() = default;

std::unique_ptr<vqJson> vqClassFeedDocumentEntry::WriteItem() {
    // Gives the document away, which works because Item calls this once.
    return std::move(m_document);
}
