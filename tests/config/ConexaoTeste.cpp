// Profiles, open attempts, after-connect and server date against the
// scripted engine (the engines that cannot run here, and open failures on cue).
#include "ConfiguracoesDeTeste.h"
#include "common/Erro.h"
#include "common/Motor.h"
#include "config/Conexao.h"
#include "config/Configuracoes.h"
#include "tests/support/BancoRoteirizado.h"
#include "tests/support/Gravadores.h"
#include "tests/support/ImpressaoQString.h"
#include <gtest/gtest.h>

using namespace qv;
using Tipo = BancoRoteirizado::Tipo;

namespace {

// Checks how a run state and a driver name become a connection profile, how ConectaBanco works
// through failed opens, and where DataServidor gets its date, with a scripted engine in place of a
// real one. Estado builds the run state passed to the code, and Esperado with the Parametros
// helpers builds the profile it should yield, which ComparaPerfil checks field by field. The tests
// that open connections make one Ambiente per run, script failures and replies on its banco first,
// and afterwards read back the profiles tried, the texts executed and the message boxes. Scripting
// has to come before the call, because the failures are met during it.
EstadoExecucao Estado(int motor, const QString &base) {
    EstadoExecucao e;
    e.BancoDados = motor;
    e.BaseDados = base;
    e.sPvUsuarioOracle = QStringLiteral("LOJA");
    e.SenhadoBanco = QStringLiteral("senha-do-banco");
    e.UsuarioPadraoFirebird = true;
    e.sPvMsgErroBD = teste::MensagemErroBD;
    return e;
}

// CarregaParametrosAoConectar and PedeLogin are left alone here: ComparaPerfil demands false for
// both in the obtained profile, whatever the row expects.
PerfilConexao Esperado(const char *driver, const char *conexao, const char *funcao, const char *biblioteca,
                       const char *cliente, QStringList parametros) {
    PerfilConexao p;
    p.NomeDriver = driver;
    p.NomeConexao = conexao;
    p.FuncaoDriver = funcao;
    p.BibliotecaDriver = biblioteca;
    p.BibliotecaCliente = cliente;
    p.Parametros = std::move(parametros);
    return p;
}

// The row's name goes into every check, because all rows share these lines and a failure would
// otherwise not say which one broke.
void ComparaPerfil(const PerfilConexao &obtido, const PerfilConexao &esperado, const char *nome) {
    EXPECT_EQ(obtido.NomeDriver, esperado.NomeDriver) << nome;
    EXPECT_EQ(obtido.NomeConexao, esperado.NomeConexao) << nome;
    EXPECT_EQ(obtido.FuncaoDriver, esperado.FuncaoDriver) << nome;
    EXPECT_EQ(obtido.BibliotecaDriver, esperado.BibliotecaDriver) << nome;
    EXPECT_EQ(obtido.BibliotecaCliente, esperado.BibliotecaCliente) << nome;
    EXPECT_FALSE(obtido.CarregaParametrosAoConectar) << nome;
    EXPECT_FALSE(obtido.PedeLogin) << nome;
    // The loop below indexes both lists with one counter, so unequal sizes must stop here.
    // ASSERT_EQ returns from this helper only, and the caller goes on with its next row.
    ASSERT_EQ(obtido.Parametros.size(), esperado.Parametros.size()) << nome;
    for (qsizetype i = 0; i < obtido.Parametros.size(); ++i)
        EXPECT_EQ(obtido.Parametros[i], esperado.Parametros[i]) << nome << ", line " << i + 1;
}

// Vendor and native Oracle drivers differ in names and libraries but must receive these same
// parameters. The user is the LOJA that Estado stores in sPvUsuarioOracle, whereas the DB2 and SQL
// Server rows expect the fixed QRX.
const QStringList ParametrosOracle = {"BlobSize=-1", "Oracle TransIsolation=ReadCommited", "DataBase=ORCL",
                                      "User_Name=LOJA", "Password=senha-do-banco"};

// The host and database are BaseDados cut at its first colon: "srv:loja" gives srv and loja,
// "srv:inst:loja" gives srv and inst:loja. With no colon, the whole text is the database and the
// host stays empty.
QStringList ParametrosSQLServer(const QString &host, const QString &banco) {
    return {"BlobSize=-1",
            "HostName=" + host,
            "DataBase=" + banco,
            "User_Name=QRX",
            "Password=senha-do-banco",
            "ErrorResourceFile=",
            "LocaleCode=0000",
            "MSSQL TransIsolation=ReadCommited",
            "OS Authentication=False"};
}

// The password is the one thing the two Firebird rows vary. The database path is fixed in the
// list, so a row using it must have the same path as its base.
QStringList ParametrosFirebird(const QString &senha) {
    return {"EnableBCD=False",        "BlobSize=-1",       "CommitRetain=False",
            "LocaleCode=0000",        "RoleName=RoleName", "IsolationLevel=ReadCommited",
            "WaitOnLocks=True",       "SQLDialect=3",      "VendorLib=fbclient.dll",
            "DataBase=/srv/loja.fdb", "User_Name=sysdba",  "Password=" + senha};
}

// The driver name chooses between vendor and native profiles for Oracle and SQL Server. An Oracle
// run given no name, or the SQL Server vendor's dbexpsda40.dll, gets the native profile. Firebird
// yields the same driver for an empty name and for dbexpoda40.dll.
TEST(PerfisConexao, TabelasPorMotor) {
    const Configuracoes cfg = teste::ConfiguracoesDeTeste();
    const struct {
        const char *nome;
        int motor;
        QString base, driverBanco;
        bool usuarioPadrao;
        PerfilConexao esperado;
    } casos[] = {
        {"firebird", MotorInterbase, "/srv/loja.fdb", "", true,
         Esperado("Firebird", "FBConnection", "getSQLDriverINTERBASE", "dbxfb.dll", "fbclient.dll",
                  ParametrosFirebird("adm-principal"))},
        {"firebird alternativo", MotorInterbase, "/srv/loja.fdb", "dbexpoda40.dll", false,
         Esperado("Firebird", "FBConnection", "getSQLDriverINTERBASE", "dbxfb.dll", "fbclient.dll",
                  ParametrosFirebird("adm-alternativa"))},
        {"oracle fornecedor", MotorOracle, "ORCL", "dbexpoda40.dll", true,
         Esperado("DevartOracle", "Devart Oracle", "getSQLDriverORA", "dbexpoda40.dll", "oci.dll", ParametrosOracle)},
        {"oracle nativo", MotorOracle, "ORCL", "dbxora.dll", true,
         Esperado("ORACLE", "ORACLE", "getSQLDriverORACLE", "dbxora.dll", "OCI.DLL", ParametrosOracle)},
        {"oracle sem driver escolhido", MotorOracle, "ORCL", "", true,
         Esperado("ORACLE", "ORACLE", "getSQLDriverORACLE", "dbxora.dll", "OCI.DLL", ParametrosOracle)},
        {"oracle com o driver do sql server", MotorOracle, "ORCL", "dbexpsda40.dll", true,
         Esperado("ORACLE", "ORACLE", "getSQLDriverORACLE", "dbxora.dll", "OCI.DLL", ParametrosOracle)},
        {"db2", MotorDB2, "LOJADB", "", false,
         Esperado("DB2", "DB2", "getSQLDriverDB2", "dbexpdb2.dll", "db2cli.DLL",
                  {"BlobSize=-1", "DataBase=LOJADB", "User_Name=QRX", "Password=senha-do-banco"})},
        {"sql server fornecedor", MotorSQLServer, "srv:loja", "dbexpsda40.dll", true,
         Esperado("DevartSQLServer", "Devart SQL Server", "getSQLDriverSQLServer", "dbexpsda40.dll", "sqloledb.dll",
                  ParametrosSQLServer("srv", "loja"))},
        {"sql server nativo", MotorSQLServer, "srv:loja", "dbxmss.dll", true,
         Esperado("MSSQL", "MSSQLConnection", "getSQLDriverMSSQL", "dbxmss.dll", "sqlncli10.dll",
                  ParametrosSQLServer("srv", "loja"))},
        {"sql server sem dois pontos", MotorSQLServer, "loja", "dbxmss.dll", true,
         Esperado("MSSQL", "MSSQLConnection", "getSQLDriverMSSQL", "dbxmss.dll", "sqlncli10.dll",
                  ParametrosSQLServer("", "loja"))},
        {"sql server com dois dois pontos", MotorSQLServer, "srv:inst:loja", "dbxmss.dll", true,
         Esperado("MSSQL", "MSSQLConnection", "getSQLDriverMSSQL", "dbxmss.dll", "sqlncli10.dll",
                  ParametrosSQLServer("srv", "inst:loja"))},
        {"sql server sem host", MotorSQLServer, ":loja", "dbxmss.dll", true,
         Esperado("MSSQL", "MSSQLConnection", "getSQLDriverMSSQL", "dbxmss.dll", "sqlncli10.dll",
                  ParametrosSQLServer("", "loja"))},
    };
    for (const auto &c : casos) {
        EstadoExecucao e = Estado(c.motor, c.base);
        // Replaces the true set by Estado. In the Firebird rows true must bring the main
        // administrator password and false the alternative one.
        e.UsuarioPadraoFirebird = c.usuarioPadrao;
        ComparaPerfil(PerfilDoMotor(e, cfg, c.driverBanco), c.esperado, c.nome);
    }
    EXPECT_FALSE(SistemaWindows9x());
    // The engine numbers used elsewhere run from 0 to 3, so 4 stands for an unknown engine, which
    // must raise Erro and not slip into some default profile.
    EXPECT_THROW(PerfilDoMotor(Estado(4, "x"), cfg, ""), Erro);
}

// The components own the scripted engine, and banco is a bare pointer into it for scripting and
// inspection. It is valid only while componentes lives and must not be deleted.
struct Ambiente {
    Ambiente() {
        auto b = std::make_unique<BancoRoteirizado>();
        // Taken before the move on the next line, which leaves b null.
        banco = b.get();
        componentes = std::make_unique<ComponentesBanco>(std::move(b));
    }
    BancoRoteirizado *banco;
    std::unique_ptr<ComponentesBanco> componentes;
    teste::AvisoGravado aviso;
};

// Lists attempts, not successes: PerfisAbertos also holds the profiles whose open failed, so an
// Oracle run in which everything fails yields four names.
QStringList DriversAbertos(const BancoRoteirizado &b) {
    QStringList r;
    for (const PerfilConexao &p : b.PerfisAbertos()) r << p.NomeDriver;
    return r;
}

// With n scripted failures, attempt n+1 is the first to open. Oracle and SQL Server try the vendor
// driver once and then the native one up to three times; Firebird tries its single driver up to
// four times; DB2 tries once.
TEST(ConectaBanco, TentativasDeAberturaPorMotor) {
    const Configuracoes cfg = teste::ConfiguracoesDeTeste();
    const struct {
        const char *nome;
        int motor;
        int falhas; // opens that fail before one succeeds
        QStringList abertos;
        // True does not prove a connection: DB2 returns true after its only open has failed, with
        // no message box.
        bool resultado;
        // The name left in the state can differ from the driver that opened. Oracle with one
        // failure opens natively yet keeps dbexpoda40.dll; with two failures it ends as
        // dbxora.dll.
        QString driverFinal;
    } casos[] = {
        {"oracle tudo falha", MotorOracle, 99, {"DevartOracle", "ORACLE", "ORACLE", "ORACLE"}, false, "dbxora.dll"},
        {"oracle fornecedor falha, nativo abre", MotorOracle, 1, {"DevartOracle", "ORACLE"}, true, "dbexpoda40.dll"},
        {"oracle abre de primeira", MotorOracle, 0, {"DevartOracle"}, true, "dbexpoda40.dll"},
        {"oracle segunda tentativa abre", MotorOracle, 2, {"DevartOracle", "ORACLE", "ORACLE"}, true, "dbxora.dll"},
        {"sql server tudo falha",
         MotorSQLServer,
         99,
         {"DevartSQLServer", "MSSQL", "MSSQL", "MSSQL"},
         false,
         "dbxmss.dll"},
        {"sql server ultima abre",
         MotorSQLServer,
         3,
         {"DevartSQLServer", "MSSQL", "MSSQL", "MSSQL"},
         true,
         "dbxmss.dll"},
        {"firebird tudo falha", MotorInterbase, 99, {"Firebird", "Firebird", "Firebird", "Firebird"}, false, ""},
        {"firebird segunda abre", MotorInterbase, 1, {"Firebird", "Firebird"}, true, ""},
        {"db2 falha calado", MotorDB2, 99, {"DB2"}, true, ""},
    };
    for (const auto &c : casos) {
        Ambiente a;
        a.banco->FalhaAberturas(c.falhas, QStringLiteral("connection refused by the server"));
        a.banco->Responde(QStringLiteral("select * FROM GER_DBVERSAO"), {{{"VERSAO", "5.04"}, {"RELEASE_BANCO", 12}}});
        EstadoExecucao e = Estado(c.motor, "srv:loja");
        // A marker value, so that a version nobody read can be told from one that came from the
        // database.
        e.sVersaoBanco = QStringLiteral("anterior");
        EXPECT_EQ(ConectaBanco(e, *a.componentes, cfg, a.aviso), c.resultado) << c.nome;
        EXPECT_EQ(DriversAbertos(*a.banco), c.abertos) << c.nome;
        EXPECT_EQ(e.DriverBanco, c.driverFinal) << c.nome;
        if (c.resultado) {
            EXPECT_TRUE(a.aviso.caixas.empty()) << c.nome;
        } else {
            // Four failed attempts must produce a single box, not one each. The assertion also
            // guards the caixas[0] accesses that follow.
            ASSERT_EQ(a.aviso.caixas.size(), 1u) << c.nome;
            EXPECT_EQ(a.aviso.caixas[0].tipo, "erro");
            EXPECT_EQ(a.aviso.caixas[0].texto, teste::MensagemErroBD + "\nconnection refused by the server");
            // The box is shown to the user, so neither the database password nor the Firebird
            // administrator's may appear in its text.
            EXPECT_FALSE(a.aviso.caixas[0].texto.contains(e.SenhadoBanco)) << c.nome;
            EXPECT_FALSE(a.aviso.caixas[0].texto.contains(cfg.SenhaAdministradorFirebird)) << c.nome;
        }
        // The version is read on every connected outcome and nowhere else.
        const bool conectou = c.resultado && c.motor != MotorDB2;
        EXPECT_EQ(a.banco->Aberta(), conectou) << c.nome;
        EXPECT_EQ(e.sVersaoBanco, conectou ? "5.04" : "anterior") << c.nome;
        // The scripted release is the integer 12, and the state keeps it as text. Nothing presets
        // this field, so it stays empty when no version was read.
        EXPECT_EQ(e.sPvReleaseAtual, conectou ? "12" : "") << c.nome;
    }
}

// The language is set after every successful open of a SQL Server
// connection, the reconnections of a run included.
TEST(ConectaBanco, IdiomaDoSQLServerAposCadaAbertura) {
    const Configuracoes cfg = teste::ConfiguracoesDeTeste();
    for (int motor : {MotorInterbase, MotorOracle, MotorDB2, MotorSQLServer}) {
        Ambiente a;
        // One failure still lets ConectaBanco return true for all four engines: three of them open
        // on a later attempt, and DB2 reports true without retrying.
        a.banco->FalhaAberturas(1, QStringLiteral("vendor driver missing"));
        EstadoExecucao e = Estado(motor, "srv:loja");
        ASSERT_TRUE(ConectaBanco(e, *a.componentes, cfg, a.aviso));
        // Reopening through the component, without ConectaBanco, shows that the language statement
        // hangs on the open itself.
        a.componentes->SQLConnection->Fecha();
        a.componentes->SQLConnection->Abre();
        // Two statements: one from the open that succeeded inside ConectaBanco and one from the
        // Abre above. The failed first attempt sends none.
        const QStringList esperado = motor == MotorSQLServer
                                         ? QStringList{"SET LANGUAGE 'Brazilian'", "SET LANGUAGE 'Brazilian'"}
                                         : QStringList{};
        EXPECT_EQ(a.banco->Textos(Tipo::Direto), esperado) << "engine " << motor;
    }
}

// A failing language statement is a failed open, so the fallback applies.
TEST(ConectaBanco, FalhaDoIdiomaContaComoFalhaDeAbertura) {
    Ambiente a;
    // The opens themselves would succeed here; it is the statement run after each that fails.
    a.banco->FalhaTexto(QStringLiteral("SET LANGUAGE 'Brazilian'"), QStringLiteral("unknown language"));
    EstadoExecucao e = Estado(3, "srv:loja");
    EXPECT_FALSE(ConectaBanco(e, *a.componentes, teste::ConfiguracoesDeTeste(), a.aviso));
    // The same four attempts as when the server refuses each open, so the language failure takes
    // the whole fallback path.
    EXPECT_EQ(DriversAbertos(*a.banco).size(), 4);
    ASSERT_EQ(a.aviso.caixas.size(), 1u);
    EXPECT_EQ(a.aviso.caixas[0].texto, teste::MensagemErroBD + "\nunknown language");
}

TEST(DataServidor, PorMotor) {
    teste::SistemaFalso sistema; // local clock: 2026-12-20 14:05
    // Midnight, although the fake clock stands at 14:05: the time of day is dropped from the local
    // date.
    const QDateTime hojeLocal(QDate(2026, 12, 20), QTime(0, 0));
    const QString sqlServer = "select CONVERT(DATETIME, FLOOR(CONVERT(FLOAT(24), GETDATE()))) DATA";
    const QString oracle = "select to_date(SYSDATE,'DD/MM/RRRR') DATA from dual";
    // The scripted server dates lie in 2027 and the local one in 2026, so the value returned shows
    // its source. A failing query is expected once in consultas: there is no second try before the
    // local date is used.
    const struct {
        const char *nome;
        int motor;
        bool falha;
        QDateTime esperado;
        QStringList consultas;
    } casos[] = {
        {"sql server", MotorSQLServer, false, QDateTime(QDate(2027, 1, 5), QTime(0, 0)), {sqlServer}},
        {"oracle", MotorOracle, false, QDateTime(QDate(2027, 2, 6), QTime(0, 0)), {oracle}},
        {"firebird nao pergunta", MotorInterbase, false, hojeLocal, {}},
        {"db2 nao pergunta", MotorDB2, false, hojeLocal, {}},
        {"sql server falha", MotorSQLServer, true, hojeLocal, {sqlServer}},
        {"oracle falha", MotorOracle, true, hojeLocal, {oracle}},
    };
    for (const auto &c : casos) {
        Ambiente a;
        // Both replies are set for every engine, so asking with the wrong query would still get a
        // date and show up as a mismatch.
        a.banco->Responde(sqlServer, {{{"DATA", QDateTime(QDate(2027, 1, 5), QTime(0, 0))}}});
        a.banco->Responde(oracle, {{{"DATA", QDateTime(QDate(2027, 2, 6), QTime(0, 0))}}});
        if (c.falha) {
            a.banco->FalhaTexto(sqlServer, "timeout");
            a.banco->FalhaTexto(oracle, "timeout");
        }
        // Opened directly, not through ConectaBanco, so that its version query cannot mix with the
        // texts checked below.
        a.banco->Abre();
        EXPECT_EQ(DataServidor(Estado(c.motor, "x"), *a.componentes, sistema), c.esperado) << c.nome;
        EXPECT_EQ(a.banco->Textos(Tipo::Consulta), c.consultas) << c.nome;
        // SQL2 must be closed on every path: after an answer, after a failed query and when
        // nothing was asked.
        EXPECT_FALSE(a.componentes->SQL2->Aberto()) << c.nome;
    }
}

} // namespace
