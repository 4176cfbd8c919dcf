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
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <sys/types.h>
#include <thread>
#include <vector>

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

// An attach has a wait that none of the above limits: the kernel makes the
// TCP connection, and the client then waits for the server's answers for as
// long as they take. A server that accepts and never answers (its program
// stopped or hung, an address that leads to something else that listens)
// kept the program silent for good, before anything was shown. While one of
// these lives, the TCP sockets the process opens are watched: one that has
// heard nothing from its host for `segundos`, or has not got connected in
// that time, is shut down, which ends the client's wait with a network
// error. The client then tries once more on a new socket: that one, the
// server having been silent already, gets a second. A server answers each
// step of an attach at once, so a step that has waited this long is one
// that will not be answered (and a second is plenty for one that works).
inline constexpr int SegundosSemRespostaNaAnexacao = 30;
// What a try gets once its server has been silent for the whole limit.
inline constexpr int SegundosAposSilencio = 1;

class PrazoDaAnexacao {
public:
    explicit PrazoDaAnexacao(int segundos = SegundosSemRespostaNaAnexacao);
    ~PrazoDaAnexacao();
    PrazoDaAnexacao(const PrazoDaAnexacao &) = delete;
    PrazoDaAnexacao &operator=(const PrazoDaAnexacao &) = delete;

    // Whether it shut a socket down.
    bool Esgotado() const { return esgotado_.load(); }

private:
    void Vigia();

    const int segundos_;
    std::vector<ino_t> antes_; // the sockets the process held already
    std::mutex mutex_;
    std::condition_variable fim_;
    bool acabou_ = false;
    std::atomic<bool> esgotado_{false};
    std::thread vigia_;
};

} // namespace qv
