/*
 * Allocates the slot table; each slot starts out with no vertex.
 */
#include "writers/vertex_texts.h"

namespace varlok {

VertexTexts::VertexTexts(const MeshSource& mesh) : mesh_(mesh), slots_(std::make_unique<Slot[]>(kSlotCount)) {}

}  // namespace varlok
