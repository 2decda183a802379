/*
 * Builds the stores of one login, then the objects that answer from them, then the registrations
 * that offer them to the program; the header's declaration order sets this sequence, and
 * destruction runs it backwards, so the registrations end first.
 */
#include "app/zones/vqSessionStoreSet.h"

#include "app/names/vqDisplayNames.h"

vqSessionStoreSet::vqSessionStoreSet()
    : m_user(m_stores.Zones(), &m_stores.Courses(), &m_stores.Friends()),
      m_info(m_stores),
      m_storesRegistered(m_stores),
      m_namesRegistered(m_stores.Names()),
      m_userRegistered(m_user),
      m_infoRegistered(m_info) {}

vqSessionStoreSet::~vqSessionStoreSet() = default;

bool vqSessionStoreSet::Provides(const std::string& serviceName) {
    for (const char* provided : {vqSessionDataServices::kServiceName, vqNameServices::kServiceName,
                                 vqSessionUserServices::kServiceName, vqSessionInfoServices::kServiceName})
        if (serviceName == provided)
            return true;
    return false;
}

vqSessionDataStores* CurrentSessionStores() {
    return dynamic_cast<vqSessionDataStores*>(&GetSessionDataServices());
}
