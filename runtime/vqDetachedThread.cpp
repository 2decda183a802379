/*
 * Starts a POSIX thread and detaches it, so it is never joined.
 */
#include "runtime/vqDetachedThread.h"

#include <pthread.h>

bool StartDetachedThread(void* (*function)(void*), void* argument) {
    pthread_t thread;
    if (pthread_create(&thread, nullptr, function, argument) != 0)
        return false;
    pthread_detach(thread);
    return true;
}
