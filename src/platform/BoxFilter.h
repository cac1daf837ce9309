// The box filter that reduces a supersampled picture: each pixel of the
// result is the truncated mean, channel by channel, of a block of level x
// level pixels of the source.
#pragma once

#include <cstdint>

// Rows [firstRow, endRow) of the result, `width` pixels each, from the
// blocks of source rows [firstRow x level, endRow x level). Strides are in
// bytes. Level 2, 3 or 4. The result may be written over the source as long
// as every row written lies where the source has been read: row y may go
// into source row y / level once the rows before it are done (row 0 reads
// its own pixels before it writes each of them).
void BoxFilterRows(int level, std::uint32_t* dst, int dstStride, int width, int firstRow, int endRow,
                   const std::uint32_t* src, int srcStride);
