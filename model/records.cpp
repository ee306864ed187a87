#include "model/records.h"

int ninfo::isElementConnected(int element) const {
    for (int slot = 0; slot < maxConnections && conn[slot] != 0; ++slot) {
        if (conn[slot] == element) return 1;
    }
    return 0;
}

void ninfo::addConnection(int element) {
    if (isElementConnected(element)) return;
    for (int& slot : conn) {
        if (slot == 0) {
            slot = element;
            return;
        }
    }
    // All slots used: a node carries at most 24 elements.
}

void ninfo::removeConnection(int element) {
    int slot = 0;
    while (slot < maxConnections && conn[slot] != 0 && conn[slot] != element) ++slot;
    if (slot == maxConnections || conn[slot] == 0) return;
    // Close the gap so that the used slots stay packed from the front.
    for (; slot < maxConnections - 1; ++slot) {
        conn[slot] = conn[slot + 1];
        if (conn[slot] == 0) return;
    }
    conn[maxConnections - 1] = 0;
}
