#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>

struct CCTKeypadPlaces;
class vqKeyValueStore;

// One write to the keypad app's key-value store; done hears whether the store took it (status 200 and
// result 0), once, on the UI thread.
class CClassKeyValueWrite : public cocos2d::CCObject {
public:
    // The API client and sign come from the keypad controller's places.
    static void Put(const CCTKeypadPlaces& places, const std::string& key, const std::string& value,
                    std::function<void(bool stored)> done);
    ~CClassKeyValueWrite() override;

private:
    explicit CClassKeyValueWrite(std::function<void(bool)> done) : m_done(std::move(done)) {}
    void OnPut(int result, void* userData, const char* text);

    std::function<void(bool)> m_done;
    vqKeyValueStore* m_pStore = nullptr;
};
