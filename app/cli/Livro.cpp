// quorvane-cli livro: the ledger's key pair and the reading of a ledger value.
// The program seals every recorded statement to the public key of
// quorvane.ini; only whoever holds the secret key made here can read
// SQL_EXECUTADO back.
#include "Comandos.h"
#include "common/Erro.h"
#include "platform/Cifra.h"
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace qv;
using namespace qv::cli;

// Makes ledger keys and opens sealed values, reading its arguments by hand. Livro strips the
// action word and calls Chaves, which creates a pair and stores the secret half, or Decifra, which
// loads such a file to open values. Arguments that do not fit print Uso on standard error and
// return 2; an Erro that reaches Livro becomes a message and status 1.
const char *const Uso = "Usage: quorvane-cli livro chaves [--secreta ARQUIVO]\n"
                        "       quorvane-cli livro decifra --chave ARQUIVO [VALOR]\n"
                        "chaves writes a new secret key (default: quorvane-livro.chave, owner-only) and prints\n"
                        "the public key line for the [Livro] group of quorvane.ini. decifra reads the secret key\n"
                        "file and prints the statement a ledger value holds; without VALOR it reads one value\n"
                        "per line from standard input.\n";

// Creates the file for owner read and write only, and never over an
// existing one: a secret key that is overwritten makes its ledger unreadable.
void EscreveSecreta(const QString &caminho, const QString &secreta) {
    const QByteArray nome = QFile::encodeName(caminho);
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) throw Erro(QStringLiteral("%1: %2").arg(caminho, QString::fromLocal8Bit(std::strerror(errno))));
    const QByteArray conteudo = secreta.toLatin1() + '\n';
    const bool escreveu = ::write(fd, conteudo.constData(), conteudo.size()) == conteudo.size();
    // Closed whatever the write did, so the descriptor is released before the throw. A failing
    // close counts as a failed write, since some file systems report the error only then.
    const bool fechou = ::close(fd) == 0;
    if (!escreveu || !fechou) throw Erro(QStringLiteral("%1: the key could not be written").arg(caminho));
}

int Chaves(QStringList args) {
    QString caminho = QStringLiteral("quorvane-livro.chave");
    // Only the exact pair of option and file is accepted; "--secreta" alone or a stray word gets
    // the usage text before a key is made.
    if (args.size() == 2 && args[0] == QLatin1String("--secreta")) caminho = args[1];
    else if (!args.isEmpty()) {
        Erros() << Uso;
        return 2;
    }
    const ParChavesLivro par = GeraParChavesLivro();
    EscreveSecreta(caminho, par.Secreta);
    Erros() << "Secret key written to " << QFileInfo(caminho).absoluteFilePath()
            << " (keep it with support, never beside the program).\n"
            << "Put this line in the [Livro] group of quorvane.ini:\n";
    // Flushed first so that on a terminal the instruction appears before the line it speaks of.
    Erros().flush();
    Saida() << "ChavePublica=" << par.Publica << "\n";
    return 0;
}

int Decifra(QStringList args) {
    QString arquivoChave;
    QStringList valores;
    for (int i = 0; i < args.size(); ++i) {
        // The bound test keeps ++i inside the list, so a trailing "--chave" counts as a value. For
        // "--chave k.chave abc" the file is k.chave and abc the only value; when the option is
        // repeated, the last file wins.
        if (args[i] == QLatin1String("--chave") && i + 1 < args.size()) arquivoChave = args[++i];
        else valores << args[i];
    }
    if (arquivoChave.isEmpty() || valores.size() > 1) {
        Erros() << Uso;
        return 2;
    }
    QFile f(arquivoChave);
    if (!f.open(QIODevice::ReadOnly)) throw Erro(QStringLiteral("%1: %2").arg(arquivoChave, f.errorString()));
    const QString secreta = QString::fromLatin1(f.readAll()).trimmed();
    if (valores.isEmpty()) {
        QFile entrada;
        if (!entrada.open(stdin, QIODevice::ReadOnly)) throw Erro(QStringLiteral("Standard input cannot be read"));
        while (!entrada.atEnd()) {
            const QString linha = QString::fromLatin1(entrada.readLine()).trimmed();
            if (!linha.isEmpty()) valores << linha;
        }
    }
    int status = 0;
    for (const QString &valor : valores) {
        try {
            // DecifraLivro returns before its text is inserted, so a value that throws leaves no
            // partial line on standard output.
            Saida() << DecifraLivro(valor, secreta) << "\n";
        } catch (const Erro &e) {
            Erros() << e.Mensagem() << "\n";
            status = 1;
        }
    }
    return status;
}

int Livro(const QStringList &argumentos) {
    QStringList args = argumentos;
    // takeFirst needs a non-empty list; with no arguments the action stays empty and falls through
    // to the usage text.
    const QString acao = args.isEmpty() ? QString() : args.takeFirst();
    try {
        if (acao == QLatin1String("chaves")) return Chaves(args);
        if (acao == QLatin1String("decifra")) return Decifra(args);
    } catch (const Erro &e) {
        Erros() << e.Mensagem() << "\n";
        return 1;
    }
    Erros() << Uso;
    return 2;
}

// Livro sits in the unnamed namespace, so other files can reach it only through the pointer given
// here.
Registro r("livro", "ledger key pair (chaves) and reading a ledger value (decifra)", &Livro);

} // namespace
