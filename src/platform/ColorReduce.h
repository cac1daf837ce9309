// Reduction of a 24-bit picture to an 8-bit palette picture, for the file
// types that hold at most 256 colours (GIF, PCX).
//
// A picture with no more distinct colours than asked for keeps them exactly
// (palette in order of first appearance, bottom row first), so that a
// drawing of flat colours survives the palette types unchanged. Otherwise
// the colours are reduced by median cut on a 5-bit-per-channel histogram:
// the box with the most pixels is split across its longest side at the
// median, each box gives its pixels' mean colour, and every pixel takes the
// palette colour nearest to the mean of its histogram cell. No dithering,
// no randomness: the same picture always gives the same palette.
#pragma once

#include "platform/ImageCodecs.h"

// The palette is chosen in one pass over the source's rows and each 8-bit row
// is made from its source row when asked for (ImageCodecs::ReduceRows).
//
// source: a complete 24-bit image; dest: an allocated 8-bit image of the
// same size. colours: 2..256.
int ReduceTo8Bit(int colours, const CodecImage& source, CodecImage& dest);
