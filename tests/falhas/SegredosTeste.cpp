// No secret leaves the program: the passwords of quorvane.ini and of
// senhabd.dat appear in no output of a connection that fails, on any engine,
// nor in a log that records a failed reconnection; the editor for the log is
// started without a shell, so a file name is never a command; and no core
// image of the program can carry them.
#include "ProgramaTerminal.h"
#include "config/Senha.h"
#include "platform/PortaSistema.h"
#include "platform/Processo.h"
#include "tests/support/Firebird.h"
#include "tests/support/TextosCli.h"
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qv;
using namespace qv::falhas;
using namespace qv::teste;

namespace {

// conexao.dat of each engine; "%1" stands for the address of a database on a
// private server whose SYSDBA password no setting holds.
struct ConexaoQueFalha {
    const char *nome;
    const char *conexao;
    bool comSenha; // with DIRATUALIZACAO= naming a folder with a senhabd.dat
};
const ConexaoQueFalha ConexoesQueFalham[] = {
    {"Firebird_administrador_padrao_recusado", "BANCODADOS=INTERBASE\nDATABASE=%1\n", false},
    {"Firebird_administrador_alternativo_recusado", "BANCODADOS=INTERBASE\nDATABASE=%1\n[USUARIOPADRAOFIREBIRD]=NAO\n",
     false},
    {"Oracle", "BANCODADOS=ORACLE\nDATABASE=ORCL\n", true},
    {"DB2", "BANCODADOS=DB2\nDATABASE=LOJA\n", true},
    {"SQL_Server", "BANCODADOS=SQLSERVER\nDATABASE=127.0.0.1:LOJA\n", true},
    {"SQL_Server_senha_padrao", "BANCODADOS=SQLSERVER\nDATABASE=127.0.0.1:LOJA\n", false},
};

void PrintTo(const ConexaoQueFalha &c, std::ostream *os) { *os << c.nome; }

// One case each: a refused Firebird login costs the server's 8-second delay
// per attempt, and the cases run side by side.
class SegredosNaConexao : public ::testing::TestWithParam<ConexaoQueFalha> {};

TEST_P(SegredosNaConexao, ConexaoQueFalhaNaoMostraSenha) {
    const ConexaoQueFalha &c = GetParam();
    const Segredos segredos;
    const QString senhaArquivo = QStringLiteral("Arquivo-Segredo-3307");
    QString conexao = QString::fromUtf8(c.conexao);
    std::unique_ptr<ServidorFirebird> servidor;
    if (conexao.contains(QStringLiteral("%1"))) {
        servidor = std::make_unique<ServidorFirebird>(QStringLiteral("Senha-Que-Ninguem-Tem-5150"));
        conexao = conexao.arg(servidor->Endereco(servidor->CriaBanco(QStringLiteral("LOJA.FDB"))));
    }
    const ProgramaTerminal programa(segredos);
    QTemporaryDir atualizacao;
    EscreveArquivo(atualizacao.filePath(QStringLiteral("senhabd.dat")), CodificaSenha(senhaArquivo).toUtf8());
    if (c.comSenha) conexao += QStringLiteral("DIRATUALIZACAO=") + atualizacao.path() + QLatin1Char('\n');

    const QStringList procurados = segredos.Todos() << senhaArquivo;
    QTemporaryDir config;
    EscreveArquivo(config.filePath(QStringLiteral("conexao.dat")), conexao.toUtf8());
    const auto s =
        programa.Executa({QStringLiteral("executa"), QStringLiteral("/DIR=") + config.path()}, config.path());
    ASSERT_TRUE(s.terminou);
    EXPECT_EQ(s.status, 2) << s.erros.toStdString();
    // The user is told the connection failed, and why, without the secret.
    EXPECT_TRUE(s.erros.contains(teste::ErroDoCli(QString()))) << s.erros.toStdString();
    for (const QString &segredo : procurados)
        EXPECT_FALSE(s.Tudo().contains(segredo)) << segredo.toStdString() << " in:\n" << s.Tudo().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Segredos, SegredosNaConexao, ::testing::ValuesIn(ConexoesQueFalham),
                         [](const ::testing::TestParamInfo<ConexaoQueFalha> &i) { return std::string(i.param.nome); });

TEST(Segredos, ReconexaoQueFalhaNoLogNaoTrazSenha) {
    const Segredos segredos;
    ServidorFirebird servidor(segredos.administrador);
    const QString base = servidor.Endereco(servidor.CriaBanco(QStringLiteral("LOJA.FDB")));
    Rodada r(base);
    r.sistema.aoDormir = [&] { servidor.Para(); };
    ResultadoExecucao res;
    // The reconnection cannot reach the server: that stops the run, and its
    // text is what the user is shown.
    try {
        res = r.Roda(
            {QStringLiteral("ESPERA;"), QStringLiteral("FECHA;"), QStringLiteral("CREATE TABLE T (A INTEGER);")});
        ADD_FAILURE() << "the reconnection cannot have connected";
    } catch (const Erro &e) {
        for (const QString &segredo : segredos.Todos()) EXPECT_FALSE(e.Mensagem().contains(segredo));
    }
    const QStringList logs = QDir(r.dir.path()).entryList({QStringLiteral("LogExecucao_*.txt")});
    ASSERT_EQ(logs.size(), 1);
    const QStringList log = LinhasDoLog(r.dir.filePath(logs[0]));
    ASSERT_EQ(log.size(), 3) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("Comando: FECHA;  Erro:  "))) << log[1].toStdString();
    EXPECT_TRUE(log[2].startsWith(QStringLiteral("Run stopped: The connection to the database was lost")))
        << log[2].toStdString();
    for (const QString &l : log)
        for (const QString &segredo : segredos.Todos()) EXPECT_FALSE(l.contains(segredo)) << l.toStdString();
    for (const auto &caixa : r.aviso.caixas)
        for (const QString &segredo : segredos.Todos()) EXPECT_FALSE(caixa.texto.contains(segredo));
}

// An editor that writes down the arguments it was given, one a line.
QString EditorQueAnota(const QString &dir, const QString &anotacoes) {
    const QString caminho = dir + QStringLiteral("/editor");
    EscreveArquivo(caminho, ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + anotacoes +
                             ".tmp'\nmv '" + anotacoes + ".tmp' '" + anotacoes + "'\n")
                                .toUtf8());
    QFile(caminho).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return caminho;
}

TEST(Segredos, EditorDoLogSemShell) {
    QTemporaryDir dir;
    const QString anotacoes = dir.filePath(QStringLiteral("argumentos"));
    const QString editor = EditorQueAnota(dir.path(), anotacoes);
    // A file name a shell would take for commands.
    const QString log = dir.filePath(QStringLiteral("Log $(touch invadido1) `touch invadido2`; touch invadido3 &.txt"));
    EscreveArquivo(log, "Base: x\r\n");

    const QByteArray visual = qgetenv("VISUAL"), editorAntes = qgetenv("EDITOR");
    // The variable is split into words the way Qt splits a command line:
    // double quotes group, nothing else is interpreted.
    qputenv("VISUAL", (QStringLiteral("\"") + editor + QStringLiteral("\" --sem-espera")).toUtf8());
    qunsetenv("EDITOR");
    SistemaReal sistema;
    const bool abriu = sistema.AbreNoEditor(log);
    qputenv("VISUAL", visual);
    qputenv("EDITOR", editorAntes);
    ASSERT_TRUE(abriu);

    QElapsedTimer espera;
    espera.start();
    while (!QFile::exists(anotacoes) && espera.elapsed() < 20000) QThread::msleep(20);
    QFile f(anotacoes);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the editor was not started";
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("--sem-espera\n") + log + QLatin1Char('\n'));
    for (const char *nome : {"invadido1", "invadido2", "invadido3"}) {
        EXPECT_FALSE(QFile::exists(dir.filePath(QLatin1String(nome)))) << nome;
        EXPECT_FALSE(QFile::exists(QLatin1String(nome))) << nome;
    }
}

// The owner of /proc/<pid>/status and the core limit in /proc/<pid>/limits,
// as the kernel shows them for a process (empty when it is gone).
struct VistaDoProcesso {
    uid_t dono = uid_t(-1);
    QString limiteCore;
};
VistaDoProcesso Ve(qint64 pid) {
    VistaDoProcesso v;
    struct stat info {};
    if (stat(QStringLiteral("/proc/%1/status").arg(pid).toLocal8Bit().constData(), &info) == 0) v.dono = info.st_uid;
    QFile limites(QStringLiteral("/proc/%1/limits").arg(pid));
    if (limites.open(QIODevice::ReadOnly))
        for (const QByteArray &linha : limites.readAll().split('\n'))
            if (linha.startsWith("Max core file size")) v.limiteCore = QString::fromLatin1(linha.mid(26)).simplified();
    return v;
}

// The terminal program, started as an ordinary user the way a site starts
// it, while it waits for the password on its input: the kernel shows it
// non-dumpable (its /proc files pass to root, which only happens to a process
// that turned dumping off) with a core limit of zero, soft and hard.
TEST(Segredos, ProgramaDeTerminalSemImagemDeMemoria) {
    const passwd *ninguem = getpwnam("nobody");
    ASSERT_NE(ninguem, nullptr);
    const uid_t uid = ninguem->pw_uid;
    const gid_t gid = ninguem->pw_gid;
    const ProgramaTerminal programa;
    for (const QString &arquivo : QDir(programa.dir.path()).entryList(QDir::Files))
        ASSERT_EQ(chown(programa.dir.filePath(arquivo).toLocal8Bit().constData(), uid, gid), 0);
    ASSERT_EQ(chown(programa.dir.path().toLocal8Bit().constData(), uid, gid), 0);

    QProcess p;
    p.setChildProcessModifier([uid, gid] {
        if (setgid(gid) != 0 || setuid(uid) != 0) _exit(126);
    });
    p.start(programa.caminho, {QStringLiteral("senha"), programa.dir.filePath(QStringLiteral("senhabd.dat"))});
    ASSERT_TRUE(p.waitForStarted(10000));
    // It turns dumping off first thing; give it the time a loaded machine
    // may take to get there.
    VistaDoProcesso v;
    QElapsedTimer espera;
    espera.start();
    do {
        QThread::msleep(20);
        v = Ve(p.processId());
    } while ((v.dono != 0 || v.limiteCore != QLatin1String("0 0 bytes")) && espera.elapsed() < 20000 &&
             p.state() == QProcess::Running);
    const bool rodando = p.state() == QProcess::Running;
    p.write("Senha-De-Teste-77\n");
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(30000));
    ASSERT_TRUE(rodando) << "it ended before it could be looked at: " << p.readAllStandardError().toStdString();
    EXPECT_EQ(v.dono, 0u) << "the program is still dumpable";
    EXPECT_EQ(v.limiteCore.toStdString(), "0 0 bytes");
    // The same process, as a check that the user really was another: it ran,
    // as nobody, to its end.
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// The protection itself, in a child of its own: the child is no longer
// dumpable, its core limit is zero, and a program it starts cannot raise it.
TEST(Segredos, ProtecaoDoProcessoValeParaOsFilhos) {
    int canal[2];
    ASSERT_EQ(pipe(canal), 0);
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        close(canal[0]);
        dup2(canal[1], STDOUT_FILENO);
        const bool ok = ProtegeProcesso();
        rlimit limite{};
        getrlimit(RLIMIT_CORE, &limite);
        std::printf("%d %d %llu %llu\n", ok ? 1 : 0, prctl(PR_GET_DUMPABLE, 0, 0, 0, 0),
                    static_cast<unsigned long long>(limite.rlim_cur), static_cast<unsigned long long>(limite.rlim_max));
        std::fflush(stdout);
        execl("/bin/sh", "sh", "-c", "ulimit -c unlimited 2>/dev/null; ulimit -S -c; ulimit -H -c",
              static_cast<char *>(nullptr));
        _exit(127);
    }
    close(canal[1]);
    QFile saida;
    ASSERT_TRUE(saida.open(canal[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    const QByteArray lido = saida.readAll();
    int status = 0;
    ASSERT_EQ(waitpid(filho, &status, 0), filho);
    EXPECT_EQ(lido, "1 0 0 0\n0\n0\n");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
