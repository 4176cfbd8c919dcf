// Two updates of one database at once, on a private Firebird server: the run
// lock lets one run and refuses the other before it touches anything, leaves
// nothing behind when its run ends or its process is killed, and a database
// that cannot hold it runs without it and says so. On an embedded file the
// lock is the second connection alone.
#include "Demo.h"
#include "ProgramaTerminal.h"
#include "config/Conexao.h"
#include "engine/Livro.h"
#include "engine/TravaExecucao.h"
#include "platform/ConexaoQt.h"
#include "tests/support/Firebird.h"
#include "tests/support/LivroDoScript.h"
#include "tests/support/Traducao.h"
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <optional>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::falhas;
using namespace qv::teste;

namespace {

QStringList ComLivro(const QStringList &resto) { return CriaLivro + resto; }

QString Valor(ConexaoBanco &c, const QString &sql) {
    const auto linhas = Consulta(c, sql, 1);
    return linhas.empty() ? QStringLiteral("<no row>") : linhas[0][0];
}

QString LinhasJuntas(const QStringList &l) { return l.join(QLatin1Char('\n')); }

// The ledger as a database may hold it before its primary key is made.
constexpr char LivroSemChave[] =
    "CREATE TABLE GER_SQL_EXECUTADO (GUID_SQL VARCHAR(50) NOT NULL, SQL_EXECUTADO BLOB SUB_TYPE TEXT NOT NULL, "
    "DTA_EXECUCAO TIMESTAMP);";

TEST(DuasExecucoes, SegundaEncontraATravaENaoTocaEmNada) {
    Segredos segredos;
    ServidorFirebird servidor(segredos.administrador);
    const QString base = servidor.Endereco(servidor.CriaBanco(QStringLiteral("LOJA.FDB")));
    {
        // The first run ever creates the ledger: there is none to lock yet.
        Rodada primeira(base);
        const ResultadoExecucao res = primeira.Roda(CriaLivro);
        EXPECT_EQ(res.Desfecho, DesfechoExecucao::Concluida);
        ASSERT_EQ(primeira.visao.notas.size(), 1);
        EXPECT_TRUE(
            primeira.visao.notas[0].startsWith(QStringLiteral("This database has no ledger GER_SQL_EXECUTADO yet")))
            << primeira.visao.notas[0].toStdString();
        EXPECT_EQ(primeira.Log(res).size(), 1);
    }

    Rodada a(base), b(base);
    ResultadoExecucao resB;
    bool bRodou = false;
    // The second run starts while the first pauses in the middle of its script.
    a.sistema.aoDormir = [&] {
        resB =
            b.Roda(ComLivro({QStringLiteral("{GUID_%1}CREATE TABLE TOCADA_PELA_SEGUNDA (ID INTEGER);").arg(Chave(9))}));
        bRodou = true;
    };
    const ResultadoExecucao resA = a.Roda(ComLivro({
        QStringLiteral("{GUID_%1}CREATE TABLE DA_PRIMEIRA (ID INTEGER);").arg(Chave(1)),
        QStringLiteral("ESPERA;"),
        QStringLiteral("{GUID_%1}INSERT INTO DA_PRIMEIRA VALUES (1);").arg(Chave(2)),
    }));
    ASSERT_TRUE(bRodou);

    EXPECT_EQ(resB.Desfecho, DesfechoExecucao::Ocupada);
    EXPECT_TRUE(resB.CaminhoLog.isEmpty()) << resB.CaminhoLog.toStdString();
    ASSERT_EQ(b.aviso.caixas.size(), 1);
    EXPECT_EQ(b.aviso.caixas[0].tipo, QStringLiteral("erro"));
    EXPECT_TRUE(
        b.aviso.caixas[0].texto.startsWith(QStringLiteral("Another update of this database is running (%1)").arg(base)))
        << b.aviso.caixas[0].texto.toStdString();
    EXPECT_TRUE(b.aviso.caixas[0].texto.contains(QStringLiteral("nothing was changed")));

    EXPECT_EQ(resA.Desfecho, DesfechoExecucao::Concluida);
    EXPECT_TRUE(a.visao.notas.isEmpty()) << LinhasJuntas(a.visao.notas).toStdString();
    EXPECT_EQ(a.Log(resA).size(), 1) << LinhasJuntas(a.Log(resA)).toStdString();

    ConexaoBanco &c = *a.banco.SQLConnection;
    EXPECT_EQ(
        Valor(c, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'TOCADA_PELA_SEGUNDA'")),
        QStringLiteral("0"));
    EXPECT_EQ(Valor(c, QStringLiteral("select count(*) from DA_PRIMEIRA")), QStringLiteral("1"));
    // The ledger holds the first run's keys and nothing of the lock.
    EXPECT_EQ(Consulta(c, QStringLiteral("select GUID_SQL from GER_SQL_EXECUTADO order by GUID_SQL"), 1),
              (std::vector<QStringList>{{Chave(1)}, {Chave(2)}}));

    // Released at the end: the next run takes it again.
    Rodada terceira(base);
    terceira.sistema.agora = terceira.sistema.agora.addSecs(60);
    const ResultadoExecucao resC = terceira.Roda(CriaLivro);
    EXPECT_EQ(resC.Desfecho, DesfechoExecucao::Concluida);
    EXPECT_TRUE(terceira.visao.notas.isEmpty()) << LinhasJuntas(terceira.visao.notas).toStdString();
}

// Ledgers that cannot hold the lock: the run goes on and says why; a row
// with the lock's key committed by hand stops every run with what to do. On
// an embedded file no ledger, or one without its primary key, still holds the
// lock, which is the second connection there.
TEST(DuasExecucoes, LivroQueNaoSustentaATrava) {
    enum class Fim { Nota, SemNota, Recusada };
    struct Caso {
        const char *nome;
        bool servidor;       // through the server, else the embedded file
        const char *esquema; // run through isql before the run
        Fim fim;
        const char *nota; // the start of the note
    } casos[] = {
        {"no ledger, through a server", true, "CREATE TABLE OUTRA (ID INTEGER);", Fim::Nota,
         "This database has no ledger GER_SQL_EXECUTADO yet"},
        {"no ledger, embedded", false, "CREATE TABLE OUTRA (ID INTEGER);", Fim::SemNota, ""},
        {"ledger without its primary key, through a server", true, LivroSemChave, Fim::Nota,
         "The ledger GER_SQL_EXECUTADO has no primary key yet"},
        {"ledger without its primary key, embedded", false, LivroSemChave, Fim::SemNota, ""},
        {"lock key committed by hand", false,
         "CREATE TABLE GER_SQL_EXECUTADO (GUID_SQL VARCHAR(50) NOT NULL, SQL_EXECUTADO BLOB SUB_TYPE TEXT NOT NULL, "
         "DTA_EXECUCAO TIMESTAMP);\nALTER TABLE GER_SQL_EXECUTADO ADD CONSTRAINT GERSQLEXE_PK PRIMARY KEY (GUID_SQL);\n"
         "INSERT INTO GER_SQL_EXECUTADO (GUID_SQL, SQL_EXECUTADO) VALUES ('QUORVANE-TRAVA-EXECUCAO', 'x');",
         Fim::Recusada, ""},
    };
    Segredos segredos;
    ServidorFirebird servidor(segredos.administrador);
    for (const Caso &c : casos) {
        BancoFirebirdTemporario banco;
        banco.Executa(QString::fromLatin1(c.esquema));
        Rodada r(c.servidor ? servidor.Endereco(banco.Caminho()) : banco.Caminho());
        const QStringList script = ComLivro(
            {QStringLiteral("{GUID_%1}CREATE TABLE RODOU (ID INTEGER);").arg(Chave(1)), QStringLiteral("ESPERA;")});
        // Through a server the lock is taken once the script has made the
        // ledger and its key: a second update finds it held at the pause.
        std::optional<TravaExecucao::Estado> naPausa;
        r.sistema.aoDormir = [&] {
            auto outra = r.banco.SQLConnection->NovaConexao();
            outra->Abre();
            TravaExecucao segunda;
            naPausa = segunda.Toma(*outra);
        };
        if (c.fim == Fim::Recusada) {
            try {
                r.Roda(script);
                ADD_FAILURE() << c.nome << ": the run started";
            } catch (const Erro &x) {
                EXPECT_TRUE(x.Mensagem().contains(
                    QStringLiteral("delete from GER_SQL_EXECUTADO where GUID_SQL = 'QUORVANE-TRAVA-EXECUCAO'")))
                    << x.what();
                EXPECT_TRUE(x.Mensagem().endsWith(QStringLiteral("Nothing was done."))) << x.what();
            }
            EXPECT_EQ(Valor(*r.banco.SQLConnection,
                            QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'RODOU'")),
                      QStringLiteral("0"))
                << c.nome;
            continue;
        }
        const ResultadoExecucao res = r.Roda(script);
        EXPECT_EQ(res.Desfecho, DesfechoExecucao::Concluida) << c.nome;
        EXPECT_EQ(r.Log(res).size(), 1) << c.nome << ": " << LinhasJuntas(r.Log(res)).toStdString();
        if (c.fim == Fim::Nota) {
            ASSERT_EQ(r.visao.notas.size(), 1) << c.nome;
            EXPECT_TRUE(r.visao.notas[0].startsWith(QString::fromLatin1(c.nota))) << r.visao.notas[0].toStdString();
            EXPECT_TRUE(r.visao.notas[0].contains(QStringLiteral("Until then, make sure no other update of it is "
                                                                 "running")))
                << r.visao.notas[0].toStdString();
            EXPECT_EQ(naPausa, TravaExecucao::Estado::Ocupada) << c.nome;
        } else {
            EXPECT_TRUE(r.visao.notas.empty()) << c.nome << ": " << LinhasJuntas(r.visao.notas).toStdString();
        }
        // A note is for the user, never a log line.
        EXPECT_TRUE(r.aviso.caixas.empty()) << c.nome;
        EXPECT_EQ(Valor(*r.banco.SQLConnection, QStringLiteral("select count(*) from GER_SQL_EXECUTADO")),
                  QStringLiteral("1"))
            << c.nome;
    }
}

// The lock is not tried on a connection of its own while nothing in the
// ledger would refuse its second row: only a unique index on the ledger
// (its primary key, or one made by hand) makes it worth one.
TEST(DuasExecucoes, SoUmIndiceUnicoDoLivroFazValerAConexaoDaTrava) {
    const QString semChave = QString::fromLatin1(LivroSemChave) + QLatin1Char('\n');
    const struct {
        const char *nome;
        QString esquema;
        bool vale;
    } casos[] = {
        {"no ledger", QStringLiteral("CREATE TABLE OUTRA (ID INTEGER);"), false},
        {"ledger without a key", semChave, false},
        {"ledger with an index that is not unique",
         semChave + QStringLiteral("CREATE INDEX GERSQLEXE_DTA ON GER_SQL_EXECUTADO (DTA_EXECUCAO);"), false},
        {"ledger with its primary key",
         semChave + QStringLiteral("ALTER TABLE GER_SQL_EXECUTADO ADD CONSTRAINT GERSQLEXE_PK PRIMARY KEY (GUID_SQL);"),
         true},
        {"ledger with a unique index made by hand",
         semChave + QStringLiteral("CREATE UNIQUE INDEX GERSQLEXE_UQ ON GER_SQL_EXECUTADO (GUID_SQL);"), true},
    };
    for (const auto &c : casos) {
        BancoFirebirdTemporario banco;
        banco.Executa(c.esquema);
        Rodada r(banco.Caminho());
        ASSERT_NO_THROW(r.banco.SQLConnection->DefinePerfil(PerfilDoMotor(r.estado, r.config, QString())));
        r.banco.SQLConnection->Abre();
        EXPECT_EQ(LivroPodeRecusarChaveRepetida(MotorInterbase, *r.banco.SQL2), c.vale) << c.nome;
    }
}

// The demo database at 5.04, made once, copied for each use: as it comes
// (no ledger: every first update with this program), or with the ledger an
// earlier update left in it.
class ModeloDemo {
public:
    static const ModeloDemo &Um() {
        static const ModeloDemo m(true);
        return m;
    }
    static const ModeloDemo &SemLivro() {
        static const ModeloDemo m(false);
        return m;
    }
    QString Erro() const { return erro_; }
    QString Copia(const QString &destino) const {
        QFile::remove(destino);
        return QFile::copy(arquivo_, destino) ? destino : QString();
    }

private:
    explicit ModeloDemo(bool comLivro) {
        arquivo_ = dir_.filePath(QStringLiteral("demo/QUORVANE.FDB"));
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.insert(QStringLiteral("FIREBIRD_LOCK"), dir_.filePath(QStringLiteral("lock")));
        try {
            CriaBancoDemo(arquivo_, amb);
            if (comLivro)
                teste::Isql(
                    QStringLiteral("CONNECT '%1' USER 'SYSDBA';\n"
                                   "CREATE TABLE GER_SQL_EXECUTADO (GUID_SQL VARCHAR(50) NOT NULL, SQL_EXECUTADO "
                                   "BLOB SUB_TYPE TEXT NOT NULL, DTA_EXECUCAO TIMESTAMP);\n"
                                   "ALTER TABLE GER_SQL_EXECUTADO ADD CONSTRAINT GERSQLEXE_PK PRIMARY KEY "
                                   "(GUID_SQL);\nCOMMIT;\n")
                        .arg(arquivo_),
                    {}, amb);
        } catch (const qv::Erro &x) {
            erro_ = x.Mensagem();
        }
    }
    QTemporaryDir dir_;
    QString arquivo_;
    QString erro_;
};

// The terminal program on a database (through the server, unless `amb` names
// an embedded engine's root and lock folder), started, not waited for.
struct Corrida {
    QTemporaryDir trabalho; // conexao.dat and the log
    std::unique_ptr<QProcess> processo = std::make_unique<QProcess>();
    QString saida;
    int status = -1;
    bool terminou = false;

    void Inicia(const ProgramaTerminal &programa, const QString &base, QProcessEnvironment amb = {}) {
        EscreveArquivo(trabalho.filePath(QStringLiteral("conexao.dat")),
                       QStringLiteral("BANCODADOS=INTERBASE\nDATABASE=%1\n").arg(base).toUtf8());
        if (amb.isEmpty()) {
            amb = QProcessEnvironment::systemEnvironment();
            amb.insert(QStringLiteral("FIREBIRD_LOCK"), trabalho.filePath(QStringLiteral("lock")));
        }
        processo->setProcessEnvironment(amb);
        processo->setProcessChannelMode(QProcess::MergedChannels);
        processo->setWorkingDirectory(trabalho.path());
        processo->start(programa.caminho, {QStringLiteral("executa"), QStringLiteral("/DIR=") + trabalho.path(),
                                           QStringLiteral("/EXE=AUTO")});
        processo->closeWriteChannel();
    }
    void Espera() {
        terminou = processo->waitForFinished(240000) && processo->exitStatus() == QProcess::NormalExit;
        if (!terminou) processo->kill();
        processo->waitForFinished(5000);
        status = processo->exitCode();
        saida = QString::fromUtf8(processo->readAll());
    }
    QStringList Logs() const {
        return QDir(trabalho.path()).entryList({QStringLiteral("LogExecucao_*.txt")}, QDir::Files);
    }
};

// Of two programs started together on one database through a server, one
// runs and the other is refused. On a database with a ledger the refused one
// finds the lock at its start and touches nothing. On one without (the
// first update with this program) neither can take the lock at its start:
// the one that takes it once the script's first statements have made the
// ledger runs, the other stops there, and its log says so.
TEST(DuasExecucoes, ProgramasComecadosJuntosUmRodaOOutroERecusado) {
    Segredos segredos;
    ServidorFirebird servidor(segredos.administrador);
    ProgramaTerminal programa(segredos);
    QTemporaryDir bancos;

    constexpr int Pares = 3;
    std::vector<QString> bases;
    std::vector<std::unique_ptr<Corrida>> corridas;
    for (const bool comLivro : {true, false}) {
        const ModeloDemo &modelo = comLivro ? ModeloDemo::Um() : ModeloDemo::SemLivro();
        ASSERT_TRUE(modelo.Erro().isEmpty()) << modelo.Erro().toStdString();
        for (int i = 0; i < Pares; ++i) {
            const QString arquivo =
                modelo.Copia(bancos.filePath(QStringLiteral("LOJA%1%2.FDB").arg(i).arg(comLivro ? "" : "_NOVA")));
            ASSERT_FALSE(arquivo.isEmpty());
            bases.push_back(servidor.Endereco(arquivo));
            for (int j = 0; j < 2; ++j) corridas.push_back(std::make_unique<Corrida>());
        }
    }
    // Each pair as close together as two starts can be.
    for (size_t i = 0; i < bases.size(); ++i) {
        corridas[2 * i]->Inicia(programa, bases[i]);
        corridas[2 * i + 1]->Inicia(programa, bases[i]);
    }
    for (auto &c : corridas) c->Espera();

    for (size_t i = 0; i < bases.size(); ++i) {
        const bool comLivro = i < size_t(Pares);
        Corrida *um = corridas[2 * i].get(), *outro = corridas[2 * i + 1].get();
        ASSERT_TRUE(um->terminou && outro->terminou) << um->saida.toStdString() << outro->saida.toStdString();
        if (um->status != 0) std::swap(um, outro);
        const std::string par = std::string(comLivro ? "with a ledger" : "without a ledger") + ", pair " +
                                std::to_string(i) + ":\n" + um->saida.toStdString() + "\n---\n" +
                                outro->saida.toStdString();
        EXPECT_EQ(um->status, 0) << par;
        EXPECT_EQ(outro->status, 2) << par;
        // The run's log holds its header alone.
        ASSERT_EQ(um->Logs().size(), 1) << par;
        const QStringList log = LinhasDoLog(um->trabalho.filePath(um->Logs()[0]));
        EXPECT_EQ(log.size(), 1) << par << "\n" << LinhasJuntas(log).toStdString();
        // The refused one wrote no log, unless it was refused once the ledger
        // was made: then its log ends with where it stopped.
        if (comLivro || outro->Logs().isEmpty()) {
            EXPECT_TRUE(outro->Logs().isEmpty()) << par;
            EXPECT_TRUE(outro->saida.contains(TravaOcupadaPor(bases[i]))) << par;
            continue;
        }
        ASSERT_EQ(outro->Logs().size(), 1) << par;
        const QStringList parou = LinhasDoLog(outro->trabalho.filePath(outro->Logs()[0]));
        ASSERT_EQ(parou.size(), 2) << par << "\n" << LinhasJuntas(parou).toStdString();
        EXPECT_TRUE(outro->saida.contains(InicioNoIdiomaDoPrograma(
            "ExecutaScript", "Another update of this database is running (%1): it took the run lock once the ledger %3 "
                             "was made, and this run stopped %2. Only the statements up to there were run.\nWait for "
                             "the other update to end; then start this one again if it is still needed.")))
            << par;
        EXPECT_TRUE(parou[1].startsWith(
            InicioNoIdiomaDoPrograma("ExecutaScript",
                                     "Run stopped %1: another update of this database took the run "
                                     "lock once the ledger %2 was made, and this run went no further.") +
            InicioNoIdiomaDoPrograma("ExecutaScript", "after statement %1, line %2 (\"%3\")")))
            << parou[1].toStdString();
        EXPECT_TRUE(parou[1].contains(QStringLiteral("GER_SQL_EXECUTADO"))) << parou[1].toStdString();
        EXPECT_TRUE(outro->saida.contains(QStringLiteral("outcome=busy"))) << par;
        EXPECT_TRUE(outro->saida.contains(QStringLiteral("failures=0"))) << par;
    }

    // Every database reached the new version once.
    for (const QString &base : bases) {
        Rodada r(base);
        ASSERT_NO_THROW(r.banco.SQLConnection->DefinePerfil(PerfilDoMotor(r.estado, r.config, QString())));
        r.banco.SQLConnection->Abre();
        EXPECT_EQ(Valor(*r.banco.SQLConnection, QStringLiteral("select VERSAO from GER_DBVERSAO")),
                  QStringLiteral("5.05"));
    }
}

// An embedded engine set to share its files with other processes keeps no
// one out with the second connection (a second program opens the file at
// once), so there the lock is the ledger row: of two programs started
// together on one file, one runs and the other is refused.
TEST(DuasExecucoes, ArquivoEmbutidoCompartilhadoTravaPelaLinha) {
    const ModeloDemo &modelo = ModeloDemo::Um();
    ASSERT_TRUE(modelo.Erro().isEmpty()) << modelo.Erro().toStdString();
    RaizFirebird raiz;
    raiz.Configura(QStringLiteral("ServerMode = Classic\n"));
    ProgramaTerminal programa;
    QTemporaryDir bancos;
    const QString arquivo = modelo.Copia(bancos.filePath(QStringLiteral("LOJA.FDB")));
    ASSERT_FALSE(arquivo.isEmpty());
    Corrida um, outro;
    um.Inicia(programa, arquivo, raiz.Ambiente());
    outro.Inicia(programa, arquivo, raiz.Ambiente());
    um.Espera();
    outro.Espera();
    ASSERT_TRUE(um.terminou && outro.terminou) << um.saida.toStdString() << outro.saida.toStdString();
    Corrida *rodou = &um, *recusada = &outro;
    if (rodou->status != 0) std::swap(rodou, recusada);
    const std::string par = rodou->saida.toStdString() + "\n---\n" + recusada->saida.toStdString();
    EXPECT_EQ(rodou->status, 0) << par;
    EXPECT_EQ(recusada->status, 2) << par;
    EXPECT_TRUE(recusada->saida.contains(TravaOcupadaPor(arquivo))) << par;
    EXPECT_TRUE(recusada->Logs().isEmpty()) << par;
    EXPECT_EQ(Isql(QStringLiteral("CONNECT '%1' USER 'SYSDBA';\nSET HEADING OFF;\nSELECT VERSAO FROM GER_DBVERSAO;\n")
                       .arg(arquivo),
                   {}, raiz.Ambiente())
                  .simplified(),
              QStringLiteral("5.05"));
}

// A run killed while it holds the lock leaves nothing behind: the server
// rolls its transaction back, and the lock can be taken again at once.
TEST(DuasExecucoes, TravaDeUmProgramaMortoSeSolta) {
    const ModeloDemo &modelo = ModeloDemo::Um();
    ASSERT_TRUE(modelo.Erro().isEmpty()) << modelo.Erro().toStdString();
    Segredos segredos;
    ServidorFirebird servidor(segredos.administrador);
    ProgramaTerminal programa(segredos);
    QTemporaryDir bancos;
    const QString base = servidor.Endereco(modelo.Copia(bancos.filePath(QStringLiteral("LOJA.FDB"))));

    Rodada r(base);
    ConexaoBanco &c = *r.banco.SQLConnection;
    c.DefinePerfil(PerfilDoMotor(r.estado, r.config, QString()));
    c.Abre();

    Corrida corrida;
    corrida.Inicia(programa, base);
    // The version turns 5.05X with the first statements: the lock is held by then.
    QElapsedTimer relogio;
    relogio.start();
    while (Valor(c, QStringLiteral("select VERSAO from GER_DBVERSAO")) != QStringLiteral("5.05X") &&
           relogio.elapsed() < 60000)
        QThread::msleep(50);
    ASSERT_EQ(Valor(c, QStringLiteral("select VERSAO from GER_DBVERSAO")), QStringLiteral("5.05X"));
    {
        TravaExecucao trava;
        EXPECT_EQ(trava.Toma(c), TravaExecucao::Estado::Ocupada);
    }

    corrida.processo->kill();
    corrida.Espera();
    EXPECT_FALSE(corrida.terminou);
    TravaExecucao trava;
    relogio.restart();
    TravaExecucao::Estado estado = trava.Toma(c);
    while (estado == TravaExecucao::Estado::Ocupada && relogio.elapsed() < 30000) {
        QThread::msleep(100);
        estado = trava.Toma(c);
    }
    EXPECT_EQ(estado, TravaExecucao::Estado::Tomada);
    trava.Solta();
    EXPECT_EQ(
        Valor(c,
              QStringLiteral("select count(*) from GER_SQL_EXECUTADO where GUID_SQL = '%1'").arg(ChaveTravaExecucao)),
        QStringLiteral("0"));
}

// On an embedded file the lock holds no row in the ledger, needs no ledger,
// and keeps every other program out while it is held, also while the run's
// own connection is closed for a reconnection; through a server it holds its
// row.
TEST(DuasExecucoes, TravaDeArquivoEmbutidoSemLinhaNoLivro) {
    BancoFirebirdTemporario arquivo;
    ConexaoQt c;
    c.DefinePerfil(PerfilFirebird(arquivo.Caminho(), QStringLiteral("x")));
    c.Abre();
    {
        TravaExecucao trava;
        ASSERT_EQ(trava.Toma(c, true), TravaExecucao::Estado::Tomada) << "a file without a ledger";
        c.Fecha();
        EXPECT_THROW(arquivo.Executa(QStringLiteral("SELECT 1 FROM RDB$DATABASE;")), std::exception)
            << "another program opened the file while the run reconnected";
        c.Abre();
    }
    c.ExecutaDireto(CriaLivroFirebird);
    const QString insereChave = QStringLiteral("insert into GER_SQL_EXECUTADO (GUID_SQL, SQL_EXECUTADO) values "
                                               "('%1', 'test')")
                                    .arg(ChaveTravaExecucao);
    for (const bool embutido : {true, false}) {
        TravaExecucao trava;
        ASSERT_EQ(trava.Toma(c, embutido), TravaExecucao::Estado::Tomada) << embutido;
        ASSERT_NE(trava.Conexao(), nullptr);
        EXPECT_THROW(arquivo.Executa(QStringLiteral("SELECT 1 FROM RDB$DATABASE;")), std::exception)
            << "another program opened the file under the lock";
        // The reserved key is free for the run's own connection only when
        // the lock holds no row.
        if (embutido) {
            EXPECT_TRUE(c.ExecutaRetido(insereChave));
        } else {
            EXPECT_THROW(c.ExecutaRetido(insereChave), ErroChaveDuplicada);
        }
        c.DesfazRetido();
    }
    c.Fecha();
    EXPECT_NO_THROW(arquivo.Executa(QStringLiteral("SELECT 1 FROM RDB$DATABASE;")));
}

// The real connection, with another program taking the database file in the
// moment the run lets go of it: isql-fb connects and holds it for a second.
class ConexaoComArquivoDisputado final : public ConexaoBanco {
public:
    ConexaoComArquivoDisputado(QString arquivo, QProcessEnvironment ambiente)
        : arquivo_(std::move(arquivo)), ambiente_(std::move(ambiente)) {}
    ~ConexaoComArquivoDisputado() override {
        if (isql_) isql_->waitForFinished(10000);
    }
    bool disputar = false;
    int aberturasRecusadas = 0;

    void DefinePerfil(const PerfilConexao &p) override { real_.DefinePerfil(p); }
    const PerfilConexao &Perfil() const override { return real_.Perfil(); }
    void Abre() override {
        real_.AposConectar = AposConectar;
        try {
            real_.Abre();
        } catch (const Erro &) {
            ++aberturasRecusadas;
            throw;
        }
    }
    void Fecha() override {
        real_.Fecha();
        if (!disputar) return;
        disputar = false;
        // isql-fb buffers what it prints: a file its shell command makes says
        // when it holds the database.
        const QString marca = arquivo_ + QStringLiteral(".preso");
        QFile::remove(marca);
        isql_ = std::make_unique<QProcess>();
        isql_->setProcessEnvironment(ambiente_);
        isql_->setProcessChannelMode(QProcess::MergedChannels);
        isql_->start(QStringLiteral("isql-fb"), {QStringLiteral("-q")});
        isql_->write(QStringLiteral("CONNECT '%1' USER 'SYSDBA';\nSHELL touch '%2';\nSHELL sleep 1;\nQUIT;\n")
                         .arg(arquivo_, marca)
                         .toUtf8());
        isql_->waitForBytesWritten(10000);
        isql_->closeWriteChannel();
        QElapsedTimer relogio;
        relogio.start();
        while (!QFile::exists(marca) && relogio.elapsed() < 30000 && isql_->state() != QProcess::NotRunning)
            isql_->waitForReadyRead(10);
        EXPECT_TRUE(QFile::exists(marca)) << QString::fromUtf8(isql_->readAll()).toStdString();
    }
    bool Aberta() const override { return real_.Aberta(); }
    void ExecutaDireto(const QString &t) override { real_.ExecutaDireto(t); }
    void ChamaRotina(const QString &n) override { real_.ChamaRotina(n); }
    void FechaTodosConjuntos() override { real_.FechaTodosConjuntos(); }
    std::unique_ptr<ConjuntoDados> CriaConjunto() override { return real_.CriaConjunto(); }

private:
    ConexaoQt real_;
    QString arquivo_;
    QProcessEnvironment ambiente_;
    std::unique_ptr<QProcess> isql_;
};

TEST(DuasExecucoes, ReaberturaEsperaPeloArquivoQueOutroProgramaSegura) {
    Demo banco; // any database will do; this one's ledger is not there yet
    Rodada r(banco.caminho);
    auto conexao = std::make_unique<ConexaoComArquivoDisputado>(banco.caminho, banco.Ambiente());
    ConexaoComArquivoDisputado &disputada = *conexao;
    ComponentesBanco componentes(std::move(conexao));
    // The reopen's retries wait for real, for the other program; the
    // script's "ESPERA;" arms the hold of the file.
    teste::SistemaFalso &sistema = r.sistema;
    sistema.aoDormir = [&] {
        if (sistema.pausas.back() == 10000) disputada.disputar = true;
        else QThread::msleep(sistema.pausas.back());
    };
    QStringList script = CriaLivro;
    script << QStringLiteral("{GUID_%1}CREATE TABLE ANTES_DO_FECHA (ID INTEGER);").arg(Chave(1))
           << QStringLiteral("ESPERA;") << QStringLiteral("FECHA;")
           << QStringLiteral("{GUID_%1}CREATE TABLE DEPOIS_DO_FECHA (ID INTEGER);").arg(Chave(2))
           << QStringLiteral("{GUID_%1}INSERT INTO DEPOIS_DO_FECHA VALUES (7);").arg(Chave(3));
    AmbienteExecucao a{r.estado, componentes, r.config, r.aviso, r.visao, sistema, [script] { return script; }};
    const ResultadoExecucao res = IniciaExecucao(a);
    EXPECT_EQ(res.Desfecho, DesfechoExecucao::Concluida);
    EXPECT_GT(disputada.aberturasRecusadas, 0) << "the reopen never met the held file";
    const QStringList log = LinhasDoLog(res.CaminhoLog);
    EXPECT_EQ(log.size(), 1) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(log.join(QLatin1Char('\n')).contains(QStringLiteral("The connection is closed")));
    EXPECT_EQ(Consulta(*componentes.SQLConnection, QStringLiteral("select ID from DEPOIS_DO_FECHA"), 1),
              (std::vector<QStringList>{{"7"}}));
}

} // namespace
