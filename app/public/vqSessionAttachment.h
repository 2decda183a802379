#pragma once

#include <memory>
#include <utility>
#include <vector>

// Per-login state that a feature keeps on the signed-in session: one object of each type, made on first
// use and destroyed with the session (newest first), so nothing of one login reaches the next.
class vqSessionAttachments {
public:
    vqSessionAttachments() = default;
    ~vqSessionAttachments() { Clear(); }
    vqSessionAttachments(const vqSessionAttachments&) = delete;
    vqSessionAttachments& operator=(const vqSessionAttachments&) = delete;

    // The session's object of type T, made with T() the first time.
    template <class T>
    T& Get() {
        if (T* found = Find<T>())
            return *found;
        auto made = std::make_unique<T>();
        T* kept = made.get();
        m_entries.push_back(
            {KeyOf<T>(), Holder(made.release(), [](void* value) { delete static_cast<T*>(value); })});
        return *kept;
    }
    // Null while nobody asked for one.
    template <class T>
    T* Find() const {
        for (const Entry& entry : m_entries)
            if (entry.key == KeyOf<T>())
                return static_cast<T*>(entry.value.get());
        return nullptr;
    }
    // Destroys every attachment, newest first; one made meanwhile by a destructor goes too.
    void Clear() {
        while (!m_entries.empty()) {
            Holder last = std::move(m_entries.back().value);
            m_entries.pop_back();
            last.reset();
        }
    }

private:
    using Holder = std::unique_ptr<void, void (*)(void*)>;
    struct Entry {
        const void* key;
        Holder value;
    };
    template <class T>
    static const void* KeyOf() {
        static const char key = 0;
        return &key;
    }

    std::vector<Entry> m_entries;
};

// The signed-in session's attachments; null while nobody is signed in (then there is nothing to keep).
vqSessionAttachments* GetSessionAttachments();

// The signed-in session's object of type T, made on first use; null while nobody is signed in.
template <class T>
T* GetSessionAttachment() {
    vqSessionAttachments* attachments = GetSessionAttachments();
    return attachments ? &attachments->Get<T>() : nullptr;
}
