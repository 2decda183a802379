#pragma once

#include "features/teachtool/board/objects/CTTDrawObjectCircle.h"
#include "features/teachtool/board/objects/CTTDrawObjectQuadrangle.h"

// Bodies drawn flat in oblique projection inside their figure's rectangle, the edges at the back dashed.
// They are made, edited and saved as their base figure; they have no fill and no angle marks.

class CTTDrawObjectCube : public CTTDrawObjectSquare {
public:
    static CTTDrawObjectCube* create();
    CTTDrawObjectCube() { flags &= ~kFillItem; }
    bool BuildShape() override;
};

#define VQ_RECTANGLE_SOLID(Name)                 \
    class Name : public CTTDrawObjectRectangle { \
    public:                                      \
        static Name* create();                   \
        Name() { flags &= ~kFillItem; }          \
        bool BuildShape() override;              \
    }

VQ_RECTANGLE_SOLID(CTTDrawObjectCuboid);
VQ_RECTANGLE_SOLID(CTTDrawObjectCylinder);
VQ_RECTANGLE_SOLID(CTTDrawObjectCone);
VQ_RECTANGLE_SOLID(CTTDrawObjectTruncatedCone);
VQ_RECTANGLE_SOLID(CTTDrawObjectTriangularPyramid);
VQ_RECTANGLE_SOLID(CTTDrawObjectRectangularPyramid);
VQ_RECTANGLE_SOLID(CTTDrawObjectCrossPlane);

#undef VQ_RECTANGLE_SOLID

class CTTDrawObjectspheroid : public CTTDrawObjectCircle {
public:
    static CTTDrawObjectspheroid* create();
    CTTDrawObjectspheroid() { flags &= ~kFillItem; }
    bool BuildShape() override;
};
