#pragma once
// A picture's quad cut down to the part of the picture that is not wholly transparent, a texel
// wider on each side: the pixels outside it sample only transparent texels (filtering reads at
// most one texel beyond where it samples), so drawing the smaller quad puts the same pixels as
// drawing the whole one, without the cost of blending nothing over the rest. A character's
// picture is often a third transparent around its figure.

#include <SDL_rect.h>

#include "base/Math.h"

namespace ougon {

struct VisibleQuad {
    Rect rect;          // local (y up), inside the quad's
    SDL_Rect source{};  // in the texture, inside the picture's
};

// The quad `r` (local, y up) showing the picture at `source` in its texture, mirrored when
// `flip_x`, cut to `visible` (in the picture's pixels, from its top left). An empty `visible`
// is taken as unknown and leaves the quad whole.
VisibleQuad visibleQuad(const Rect& r, const SDL_Rect& source, const SDL_Rect& visible, bool flip_x);

}  // namespace ougon
