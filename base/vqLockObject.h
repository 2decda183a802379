#pragma once

#include <pthread.h>

// Recursive mutex that lockable base-layer classes derive from: the same thread may lock again.
class vqLockObject {
public:
    vqLockObject();
    virtual ~vqLockObject();
    vqLockObject(const vqLockObject&) = delete;
    vqLockObject& operator=(const vqLockObject&) = delete;

    void lock();
    void unlock();

private:
    pthread_mutexattr_t attr_;
    pthread_mutex_t mutex_;
};

// Holds a vqLockObject for one scope.
class vqAutoLock {
public:
    explicit vqAutoLock(vqLockObject& object) : object_(object) { object_.lock(); }
    ~vqAutoLock() { object_.unlock(); }
    vqAutoLock(const vqAutoLock&) = delete;
    vqAutoLock& operator=(const vqAutoLock&) = delete;

private:
    vqLockObject& object_;
};
