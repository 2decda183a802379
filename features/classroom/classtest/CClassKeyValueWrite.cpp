#include "features/classroom/classtest/CClassKeyValueWrite.h"

#include "app/public/vqKeyValueStore.h"
#include "features/classroom/keypad/CCTControllerThread.h"
#include "features/classroom/keypad/CCTKeypadPlaces.h"

void CClassKeyValueWrite::Put(const CCTKeypadPlaces& places, const std::string& key, const std::string& value,
                              std::function<void(bool stored)> done) {
    auto* write = new CClassKeyValueWrite(std::move(done));
    write->m_pStore = new vqKeyValueStore(places.apiClient, places.sign ? places.sign() : std::string(),
                                          CCTControllerThread::kKeypadAppId);
    // Held until the store answers, which it always does.
    write->m_pStore->PutServerValue(key.c_str(), value.c_str(), write,
                                    kvcallback_selector(CClassKeyValueWrite::OnPut), nullptr, false);
}

CClassKeyValueWrite::~CClassKeyValueWrite() {
    if (m_pStore)
        m_pStore->release();
}

void CClassKeyValueWrite::OnPut(int result, void*, const char*) {
    if (m_done)
        m_done(result == 0);
    m_done = nullptr;
    // The store is still answering: both go at the end of the frame.
    autorelease();
}
