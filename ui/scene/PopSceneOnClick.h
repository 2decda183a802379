#pragma once

class CLCBase;

// A button handler that pops the running scene on the click event and reports it handled; any other event
// is left alone.
bool PopSceneOnClick(int event, void* p1, void* p2, void* userData);

// The control's taps go to PopSceneOnClick; nothing for a null control.
void BindPopSceneOnClick(CLCBase* control);
