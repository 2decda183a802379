#pragma once

#include <string>

// A type the type-and-grade picker offers: the course types and the training types both are one.
class vqMoocPickerType {
public:
    virtual ~vqMoocPickerType() = default;
    virtual int GetPickerTypeId() const = 0;
    virtual std::string GetPickerTypeName() const = 0;
};
