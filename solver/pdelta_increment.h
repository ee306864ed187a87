#pragma once
// Where the last displacement test of the second-order iteration found its
// largest translation increment: a combination that does not settle is
// reported with the node that still moves most, which is where the structure
// lacks the stiffness to settle (a mechanism held only by a cable or a gap).

namespace kel::pdelta {

struct IncrementPlace {
    int node = 0;      // node number; 0 before any test
    int direction = 0; // global direction: 0 DX, 1 DY, 2 DZ
};

// The place of the calling thread's last test (a run is one thread).
IncrementPlace& largestIncrement();

} // namespace kel::pdelta
