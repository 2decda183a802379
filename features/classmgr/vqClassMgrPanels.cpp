/*
 * Forwards to the helper, so callers can toggle panels without its header.
 */
#include "features/classmgr/public/vqClassMgrPanels.h"

#include "features/classmgr/vqClassMgrHelper.h"

namespace vqClassMgrPanels {

void ShowPanel(CLCBase* panel, bool shown) {
    vqClassMgrHelper::ShowPanel(panel, shown);
}

}  // namespace vqClassMgrPanels
