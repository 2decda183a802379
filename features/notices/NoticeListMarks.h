#pragma once

// The reload marks of the notice lists' tabs (bit n: tab n), which the screens opened from a list set when
// they publish, delete or answer a notice: every list alive hears vqEvents::kNoticesChanged, adds the
// marks to its own and reloads those tabs on return.
namespace NoticeListMarks {

inline constexpr unsigned char kFirstTab = 1;
inline constexpr unsigned char kEveryTab = 255;

void MarkForReload(unsigned char marks);
// The marks an event of vqEvents::kNoticesChanged carries in its p1.
unsigned char MarksOf(void* p1);

}  // namespace NoticeListMarks
