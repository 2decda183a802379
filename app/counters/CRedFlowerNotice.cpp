#include "app/counters/CRedFlowerNotice.h"

bool CRedFlowerNotice::Load(const std::string& shareDir) {
    m_nCount = 0;
    if (m_file.Load(shareDir + "redflowernotice.json"))
        m_nCount = m_file.Document().getInt("noticecnt", 0);
    return true;
}

void CRedFlowerNotice::AddFlower() {
    ++m_nCount;
    Store();
}

void CRedFlowerNotice::Reset() {
    m_nCount = 0;
    Store();
}

void CRedFlowerNotice::Forget() {
    m_file = vqCounterFile();
    m_nCount = 0;
}

void CRedFlowerNotice::Store() {
    m_file.Document().setInt("noticecnt", m_nCount);
    m_file.Save();
}
