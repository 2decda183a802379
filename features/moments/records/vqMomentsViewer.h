#pragma once

// The signed-in user the moments screens show the circle of; 0 when nobody is signed in.
namespace vqMomentsViewer {

int Id();

}  // namespace vqMomentsViewer
