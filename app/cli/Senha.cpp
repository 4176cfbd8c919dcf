// quorvane-cli senha [ARQUIVO]: writes the scrambled password file that the
// start-up sequence reads from the update directory. The password is asked
// twice, without echo, on a terminal; from a pipe one line is read. It is
// never printed.
#include "config/Senha.h"
#include "Comandos.h"
#include "common/Erro.h"
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

using qv::cli::Erros;
using qv::cli::Saida;

// One line of standard input without its line end; false at end of input
// before any character.
bool LeLinha(std::string &linha) {
    linha.clear();
    if (!std::getline(std::cin, linha) && linha.empty()) return false;
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    return true;
}

// Asks on the terminal with echo off; the terminal's settings come back even
// when reading fails.
bool PerguntaSemEco(const char *pergunta, std::string &resposta) {
    // Echo goes off before the question shows, and without flushing input:
    // an answer typed (or sent) as soon as the question appears is kept.
    termios antes{};
    const bool terminal = tcgetattr(STDIN_FILENO, &antes) == 0;
    if (terminal) {
        termios sem = antes;
        sem.c_lflag &= ~tcflag_t(ECHO);
        sem.c_lflag |= ECHONL;
        tcsetattr(STDIN_FILENO, TCSANOW, &sem);
    }
    Erros() << pergunta;
    Erros().flush();
    const bool lida = LeLinha(resposta);
    if (terminal) tcsetattr(STDIN_FILENO, TCSANOW, &antes);
    return lida;
}

void Apaga(std::string &s) {
    volatile char *p = s.data();
    for (size_t i = 0; i < s.size(); ++i)
        p[i] = 0;
    s.clear();
}

bool Grava(const QString &caminho, const QByteArray &conteudo) {
    const QByteArray nome = QFileInfo(caminho).filePath().toLocal8Bit();
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        Erros() << "Cannot write " << caminho << ": " << std::strerror(errno) << "\n";
        return false;
    }
    // An existing file keeps its old mode through O_CREAT: narrow it too.
    bool ok = ::fchmod(fd, 0600) == 0;
    qsizetype feito = 0;
    while (ok && feito < conteudo.size()) {
        const ssize_t n =
            ::write(fd, conteudo.constData() + feito, size_t(conteudo.size() - feito));
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) feito += n;
    }
    const int erro = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) ok = false;
    if (!ok)
        Erros() << "Cannot write " << caminho << ": " << std::strerror(erro ? erro : errno) << "\n";
    return ok;
}

int Senha(const QStringList &argumentos) {
    if (argumentos.size() > 1) {
        Erros() << "Usage: quorvane-cli senha [FILE]   (default: senhabd.dat in the current "
                   "directory)\n";
        return 2;
    }
    const QString caminho =
        argumentos.isEmpty() ? QStringLiteral("senhabd.dat") : argumentos.first();

    std::string primeira, segunda;
    if (isatty(STDIN_FILENO)) {
        if (!PerguntaSemEco("Password: ", primeira) ||
            !PerguntaSemEco("Repeat the password: ", segunda)) {
            Erros() << "No password given; nothing written\n";
            return 1;
        }
        const bool iguais = primeira == segunda;
        Apaga(segunda);
        if (!iguais) {
            Apaga(primeira);
            Erros() << "The two entries differ; nothing written\n";
            return 1;
        }
    } else if (!LeLinha(primeira)) {
        Erros() << "No password on standard input; nothing written\n";
        return 1;
    }

    QString senha = QString::fromLocal8Bit(primeira.data(), qsizetype(primeira.size()));
    Apaga(primeira);
    QString linha;
    try {
        linha = qv::CodificaSenha(senha);
    } catch (const qv::Erro &e) {
        Erros() << e.Mensagem() << "; nothing written\n";
        return 1;
    }
    senha.fill(QChar(u' '));
    // The file is 8-bit text in the Windows code page, one byte a position,
    // as the tools that read it on Windows expect: every symbol the line can
    // hold is a Latin-1 letter, the same byte in Windows-1252.
    if (!Grava(caminho, linha.toLatin1() + '\n')) return 1;
    Saida() << "Password file written: " << caminho << " (readable by its owner only)\n";
    return 0;
}

qv::cli::Registro
    registro("senha",
             "write a senhabd.dat password file (the password is read from the terminal or a pipe)",
             &Senha);

} // namespace
