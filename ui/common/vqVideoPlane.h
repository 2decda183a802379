#pragma once

#include <cstddef>
#include <memory>
#include <string>

// One plane of a decoded video picture: bytes of its own, or the bytes of the decoder's picture they came in,
// shared without a copy and kept alive for as long as any copy of the plane is (a sprite showing it, say).
class vqVideoPlane {
public:
    // Bytes of its own.
    void assign(size_t count, char value);
    void assign(const char* bytes, size_t count);
    void assign(std::string bytes);
    // The holder's bytes, which must not change while the holder lives.
    void Share(std::shared_ptr<const void> holder, const unsigned char* bytes, size_t count);

    const char* data() const { return m_shared ? m_shared : m_own.data(); }
    size_t size() const { return m_shared ? m_sharedSize : m_own.size(); }
    bool empty() const { return size() == 0; }
    char operator[](size_t index) const { return data()[index]; }
    // True while the bytes are the holder's, not a copy.
    bool IsShared() const { return m_shared != nullptr; }

private:
    std::string m_own;
    std::shared_ptr<const void> m_holder;
    const char* m_shared = nullptr;
    size_t m_sharedSize = 0;
};
