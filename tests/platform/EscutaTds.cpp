#include "EscutaTds.h"
#include "common/Erro.h"
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qv::teste {

namespace {

constexpr unsigned char PacotePreLogin = 0x12, PacoteLogin7 = 0x10, PacoteResposta = 0x04;

// Reads exactly n bytes; false when the peer hung up or nothing came for
// five seconds.
bool LeTudo(int fd, unsigned char *destino, size_t n) {
    while (n > 0) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 5000) <= 0) return false;
        const ssize_t lidos = read(fd, destino, n);
        if (lidos <= 0) return false;
        destino += lidos;
        n -= size_t(lidos);
    }
    return true;
}

// One message: packets of the same type up to the one marked end-of-message.
bool LeMensagem(int fd, unsigned char &tipo, std::vector<unsigned char> &corpo) {
    corpo.clear();
    for (;;) {
        unsigned char cabecalho[8];
        if (!LeTudo(fd, cabecalho, sizeof cabecalho)) return false;
        tipo = cabecalho[0];
        const size_t tamanho = size_t(cabecalho[2]) << 8 | cabecalho[3];
        if (tamanho < 8) return false;
        const size_t antes = corpo.size();
        corpo.resize(antes + tamanho - 8);
        if (!LeTudo(fd, corpo.data() + antes, tamanho - 8)) return false;
        if (cabecalho[1] & 0x01) return true;
    }
}

// The pre-login answer: version 15.0.2000, encryption not supported.
bool RespondePreLogin(int fd) {
    const unsigned char opcoes[] = {0x00, 0, 11, 0, 6, 0x01, 0, 17, 0, 1, 0xFF, 0x0F, 0, 0x07, 0xD0, 0, 0, 0x02};
    std::vector<unsigned char> pacote = {PacoteResposta, 0x01, 0, 0, 0, 0, 1, 0};
    pacote.insert(pacote.end(), std::begin(opcoes), std::end(opcoes));
    pacote[2] = static_cast<unsigned char>(pacote.size() >> 8);
    pacote[3] = static_cast<unsigned char>(pacote.size());
    return write(fd, pacote.data(), pacote.size()) == ssize_t(pacote.size());
}

// A text field of LOGIN7: its offset and length in characters stand in the
// table after the 36 fixed bytes, four bytes a field; the text is UTF-16LE.
QString Campo(const std::vector<unsigned char> &corpo, int indice, bool ofuscado) {
    const size_t entrada = 36 + 4 * size_t(indice);
    if (corpo.size() < entrada + 4) return QStringLiteral("<short login packet>");
    const size_t deslocamento = corpo[entrada] | size_t(corpo[entrada + 1]) << 8;
    const size_t caracteres = corpo[entrada + 2] | size_t(corpo[entrada + 3]) << 8;
    if (corpo.size() < deslocamento + 2 * caracteres) return QStringLiteral("<field past the end>");
    QString texto;
    for (size_t i = 0; i < caracteres; ++i) {
        unsigned char b[2] = {corpo[deslocamento + 2 * i], corpo[deslocamento + 2 * i + 1]};
        // The password travels with each byte's nibbles swapped and XORed
        // with 0xA5.
        if (ofuscado)
            for (unsigned char &x : b) {
                x ^= 0xA5;
                x = static_cast<unsigned char>(x << 4 | x >> 4);
            }
        texto += QChar(char16_t(b[0] | b[1] << 8));
    }
    return texto;
}

} // namespace

EscutaTds::EscutaTds() {
    escuta_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    if (escuta_ < 0 || bind(escuta_, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) != 0 ||
        listen(escuta_, 4) != 0 || getsockname(escuta_, reinterpret_cast<sockaddr *>(&endereco), &tamanho) != 0)
        throw Erro(QStringLiteral("the TDS listener could not listen on loopback"));
    porta_ = ntohs(endereco.sin_port);
    linha_ = std::thread([this] { Atende(); });
}

EscutaTds::~EscutaTds() {
    parar_ = true;
    linha_.join();
    close(escuta_);
}

std::vector<EscutaTds::Login> EscutaTds::Logins() const {
    std::lock_guard<std::mutex> t(trava_);
    return logins_;
}

void EscutaTds::Atende() {
    while (!parar_) {
        pollfd p{escuta_, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        const int conexao = accept(escuta_, nullptr, nullptr);
        if (conexao < 0) continue;
        Conversa(conexao);
        close(conexao);
    }
}

void EscutaTds::Conversa(int conexao) {
    unsigned char tipo = 0;
    std::vector<unsigned char> corpo;
    while (LeMensagem(conexao, tipo, corpo)) {
        if (tipo == PacotePreLogin) {
            if (!RespondePreLogin(conexao)) return;
        } else if (tipo == PacoteLogin7) {
            std::lock_guard<std::mutex> t(trava_);
            logins_.push_back({Campo(corpo, 1, false), Campo(corpo, 2, true)});
            return; // hanging up: the driver reports a failed login
        } else {
            return;
        }
    }
}

} // namespace qv::teste
