/*
 * Holds a page's picture and the resources placed on it, reads and writes them as JSON, finds the
 * one under a point and puts them in reading order. Adding and removing go through methods that
 * keep the reference held per entry and the marker count in step with the list, so new code that
 * changes the list has to keep both.
 */
#include "features/ebook/book/CBookPageInfo.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/ebook/book/CPageFixRscBase.h"
#include "features/ebook/book/CPageFixRscKinds.h"
#include "engine/core/CCCommon.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float kAreaBound = 999999;
constexpr float kWordStep = 5;

// Whether r goes before s in the page's reading order.
bool Precedes(const CPageFixRscBase* r, const CPageFixRscBase* s) {
    if (r->GetType() != s->GetType())
        return false;
    if (r->GetType() == CPageFixRscBase::kChant) {
        const auto* a = static_cast<const CPageFixRscChant*>(r);
        const auto* b = static_cast<const CPageFixRscChant*>(s);
        return a->rsc == b->rsc && a->start < b->start;
    }
    if (r->GetType() == CPageFixRscBase::kWord) {
        const cocos2d::CCPoint a = r->GetTopLeft();
        const cocos2d::CCPoint b = s->GetTopLeft();
        // Differences are cut to whole steps of 5, so small misalignments vanish. From (100, 50)
        // to (103, 80) the steps are 0 and -6, so y decides; to (112, 54) they are -2 and 0, so x
        // decides. Both times the first word goes first.
        const int dx = static_cast<int>((a.x - b.x) / kWordStep);
        const int dy = static_cast<int>((a.y - b.y) / kWordStep);
        return std::abs(dx) >= std::abs(dy) ? dx < 0 : dy < 0;
    }
    return false;
}

bool SideInRange(int side) {
    return side >= 1 && side <= CBookPageInfo::kMaxSide;
}

}  // namespace

CBookPageInfo* CBookPageInfo::create() {
    auto* page = new CBookPageInfo();
    page->autorelease();
    return page;
}

CBookPageInfo::~CBookPageInfo() {
    ClearFixRsc();
}

void CBookPageInfo::ClearFixRsc() {
    for (CPageFixRscBase* rsc : m_fixRsc)
        rsc->release();
    m_fixRsc.clear();
    m_nMarkers = 0;
}

void CBookPageInfo::AddFixRsc(CPageFixRscBase* rsc) {
    rsc->retain();
    m_fixRsc.push_back(rsc);
    m_nMarkers += rsc->IsMarker() ? 1 : 0;
}

bool CBookPageInfo::RemoveFixRsc(CPageFixRscBase* rsc) {
    const auto found = std::find(m_fixRsc.begin(), m_fixRsc.end(), rsc);
    if (found == m_fixRsc.end())
        return false;
    m_fixRsc.erase(found);
    m_nMarkers -= rsc->IsMarker() ? 1 : 0;
    // Released last: this may be the final reference, and IsMarker above still needs the object.
    rsc->release();
    return true;
}

int CBookPageInfo::RemoveFixRscOfKind(int kind) {
    // Unlike remove_if, the partition keeps the removed pointers intact at the tail, where they
    // can still be released, and the rest keep their order.
    const auto gone =
        std::stable_partition(m_fixRsc.begin(), m_fixRsc.end(),
                              [kind](const CPageFixRscBase* rsc) { return rsc->GetType() != kind; });
    const int count = static_cast<int>(m_fixRsc.end() - gone);
    for (auto it = gone; it != m_fixRsc.end(); ++it) {
        m_nMarkers -= (*it)->IsMarker() ? 1 : 0;
        (*it)->release();
    }
    m_fixRsc.erase(gone, m_fixRsc.end());
    return count;
}

bool CBookPageInfo::Set(CBookInfo* owner, int number, const char* image, int width, int height) {
    book = owner;
    no = number;
    img = image ? image : "";
    w = width;
    h = height;
    return true;
}

bool CBookPageInfo::ParseJson(CBookInfo* owner, vqJson* json) {
    if (!json)
        return false;
    book = owner;
    no = json->getInt("no", -1);
    img = json->getString("img", "");
    w = json->getInt("w", 0);
    h = json->getInt("h", 0);
    // A picture's size is only known once it is read: 0 stands for not given.
    if ((w != 0 && !SideInRange(w)) || (h != 0 && !SideInRange(h)))
        return false;
    ClearFixRsc();
    std::vector<vqJsonNode*>* elements = json->getArray("fixrsc");
    for (size_t i = 0; elements && i < elements->size(); ++i) {
        if (m_fixRsc.size() >= kMaxFixRsc) {
            cocos2d::CCLog("ebook: page %d holds more than %zu page resources; the rest are skipped", no,
                           kMaxFixRsc);
            break;
        }
        CPageFixRscBase* rsc = CPageFixRscBase::CreateFromJson((*elements)[i]->getObject());
        if (!rsc)
            continue;
        // The position in the JSON list, not in m_fixRsc: if the second of three elements is
        // skipped, the others get 0 and 2.
        rsc->index = static_cast<int>(i);
        AddFixRsc(rsc);
    }
    return no >= 0 && !img.empty();
}

bool CBookPageInfo::ToJson(vqJson* out, const char* label) const {
    out->setInt("no", no);
    out->setStdString("img", img);
    out->setInt("w", w);
    out->setInt("h", h);
    if (label && *label)
        out->setString("p", label);
    out->setEmptyArray("fixrsc");
    for (CPageFixRscBase* rsc : m_fixRsc) {
        auto* element = new vqJson();
        if (rsc->ToJson(element))
            out->appendObjectToArray("fixrsc", element, true);
        else
            delete element;
    }
    return true;
}

CPageFixRscBase* CBookPageInfo::FindFixRscAt(const cocos2d::CCPoint& point, bool skipMarkers) const {
    CPageFixRscBase* found = nullptr;
    float smallest = kAreaBound;
    for (CPageFixRscBase* rsc : m_fixRsc) {
        if ((skipMarkers && rsc->IsMarker()) || !rsc->ContainsPoint(point))
            continue;
        const float area = rsc->GetArea();
        // The smallest resource wins, so one lying inside a larger one can be reached; of equal
        // areas the first stays. An area of 999999 or more is never picked.
        if (area < smallest) {
            smallest = area;
            found = rsc;
        }
    }
    return found;
}

bool CBookPageInfo::SortFixRsc() {
    for (size_t k = 0; k < m_fixRsc.size(); ++k) {
        CPageFixRscBase* r = m_fixRsc[k];
        // With chants of one rsc starting at 5, 9 and 2, the third moves before the first: 2, 5,
        // 9. Erasing at k leaves s valid because s is smaller.
        for (size_t s = 0; s < k; ++s) {
            if (Precedes(r, m_fixRsc[s])) {
                m_fixRsc.erase(m_fixRsc.begin() + static_cast<long>(k));
                m_fixRsc.insert(m_fixRsc.begin() + static_cast<long>(s), r);
                break;
            }
        }
    }
    return true;
}

bool CBookPageInfo::HasKind(int kind) const {
    for (const CPageFixRscBase* rsc : m_fixRsc) {
        if (rsc->GetType() == kind)
            return true;
    }
    return false;
}

bool CBookPageInfo::HasChantText() const {
    for (const CPageFixRscBase* rsc : m_fixRsc) {
        if (rsc->GetType() == CPageFixRscBase::kChant &&
            !static_cast<const CPageFixRscChant*>(rsc)->org.empty())
            return true;
    }
    return false;
}
