// Layout of the state vector genvecs.x and of its derivative genvecs.y: x(1) the time, then
// one block of entries per body, the bodies numbered rolling elements 1..nre, cage segments
// nre+1..nre+ncseg, race 1, race 2.
#pragma once

#include "state/brggeom.h"
#include "state/parameters.h"

namespace statevec {

// A body's block holds, at x(start + n):
//   n = 1..3    position of the mass centre: a rolling element's axial coordinate, orbit
//               radius and orbital angle (cylindrical, bearing frame); a cage segment's or
//               race's x, y, z (Cartesian, bearing frame)
//   n = 4..6    the time derivatives of those three
//   n = 7..9    Euler angles t1, t2, t3 of the body-fixed 1-2-3 sequence (a rolling element's
//               relative to its azimuth frame, which turns with its orbital angle)
//   n = 10..12  the time derivatives of the Euler angles
constexpr int entries = parameters::bodyEntries;

// The start of body b's block: its entries are x(start + 1) ... x(start + entries).
constexpr int start(int b) { return 1 + entries * (b - 1); }
inline int element(int i) { return start(i); }
inline int cage(int s) { return start(brggeom.nre + s); }
inline int race(int k) { return start(brggeom.nre + brggeom.ncseg + k); }

// The body whose block holds x(n), n >= 2, and the entry n is in that block (1..entries).
constexpr int body_of(int n) { return (n - 2) / entries + 1; }
constexpr int entry_of(int n) { return (n - 2) % entries + 1; }

// Entries in use: the time and every body's block.
inline int count() { return 1 + entries * (brggeom.nre + brggeom.ncseg + 2); }

}  // namespace statevec
