#pragma once

namespace cocos2d {

// The process-wide instance of an engine object (texture cache, shader cache, ...): made on first
// use, released by purge; the next get() makes a fresh one. UI thread only.
template <typename T>
class SharedObject {
public:
    static T* get() {
        T*& instance = slot();
        if (instance == nullptr) instance = new T();
        return instance;
    }
    static void purge() {
        T*& instance = slot();
        if (instance != nullptr) instance->release();
        instance = nullptr;
    }

private:
    static T*& slot() {
        static T* instance = nullptr;
        return instance;
    }
};

}  // namespace cocos2d
