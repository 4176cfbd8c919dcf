// quorvane-cli senha [ARQUIVO]: writes the scrambled password file that the
// start-up sequence reads from the update directory. The password is asked
// twice, without echo, on a terminal; from a pipe one line is read. It is
// never printed.
#include "config/ArquivoTexto.h"
#include "config/Senha.h"
#include "Comandos.h"
#include "common/Erro.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

using qv::cli::ComoErro;
using qv::cli::Erros;
using qv::cli::Saida;

struct Textos {
    Q_DECLARE_TR_FUNCTIONS(ComandoSenha)
};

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
bool PerguntaSemEco(const QString &pergunta, std::string &resposta) {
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
    for (size_t i = 0; i < s.size(); ++i) p[i] = 0;
    s.clear();
}

// Replaces the file whole, owner-only from its first byte: the new text goes
// to a temporary file beside it, made 0600 before anything is written, that
// then takes the file's name. A reader never sees half a password, the old
// file's mode is not carried over, and no other file's mode is touched.
bool Grava(const QString &caminho, const QByteArray &conteudo) {
    // Writing through a link would put the password wherever the link points
    // and leave the link in place: say so and let the user name the file.
    const QFileInfo info(caminho);
    if (info.isSymLink()) {
        Erros() << ComoErro(Textos::tr("%1 is a symbolic link (to %2); nothing written. Give the path of the file "
                                       "itself.")
                                .arg(caminho, info.symLinkTarget()))
                << "\n";
        return false;
    }
    // Replacing a device node or a FIFO with a regular file would take it
    // from whoever uses it; only a regular file is replaced.
    if (const QString tipo = qv::NaoEArquivoComum(caminho); !tipo.isEmpty()) {
        Erros() << ComoErro(Textos::tr("%1 is %2, not a password file; nothing written. Give the path of a regular "
                                       "file, or of one to create.")
                                .arg(caminho, tipo))
                << "\n";
        return false;
    }
    const mode_t antes = ::umask(077);
    QSaveFile arquivo(caminho);
    const bool aberto = arquivo.open(QIODevice::WriteOnly);
    ::umask(antes);
    // The temporary file takes the mode of the file it replaces: narrow it
    // back before the password goes in.
    const bool ok = aberto && arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                    arquivo.write(conteudo) == conteudo.size() && arquivo.commit();
    if (!ok) {
        Erros() << ComoErro(Textos::tr("%1 cannot be written: %2; nothing written. Check that its folder exists and "
                                       "can be written.")
                                .arg(caminho, arquivo.errorString()))
                << "\n";
        arquivo.cancelWriting();
    }
    return ok;
}

QString UsoSenha() {
    return Textos::tr("Usage: quorvane-cli senha [FILE]\n"
                      "Writes the scrambled password file that the program reads from the update directory\n"
                      "(DIRATUALIZACAO of conexao.dat). FILE defaults to senhabd.dat in the current directory.\n"
                      "The password is asked twice, without echo, on a terminal; from a pipe one line is read.\n"
                      "It is 1 to 40 characters of printable ASCII. The file is replaced whole, readable by its\n"
                      "owner only; a symbolic link, or anything else that is no regular file, is refused.\n"
                      "Exit status: 0 written, 1 nothing written (no password, entries differ, not writable),\n"
                      "2 arguments refused.\n");
}

} // namespace

int qv::cli::Senha(const QStringList &argumentos) {
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"), QString(), QStringLiteral("[FILE]"));
    if (const auto fim = LeArgumentos(parser, UsoSenha(), argumentos)) return *fim;
    if (parser.positionalArguments().size() > 1)
        return RecusaArgumentos(Textos::tr("only one file can be given"), UsoSenha());
    const QString caminho =
        parser.positionalArguments().isEmpty() ? QStringLiteral("senhabd.dat") : parser.positionalArguments().first();

    std::string primeira, segunda;
    if (isatty(STDIN_FILENO)) {
        if (!PerguntaSemEco(Textos::tr("Password: "), primeira) ||
            !PerguntaSemEco(Textos::tr("Repeat the password: "), segunda)) {
            Erros() << Textos::tr("No password given; nothing written\n");
            return 1;
        }
        const bool iguais = primeira == segunda;
        Apaga(segunda);
        if (!iguais) {
            Apaga(primeira);
            Erros() << Textos::tr("The two entries differ; nothing written\n");
            return 1;
        }
    } else if (!LeLinha(primeira)) {
        Erros() << Textos::tr("No password on standard input; nothing written\n");
        return 1;
    }

    QString senha = QString::fromLocal8Bit(primeira.data(), qsizetype(primeira.size()));
    Apaga(primeira);
    QString linha;
    try {
        linha = qv::CodificaSenha(senha);
    } catch (const qv::Erro &e) {
        Erros() << Textos::tr("%1; nothing written\n").arg(e.Mensagem());
        return 1;
    }
    senha.fill(QChar(u' '));
    // The file is 8-bit text in the Windows code page, one byte a position,
    // as the tools that read it on Windows expect: every symbol the line can
    // hold is a Latin-1 letter, the same byte in Windows-1252.
    if (!Grava(caminho, linha.toLatin1() + '\n')) return 1;
    Saida() << Textos::tr("Password file written: %1 (readable by its owner only)\n").arg(caminho);
    return 0;
}
