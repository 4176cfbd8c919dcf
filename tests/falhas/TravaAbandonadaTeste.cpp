// Run locks that outlive their run: the server keeps the attachment of a
// client whose network went silent, and with it the lock's uncommitted row.
// A run that meets such a lock ends it when its holder's process has ended
// on this machine, names the holder otherwise, and executa --libera-trava
// ends it when asked; a lock whose holder still runs keeps every other run
// out. Last, the whole case: a run cut off by a network outage (a server in
// a network namespace of the test's own, its link set down in the middle of
// the run), then --retoma, which finishes with nothing typed by hand.
#include "ConexaoRepassada.h"
#include "Demo.h"
#include "ProgramaTerminal.h"
#include "config/Inicio.h"
#include "engine/TravaExecucao.h"
#include "platform/ConexaoQt.h"
#include "platform/Processo.h"
#include "scripts/Catalogo.h"
#include "tests/support/Gravadores.h"
#include "tests/support/Firebird.h"
#include "tests/support/LivroDoScript.h"
#include "tests/support/ProgramaDeTeste.h"
#include "tests/support/TextosCli.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpSocket>
#include <QThread>
#include <optional>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace qv;
using namespace qv::falhas;
using namespace qv::teste;

namespace {

// What "executa --libera-trava" says after the holder's name of a lock held
// by an update that runs on this machine.
QString DonoVivoAqui() {
    return NoIdiomaDoPrograma("Executa", "The run lock of %1 is held by %2, which is running on this machine: it is no "
                                         "connection left behind. Wait for that update to end, or stop it (Ctrl-C, or "
                                         "SIGTERM to that process), and its lock goes with it. Nothing was done.")
        .arg(QStringLiteral("QVBASE"), QStringLiteral("QVDONO"))
        .section(QStringLiteral("QVDONO"), 1);
}

const QString InsereChave = QStringLiteral("insert into GER_SQL_EXECUTADO (GUID_SQL, SQL_EXECUTADO) values "
                                           "('%1', 'held by the test')")
                                .arg(ChaveTravaExecucao);

QString Valor(ConexaoBanco &c, const QString &sql) {
    const auto linhas = Consulta(c, sql, 1);
    return linhas.empty() ? QStringLiteral("<no row>") : linhas[0][0];
}

bool AnexacaoExiste(ConexaoBanco &c, qint64 anexacao) {
    return Valor(c,
                 QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID = %1").arg(anexacao)) ==
           u"1";
}

// A connection that holds the lock as a run's does, recorded as `dono` (not
// recorded without one).
struct Segurador {
    Segurador(const QString &base, const QString &senha, const std::optional<DonoTrava> &dono) {
        conexao.DefinePerfil(PerfilFirebird(base, senha));
        conexao.Abre();
        if (dono) conexao.ExecutaDireto(RegistroDoDono(*dono));
        conexao.ExecutaRetido(InsereChave);
        anexacao = Valor(conexao, QStringLiteral("select CURRENT_CONNECTION from RDB$DATABASE")).toLongLong();
    }
    ConexaoQt conexao;
    qint64 anexacao = 0;
};

// The identity of a process of this machine with another process id or start.
QString OutraIdentidade(const QString &pid, const QString &inicio) {
    QStringList partes = IdentidadeDoProcesso().split(QLatin1Char(':'));
    partes[2] = pid;
    partes[3] = inicio;
    return partes.join(QLatin1Char(':'));
}

// A process id no process has any more.
QString PidEncerrado() {
    QProcess p;
    p.start(QStringLiteral("true"), {});
    p.waitForStarted();
    const qint64 pid = p.processId();
    p.waitForFinished();
    return QString::number(pid);
}

// Holders of every kind a run can meet, and what the run does: the lock of a
// process that ended here is ended and taken; one that runs here, one of
// another machine, and one that did not record itself keep the run out,
// which names the holder it knows, and only another machine's gets the way
// to end it.
// A row with the lock's reserved key committed by hand (a technician's
// insert) keeps every update out of a database, embedded file or not: the
// built program refuses the run before any statement and says, in the
// build's language, what the row is and the statement that deletes it.
TEST(TravaAbandonada, LinhaDaTravaGravadaRecusaNoIdiomaDaConstrucao) {
    const Demo demo;
    Isql(QStringLiteral("CONNECT '%1' USER 'SYSDBA';\n%2;\n%3;\nCOMMIT;\n")
             .arg(demo.caminho, CriaLivroFirebird, InsereChave),
         {}, demo.Ambiente());
    const ProgramaTerminal programa;
    qputenv("FIREBIRD_LOCK", QFile::encodeName(demo.dir.filePath(QStringLiteral("lock"))));
    const auto s = programa.Executa(
        {QStringLiteral("executa"), QStringLiteral("/DIR=") + demo.dir.path(), QStringLiteral("/EXE=AUTO")},
        demo.dir.path());
    qunsetenv("FIREBIRD_LOCK");
    ASSERT_TRUE(s.terminou) << s.Tudo().toStdString();
    EXPECT_EQ(s.status, 2) << s.Tudo().toStdString();

    const char *linhaGravada = "The ledger %2 holds a committed row with the run lock's reserved key %1, which no run "
                               "of this program writes: it keeps every update out. Delete it (%3) and start the update "
                               "again.";
    const QString diz = NoIdiomaDoPrograma("TravaExecucao", linhaGravada)
                            .arg(ChaveTravaExecucao, NomeDoLivro, ComandoQueApagaATrava()) +
                        QLatin1Char(' ') + NoIdiomaDoPrograma("TravaExecucao", "Nothing was done.");
    EXPECT_TRUE(s.erros.contains(diz)) << s.Tudo().toStdString();
    const QString emIngles =
        QString::fromUtf8(linhaGravada).arg(ChaveTravaExecucao, NomeDoLivro, ComandoQueApagaATrava()) +
        QStringLiteral(" Nothing was done.");
    EXPECT_NE(diz, emIngles) << "the build speaks the code's English";
    EXPECT_FALSE(s.Tudo().contains(emIngles)) << s.Tudo().toStdString();
    EXPECT_EQ(demo.Versao(), QStringLiteral("5.04"));
}

TEST(TravaAbandonada, CadaDonoQueUmaExecucaoEncontra) {
    const QString estaMaquina = IdentidadeDoProcesso();
    ASSERT_FALSE(estaMaquina.isEmpty());
    enum class Fim { Encerrada, Viva, Remota, Anonima };
    struct Caso {
        const char *nome;
        std::optional<QString> identidade; // nullopt: no record
        Fim fim;
    } casos[] = {
        {"a process of this machine that has ended", OutraIdentidade(PidEncerrado(), QStringLiteral("4242")),
         Fim::Encerrada},
        {"a process id taken by a later process", OutraIdentidade(QString::number(getpid()), QStringLiteral("1")),
         Fim::Encerrada},
        {"a process that runs on this machine", estaMaquina, Fim::Viva},
        {"another machine", QStringLiteral("00000000-0000-0000-0000-000000000000:4026531836:4242:99"), Fim::Remota},
        {"a holder that recorded nothing", std::nullopt, Fim::Anonima},
    };
    Segredos segredos;
    ServidorFirebird servidor(segredos.administrador);
    int n = 0;
    for (const Caso &c : casos) {
        const QString base = servidor.Endereco(servidor.CriaBanco(QStringLiteral("LOJA%1.FDB").arg(++n)));
        {
            ConexaoQt ddl;
            ddl.DefinePerfil(PerfilFirebird(base, segredos.administrador));
            ddl.Abre();
            ddl.ExecutaDireto(CriaLivroFirebird);
        }
        std::optional<DonoTrava> dono;
        if (c.identidade) {
            dono.emplace();
            dono->Maquina = QStringLiteral("loja-%1").arg(n);
            dono->Processo = QStringLiteral("4242");
            dono->Programa = QStringLiteral("/opt/quorvane/quorvane-cli");
            dono->Desde = QDateTime(QDate(2027, 1, 3), QTime(21, 40, 2), Qt::UTC);
            dono->Identidade = *c.identidade;
        }
        Segurador segurador(base, segredos.administrador, dono);

        Rodada r(base);
        const ResultadoExecucao res =
            r.Roda(CriaLivro + QStringList{QStringLiteral("{GUID_%1}CREATE TABLE RODOU (ID INTEGER);").arg(Chave(1))});
        ConexaoBanco &conexao = *r.banco.SQLConnection;
        const QString quem =
            QStringLiteral("process 4242 of /opt/quorvane/quorvane-cli on host loja-%1 (127.0.0.1/").arg(n);
        const QString rodou = Valor(conexao, QStringLiteral("select count(*) from RDB$RELATIONS where "
                                                            "RDB$RELATION_NAME = 'RODOU'"));
        if (c.fim == Fim::Encerrada) {
            EXPECT_EQ(res.Desfecho, DesfechoExecucao::Concluida) << c.nome;
            EXPECT_EQ(rodou, u"1") << c.nome;
            EXPECT_FALSE(AnexacaoExiste(conexao, segurador.anexacao)) << c.nome;
            ASSERT_EQ(r.visao.notas.size(), 1) << c.nome;
            EXPECT_TRUE(r.visao.notas[0].startsWith(QStringLiteral("The run lock was held by ") + quem))
                << r.visao.notas[0].toStdString();
            EXPECT_TRUE(r.visao.notas[0].contains(
                QStringLiteral("since 2027-01-03 21:40:02 UTC, the server's attachment %1, which no longer runs on "
                               "this machine")
                    .arg(segurador.anexacao)))
                << r.visao.notas[0].toStdString();
            continue;
        }
        EXPECT_EQ(res.Desfecho, DesfechoExecucao::Ocupada) << c.nome;
        EXPECT_EQ(rodou, u"0") << c.nome;
        EXPECT_TRUE(AnexacaoExiste(conexao, segurador.anexacao)) << c.nome;
        ASSERT_EQ(r.aviso.caixas.size(), 1) << c.nome;
        const QString &texto = r.aviso.caixas[0].texto;
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Another update of this database is running (%1)").arg(base)))
            << texto.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral(", taken by ") + quem), c.fim != Fim::Anonima) << texto.toStdString();
        EXPECT_EQ(texto.contains(QStringLiteral("quorvane-cli executa --libera-trava")), c.fim == Fim::Remota)
            << texto.toStdString();
    }
}

// A lock taken records who took it, beside the ledger: a second run reads
// this process there, and once the lock is let go neither the record nor a
// row is left.
TEST(TravaAbandonada, ATravaDizQuemATem) {
    Segredos segredos;
    ServidorFirebird servidor(segredos.administrador);
    const QString base = servidor.Endereco(servidor.CriaBanco(QStringLiteral("LOJA.FDB")));
    ConexaoQt c;
    c.DefinePerfil(PerfilFirebird(base, segredos.administrador));
    c.Abre();
    c.ExecutaDireto(CriaLivroFirebird);
    const QString registro = QStringLiteral("select v.MON$VARIABLE_NAME, v.MON$VARIABLE_VALUE from "
                                            "MON$CONTEXT_VARIABLES v where v.MON$VARIABLE_NAME starting with "
                                            "'QUORVANE-TRAVA-' order by 1");
    {
        TravaExecucao trava;
        ASSERT_EQ(trava.Toma(c), TravaExecucao::Estado::Tomada);
        const auto linhas = Consulta(c, registro, 2);
        ASSERT_EQ(linhas.size(), 5u);
        std::map<QString, QString> valores;
        for (const QStringList &l : linhas) valores[l[0].trimmed()] = l[1];
        EXPECT_EQ(valores[QStringLiteral("QUORVANE-TRAVA-PROCESSO")], QString::number(getpid()));
        EXPECT_EQ(valores[QStringLiteral("QUORVANE-TRAVA-IDENTIDADE")], IdentidadeDoProcesso());
        EXPECT_EQ(valores[QStringLiteral("QUORVANE-TRAVA-PROGRAMA")], QCoreApplication::applicationFilePath());
        EXPECT_FALSE(valores[QStringLiteral("QUORVANE-TRAVA-MAQUINA")].isEmpty());
        const QDateTime desde = QDateTime::fromString(valores[QStringLiteral("QUORVANE-TRAVA-DESDE")], Qt::ISODate);
        EXPECT_LT(std::abs(desde.secsTo(QDateTime::currentDateTimeUtc())), 60) << desde.toString().toStdString();

        TravaExecucao segunda;
        EXPECT_EQ(segunda.Toma(c), TravaExecucao::Estado::Ocupada);
        ASSERT_EQ(segunda.Donos().size(), 1u);
        EXPECT_TRUE(segunda.DonoVivoAqui());
        EXPECT_EQ(segunda.Donos()[0].Processo, QString::number(getpid()));
    }
    EXPECT_TRUE(Consulta(c, registro, 2).empty());
    EXPECT_EQ(Valor(c, QStringLiteral("select count(*) from GER_SQL_EXECUTADO")), u"0");
}

// executa --libera-trava as a technician uses it on a lock of another
// machine: without a terminal the question is answered No and nothing is
// done; with --sim the holder's connection is ended and the lock is free,
// which the next call says. A holder that runs here is never ended.
TEST(TravaAbandonada, LiberaTravaPelaLinhaDeComando) {
    Segredos segredos;
    ServidorFirebird servidor(segredos.administrador);
    ProgramaTerminal programa(segredos);
    QTemporaryDir trabalho;
    const QString base = servidor.Endereco(servidor.CriaBanco(QStringLiteral("LOJA.FDB")));
    EscreveArquivo(trabalho.filePath(QStringLiteral("conexao.dat")),
                   QStringLiteral("BANCODADOS=INTERBASE\nDATABASE=%1\n").arg(base).toUtf8());
    ConexaoQt c;
    c.DefinePerfil(PerfilFirebird(base, segredos.administrador));
    c.Abre();
    c.ExecutaDireto(CriaLivroFirebird);
    const auto libera = [&](QStringList extra) {
        return programa.Executa(QStringList{QStringLiteral("executa"), QStringLiteral("/DIR=") + trabalho.path(),
                                            QStringLiteral("--libera-trava")} +
                                    extra,
                                trabalho.path());
    };

    DonoTrava remoto;
    remoto.Maquina = QStringLiteral("loja-remota");
    remoto.Processo = QStringLiteral("777");
    remoto.Programa = QStringLiteral("/opt/quorvane/quorvane");
    remoto.Desde = QDateTime::currentDateTimeUtc().addSecs(-3600);
    remoto.Identidade = QStringLiteral("11111111-2222-3333-4444-555555555555:4026531836:777:5");
    Segurador segurador(base, segredos.administrador, remoto);

    auto s = libera({});
    ASSERT_TRUE(s.terminou) << s.Tudo().toStdString();
    EXPECT_EQ(s.status, 2) << s.Tudo().toStdString();
    // The question names the lock's holder as the lock recorded it.
    const QString pergunta =
        NoIdiomaDoPrograma("Executa", "The run lock of %1 is held by %2.\nEnd that connection? Do it only when that "
                                      "update no longer runs (its machine went down, or its network was lost): an "
                                      "update still running would then have a second one run beside it.")
            .arg(base, QStringLiteral("QVDONO"));
    EXPECT_TRUE(s.erros.contains(
        pergunta.left(pergunta.indexOf(QStringLiteral("QVDONO"))) +
        NoIdiomaDoPrograma("TravaExecucao", "process %1 of %2 on host %3")
            .arg(QStringLiteral("777"), QStringLiteral("/opt/quorvane/quorvane"), QStringLiteral("loja-remota"))))
        << s.Tudo().toStdString();
    EXPECT_TRUE(s.erros.contains(pergunta.section(QStringLiteral("QVDONO"), 1))) << s.Tudo().toStdString();
    EXPECT_TRUE(s.erros.contains(NoIdiomaDoPrograma("Executa", " (no terminal to answer)"))) << s.Tudo().toStdString();
    EXPECT_TRUE(AnexacaoExiste(c, segurador.anexacao));

    s = libera({QStringLiteral("--sim")});
    ASSERT_TRUE(s.terminou) << s.Tudo().toStdString();
    EXPECT_EQ(s.status, 0) << s.Tudo().toStdString();
    EXPECT_TRUE(s.erros.contains(QStringLiteral("(--sim)"))) << s.Tudo().toStdString();
    EXPECT_TRUE(s.erros.contains(
        NoIdiomaDoPrograma("Executa", "The connection that held the run lock of %1 was ended: the lock is free.")
            .arg(base)))
        << s.Tudo().toStdString();
    EXPECT_FALSE(AnexacaoExiste(c, segurador.anexacao));
    EXPECT_THROW(Consulta(segurador.conexao, QStringLiteral("select 1 from RDB$DATABASE"), 1), Erro);

    s = libera({QStringLiteral("--sim")});
    EXPECT_EQ(s.status, 0) << s.Tudo().toStdString();
    EXPECT_TRUE(s.erros.contains(NoIdiomaDoPrograma("Executa", "The run lock of %1 is free.").arg(base)))
        << s.Tudo().toStdString();

    // A holder that runs on this machine: this test itself.
    TravaExecucao viva;
    ASSERT_EQ(viva.Toma(c), TravaExecucao::Estado::Tomada);
    s = libera({QStringLiteral("--sim")});
    EXPECT_EQ(s.status, 2) << s.Tudo().toStdString();
    EXPECT_TRUE(s.erros.contains(DonoVivoAqui())) << s.Tudo().toStdString();
    TravaExecucao outra;
    EXPECT_EQ(outra.Toma(c), TravaExecucao::Estado::Ocupada);

    for (const QStringList &recusados :
         {QStringList{QStringLiteral("executa"), QStringLiteral("--libera-trava"), QStringLiteral("--retoma")},
          QStringList{QStringLiteral("executa"), QStringLiteral("--libera-trava"), QStringLiteral("--json")}}) {
        s = programa.Executa(recusados, trabalho.path());
        EXPECT_EQ(s.status, 2) << s.Tudo().toStdString();
        EXPECT_TRUE(s.erros.contains(UsoDoCli(QStringLiteral("executa")))) << s.Tudo().toStdString();
    }
}

// ---------------------------------------------------------------------------
// The outage.

// A network namespace with a veth pair to this one: the server listens
// inside, at an address this side reaches over the pair, and setting the
// inner end down drops everything between them without a reset or a close.
// Needs root (ip netns, from iproute2).
class RedeIsolada {
public:
    RedeIsolada() {
        const qint64 pid = QCoreApplication::applicationPid();
        nome_ = QStringLiteral("qvtrava%1").arg(pid);
        fora_ = QStringLiteral("qvf%1").arg(pid);
        dentro_ = QStringLiteral("qvd%1").arg(pid);
        // A /29 of its own for each test process: this side, the server,
        // and this side's address after an outage.
        const int sub = int(pid % (256 * 32));
        const QString prefixo = QStringLiteral("10.213.%1.").arg(sub / 32);
        enderecoFora_ = prefixo + QString::number(sub % 32 * 8 + 1);
        enderecoDentro_ = prefixo + QString::number(sub % 32 * 8 + 2);
        enderecoNovo_ = prefixo + QString::number(sub % 32 * 8 + 3);
        if (geteuid() != 0) {
            motivo_ = QStringLiteral("network namespaces need root");
            return;
        }
        criada_ = Ip({QStringLiteral("netns"), QStringLiteral("add"), nome_});
        const bool ok =
            criada_ &&
            Ip({QStringLiteral("link"), QStringLiteral("add"), fora_, QStringLiteral("type"), QStringLiteral("veth"),
                QStringLiteral("peer"), QStringLiteral("name"), dentro_, QStringLiteral("netns"), nome_}) &&
            Ip({QStringLiteral("addr"), QStringLiteral("add"), enderecoFora_ + QStringLiteral("/29"),
                QStringLiteral("dev"), fora_}) &&
            Ip({QStringLiteral("link"), QStringLiteral("set"), fora_, QStringLiteral("up")}) &&
            Ip({QStringLiteral("-n"), nome_, QStringLiteral("addr"), QStringLiteral("add"),
                enderecoDentro_ + QStringLiteral("/29"), QStringLiteral("dev"), dentro_}) &&
            Ip({QStringLiteral("-n"), nome_, QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lo"),
                QStringLiteral("up")}) &&
            Liga(true);
        pronta_ = ok;
    }
    ~RedeIsolada() {
        // The pair goes with the namespace.
        if (criada_) Ip({QStringLiteral("netns"), QStringLiteral("del"), nome_});
    }
    bool Pronta() const { return pronta_; }
    const QString &Motivo() const { return motivo_; }
    RedeDoServidor DoServidor() const { return {nome_, enderecoDentro_}; }
    const QString &Nome() const { return nome_; }
    const QString &Dentro() const { return dentro_; }
    bool Liga(bool ligada) {
        return Ip({QStringLiteral("-n"), nome_, QStringLiteral("link"), QStringLiteral("set"), dentro_,
                   ligada ? QStringLiteral("up") : QStringLiteral("down")});
    }

    // This side takes another address. The sockets a cut-off process left
    // behind are still sending what it said last (its commit, its close)
    // when it has gone; from an address this side no longer has, none of
    // it reaches the server when the link is up again, as from a client
    // machine that went down. Without this, the server may or may not see
    // them end before it is asked.
    bool Reendereca() {
        return Ip({QStringLiteral("addr"), QStringLiteral("del"), enderecoFora_ + QStringLiteral("/29"),
                   QStringLiteral("dev"), fora_}) &&
               Ip({QStringLiteral("addr"), QStringLiteral("add"), enderecoNovo_ + QStringLiteral("/29"),
                   QStringLiteral("dev"), fora_});
    }

    // Whether a connection to the server's port gets through, within 10 s
    // (the link takes a moment to carry packets again once it is up).
    bool Alcanca(int porta) const {
        QElapsedTimer relogio;
        relogio.start();
        while (relogio.elapsed() < 10000) {
            QTcpSocket s;
            s.connectToHost(QHostAddress(enderecoDentro_), quint16(porta));
            if (s.waitForConnected(500)) return true;
            QThread::msleep(100);
        }
        return false;
    }

private:
    bool Ip(const QStringList &argumentos) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("ip"), argumentos);
        if (p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return true;
        motivo_ = QStringLiteral("ip %1: %2")
                      .arg(argumentos.join(QLatin1Char(' ')), p.error() == QProcess::FailedToStart
                                                                  ? QStringLiteral("ip could not be started (iproute2)")
                                                                  : QString::fromUtf8(p.readAll()).trimmed());
        return false;
    }

    QString nome_, fora_, dentro_, enderecoFora_, enderecoDentro_, enderecoNovo_, motivo_;
    bool criada_ = false, pronta_ = false;
};

// The run cut off: this test program started again, running the embedded
// update as quorvane-cli executa does, but with the connections' network
// limit shortened to 3 s (the programs wait 90). The script's pause
// ("ESPERA;") arms the cut; the next keyed statement's commit sets the
// server's link down just before it goes, so that the server keeps the
// statement and its record uncommitted on the run's own attachment, beside
// the lock's.
class Corte {
public:
    Corte(QString rede, QString interface) : rede_(std::move(rede)), interface_(std::move(interface)) {}
    void Arma() { armado_ = true; }
    void AntesDoCommit() {
        if (!armado_) return;
        armado_ = false;
        QProcess::execute(QStringLiteral("ip"), {QStringLiteral("-n"), rede_, QStringLiteral("link"),
                                                 QStringLiteral("set"), interface_, QStringLiteral("down")});
    }

private:
    QString rede_, interface_;
    bool armado_ = false;
};

class SistemaDoCorte final : public PortaSistema {
public:
    explicit SistemaDoCorte(Corte &corte) : corte_(corte) {}
    void Dorme(int) override { corte_.Arma(); }
    QDateTime Agora() const override { return QDateTime::currentDateTime(); }
    QString CaminhoPrograma() const override { return QCoreApplication::applicationFilePath(); }
    bool AbreNoEditor(const QString &) override { return false; }

private:
    Corte &corte_;
};

class ConexaoDoCorte final : public ConexaoRepassada {
public:
    ConexaoDoCorte(std::unique_ptr<ConexaoBanco> real, Corte &corte)
        : ConexaoRepassada(std::move(real)), corte_(corte) {}
    void ConfirmaTransacao() override {
        corte_.AntesDoCommit();
        Real().ConfirmaTransacao();
    }

private:
    Corte &corte_;
};

// teste_duas_execucoes --perde-a-rede DIR INI NAMESPACE INTERFACE: 3 when the
// run ended on an error (printed), 4 when it ended without one.
int PerdeARede(const QStringList &a) {
    if (a.size() != 4) {
        std::fprintf(stderr, "usage: --perde-a-rede DIR INI NAMESPACE INTERFACE\n");
        return 2;
    }
    try {
        const Configuracoes config = Configuracoes::Carrega(a[1]);
        EstadoExecucao estado;
        PreparaEstadoDeCriacao(estado, config.SenhaPadraoBanco, Idioma);
        auto conexao = std::make_unique<ConexaoQt>(config.Odbc);
        conexao->SegundosSemResposta = 3;
        Corte corte(a[2], a[3]);
        SistemaDoCorte sistema(corte);
        ComponentesBanco banco(std::make_unique<ConexaoDoCorte>(std::move(conexao), corte));
        VisaoMuda visao;
        teste::AvisoQueImprime aviso;
        SequenciaInicial(estado, banco, config, {QStringLiteral("/DIR=") + a[0], QStringLiteral("/EXE=AUTO")}, visao,
                         aviso);
        AmbienteExecucao ambiente{estado, banco, config, aviso, visao, sistema};
        IniciaExecucao(ambiente);
    } catch (const Erro &e) {
        std::fprintf(stderr, "ERROR: %s\n", qPrintable(e.Mensagem()));
        return 3;
    }
    return 4;
}
const bool registrado = RegistraModoFilho("--perde-a-rede", PerdeARede);

// The lock's record of the process `pid` on the server, as the attachment id.
QString AnexacaoDoProcesso(ConexaoBanco &c, qint64 pid) {
    return Valor(c, QStringLiteral("select MON$ATTACHMENT_ID from MON$CONTEXT_VARIABLES where MON$VARIABLE_NAME = "
                                   "'QUORVANE-TRAVA-PROCESSO' and MON$VARIABLE_VALUE = '%1'")
                        .arg(pid));
}

// The outage as a site meets it: the run through the server stops on the
// lost connection; the server keeps its attachments, the lock and a keyed
// statement with its record, uncommitted; --retoma, started as a technician
// starts it, ends the attachments of the run that is gone and finishes the
// update with nothing logged, and while it runs its own lock keeps a second
// run out all the same.
TEST(TravaAbandonada, QuedaDaRedeERetomaSemNadaAMao) {
    RedeIsolada rede;
    if (!rede.Pronta())
        GTEST_SKIP() << "no network namespace of the test's own (" << rede.Motivo().toStdString()
                     << "): the outage cannot be made";
    Segredos segredos;
    ServidorFirebird servidor(segredos.administrador, rede.DoServidor());
    ProgramaTerminal programa(segredos);
    QTemporaryDir trabalho;
    const QString arquivo = trabalho.filePath(QStringLiteral("LOJA.FDB"));
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert(QStringLiteral("FIREBIRD_LOCK"), trabalho.filePath(QStringLiteral("lock")));
    ASSERT_NO_THROW(CriaBancoDemo(arquivo, amb));
    const QString base = servidor.Endereco(arquivo);
    EscreveArquivo(trabalho.filePath(QStringLiteral("conexao.dat")),
                   QStringLiteral("BANCODADOS=INTERBASE\nDATABASE=%1\n").arg(base).toUtf8());

    QProcess cortada;
    cortada.setProcessChannelMode(QProcess::MergedChannels);
    cortada.setWorkingDirectory(trabalho.path()); // where its log goes
    cortada.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--perde-a-rede"), trabalho.path(),
                   programa.dir.filePath(QStringLiteral("quorvane.ini")), rede.Nome(), rede.Dentro()});
    ASSERT_TRUE(cortada.waitForStarted(10000));
    const qint64 pidCortada = cortada.processId();
    const bool terminou = cortada.waitForFinished(120000);
    const QString saida = QString::fromUtf8(cortada.readAll());
    // Back once the run has given up on every connection, from another
    // address, so that nothing it left unsaid reaches the server afterwards.
    ASSERT_TRUE(rede.Reendereca()) << rede.Motivo().toStdString();
    ASSERT_TRUE(rede.Liga(true)) << rede.Motivo().toStdString();
    ASSERT_TRUE(rede.Alcanca(servidor.Porta())) << "the server's link came back up, the server is not reached";
    ASSERT_TRUE(terminou) << saida.toStdString();
    EXPECT_EQ(cortada.exitCode(), 3) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("The connection to the database was lost working on statement")))
        << saida.toStdString();

    ConexaoQt c;
    c.DefinePerfil(PerfilFirebird(base, segredos.administrador));
    c.Abre();
    EXPECT_EQ(Valor(c, QStringLiteral("select VERSAO from GER_DBVERSAO")), QStringLiteral("5.05X"));
    // The server still holds the lock of the run that is gone, and the run's
    // own attachment with its uncommitted statement.
    const QString anexacao = AnexacaoDoProcesso(c, pidCortada);
    ASSERT_NE(anexacao, QStringLiteral("<no row>")) << "the server let the cut-off run's attachment go by itself";
    const QString anexacoesDaCortada =
        QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$REMOTE_PID = %1").arg(pidCortada);
    EXPECT_EQ(Valor(c, anexacoesDaCortada), u"2");
    // (Asked with the lock's own row: a TravaExecucao here would end it.)
    EXPECT_THROW(c.ExecutaRetido(InsereChave), ErroChaveDuplicada);
    c.DesfazRetido();

    // --retoma as a technician starts it. While it pauses in the middle of
    // the script, a second run, live, is refused, and --libera-trava leaves
    // the lock of an update that runs alone.
    const QStringList retoma{QStringLiteral("executa"), QStringLiteral("/DIR=") + trabalho.path(),
                             QStringLiteral("/EXE=AUTO"), QStringLiteral("--retoma")};
    QProcess primeira;
    primeira.setWorkingDirectory(trabalho.path());
    primeira.start(programa.caminho, retoma);
    primeira.closeWriteChannel();
    ASSERT_TRUE(primeira.waitForStarted(10000));
    QString erros;
    QElapsedTimer relogio;
    relogio.start();
    const QString pausa = NoIdiomaDoPrograma("Executa", "pausing %1 s (ESPERA;)").arg(10);
    while (!erros.contains(pausa) && primeira.state() == QProcess::Running && relogio.elapsed() < 120000) {
        primeira.waitForReadyRead(1000);
        erros += QString::fromUtf8(primeira.readAllStandardError());
    }
    ASSERT_TRUE(erros.contains(pausa)) << erros.toStdString();
    auto s = programa.Executa(retoma, trabalho.path());
    EXPECT_EQ(s.status, 2) << s.Tudo().toStdString();
    EXPECT_TRUE(s.erros.contains(TravaOcupadaPor(base) +
                                 InicioNoIdiomaDoPrograma("TravaExecucao", "process %1 of %2 on host %3") +
                                 QString::number(primeira.processId()) + QLatin1Char(' ')))
        << s.Tudo().toStdString();
    EXPECT_FALSE(s.erros.contains(QStringLiteral("--libera-trava"))) << s.Tudo().toStdString();
    s = programa.Executa({QStringLiteral("executa"), QStringLiteral("/DIR=") + trabalho.path(),
                          QStringLiteral("--libera-trava"), QStringLiteral("--sim")},
                         trabalho.path());
    EXPECT_EQ(s.status, 2) << s.Tudo().toStdString();
    EXPECT_TRUE(s.erros.contains(DonoVivoAqui())) << s.Tudo().toStdString();

    ASSERT_TRUE(primeira.waitForFinished(120000)) << erros.toStdString();
    erros += QString::fromUtf8(primeira.readAllStandardError());
    const QString saidaRetoma = QString::fromUtf8(primeira.readAllStandardOutput());
    EXPECT_EQ(primeira.exitCode(), 0) << erros.toStdString();
    const QString encerrada = NoIdiomaDoPrograma(
        "TravaExecucao",
        "The run lock was held by %1, which no longer runs on this machine: its connection was left "
        "on the server (after a lost network, say). This run ended that connection and took the lock.");
    EXPECT_TRUE(erros.contains(encerrada.left(encerrada.indexOf(QStringLiteral("%1"))) +
                               InicioNoIdiomaDoPrograma("TravaExecucao", "process %1 of %2 on host %3") +
                               QString::number(pidCortada) + QLatin1Char(' ')))
        << erros.toStdString();
    const qsizetype depoisDoDono = encerrada.indexOf(QStringLiteral("%1")) + 2;
    EXPECT_TRUE(erros.contains(NoIdiomaDoPrograma("TravaExecucao", ", the server's attachment %1").arg(anexacao) +
                               encerrada.mid(depoisDoDono, encerrada.indexOf(QLatin1Char(':')) - depoisDoDono)))
        << erros.toStdString();
    EXPECT_TRUE(saidaRetoma.startsWith(QStringLiteral("outcome=completed version_before=5.05X version_after=5.05 ")))
        << saidaRetoma.toStdString();
    EXPECT_TRUE(saidaRetoma.contains(QStringLiteral(" failures=0 "))) << saidaRetoma.toStdString();
    EXPECT_EQ(Valor(c, anexacoesDaCortada), u"0");
    // And its lock went with it.
    TravaExecucao depois;
    EXPECT_EQ(depois.Toma(c), TravaExecucao::Estado::Tomada);
}

} // namespace
