#pragma once

class CLCBase;

// A template control of a layout, retained and taken out of the tree so that only its clones show; null
// stays null. The caller releases it.
CLCBase* TakeControlTemplate(CLCBase* found);
