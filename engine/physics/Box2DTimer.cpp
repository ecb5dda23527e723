// Box2D times every phase of every step for b2World::GetProfile, which nothing here reads: its two clock reads per
// phase, per island and per step came to about a tenth of a late level's frame. The program's own definitions of its
// timer take the place of the shared library's (the library calls them through its symbol table), so its profile
// reads 0 and no step reads the clock.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0; }
