#pragma once

#include "features/homework/common/vqHomeworkNotifiers.h"
#include "ui/widgets/base/CLCLayout.h"

// A panel of the homework home: the student and parent list, or the teacher's. It lies over the home
// scene's layout root, is told when a child's homework count arrived and asks the home, through the
// notifier, to count the children's homework again. It fires 1000 (close) and 1001 (count again) on its
// event object.
class vqHWHomePanel : public CLCLayout, public vqStudentInfoDelgate {
public:
    enum Event { kEventClose = 1000, kEventRecount = 1001 };

    void SetChildrenStateNotifier(vqChildrenStateNotifier* notifier) { m_pChildrenNotifier = notifier; }

protected:
    vqChildrenStateNotifier* m_pChildrenNotifier = nullptr;  // the home scene, which holds the panel
};
