#pragma once

#include <memory>

// What a screen's pickers and recorders hand back to whoever opened them. The screen calls an operation
// only when its bit is in caps and otherwise handles the material itself; every operation does nothing
// by default. Controls carry this face too; those that take inserted objects answer for themselves.
class CInsertObjectDelegate {
public:
    enum : int {
        kCapImage = 0x1,
        kCapVoice = 0x2,
        kCapLink = 0x4,
        kCapDocument = 0x8,
        kCapVideo = 0x10,
        kCapAction = 0x20,
        kCapClipRatio = 0x40,
        // Picked photos are never cropped.
        kCapNeverClip = 0x1000,
    };
    static constexpr int kDefaultCaps = 47;

    CInsertObjectDelegate() : m_self(std::make_shared<CInsertObjectDelegate*>(this)) {}
    CInsertObjectDelegate(const CInsertObjectDelegate&) = delete;
    CInsertObjectDelegate& operator=(const CInsertObjectDelegate&) = delete;
    virtual ~CInsertObjectDelegate() = default;

    virtual void InsertImage(const char* /*path*/, int /*width*/, int /*height*/) {}
    // After the last picture of a pick, also when none came.
    virtual void InsertImagesDone() {}
    virtual void InsertVoice(float /*seconds*/, const char* /*path*/) {}
    // A fetched web link: its 128 x 128 thumbnail, the key (SHA-1 of the address) and the title.
    virtual void InsertWebLink(const char* /*picture*/, int /*width*/, int /*height*/, const char* /*key*/,
                               const char* /*title*/) {}
    virtual void InsertDocument(const char* /*path*/, const char* /*name*/) {}
    virtual void InsertDocumentsDone() {}
    virtual void InsertVideo(const char* /*path*/) {}
    // The screen's delegate-action entry was tapped.
    virtual void OnAction() {}
    // The aspect ratio to crop a picture to before it is handed over; 0 for none.
    virtual float GetClipRatio() { return 0; }

    bool Has(int cap) const { return (caps & cap) != 0; }
    // Screens hold their delegate through this, so that one which went away is never called.
    std::weak_ptr<CInsertObjectDelegate*> GetWeakRef() const { return m_self; }

    int caps = kDefaultCaps;

private:
    std::shared_ptr<CInsertObjectDelegate*> m_self;
};
