#pragma once
// Small pieces the analysis stages share (besides the steps of
// stage_steps.h): the removal of a scratch file, a work matrix released with
// its scope, records of a fixed file read with zeros where none was written,
// node lookups, member chords, support forces and listing lines.

#include "core/units.h"
#include "model/frame_analysis.h"
#include "project/bfile.h"
#include "solver/element_work.h"
#include "solver/listing_entry.h"
#include "solver/numerics/matrix.h"
#include "solver/results_state.h"
#include "solver/stage_steps.h"

#include <cstddef>
#include <cstdio>
#include <string>

namespace kel::stages {

// Removes a scratch file of the run by its name; an empty name (a file never
// made) removes nothing.
void removeScratch(FrameAnalysis& s, const std::string& name);

// A work matrix released with its scope.
using WorkMatrix = kel::OwnedMatrix;

// A record of a fixed file; a record never written reads as zeros.
inline int readRows(BFile& file, double** rows, int r, int c, unsigned long record) {
    if (record > file.records()) {
        kel::matzero(rows, static_cast<unsigned>(r), static_cast<unsigned>(c));
        return 1;
    }
    return file.matread(rows, r, c, record);
}

// The node position of a node number, 0 when there is none.
inline int positionOf(const FrameAnalysis& s, int number) {
    return number >= 1 && number <= static_cast<int>(s.nodeMap.size())
               ? s.nodeMap[static_cast<std::size_t>(number - 1)]
               : 0;
}

// Column j of the displacement record of node `number` (at node position
// `position`) of a file of `columns` columns, read through `rows` (6 rows):
// its translations into t and, unless `r` is null, its rotations into r,
// both turned from the node's own axes into global axes where it has them.
// -1 when the record cannot be read.
int readGlobalDisplacement(const FrameAnalysis& s, BFile& file, double** rows, int columns, int number, int position,
                           int j, double t[3], double* r);

// Adds what a member passes to the support nodes at its ends to their
// reaction records (rows of `columns` columns, by node number), for columns
// first..last of the member's 12 end forces in member axes: the end force
// turned into global axes by Tt, its moment taken about the node through the
// end's rigid offset, then turned into the node's own axes. Returns -1 when a
// record cannot be read or written.
int gatherSupportForces(FrameAnalysis& s, const elinfo& member, const double Tt[9], double** endForces, int first,
                        int last, BFile& reactions, double** nodal, int columns);

// Element `number` (a number the element map knows) with its material and
// property into `cur`; false when it has no geometry record, so that it takes
// no loads. An id outside the tables gives an empty record.
bool loadElementWork(const FrameAnalysis& s, int number, ElementWork& cur);

// The number of freedoms at the head of an element's load record in the
// geometry file (its record `nt2_record`), left positioned at the first row:
// -1 when the file cannot be read or the count lies outside least..most (the
// record is then damaged, and the run says so).
int readLoadRecordCount(FrameAnalysis& s, BFile& geometry, const elinfo& element, int least, int most);

// The record of element number j when the element belongs to element group
// `group`; null for a number that maps to no element or one of another group.
elinfo* groupMember(FrameAnalysis& s, int j, int group);

// The 12-row end-force block of a segment of `master` (element `number`),
// stored at the record of `forces` that the segment's field `record` names
// (its linear or its second-order force record), read into `rows` of
// `columns` columns: 1 read; 0 when the number maps to no element, the
// segment has no block or the block is not one of the master's group (such a
// member keeps no combined block); -1 when the file cannot be read.
int readSegmentBlock(const FrameAnalysis& s, BFile& forces, const elinfo& master, int number, int elinfo::*record,
                     double** rows, int columns);

// The blocks of a member split into segments that make its own: end 1 of its
// first segment and end 2 of its last, each read by readSegmentBlock and
// handed to take(firstRow) (0 for the first, 6 for the last) while `rows`
// holds it. The result of the first read that is not 1, else 1.
template <class Take>
int readSegmentEnds(const FrameAnalysis& s, BFile& forces, const elinfo& master, int elinfo::*record, double** rows,
                    int columns, Take take) {
    const int ends[2] = {master.segment_link, master.segment_link + master.segment_count - 1};
    for (int end = 0; end < 2; ++end) {
        const int read = readSegmentBlock(s, forces, master, ends[end], record, rows, columns);
        if (read != 1) return read;
        take(6 * end);
    }
    return 1;
}

// The material and property records of the element in `cur` (ids the
// element-group check has found in the tables).
void loadMaterialAndProperty(const FrameAnalysis& s, ElementWork& cur);

// A member split into segments is carried by its segment elements and only
// keeps its completed geometry, stored in the linear pass and the first
// cycle (later cycles keep the geometry of the first): true for such a member.
bool keepSplitMember(const FrameAnalysis& s, const elinfo& member, elinfo& stored);

// The chord between a member's end points moved by its rigid offsets: its
// projections, plan length and axes (turned by `roll` about the chord) go
// into the member record. Returns the chord's length, 0 when the points
// coincide (and then nothing is set).
double setChord(const FrameAnalysis& s, elinfo& member, double roll);

// The chord between a member's offset end points where the second-order
// cycles have moved its ends (not at all before the first cycle).
void movedChord(const FrameAnalysis& s, const elinfo& member, double chord[3]);

// The "Segment Nodes" lines of a member split into segments, in the element
// listing under `header`: the inner node of each segment joint after `lead`,
// continued on lines indented as far as the lead when a line would reach
// the report width.
void listSegmentNodes(FrameAnalysis& s, const elinfo& member, char* const* header, const std::string& lead);

// The start of a member's row in an element group's listing under `header`:
// the row counted and a page break taken where the page is full; the
// member's plan and slope angles (radians) come back for the row.
void startElementRow(FrameAnalysis& s, char* const* header, int& listed, const elinfo& member, double& plan,
                     double& slope);

// The closing line of an element group's listing under `header`: the
// entry filled with the group's member count.
void listGroupTotal(FrameAnalysis& s, char* const* header, const char* entry, int count);

// The title lines of a load in the nodal or element load listing, then a
// blank line: for a time-function load its name, cases and function number
// (entry `timed`) over its targets and delay (entry `timedTargets`); for any
// other its name, cases and targets on one line (entry `plain`).
template <class LoadRecord>
void listLoadTitle(FrameAnalysis& s, const LoadRecord& load, const std::string& targets, bool timeFunction, int timed,
                   int timedTargets, int plain) {
    const auto& strings = s.results().screenStrings;
    if (timeFunction) {
        s.fnprint(formatEntry(strings[timed], load.description.c_str(), load.caselist.c_str(), load.timefun_no)
                      .c_str());
        s.fnprint(formatEntry(strings[timedTargets], targets.c_str(), load.delay).c_str());
    } else {
        s.fnprint(formatEntry(strings[plain], load.description.c_str(), load.caselist.c_str(), targets.c_str())
                      .c_str());
    }
    s.fnprint("\n");
}

// A support node: the low seven bits of its flag hold 'Y'.
inline bool supportNode(const FrameAnalysis& s, int position) {
    return (s.results().nodeFlags[static_cast<std::size_t>(position - 1)] & 0x7F) == 'Y';
}

// A node with axes of its own.
inline bool ownAxes(const FrameAnalysis& s, int position) {
    return (s.results().nodeFlags[static_cast<std::size_t>(position - 1)] & 0x80) != 0;
}

// The tail of a member's row in the listing: its temperature change in a
// column of `width`, then its six end offsets in columns of `offsetWidth`
// with `decimals`, each column blank where its value is 0; nothing at all
// when the member has neither.
inline void appendTemperatureAndOffsets(std::string& line, double temp, const double offsets[6], int width,
                                        int offsetWidth, int decimals) {
    bool hasOffsets = false;
    for (int k = 0; k < 6; ++k) hasOffsets = hasOffsets || offsets[k] != 0.0;
    char part[64];
    if (temp != 0.0) {
        std::snprintf(part, sizeof part, "%*.2lf", width, Temperature(temp).conv());
        line += part;
    } else if (hasOffsets) {
        line += std::string(static_cast<std::size_t>(width), ' ');
    }
    if (!hasOffsets) return;
    for (int k = 0; k < 6; ++k) {
        if (offsets[k] != 0.0) {
            std::snprintf(part, sizeof part, " %*.*lf", offsetWidth, decimals,
                          Units(offsets[k], LENGTH, 1).conv());
            line += part;
        } else {
            line += std::string(static_cast<std::size_t>(offsetWidth + 1), ' ');
        }
    }
}

} // namespace kel::stages
