#pragma once

class CLCBase;

// A button handler that pushes the rules page of the evaluation on the click event and reports it handled;
// any other event is left alone.
bool OpenEvaluationRules(int event, void* p1, void* p2, void* userData);

// The control's taps go to OpenEvaluationRules; nothing for a null control.
void BindEvaluationRules(CLCBase* control);
