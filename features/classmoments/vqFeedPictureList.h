#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One picture of a cell: its path and its size. The path is a view of the list it came from, valid while
// that list lives unchanged.
struct vqFeedPicture {
    std::string_view path;
    int width = 0;
    int height = 0;
};

// A cell's pictures in order: the paths in one text and the sizes beside them, so that a post of many
// pictures takes two blocks of memory rather than one for every path.
class vqFeedPictureList {
public:
    class Iterator {
    public:
        using difference_type = std::ptrdiff_t;
        using value_type = vqFeedPicture;
        Iterator(const vqFeedPictureList* list, size_t at) : m_list(list), m_at(at) {}
        vqFeedPicture operator*() const { return (*m_list)[m_at]; }
        Iterator& operator++() {
            ++m_at;
            return *this;
        }
        bool operator==(const Iterator& other) const = default;

    private:
        const vqFeedPictureList* m_list;
        size_t m_at;
    };

    // Room for count pictures whose paths take pathBytes together.
    void Reserve(size_t count, size_t pathBytes);
    void Add(std::string_view path, int width, int height);
    void Clear();

    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    vqFeedPicture operator[](size_t i) const {
        const Entry& entry = m_entries[i];
        return {std::string_view(m_paths).substr(entry.offset, entry.length), entry.width, entry.height};
    }
    vqFeedPicture front() const { return (*this)[0]; }
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, size()); }

private:
    struct Entry {
        uint32_t offset;
        uint32_t length;
        int width;
        int height;
    };
    std::string m_paths;
    std::vector<Entry> m_entries;
};
