#include "ui/scene/CShowContentInfo.h"

CShowContentInfo* CShowContentInfo::create() {
    auto* record = new CShowContentInfo();
    record->autorelease();
    return record;
}

void CShowContentInfo::SetRefresher(CShowContentInfoBase* refresher) {
    m_refresher = refresher ? refresher->GetWeakRef() : std::weak_ptr<CShowContentInfoBase*>();
}

CShowContentInfoBase* CShowContentInfo::GetRefresher() const {
    const std::shared_ptr<CShowContentInfoBase*> held = m_refresher.lock();
    return held ? *held : nullptr;
}
