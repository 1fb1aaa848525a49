#pragma once

// What a test process does before it ends so that the leak checker sees
// every leak of our code.
namespace PostedEvents {

// Qt keeps the buffer of its posted-event queue when the queue empties, and
// the leak checker scans all of it: the receiver of any event ever posted
// stays "reachable" through that stale pointer, so a leaked document (whose
// items post their deferred rebuilds) would never be reported. This delivers
// what is still pending (deferred deletes included, as the event loop
// would), then fills the queue past its size with events for a throwaway
// receiver, which makes Qt drop the old buffer.
void forgetReceivers();

} // namespace PostedEvents
