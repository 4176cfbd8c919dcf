#pragma once
// How long a connection may wait on a database host that has gone away.
//
// A host switched off, or a network that drops its packets, sends nothing
// back: no reset, no close. With the kernel's defaults a client waiting for a
// reply then hears of it only after about two hours (keepalive), and one with
// data unacknowledged only after about a quarter of an hour
// (retransmissions); the run would sit silent all that time, holding its
// place in the update. A server that is merely busy, however long a
// statement runs, still acknowledges at the TCP level, so these limits never
// cut a slow statement short: they only turn a host that answers nothing into
// a lost connection, which the run reports and stops on.

namespace qv {

// Seconds without any answer from the host after which a connection counts as
// lost: 90 on the programs' connections.
inline constexpr int SegundosSemRespostaDaRede = 90;

// Applies the limit to every TCP socket the process holds (the database
// clients open theirs inside their libraries, so they are found by their
// descriptors): keepalive probes after a third of the limit idle, every
// tenth, until the limit; and the same limit on unacknowledged data. Best
// effort: a socket that refuses an option keeps the kernel's default. Safe to
// call again after every attach; returns how many sockets it set.
int LimitaEsperaDeRede(int segundos = SegundosSemRespostaDaRede);

} // namespace qv
