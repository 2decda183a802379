#pragma once

// The counted waiting indicator of the management screens, for other features: overlapping requests
// share one box, shown by the first and removed by the last. UI thread only.
namespace vqClassMgrWaiting {

// Counts one more waiter; shows the box (white text on black) when none is shown.
void Show();
// Counts one waiter less and removes the box when none is left.
void Hide();
int Count();

}  // namespace vqClassMgrWaiting
