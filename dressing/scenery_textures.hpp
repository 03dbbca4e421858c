#pragma once
// Patterns for scenery, drawn by code at load: each texture is one repeat of its pattern and wraps
// without a seam. Colours are baked in, so the material that shows one stays white. Contrast is kept
// soft so that the patterns hold together when seen from far off.
#include "platform/core/math.hpp"
#include "platform/render/material.hpp"
#include "platform/render/texture.hpp"

namespace ft {

// A white material that shows texture as it was drawn.
MaterialPtr PatternedMaterial(TexturePtr texture, const char* name);

// A painted wall panel: seams at the repeat's edges and a darker skirting band along its bottom.
TexturePtr PaintedWallTexture(Color wall, Color band);
// One row of seated spectators over their seats, shirts in shades of one colour.
TexturePtr CrowdTexture(Color seat, Color shirt);
// Soft speckles over a base colour, for sand, stone and earth.
TexturePtr SpeckleTexture(Color base, float strength);
// Four planks running along the repeat's width, with a soft grain.
TexturePtr PlankTexture(Color wood);
// Four square tiles with grout between them.
TexturePtr TileTexture(Color tile, Color grout);
// The floor of a round tin, seen from above over the whole repeat: fine lathe rings, a pressed ring
// near the rim and a soft sheen. Meant for a disc's planar coordinates; it is clamped, not repeated.
TexturePtr TinTexture(Color metal);
// A cloth woven in white and one colour: checks where the coloured bands cross.
TexturePtr GinghamTexture(Color check);
// Diagonal warning stripes of two colours.
TexturePtr StripeTexture(Color a, Color b);
// Streaks of light across a sheet of glass, in alpha over a pale tint; its edges are brighter.
TexturePtr GlassTexture(Color tint);

}  // namespace ft
