#include "features/login/vqControlTemplate.h"

#include "ui/widgets/base/CLCBase.h"

CLCBase* TakeControlTemplate(CLCBase* found) {
    if (!found)
        return nullptr;
    found->retain();
    found->removeFromParent();
    return found;
}
