// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/display/canvas_2d.h"

namespace platform {

// The channel masks of a true-colour visual.
struct PixelMasks {
    unsigned long red = 0;
    unsigned long green = 0;
    unsigned long blue = 0;
};

// The pixel value of a colour on a true-colour visual: each channel scaled to
// the width of its mask and shifted into place, so no colour needs to be
// allocated from the server.
unsigned long PixelOf(Colour colour, const PixelMasks& masks);

}  // namespace platform
