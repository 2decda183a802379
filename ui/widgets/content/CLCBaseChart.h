#pragma once

#include "ui/widgets/content/CLCNodeHost.h"

class vqBaseChart;

// Hosts a pie chart, nine tenths of the layout width, on a clear fill with a light border.
class CLCBaseChart : public CLCNodeHost {
public:
    CREATE_FUNC(CLCBaseChart);
    CLCBaseChart();

    void SetLayoutWidth(float width) override;
    vqBaseChart* GetChart() const;
};
