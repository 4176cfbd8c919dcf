#include "Auxiliares.h"
#include "config/ArquivoTexto.h"
#include "config/Senha.h"
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qv;
namespace T = qv::TabelasSenha;

namespace {

const QString Cli = QString::fromUtf8(QUORVANE_CLI);

// Every printable ASCII character must be writable and every line readable:
// the tables must keep the form the scheme relies on.
TEST(Senha, FormaDasTabelas) {
    auto distintos = [](const QString &s) {
        return QSet<QChar>(s.begin(), s.end()).size() == s.size();
    };
    EXPECT_EQ(T::AlfabetoComprimento.size(), 40);
    EXPECT_TRUE(distintos(T::AlfabetoComprimento));
    for (QChar c : T::AlfabetoComprimento)
        EXPECT_TRUE(c.unicode() >= 33 && c.unicode() <= 126);
    EXPECT_EQ(T::AlfabetoSimbolos.size(), 94);
    EXPECT_TRUE(distintos(T::AlfabetoSimbolos));
    EXPECT_TRUE(std::any_of(T::AlfabetoSimbolos.begin(), T::AlfabetoSimbolos.end(),
                            [](QChar c) { return c.unicode() > 127 && c.isLetter(); }));
    for (QChar c : T::AlfabetoSimbolos)
        EXPECT_TRUE(c.isPrint() && !c.isSpace());
    EXPECT_TRUE(std::is_sorted(T::Posicoes.begin(), T::Posicoes.end()));
    EXPECT_EQ(std::adjacent_find(T::Posicoes.begin(), T::Posicoes.end()), T::Posicoes.end());
    EXPECT_GE(T::Posicoes.front(), 1);
    EXPECT_LE(T::Posicoes.back(), 254);
    ASSERT_EQ(T::Saida.size(), 95);
    EXPECT_EQ(T::Saida.at(0), QChar(64));
    QString ordenada = T::Saida.mid(1);
    std::sort(ordenada.begin(), ordenada.end());
    QString ascii;
    for (int c = 33; c <= 126; ++c)
        ascii += QChar(c);
    EXPECT_EQ(ordenada, ascii);
}

QString EscreveSenha(const QString &arquivo, const QByteArray &entrada, int &status,
                     QString &saida) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(Cli, {QStringLiteral("senha"), arquivo});
    EXPECT_TRUE(p.waitForStarted(10000));
    p.write(entrada);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(30000));
    status = p.exitCode();
    saida = QString::fromUtf8(p.readAll());
    return saida;
}

int Modo(const QString &caminho) {
    struct stat st {};
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0) return -1;
    return int(st.st_mode & 0777);
}

// What the terminal program writes, the start-up sequence reads back.
TEST(Senha, IdaEVoltaPeloProgramaDeTerminal) {
    QString ascii;
    for (int c = 33; c <= 126; ++c)
        ascii += QChar(c);
    const QString senhas[] = {
        QStringLiteral("~"),
        QStringLiteral("@ab\\\"'%;=#:/AZaz09{}"), // 20, with the code-64 character and quotes
        ascii.left(40),
        ascii.mid(40, 40),
        ascii.right(14),
    };
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("senhabd.dat");
    // An older file with a wider mode is narrowed to the owner.
    teste::EscreveArquivo(arquivo, "antigo");
    ::chmod(QFile::encodeName(arquivo).constData(), 0644);
    for (const QString &senha : senhas) {
        int status = -1;
        QString saida;
        EscreveSenha(arquivo, senha.toUtf8() + "\n", status, saida);
        EXPECT_EQ(status, 0) << saida.toStdString();
        EXPECT_FALSE(saida.contains(senha)) << saida.toStdString();
        EXPECT_EQ(Modo(arquivo), 0600);
        // One byte a position: the scrambled line is 255 characters.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_EQ(bytes.size(), 256);
        EXPECT_EQ(bytes.indexOf('\n'), 255);
        QString aviso = QStringLiteral("nao limpo");
        EXPECT_EQ(DecodificaSenha(LePrimeiraLinha(arquivo), &aviso), senha);
        EXPECT_TRUE(aviso.isEmpty()) << aviso.toStdString();
    }
    // The unused positions are filled at random: two writes differ.
    EXPECT_NE(CodificaSenha(QStringLiteral("abc")), CodificaSenha(QStringLiteral("abc")));
}

TEST(Senha, RecusasDoProgramaDeTerminal) {
    const struct {
        const char *nome;
        QByteArray entrada;
    } casos[] = {
        {"vazia", "\n"},
        {"sem entrada", ""},
        {"41 caracteres", QByteArray(41, 'x') + "\n"},
        {"com branco", "senha secreta\n"},
        {"com tabulacao", "senha\tsecreta\n"},
        {"com acento", "senhaçecreta\n"},
    };
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("senhabd.dat");
    for (const auto &c : casos) {
        int status = -1;
        QString saida;
        EscreveSenha(arquivo, c.entrada, status, saida);
        EXPECT_EQ(status, 1) << c.nome;
        EXPECT_FALSE(QFile::exists(arquivo)) << c.nome;
        EXPECT_FALSE(saida.contains("secreta")) << c.nome << ": " << saida.toStdString();
    }
}

// On a terminal the password is asked twice and never echoed.
TEST(Senha, TerminalPerguntaDuasVezesSemEco) {
    QTemporaryDir dir;
    const QByteArray arquivo = QFile::encodeName(dir.filePath("senhabd.dat"));
    const QByteArray programa = QFile::encodeName(Cli);
    auto roda = [&](const QByteArray &primeira, const QByteArray &segunda, QByteArray &saida) {
        int mestre = -1;
        const pid_t pid = forkpty(&mestre, nullptr, nullptr, nullptr);
        if (pid == 0) {
            execl(programa.constData(), "quorvane-cli", "senha", arquivo.constData(),
                  static_cast<char *>(nullptr));
            _exit(127);
        }
        EXPECT_GT(pid, 0);
        auto le = [&](const QByteArray &ate) {
            // Reads until the expected text shows up, the child ends or 10 s pass.
            for (int i = 0; i < 100 && !saida.contains(ate); ++i) {
                pollfd p{mestre, POLLIN, 0};
                if (poll(&p, 1, 100) > 0) {
                    char b[512];
                    const ssize_t n = read(mestre, b, sizeof b);
                    if (n <= 0) return;
                    saida.append(b, n);
                }
            }
        };
        le("Password: ");
        EXPECT_EQ(write(mestre, primeira.constData(), size_t(primeira.size())), primeira.size());
        le("Repeat the password: ");
        EXPECT_EQ(write(mestre, segunda.constData(), size_t(segunda.size())), segunda.size());
        le("\xff"); // to the end of the output
        // A child that hangs must not hang the suite: give it 10 s, then kill it.
        int status = 0;
        pid_t fim = 0;
        for (int i = 0; i < 200 && (fim = waitpid(pid, &status, WNOHANG)) == 0; ++i) usleep(50000);
        if (fim == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "quorvane-cli senha did not finish: " << saida.constData();
        }
        close(mestre);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    QByteArray saida;
    EXPECT_EQ(roda("Sigilo-42\n", "Sigilo-43\n", saida), 1);
    EXPECT_TRUE(saida.contains("differ")) << saida.constData();
    EXPECT_FALSE(QFile::exists(QFile::decodeName(arquivo)));
    EXPECT_FALSE(saida.contains("Sigilo")) << saida.constData();

    saida.clear();
    EXPECT_EQ(roda("Sigilo-42\n", "Sigilo-42\n", saida), 0);
    EXPECT_TRUE(saida.contains("Repeat the password: ")) << saida.constData();
    EXPECT_FALSE(saida.contains("Sigilo")) << saida.constData();
    EXPECT_EQ(DecodificaSenha(LePrimeiraLinha(QFile::decodeName(arquivo))), "Sigilo-42");
}

// Damaged lines: what each part of the scheme does with a fault.
TEST(Senha, LinhasDanificadas) {
    const QString boa = CodificaSenha(QStringLiteral("abc"));
    QString aviso;

    // A length character outside its alphabet: empty password, announced.
    QString semComprimento = boa;
    const auto fora = std::find_if(T::AlfabetoSimbolos.begin(), T::AlfabetoSimbolos.end(),
                                   [](QChar c) { return !T::AlfabetoComprimento.contains(c); });
    semComprimento.back() = *fora;
    EXPECT_EQ(DecodificaSenha(semComprimento, &aviso), "");
    EXPECT_FALSE(aviso.isEmpty());

    // A symbol outside its alphabet at a used position reads as "@"; the
    // first character comes from the highest used position.
    QString estranho = boa;
    estranho[T::Posicoes[2] - 1] = QChar(u' ');
    EXPECT_EQ(DecodificaSenha(estranho, &aviso), "@bc");
    EXPECT_TRUE(aviso.isEmpty());

    // Characters outside the used positions carry nothing.
    QString ruido = boa;
    ruido[T::Posicoes[3] - 1] = QChar(u' ');
    ruido[T::Posicoes[0] - 2] = QChar(u' ');
    EXPECT_EQ(DecodificaSenha(ruido), "abc");

    // Too short for the length it announces: empty, announced, nothing read
    // past the end.
    const QString quarenta = CodificaSenha(QString(40, QLatin1Char('z')));
    const QString curta = quarenta.left(T::Posicoes.back() - 2) + quarenta.back();
    EXPECT_EQ(DecodificaSenha(curta, &aviso), "");
    EXPECT_TRUE(aviso.contains("short")) << aviso.toStdString();
    EXPECT_EQ(DecodificaSenha(quarenta.back(), &aviso), "");
    EXPECT_FALSE(aviso.isEmpty());
    EXPECT_EQ(DecodificaSenha(QString(), &aviso), "");
    EXPECT_FALSE(aviso.isEmpty());
    // Just long enough: the line reaches the highest position it needs.
    EXPECT_EQ(DecodificaSenha(quarenta.left(T::Posicoes.back()) + quarenta.back()),
              QString(40, QLatin1Char('z')));
}

TEST(Senha, ArquivoEmWindows1252EDeVariasLinhas) {
    // A file written on a Windows machine: the accented symbols in Windows-1252.
    const QString linha = CodificaSenha(QStringLiteral("Loja#2024"));
    QByteArray cp1252;
    for (QChar c : linha)
        cp1252 += char(c.unicode()); // every symbol is in Latin-1
    ASSERT_TRUE(std::any_of(linha.begin(), linha.end(), [](QChar c) { return c.unicode() > 127; }));
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("senhabd.dat");
    teste::EscreveArquivo(arquivo,
                          cp1252 + "\r\n" + CodificaSenha(QStringLiteral("outra")).toUtf8() + "\n");
    EXPECT_EQ(DecodificaSenha(LePrimeiraLinha(arquivo)), "Loja#2024");
}

TEST(Senha, CodificadorRecusa) {
    for (const QString &s :
         {QString(), QString(41, QLatin1Char('a')), QStringLiteral("a b"), QStringLiteral("é")})
        EXPECT_THROW(CodificaSenha(s), Erro) << s.toStdString();
}

} // namespace
