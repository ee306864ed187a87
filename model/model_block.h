#pragma once
// The model block of the structure input file: the analysis model between
// "[TELKAN]" and "[EndTELKAN]" as text. The writers and entry readers are
// Structure operations (model/structure.h); this header holds what callers
// outside the structure file frame need to read a model on its own.

#include <iosfwd>

class Structure;

namespace kel {

// Highest node, element, material and property number the readers accept.
// The analysis listing prints these numbers in five-digit columns, and a
// number picks a place in the model arrays, so a larger one is refused before
// it can make them grow out of all proportion.
constexpr int maxModelNumber = 99999;

// Reads the parts of a structure input file that carry the analysis model:
// "UnitsSystem" of [Common], the [US Units] and [SI Units] sections (into the
// current I/O units, so that the block's measured values are converted from
// the units the file was written in) and the model block, read by the
// structure's own block reader whatever the structure kind (a continuous beam
// or column would otherwise skip it). Reading ends after [EndTELKAN], at
// [Application] or at the end of the stream; other sections are passed over.
// Invalid lines are counted and reported in one message through the project
// (when the structure has one) at the end of the block.
// Returns the number of lines reported, -1 when the stream holds no model
// block, or -2 when the model was refused whole (more nodes or elements than
// a model takes; the structure's modelRefusal says why).
int ReadModelFile(Structure& structure, std::istream& in);

} // namespace kel
