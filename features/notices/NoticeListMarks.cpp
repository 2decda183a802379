/*
 * Carries the mark bits in the event's pointer argument itself, so nothing is allocated and
 * MarksOf only has to cast them back.
 */
#include "features/notices/NoticeListMarks.h"

#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"

#include <cstdint>

void NoticeListMarks::MarkForReload(unsigned char marks) {
    CGlobalEvent::Fire(vqEvents::kNoticesChanged, reinterpret_cast<void*>(static_cast<intptr_t>(marks)),
                       nullptr);
}

unsigned char NoticeListMarks::MarksOf(void* p1) {
    return static_cast<unsigned char>(reinterpret_cast<intptr_t>(p1));
}
