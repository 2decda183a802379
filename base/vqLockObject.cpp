#include "base/vqLockObject.h"

vqLockObject::vqLockObject() {
    pthread_mutexattr_init(&attr_);
    pthread_mutexattr_settype(&attr_, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&mutex_, &attr_);
}

vqLockObject::~vqLockObject() {
    pthread_mutex_destroy(&mutex_);
    pthread_mutexattr_destroy(&attr_);
}

void vqLockObject::lock() {
    pthread_mutex_lock(&mutex_);
}

void vqLockObject::unlock() {
    pthread_mutex_unlock(&mutex_);
}
