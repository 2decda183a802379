/*
 * Makes autoreleased report kinds, null when memory runs out; a caller that keeps one must retain
 * it.
 */
#include "features/scores/reports/CReportType.h"

#include <new>

CReportType* CReportType::create(int id, const std::string& name, const std::string& url) {
    auto* kind = new (std::nothrow) CReportType();
    if (!kind)
        return nullptr;
    kind->id = id;
    kind->name = name;
    kind->url = url;
    kind->autorelease();
    return kind;
}
