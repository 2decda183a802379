#pragma once

// Softens an RGBA picture (width x height pixels, rows in order) in place with a 23-tap separable blur of
// weights (11 - |t - 11|)^2 over red, green and blue; alpha stays. Edges wrap around to the opposite side.
// A picture without pixels, or when the memory for the blur cannot be had, stays as it is.
void BlurPixels(unsigned char* pixels, int width, int height);
