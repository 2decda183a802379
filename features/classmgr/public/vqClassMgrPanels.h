#pragma once

class CLCBase;

// The in-screen dialogs of the management screens, for other features: a control under a hidden panel
// would still take taps at its place, so a panel is shown and hidden with every button and edit in it.
namespace vqClassMgrPanels {

void ShowPanel(CLCBase* panel, bool shown);

}  // namespace vqClassMgrPanels
