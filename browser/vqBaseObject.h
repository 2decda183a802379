#pragma once

// The counted base of the bridge's objects (messages, pending callbacks, modules). Used on the UI thread
// only. An autoreleased object is released at the next drain of the bridge's release pool.
class vqBaseObject {
public:
    vqBaseObject() = default;
    virtual ~vqBaseObject();
    vqBaseObject(const vqBaseObject&) = delete;
    vqBaseObject& operator=(const vqBaseObject&) = delete;

    void retain() { ++m_nRefCount; }
    void release();
    // Adds the object to the release pool unless it is there already.
    void autorelease();
    int retainCount() const { return m_nRefCount; }

private:
    friend void vqDrainReleasePool();
    int m_nRefCount = 1;
    bool m_bInPool = false;  // in the pool or in the drain under way: saves searching for it
};

// Releases every object in the pool once; an object added while the pool drains waits for the next drain.
void vqDrainReleasePool();
