// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/pixel_masks.h"

namespace platform {
namespace {

// Builds a pixel by finding each mask's lowest bit and width, then fitting the channel to them.
// With a mask of 0xF800 the shift is 11 and the width 5, so 255 becomes 31 and lands as 0xF800.
unsigned long Place(unsigned value, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    int bits = 0;
    while (((mask >> (shift + bits)) & 1u) != 0) ++bits;
    // Scale 0..255 to 0..2^bits-1 keeping the top bits, so 255 stays full.
    const unsigned long scaled =
        bits <= 8 ? value >> (8 - bits)
                  : (static_cast<unsigned long>(value) * ((1ul << bits) - 1)) / 255;
    return (scaled << shift) & mask;
}

}  // namespace

unsigned long PixelOf(Colour colour, const PixelMasks& masks) {
    return Place(colour.red, masks.red) | Place(colour.green, masks.green) |
           Place(colour.blue, masks.blue);
}

}  // namespace platform
