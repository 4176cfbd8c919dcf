// quorvane-cli livro: the ledger's key pair and the reading of a ledger value.
// The program enciphers every recorded statement to the public key of
// quorvane.ini; only whoever holds the secret key made here can read
// SQL_EXECUTADO back.
#include "Comandos.h"
#include "common/Erro.h"
#include "platform/Cifra.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace qv;
using namespace qv::cli;

struct Textos {
    Q_DECLARE_TR_FUNCTIONS(ComandoLivro)
};

QString Uso() {
    return Textos::tr("Usage: quorvane-cli livro chaves [--secreta FILE]\n"
                      "       quorvane-cli livro decifra --chave FILE [VALUE]\n"
                      "chaves writes a new secret key (default: quorvane-livro.chave, owner-only, never over an\n"
                      "existing file) and prints the public key line for the [Livro] group of quorvane.ini.\n"
                      "decifra reads the secret key file and prints the statement a ledger value holds; without\n"
                      "VALUE it reads one value per line from standard input.\n"
                      "Exit status: 0 done, 1 a key or a value could not be used, 2 arguments refused.\n");
}

// The key's 44 base64 characters and a line end, with room for a CR and a
// few blanks an editor may add.
constexpr int TamanhoMaximoArquivoChave = 64;

// Creates the file for owner read and write only, and never over an
// existing one: a secret key that is overwritten makes its ledger unreadable.
void EscreveSecreta(const QString &caminho, const QString &secreta) {
    const QByteArray nome = QFile::encodeName(caminho);
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) throw Erro(QStringLiteral("%1: %2").arg(caminho, QString::fromLocal8Bit(std::strerror(errno))));
    const QByteArray conteudo = secreta.toLatin1() + '\n';
    const bool escreveu = ::write(fd, conteudo.constData(), conteudo.size()) == conteudo.size();
    const bool fechou = ::close(fd) == 0;
    if (!escreveu || !fechou) throw Erro(Textos::tr("%1: the key could not be written").arg(caminho));
}

int Chaves(const QStringList &args) {
    QCommandLineParser parser;
    const QCommandLineOption secreta(QStringLiteral("secreta"), QString(), QStringLiteral("FILE"),
                                     QStringLiteral("quorvane-livro.chave"));
    parser.addOption(secreta);
    if (const auto fim = LeArgumentos(parser, Uso(), args)) return *fim;
    if (!parser.positionalArguments().isEmpty())
        return RecusaArgumentos(Textos::tr("chaves takes no argument besides --secreta FILE"), Uso());
    const QString caminho = parser.value(secreta);
    const ParChavesLivro par = GeraParChavesLivro();
    EscreveSecreta(caminho, par.Secreta);
    Erros() << Textos::tr("Secret key written to %1 (keep it with support, never beside the program).\n"
                          "Put this line in the [Livro] group of quorvane.ini:\n")
                   .arg(QFileInfo(caminho).absoluteFilePath());
    Erros().flush();
    Saida() << "ChavePublica=" << par.Publica << "\n";
    return 0;
}

int Decifra(const QStringList &args) {
    QCommandLineParser parser;
    const QCommandLineOption chave(QStringLiteral("chave"), QString(), QStringLiteral("FILE"));
    parser.addOption(chave);
    if (const auto fim = LeArgumentos(parser, Uso(), args)) return *fim;
    const QString arquivoChave = parser.value(chave);
    QStringList valores = parser.positionalArguments();
    if (arquivoChave.isEmpty()) return RecusaArgumentos(Textos::tr("decifra needs --chave FILE"), Uso());
    if (valores.size() > 1) return RecusaArgumentos(Textos::tr("decifra takes one value at most"), Uso());
    QFile f(arquivoChave);
    if (!f.open(QIODevice::ReadOnly)) throw Erro(QStringLiteral("%1: %2").arg(arquivoChave, f.errorString()));
    // A key file holds the key's base64 text and a line end: a longer read
    // is not a key file (a device such as /dev/zero would never end).
    const QByteArray lido = f.read(TamanhoMaximoArquivoChave + 1);
    if (lido.size() > TamanhoMaximoArquivoChave)
        throw Erro(Textos::tr("%1 holds more than the %2 bytes of a secret key file: give the file that "
                              "\"quorvane-cli livro chaves\" wrote")
                       .arg(arquivoChave, QString::number(TamanhoMaximoArquivoChave)));
    const QString secreta = QString::fromLatin1(lido).trimmed();
    if (valores.isEmpty()) {
        QFile entrada;
        if (!entrada.open(stdin, QIODevice::ReadOnly)) throw Erro(Textos::tr("Standard input cannot be read"));
        while (!entrada.atEnd()) {
            const QString linha = QString::fromLatin1(entrada.readLine()).trimmed();
            if (!linha.isEmpty()) valores << linha;
        }
    }
    int status = 0;
    for (const QString &valor : valores) {
        try {
            Saida() << DecifraLivro(valor, secreta) << "\n";
        } catch (const Erro &e) {
            Erros() << e.Mensagem() << "\n";
            status = 1;
        }
    }
    return status;
}

} // namespace

int qv::cli::ChavesLivro(const QStringList &argumentos) {
    QStringList args = argumentos;
    const QString acao = args.isEmpty() ? QString() : args.takeFirst();
    try {
        if (acao == QLatin1String("chaves")) return Chaves(args);
        if (acao == QLatin1String("decifra")) return Decifra(args);
    } catch (const Erro &e) {
        Erros() << e.Mensagem() << "\n";
        return 1;
    }
    if (acao == QLatin1String("--help") || acao == QLatin1String("-h")) {
        Saida() << Uso();
        return 0;
    }
    return RecusaArgumentos(acao.isEmpty() ? Textos::tr("livro needs chaves or decifra")
                                           : Textos::tr("unknown livro action \"%1\"").arg(acao),
                            Uso());
}
