#pragma once

class CLCMultiNodeButton;

// One button per work type, in menu order, valued with the type code.
void FillArtShowTypeMenu(CLCMultiNodeButton* menu);
