// Random variation of values, angles and points, and chance tests, for the
// primitives and for the generators.
//
// Every random draw comes from the calling thread's stream, and each function
// states its draws: pictures are rebuilt by replaying them.
#pragma once

#include "foundation/Vec.h"

// v x (1 + d), d drawn in [-variation, variation]: one draw. A variation
// outside 0..1 is logged and v comes back unchanged, without a draw.
double DoRandomVarition(double value, double variation);
// WrapAngle(angle + d x pi), d drawn in [-variation, variation]: one draw.
// The variation is a fraction of half a turn.
double RandomAngleVariation(double angle, double variation);
// Brings an angle into [-pi, pi] by whole turns; pi and -pi stay as they are.
double WrapAngle(double angle);
// Brings a value into [0, 1] by whole units; 1 stays 1 and 2 becomes 1.
double WrapToUnitInterval(double value);
// p <= 0.05: true and p >= 1: false, both without a draw; otherwise one draw
// r in [0, 1] and r >= p.
bool IsKeptAtRandom(double dropFraction);
bool IsDroppedAtRandom(double dropFraction);
// Moves the point by up to variation/200 in x and in y (x drawn first).
// 0 draws nothing; outside 0..100 it is refused with a message.
void WobblePoint2DPcent(CVec& point, double variation);
