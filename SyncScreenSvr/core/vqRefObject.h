#pragma once

#include <atomic>
#include <utility>

// Intrusively counted base of almost every object of the library. The count changes atomically: objects
// are retained and released from several threads. `autorelease` hands the caller's reference to the next
// roll step, which is how a worker thread ends its own object without destroying it under its own feet.
class vqRefObject {
public:
    vqRefObject() { liveObjects_.fetch_add(1); }
    vqRefObject(const vqRefObject&) = delete;
    vqRefObject& operator=(const vqRefObject&) = delete;

    virtual void release();
    virtual void retain();
    // One step from the roll; returns the wait in milliseconds the object asks for.
    virtual int onRollStep(float dt);
    virtual void onRollStop(float dt);
    virtual void autorelease();
    virtual void startRoll();
    virtual void removeFromRoll();
    virtual void stopRoll();

    int referenceCount() const { return count_.load(); }
    // Retains unless the count already reached 0 (the object is being destroyed); used by the roll, which
    // must never revive an object another thread is releasing.
    bool retainIfAlive();
    // Objects of the library alive in the process; shows that everything a server made went away.
    static int liveObjects() { return liveObjects_.load(); }

protected:
    virtual ~vqRefObject();

private:
    std::atomic<int> count_{1};
    static inline std::atomic<int> liveObjects_{0};
};

// A counted reference held for a scope: adopts a reference, or retains with vqRef<T>::retained.
template <class T>
class vqRef {
public:
    vqRef() = default;
    explicit vqRef(T* adopted) : object_(adopted) {}
    static vqRef retained(T* object) {
        if (object) {
            object->retain();
        }
        return vqRef(object);
    }
    vqRef(const vqRef& other) : object_(other.object_) {
        if (object_) {
            object_->retain();
        }
    }
    vqRef(vqRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    vqRef& operator=(vqRef other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~vqRef() {
        if (object_) {
            object_->release();
        }
    }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    // Gives up the reference without releasing it.
    T* detach() { return std::exchange(object_, nullptr); }

private:
    T* object_ = nullptr;
};
