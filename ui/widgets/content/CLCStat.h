#pragma once

#include "ui/widgets/content/CLCNodeHost.h"

class CStatNode;

// Hosts a statistics node, four fifths of the layout width, on a bordered light fill.
class CLCStat : public CLCNodeHost {
public:
    CREATE_FUNC(CLCStat);
    CLCStat();

    void SetLayoutWidth(float width) override;
    CStatNode* GetStatNode() const;
};
