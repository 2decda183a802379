#pragma once

class CTTDrawObjectBase;
class vqJson;

// The whiteboard object of a type code (autoreleased, in the creating state), or null for a code no kind has.
CTTDrawObjectBase* CreateDrawObject(int typeCode);
// The object a record describes, read with the scale factors; null when the record is refused.
CTTDrawObjectBase* ReadDrawObject(vqJson* record, float sx, float sy);
