#pragma once

#include <cstdint>
#include <memory>

class vqJson;

// An entry of the feed cache: what a reply gave, kept as its own fields until a cell first shows it, and
// only then written as the item document the cells read and edit.
class vqClassFeedEntry {
public:
    vqClassFeedEntry();
    virtual ~vqClassFeedEntry();
    vqClassFeedEntry(const vqClassFeedEntry&) = delete;
    vqClassFeedEntry& operator=(const vqClassFeedEntry&) = delete;

    // The item, written on the first call; null when the entry writes none.
    vqJson* Item();
    // A post's "row_id", by which pages are merged; 0 for every other entry.
    int64_t RowId() const { return m_rowId; }

protected:
    explicit vqClassFeedEntry(int64_t rowId);
    // Called once.
    virtual std::unique_ptr<vqJson> WriteItem() = 0;

private:
    int64_t m_rowId = 0;
    bool m_written = false;
    std::unique_ptr<vqJson> m_item;
};

// An entry a reply gave as a document already (check-in records, talent works).
class vqClassFeedDocumentEntry : public vqClassFeedEntry {
public:
    explicit vqClassFeedDocumentEntry(std::unique_ptr<vqJson> item);
    ~vqClassFeedDocumentEntry() override;

protected:
    std::unique_ptr<vqJson> WriteItem() override;

private:
    std::unique_ptr<vqJson> m_document;
};
