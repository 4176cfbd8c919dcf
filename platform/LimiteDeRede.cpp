#include "LimiteDeRede.h"
#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>

namespace qv {
namespace {

bool SocketTcp(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) return false;
    int valor = 0;
    socklen_t tamanho = sizeof valor;
    if (getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &valor, &tamanho) != 0) return false;
    if (valor != AF_INET && valor != AF_INET6) return false;
    tamanho = sizeof valor;
    if (getsockopt(fd, SOL_SOCKET, SO_PROTOCOL, &valor, &tamanho) != 0) return false;
    return valor == IPPROTO_TCP;
}

bool Define(int fd, int nivel, int opcao, int valor) { return setsockopt(fd, nivel, opcao, &valor, sizeof valor) == 0; }

} // namespace

int LimitaEsperaDeRede(int segundos) {
    if (segundos <= 0) return 0;
    const int ocioso = std::max(1, segundos / 3);
    const int intervalo = std::max(1, segundos / 10);
    const int sondas = std::max(1, (segundos - ocioso) / intervalo);
    DIR *dir = opendir("/proc/self/fd");
    if (!dir) return 0;
    int definidos = 0;
    while (const dirent *e = readdir(dir)) {
        char *fim = nullptr;
        const long fd = std::strtol(e->d_name, &fim, 10);
        if (fim == e->d_name || *fim != '\0' || fd == dirfd(dir) || !SocketTcp(int(fd))) continue;
        const bool ok = Define(int(fd), SOL_SOCKET, SO_KEEPALIVE, 1) &&
                        Define(int(fd), IPPROTO_TCP, TCP_KEEPIDLE, ocioso) &&
                        Define(int(fd), IPPROTO_TCP, TCP_KEEPINTVL, intervalo) &&
                        Define(int(fd), IPPROTO_TCP, TCP_KEEPCNT, sondas) &&
                        Define(int(fd), IPPROTO_TCP, TCP_USER_TIMEOUT, segundos * 1000);
        if (ok) ++definidos;
    }
    closedir(dir);
    return definidos;
}

} // namespace qv
