#pragma once

#include "ui/widgets/content/vqCalendarDate.h"

// The Spring Festival eve of any year from ICU's Chinese calendar: the day before the first day of the
// first lunar month, counted in China's time.
class vqChineseCalendarEve : public vqSpringEveServices {
public:
    bool FindSpringEve(int year, int* month, int* day) override;
};
