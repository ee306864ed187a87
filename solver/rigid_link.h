#pragma once
// The rigid link between a slaved node and its master node. A slaved
// freedom follows the master's freedom of the same kind; a slaved
// translation also follows the master's rotation about the master node:
//     u_k = u_Mk + (theta_M x r)_k,
// r running from the master node to the slaved node. The stiffness, the
// loads and the displacements of slaved freedoms all go through this rule.

class FrameAnalysis;

namespace kel::stages {

// The two rotation terms of translation k (0 x, 1 y, 2 z):
//     u_k = u_Mk + lever[0] theta_M[rotation[0]] + lever[1] theta_M[rotation[1]],
// each rotation named by its freedom (3 about x, 4 about y, 5 about z). A
// force F on translation k of the slaved node acts on the master as F on k
// and the moments lever[i] F on rotation[i].
struct RigidLinkTerms {
    int rotation[2];
    double lever[2];
};
RigidLinkTerms rigidLinkTerms(int k, const double r[3]);

// (theta x r)_k: how much farther translation k of the slaved node moves than
// the master's, for the master's rotations theta (about x, y, z).
double rigidLinkMotion(int k, const double r[3], const double theta[3]);

// The arm r from the master node to the slaved node (node positions), in the
// master's axes where it has axes of its own. With `displaced`, in a
// second-order cycle, both nodes stand where the cycles have moved them.
void rigidLinkArm(const FrameAnalysis& s, int slaved, int master, bool displaced, double r[3]);

// The node position of the master that a slaved freedom's equation entry
// names (the entry is minus the master's node number): 0 when no node has
// that number; -1, with the message, when the number is past the highest
// node number.
int slavedMaster(FrameAnalysis& s, int entry);

// The equation entry of freedom d (0..5) at node position p: > 0 the
// equation, 0 none, < 0 minus the master node of a slaved freedom.
int equationEntry(const FrameAnalysis& s, int d, int p);

// Carries freedom i of a square row-major block of `stride` columns, of
// which n are used, through the link of translation i: rows and columns n
// and n + 1 become the two rotation terms (the block T' K T for the
// transformation of the link), so the block then uses n + 2 freedoms.
void linkBlock(double* block, int stride, int n, int i, const RigidLinkTerms& terms);

} // namespace kel::stages
