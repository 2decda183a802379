#pragma once

class CEasyScene;
class CLCBase;

// Turns the widget of that name under the screen's layout root into a control added to the screen, the
// widget hidden; null, and the widget left visible, when there is no such widget or the control factory
// makes nothing of its kind. Named widget parameters set at the call are read as the control is made.
CLCBase* ReplaceWidgetWithControl(CEasyScene* scene, const char* name);
