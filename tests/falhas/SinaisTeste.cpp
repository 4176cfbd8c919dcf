// Signals and a held database file on real Firebird. The terminal program
// runs the product's update on a fresh demo database and is signalled in the
// middle of a statement and inside a "FECHA;" reconnection (seen as the
// engine opening the database file again); the run must stop by itself with
// status 3, its log complete and the file free. A server killed mid-run must
// end the run with an error that names the statement and the lost
// connection. A reconnection that finds the file held by isql-fb for a
// second must wait for it instead of running the rest on a closed connection.
// Outside a run a signal ends the program, but never in the middle of an
// embedded engine call, and never through the client library's handler.
#include "Demo.h"
#include "ProgramaTerminal.h"
#include "common/Erro.h"
#include "engine/LogExecucao.h"
#include "platform/Sinais.h"
#include "tests/support/Firebird.h"
#include "tests/support/LivroDoScript.h"
#include "tests/support/Traducao.h"
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace qv;
using namespace qv::falhas;
using namespace qv::teste;

namespace {

struct Fim {
    bool terminou = false; // by itself, not by a signal, not killed at the time limit
    int status = -1;
    QString erros;
    QString log;
};

// Lines of the one log the run wrote in `pasta`.
QStringList LogDe(const QString &pasta) {
    const QStringList logs = QDir(pasta).entryList({QStringLiteral("LogExecucao_*.txt")}, QDir::Files);
    if (logs.size() != 1) return {QStringLiteral("<%1 log files>").arg(logs.size())};
    return LinhasDoLog(QDir(pasta).filePath(logs.first()));
}

enum class Momento { NoMeioDeUmComando, NaPausa };

// Starts the run, signals it at the moment asked, and waits for its end.
Fim InterrompeExecucao(const ProgramaTerminal &programa, const Demo &demo, int sinal, Momento momento) {
    QProcess p;
    p.setProcessEnvironment(demo.Ambiente());
    p.setWorkingDirectory(demo.dir.path());
    p.start(programa.caminho,
            {QStringLiteral("executa"), QStringLiteral("/DIR=") + demo.dir.path(), QStringLiteral("/EXE=AUTO")});
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForStarted(10000));
    QString erros;
    bool sinalizado = false;
    // The run's statements follow one another without a gap once the version
    // line is out; a second later one of them is under way. The script's
    // pause comes right after a FECHA.
    const QString marca = momento == Momento::NaPausa ? NoIdiomaDoPrograma("Executa", "pausing %1 s (ESPERA;)").arg(10)
                                                      : NoIdiomaDoPrograma("Executa", "Version: %1").arg(QString());
    QElapsedTimer relogio;
    relogio.start();
    while (!erros.contains(marca) && relogio.elapsed() < 60000 && p.state() == QProcess::Running) {
        p.waitForReadyRead(100);
        erros += QString::fromUtf8(p.readAllStandardError());
    }
    EXPECT_TRUE(erros.contains(marca)) << "never saw \"" << marca.toStdString() << "\"";
    QThread::msleep(momento == Momento::NaPausa ? 500 : 1000);
    if (p.state() == QProcess::Running) {
        kill(pid_t(p.processId()), sinal);
        sinalizado = true;
    }
    EXPECT_TRUE(sinalizado) << "the run had already ended";
    Fim f;
    f.terminou = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit;
    if (!f.terminou) {
        p.kill();
        p.waitForFinished(10000);
    }
    f.status = p.exitCode();
    f.erros = erros + QString::fromUtf8(p.readAllStandardError());
    f.log = LogDe(demo.dir.path()).join(QLatin1Char('\n'));
    return f;
}

TEST(Sinais, InterrupcaoTerminaComStatus3LogCompletoEArquivoLivre) {
    const struct {
        int sinal;
        Momento momento;
        const char *caso;
    } casos[] = {
        {SIGINT, Momento::NoMeioDeUmComando, "SIGINT mid-statement"},
        {SIGTERM, Momento::NoMeioDeUmComando, "SIGTERM mid-statement"},
        // The engine has hung in this detach: the program must end all the same.
        {SIGINT, Momento::NaPausa, "SIGINT in the pause after a FECHA"},
    };
    ProgramaTerminal programa;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Demo demo;
        const Fim f = InterrompeExecucao(programa, demo, c.sinal, c.momento);
        const QString nome = NomeSinal(c.sinal);
        EXPECT_TRUE(f.terminou) << "ended by the signal itself, or hung: " << f.erros.right(2000).toStdString();
        EXPECT_EQ(f.status, StatusInterrompido) << f.erros.right(2000).toStdString();
        EXPECT_TRUE(f.erros.contains(
            NoIdiomaDoPrograma("Sinais", "%1 received: the run stops after the statement under way (a second signal "
                                         "after 3 seconds ends the program at once).")
                .arg(nome)))
            << f.erros.right(2000).toStdString();
        // Every line whole; the last says the run was interrupted, by what and after which statement.
        const QStringList log = f.log.split(QLatin1Char('\n'));
        EXPECT_FALSE(f.log.contains(QStringLiteral("<last line without CR LF>"))) << f.log.toStdString();
        const QString interrompida = teste::NoIdiomaDoPrograma(
            "ExecutaScript", "Run interrupted by %1 %2. The database is left part-way through the update: finish it "
                             "with the same update and --retoma (/RETOMA in the window).");
        const QString depois = teste::NoIdiomaDoPrograma("ExecutaScript", "after statement %1, line %2 (\"%3\")");
        const qsizetype linha = depois.indexOf(QStringLiteral("%1")) + 2;
        EXPECT_TRUE(log.last().startsWith(interrompida.left(interrompida.indexOf(QStringLiteral("%2"))).arg(nome) +
                                          depois.left(linha - 2)))
            << f.log.toStdString();
        EXPECT_TRUE(log.last().contains(depois.mid(linha, depois.indexOf(QStringLiteral("%2")) - linha)))
            << log.last().toStdString();
        // The client's own shutdown would have killed the connection under the run.
        EXPECT_FALSE(f.log.contains(QStringLiteral("connection shutdown"), Qt::CaseInsensitive)) << f.log.toStdString();
        EXPECT_FALSE(f.log.contains(NoIdiomaDoPrograma("PortaBanco", "The connection is closed")))
            << f.log.toStdString();
        // The file is free, and left part-way through the update.
        EXPECT_EQ(demo.Versao(), QStringLiteral("5.05X"));
    }
}

// Before a run is armed a signal ends the program as it ends any program,
// here while a question waits for its answer on a terminal: one line says
// that no update was under way, and the database and its folder are as they
// were.
TEST(Sinais, SinalForaDaExecucaoTerminaDizendoQueNadaFicouPelaMetade) {
    const ProgramaTerminal programa;
    const Demo demo;
    Isql(QStringLiteral("CONNECT '%1' USER 'SYSDBA';\nUPDATE GER_DBVERSAO SET VERSAO = '2.12';\nCOMMIT;\n")
             .arg(demo.caminho),
         {}, demo.Ambiente());
    ASSERT_EQ(demo.Versao(), QStringLiteral("2.12"));

    const QByteArray exe = QFile::encodeName(programa.caminho), pasta = QFile::encodeName(demo.dir.path());
    const QByteArray chave = "/DIR=" + pasta, lock = QFile::encodeName(demo.dir.filePath(QStringLiteral("lock")));
    int mestre = -1;
    const pid_t filho = forkpty(&mestre, nullptr, nullptr, nullptr);
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        // As a shell starts a program: the signal's default action, unblocked.
        signal(SIGINT, SIG_DFL);
        sigset_t nenhum;
        sigemptyset(&nenhum);
        sigprocmask(SIG_SETMASK, &nenhum, nullptr);
        if (::chdir(pasta.constData()) != 0) ::_exit(126);
        ::setenv("FIREBIRD_LOCK", lock.constData(), 1);
        ::execl(exe.constData(), exe.constData(), "executa", chave.constData(), "/EXE=AUTO",
                static_cast<char *>(nullptr));
        ::_exit(127);
    }
    // How a question ends before its answer: " (y/s = " in English.
    const QByteArray pergunta = NoIdiomaDoPrograma("Executa", "%1\n%2\n%3 / %4 (y/s = %3)? ")
                                    .section(QStringLiteral("%4"), 1)
                                    .section(QStringLiteral("%3"), 0, 0)
                                    .toUtf8();
    QByteArray tela;
    bool sinalizado = false;
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < 60000) {
        pollfd p{mestre, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            char bloco[4096];
            const ssize_t n = ::read(mestre, bloco, sizeof bloco);
            if (n <= 0) break; // the program has closed the terminal
            tela.append(bloco, n);
        }
        if (!sinalizado && tela.contains(pergunta)) {
            // The question waits for a line that never comes.
            QThread::msleep(200);
            sinalizado = ::kill(filho, SIGINT) == 0;
        }
    }
    if (relogio.elapsed() >= 60000) ::kill(filho, SIGKILL);
    int estado = 0;
    ::waitpid(filho, &estado, 0);
    ::close(mestre);
    ASSERT_TRUE(sinalizado) << "no question was asked: " << tela.toStdString();
    EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGINT) << "ended as SIGINT ends a program: " << estado;
    EXPECT_TRUE(QString::fromUtf8(tela).contains(
        NoIdiomaDoPrograma("Sinais", "Ended by %1 with no update under way: none was left part-way.")
            .arg(QStringLiteral("SIGINT"))))
        << tela.toStdString();
    EXPECT_EQ(demo.Versao(), QStringLiteral("2.12"));
    EXPECT_TRUE(QDir(demo.dir.path()).entryList({QStringLiteral("LogExecucao_*.txt")}, QDir::Files).isEmpty());
}

// Runs on the file `caminho` a statement that counts for a second or so and
// then inserts a row into MARCA, and sends this process `sinal` once a second
// attachment sees the statement running. Never returns: the signal is to end
// the process.
[[noreturn]] void SinalizaDuranteUmComando(const QString &caminho, int sinal) {
    ConexaoQt conexao;
    conexao.DefinePerfil(PerfilFirebird(caminho, QStringLiteral("x")));
    conexao.Abre();
    std::thread([caminho, sinal] {
        ConexaoQt monitor;
        monitor.DefinePerfil(PerfilFirebird(caminho, QStringLiteral("x")));
        monitor.Abre();
        for (int i = 0; i < 3000; ++i) { // each query a transaction of its own: a fresh snapshot
            if (!Consulta(monitor,
                          QStringLiteral("select 1 from MON$STATEMENTS where MON$STATE = 1 "
                                         "and MON$ATTACHMENT_ID <> CURRENT_CONNECTION"),
                          1)
                     .empty()) {
                kill(getpid(), sinal);
                return;
            }
            QThread::msleep(5);
        }
        fprintf(stderr, "the statement was never seen running\n");
        _exit(1);
    }).detach();
    conexao.ExecutaDireto(QStringLiteral("EXECUTE BLOCK AS DECLARE n INTEGER = 0; BEGIN "
                                         "WHILE (n < 15000000) DO n = n + 1; INSERT INTO MARCA VALUES (1); END"));
    for (;;) QThread::sleep(1);
}

// A database file with the table MARCA, opened through a lock folder of its
// own for as long as it lives (the engine of this process and of the
// programs it starts).
class BancoComTravaPropria {
public:
    BancoComTravaPropria() : antes_(qgetenv("FIREBIRD_LOCK")) {
        qputenv("FIREBIRD_LOCK", QFile::encodeName(trava_.path()));
        banco_.emplace();
        banco_->Executa(QStringLiteral("CREATE TABLE MARCA (ID INTEGER);"));
    }
    ~BancoComTravaPropria() {
        banco_.reset();
        if (antes_.isNull()) qunsetenv("FIREBIRD_LOCK");
        else qputenv("FIREBIRD_LOCK", antes_);
    }
    QString Caminho() const { return banco_->Caminho(); }
    QString Pasta() const { return trava_.path(); }
    // The rows of MARCA, read by isql-fb: a program of its own, which
    // waits for good when the lock folder was left held.
    QString Marcas() const {
        return banco_->Executa(QStringLiteral("SET HEADING OFF;\nSELECT COUNT(*) FROM MARCA;")).simplified();
    }

private:
    QTemporaryDir trava_;
    QByteArray antes_;
    std::optional<qv::teste::BancoFirebirdTemporario> banco_;
};

// A signal that ends the program outside a run while the embedded engine is
// inside a call waits for the call to return: ended in the middle of one, the
// process can leave the engine's shared lock tables held, and the next
// program to open a database through the same lock folder waits for good.
[[noreturn]] void SinalNumaChamadaAoMotor(const QString &caminho) {
    SinaisNumaLinhaPropria();
    SinalizaDuranteUmComando(caminho, SIGINT);
}

TEST(SinaisDeathTest, SinalForaDaExecucaoEsperaAChamadaAoMotorTerminar) {
    const BancoComTravaPropria banco;
    GTEST_FLAG_SET(death_test_style, "fast"); // the child is this process as it is, database and all
    EXPECT_EXIT(SinalNumaChamadaAoMotor(banco.Caminho()), testing::KilledBySignal(SIGINT),
                "Ended by SIGINT with no update under way");
    // The statement finished and committed before the end, and the lock
    // folder lets the next program in.
    EXPECT_EQ(banco.Marcas(), QStringLiteral("1"));
}

// The second signal of a run, which ends the process at once, also lets the
// embedded engine return from the statement under way first, and writes the
// run's log its last line: the first signal comes before the statement, the
// second once a second attachment sees the statement running, after the
// grace.
[[noreturn]] void SegundoSinalNumaChamadaAoMotor(const QString &caminho, const QString &caminhoLog) {
    SinaisNumaLinhaPropria();
    LogExecucao log;
    log.Abre(caminhoLog);
    log.Escreve(QStringLiteral("Base: the header"));
    DefineLogDaExecucao(log.Descritor());
    InstalaSinais();
    kill(getpid(), SIGTERM);
    while (SinalRecebido() == 0) QThread::msleep(10);
    QThread::msleep(SegundosTolerancia * 1000 + 300);
    SinalizaDuranteUmComando(caminho, SIGTERM);
}

TEST(SinaisDeathTest, SegundoSinalEsperaAChamadaAoMotorTerminar) {
    const BancoComTravaPropria banco;
    const QString caminhoLog = QDir(banco.Pasta()).filePath(QStringLiteral("LogExecucao_teste.txt"));
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(SegundoSinalNumaChamadaAoMotor(banco.Caminho(), caminhoLog),
                testing::ExitedWithCode(StatusInterrompido),
                "A second signal: the program ends when the database engine returns(.|\n)*"
                "A second signal: the program ends now");
    EXPECT_EQ(banco.Marcas(), QStringLiteral("1"));
    // Not the header alone, as a clean run's log.
    const QStringList log = LinhasDoLog(caminhoLog);
    ASSERT_EQ(log.size(), 2) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("Run ended by a second signal in the middle of a statement")))
        << log[1].toStdString();
    EXPECT_TRUE(log[1].endsWith(QStringLiteral("--retoma (/RETOMA in the window)."))) << log[1].toStdString();
}

// While an attach is under way the client library has its own handler on
// SIGINT; a signal that comes then goes to the program's handler, the one
// from before the attach, never to the library's (it shuts the attachments
// down from under the program, and was seen to crash it mid-attach).
std::atomic<int> sinalDaBiblioteca{0};

[[noreturn]] void SinalDuranteUmaAnexacao() {
    SinaisNumaLinhaPropria();
    InstalaSinais();
    {
        const SinaisPreservados sinais;
        signal(SIGINT, [](int s) { sinalDaBiblioteca = s; }); // as the library does at an attach
        kill(getpid(), SIGINT);
        for (int i = 0; i < 500 && SinalRecebido() == 0 && sinalDaBiblioteca == 0; ++i) QThread::msleep(10);
    }
    fprintf(stderr, "program %d library %d\n", SinalRecebido(), sinalDaBiblioteca.load());
    _exit(0);
}

TEST(SinaisDeathTest, SinalDuranteUmaAnexacaoVaiAoProgramaNaoABiblioteca) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(SinalDuranteUmaAnexacao(), testing::ExitedWithCode(0), "program 2 library 0");
}

// The Firebird client hooks SIGINT and SIGTERM at the first attach of a
// process and shuts the attachments down on them. In a fresh process (a
// death test re-runs this one alone): armed, attach, signal, and the
// connection must still work while the signal is noted as the run's.
[[noreturn]] void AnexaESinaliza(const QString &caminho) {
    InstalaSinais();
    ConexaoQt conexao;
    PerfilConexao perfil;
    perfil.NomeDriver = QStringLiteral("Firebird");
    perfil.Parametros = QStringList{QStringLiteral("DataBase=") + caminho, QStringLiteral("User_Name=sysdba"),
                                    QStringLiteral("Password=x")};
    conexao.DefinePerfil(perfil);
    conexao.Abre();
    kill(getpid(), SIGINT);
    kill(getpid(), SIGTERM); // inside the grace: noted, not fatal
    QThread::msleep(300);
    bool funciona = false;
    try {
        funciona = Consulta(conexao, QStringLiteral("select 1 from RDB$DATABASE"), 1).size() == 1;
    } catch (const Erro &e) {
        fprintf(stderr, "query failed: %s\n", e.what());
    }
    conexao.Fecha();
    fprintf(stderr, "signal %d, query %s\n", SinalRecebido(), funciona ? "ok" : "failed");
    _exit(SinalRecebido() == SIGINT && funciona ? 0 : 1);
}

TEST(SinaisDeathTest, OClienteFirebirdNaoFicaComOsSinais) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    qv::teste::BancoFirebirdTemporario banco;
    EXPECT_EXIT(AnexaESinaliza(banco.Caminho()), testing::ExitedWithCode(0), "signal 2, query ok");
}

// nohup starts a program with SIGHUP ignored: the run leaves it so, or a
// closed terminal would stop the run it was started to outlive. The SIGTERM
// after it (delivered second: lower signals go first) shows the handlers
// are in place.
[[noreturn]] void RodadaSobNohup() {
    signal(SIGHUP, SIG_IGN);
    SinaisNumaLinhaPropria();
    InstalaSinais();
    kill(getpid(), SIGHUP);
    kill(getpid(), SIGTERM);
    for (int i = 0; i < 500 && SinalRecebido() == 0; ++i) QThread::msleep(10);
    struct sigaction hup {};
    sigaction(SIGHUP, nullptr, &hup);
    fprintf(stderr, "stop asked by %d, SIGHUP %s\n", SinalRecebido(), hup.sa_handler == SIG_IGN ? "ignored" : "taken");
    _exit(0);
}

TEST(SinaisDeathTest, SinalIgnoradoAoIniciarContinuaIgnorado) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RodadaSobNohup(), testing::ExitedWithCode(0), "stop asked by 15, SIGHUP ignored");
}

// A pause wakes on the first signal; a second signal after the grace ends
// the process at once with status 3.
[[noreturn]] void DormeESinalizaDuasVezes() {
    InstalaSinais();
    std::thread([] {
        QThread::msleep(200);
        kill(getpid(), SIGTERM);
    }).detach();
    const bool acordou = DormeAteSinal(60000);
    fprintf(stderr, "woke %d by %d\n", int(acordou), SinalRecebido());
    QThread::msleep(SegundosTolerancia * 1000 + 300);
    kill(getpid(), SIGHUP);
    QThread::msleep(5000);
    _exit(0); // not reached when the second signal ends the process
}

TEST(SinaisDeathTest, PausaAcordaESegundoSinalDepoisDaToleranciaEncerra) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(DormeESinalizaDuasVezes(), testing::ExitedWithCode(StatusInterrompido),
                "woke 1 by 15(.|\n)*A second signal: the program ends now");
}

} // namespace
