// The terminal program's senha command, run as support staff run it: what
// it writes the start-up sequence reads back, what it refuses it never
// writes, and on a terminal it asks twice without echo.
#include "config/ArquivoTexto.h"
#include "config/Senha.h"
#include "tests/support/Arquivos.h"
#include "tests/support/ImpressaoQString.h"
#include "tests/support/Traducao.h"
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qv;
using qv::teste::NoIdiomaDoPrograma;

namespace {

const QString Cli = QString::fromUtf8(QUORVANE_CLI);
QString EscreveSenha(const QString &arquivo, const QByteArray &entrada, int &status, QString &saida) {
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
    for (int c = 33; c <= 126; ++c) ascii += QChar(c);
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
    const QByteArray repita = NoIdiomaDoPrograma("ComandoSenha", "Repeat the password: ").toUtf8();
    auto roda = [&](const QByteArray &primeira, const QByteArray &segunda, QByteArray &saida) {
        int mestre = -1;
        const pid_t pid = forkpty(&mestre, nullptr, nullptr, nullptr);
        if (pid == 0) {
            execl(programa.constData(), "quorvane-cli", "senha", arquivo.constData(), static_cast<char *>(nullptr));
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
        le(NoIdiomaDoPrograma("ComandoSenha", "Password: ").toUtf8());
        EXPECT_EQ(write(mestre, primeira.constData(), size_t(primeira.size())), primeira.size());
        le(repita);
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
    EXPECT_TRUE(saida.contains(
        NoIdiomaDoPrograma("ComandoSenha", "The two entries differ; nothing written\n").trimmed().toUtf8()))
        << saida.constData();
    EXPECT_FALSE(QFile::exists(QFile::decodeName(arquivo)));
    EXPECT_FALSE(saida.contains("Sigilo")) << saida.constData();

    saida.clear();
    EXPECT_EQ(roda("Sigilo-42\n", "Sigilo-42\n", saida), 0);
    EXPECT_TRUE(saida.contains(repita)) << saida.constData();
    EXPECT_FALSE(saida.contains("Sigilo")) << saida.constData();
    EXPECT_EQ(DecodificaSenha(LePrimeiraLinha(QFile::decodeName(arquivo))), "Sigilo-42");
}

} // namespace
