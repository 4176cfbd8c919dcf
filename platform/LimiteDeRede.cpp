/*
 * Walks the process's own descriptor table to find its TCP sockets, then either sets keepalive and
 * timeout options on them once or watches the new ones from a thread. The watcher records the
 * sockets open at construction, polls the others and cuts those that stay silent, which wakes
 * whoever is blocked on them. Destroying the object stops and joins the thread. The mutex guards
 * the stop flag, while the atomic flag reports that a cut happened and shortens the limit from
 * then on.
 */
#include "LimiteDeRede.h"
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <map>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/stat.h>

namespace qv {
namespace {

// Fills `inode` as soon as the descriptor proves to be a socket, so it means something only when
// the result is true. Unix and UDP sockets are turned down.
bool SocketTcp(int fd, ino_t &inode) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) return false;
    inode = st.st_ino;
    int valor = 0;
    socklen_t tamanho = sizeof valor;
    if (getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &valor, &tamanho) != 0) return false;
    if (valor != AF_INET && valor != AF_INET6) return false;
    tamanho = sizeof valor;
    if (getsockopt(fd, SOL_SOCKET, SO_PROTOCOL, &valor, &tamanho) != 0) return false;
    return valor == IPPROTO_TCP;
}

// Calls `f(fd, inode)` for every TCP socket the process holds.
template <typename F> void ParaCadaSocketTcp(F f) {
    DIR *dir = opendir("/proc/self/fd");
    if (!dir) return;
    while (const dirent *e = readdir(dir)) {
        char *fim = nullptr;
        const long fd = std::strtol(e->d_name, &fim, 10);
        ino_t inode = 0;
        // Skips "." and "..", which are not numbers, and the descriptor that opendir itself holds
        // for this listing.
        if (fim == e->d_name || *fim != '\0' || fd == dirfd(dir) || !SocketTcp(int(fd), inode)) continue;
        f(int(fd), inode);
    }
    closedir(dir);
}

bool Define(int fd, int nivel, int opcao, int valor) { return setsockopt(fd, nivel, opcao, &valor, sizeof valor) == 0; }

// Ends a socket's wait: shut down when connected; a connection attempt under
// way is dissolved (connect to AF_UNSPEC), which shutdown does not do.
bool Corta(int fd, int estado) {
    if (estado == TCP_ESTABLISHED) return shutdown(fd, SHUT_RDWR) == 0;
    sockaddr nenhum{};
    nenhum.sa_family = AF_UNSPEC;
    return connect(fd, &nenhum, sizeof nenhum) == 0;
}

} // namespace

int LimitaEsperaDeRede(int segundos) {
    if (segundos <= 0) return 0;
    const int ocioso = std::max(1, segundos / 3);
    const int intervalo = std::max(1, segundos / 10);
    // For 90 seconds: idle 30, interval 9, and 60 / 9 = 6 probes, so keepalive gives up after
    // about 84. The minimum of 1 keeps limits under 10 from producing a zero option.
    const int sondas = std::max(1, (segundos - ocioso) / intervalo);
    int definidos = 0;
    ParaCadaSocketTcp([&](int fd, ino_t) {
        const bool ok = Define(fd, SOL_SOCKET, SO_KEEPALIVE, 1) && Define(fd, IPPROTO_TCP, TCP_KEEPIDLE, ocioso) &&
                        Define(fd, IPPROTO_TCP, TCP_KEEPINTVL, intervalo) &&
                        Define(fd, IPPROTO_TCP, TCP_KEEPCNT, sondas) &&
                        Define(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, segundos * 1000);
        if (ok) ++definidos;
    });
    return definidos;
}

PrazoDaAnexacao::PrazoDaAnexacao(int segundos) : segundos_(segundos) {
    if (segundos_ <= 0) return;
    ParaCadaSocketTcp([this](int, ino_t inode) { antes_.push_back(inode); });
    // The watch takes no signal: they are the main thread's to handle.
    sigset_t todos, anteriores;
    // A new thread inherits its creator's signal mask, so signals are blocked just before the
    // start and the old mask is restored right after.
    sigfillset(&todos);
    pthread_sigmask(SIG_BLOCK, &todos, &anteriores);
    vigia_ = std::thread([this] { Vigia(); });
    pthread_sigmask(SIG_SETMASK, &anteriores, nullptr);
}

PrazoDaAnexacao::~PrazoDaAnexacao() {
    if (!vigia_.joinable()) return;
    {
        // Setting the flag under the mutex keeps the notification from falling between the
        // watcher's test of it and its sleep.
        const std::lock_guard<std::mutex> trava(mutex_);
        acabou_ = true;
    }
    fim_.notify_all();
    vigia_.join();
}

void PrazoDaAnexacao::Vigia() {
    using Relogio = std::chrono::steady_clock;
    std::map<ino_t, Relogio::time_point> vistos; // the attach's sockets, since when
    std::unique_lock<std::mutex> trava(mutex_);
    // Runs a pass each time 250 ms go by without the stop flag. The lock is held during the pass,
    // so the destructor waits for it to finish.
    while (!fim_.wait_for(trava, std::chrono::milliseconds(250), [this] { return acabou_; })) {
        const auto agora = Relogio::now();
        const int segundos = esgotado_ ? SegundosAposSilencio : segundos_;
        ParaCadaSocketTcp([&](int fd, ino_t inode) {
            if (std::find(antes_.begin(), antes_.end(), inode) != antes_.end()) return;
            // emplace leaves an existing entry alone, so this is the time of the first sighting,
            // needed for sockets still connecting.
            const auto desde = vistos.emplace(inode, agora).first->second;
            tcp_info info{};
            socklen_t tamanho = sizeof info;
            if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &tamanho) != 0) return;
            // The kernel counts the silence from the connection's start until
            // the first data, then from the last data.
            const bool mudo = info.tcpi_state == TCP_ESTABLISHED
                                  ? info.tcpi_last_data_recv >= unsigned(segundos) * 1000u
                                  : info.tcpi_state == TCP_SYN_SENT && agora - desde >= std::chrono::seconds(segundos);
            if (mudo && Corta(fd, info.tcpi_state)) esgotado_ = true;
        });
    }
}

} // namespace qv
