#pragma once
// The geodesic domes as a structure: which links, nodes and panes there
// are, in which order, from which points of the breakdown.
//
// Its points are the rows 0 to R of the breakdown (R the rows of triangles
// kept), row after row, each row's from its first place round. The links
// run row by row: a row's ring (each point to the next round, the last to
// the first), then the links down to the next row in the order of the strip
// of triangles between them, a row break after each row but the last. The
// nodes are the points in their order. The panes run strip after strip,
// each strip's triangles in their order round, each turning outwards.
// A strip's order round, sector after sector: in the top cap, a triangle
// pointing up then one pointing down, from the sector's edge; in the band,
// one pointing down then one pointing up; in the bottom cap, one pointing
// down then one pointing up. Each link down is the one a triangle shares
// with the triangle before it.

#include <span>

#include "base/structure_params.h"
#include "shape/geodesic_breakdown.h"
#include "shape/geodesic_sphere.h"
#include "structure/structure.h"
#include "structure/structure_storage.h"

namespace varlok {

// The structure of params' geodesic dome on its points (from
// BuildGeodesicPoints for the same breakdown and rows), in storage.
Structure BuildGeodesicStructure(const StructureParams& params, const GeodesicBreakdown& breakdown,
                                 const GeodesicDomePoints& dome, const StructureStorage& storage);

}  // namespace varlok
