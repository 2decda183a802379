#pragma once

class CRscEditTypeBase;

// The edit kind of a resource type bit (16 lesson plan ... 0x4000 in-class exercise), autoreleased; null
// for a bit without one.
CRscEditTypeBase* MakeRscEditKind(int type);
