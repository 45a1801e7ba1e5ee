// The one conversion of the design's twips into pixels: the windows lay out at 96 dots an inch,
// 15 twips a pixel, rounded to the nearest pixel.
#pragma once

namespace GFUNC {

constexpr int twipsToPixels(int twips) { return (twips + 7) / 15; }

}  // namespace GFUNC
